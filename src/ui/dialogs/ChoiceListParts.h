#pragma once

#include <QString>
#include <functional>

class QEvent;
class QListWidget;
class QObject;
class QPushButton;
class QVBoxLayout;
class QWidget;

// What the dialogs that mark one row of a list and hand it back at submit are made of.
namespace ChoiceListParts {

// The list's look: no selection look (the chosen row shows in the main colour), rows of 52 pixels
// under a divider; the keyboard moves the current row (shaded) and Enter or Space chooses it.
void keyedList(QListWidget *list);
// Seven rows at the most, the rest scrolled.
void fitRows(QListWidget *list, int rows);
// A tap or Enter on a row hands on its index.
void onChosen(QListWidget *list, QObject *receiver, std::function<void(int)> choose);
// True for Space pressed on the list: the filter chooses its current row with it.
bool isSpaceOn(const QListWidget *list, const QObject *watched, const QEvent *event);
// The chosen rows in the main colour and bold, the others plain.
void showChosen(QListWidget *list, const std::function<bool(int)> &chosen);

struct Buttons {
    QPushButton *close;
    QPushButton *submit;
};
// "txt_close" and "btn_submit" at the end of a row under the list; close closes without a value.
Buttons addButtons(QVBoxLayout *column, QWidget *dialog);
// Reached with Tab, the buttons show where the keyboard is.
void underlineFocus(const Buttons &buttons);

} // namespace ChoiceListParts
