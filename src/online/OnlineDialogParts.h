#pragma once

#include "ui/fields/VelkoTextField.h"

#include <QList>
#include <QSize>
#include <QString>
#include <functional>

class FitScrollArea;
class QPushButton;
class QVBoxLayout;
class QWidget;
class VelkoRadio;

// What the online order dialogs (the cancel, time and rider dialogs) are built from.
namespace OnlineDialogParts {

// The dialog's own column: the title bar (its close box closes without a value), 16 pixels under
// the last part.
QVBoxLayout *column(QWidget *dialog, const QString &title);
// The dialog's width on `screen`, between the context box's narrowest and widest; the widest.
int fitContextBox(QWidget *dialog, QSize screen);
// The close and submit buttons side by side under the dialog's parts.
void addActions(QVBoxLayout *column, QWidget *close, QWidget *submit);
// The submit button of a time or rider dialog, named `name`.
QPushButton *submitButton(const QString &name, std::function<void()> tap);

// Rows that scroll once they pass the window: a list of minutes to choose from, one radio a row.
struct MinuteRows {
    FitScrollArea *scroll;
    QWidget *body; // the scroll area's widget, set once its rows are in
    QVBoxLayout *rows;
    QList<VelkoRadio *> radios;
    QList<int> minutes;
};
MinuteRows minuteRows();
// A radio a row; a tap hands on its minutes.
void addMinutes(MinuteRows &rows, const QList<std::pair<QString, int>> &labelled, std::function<void(int)> select);
// The field for minutes of one's own under the rows, named `name` and hidden until its row is
// chosen; left empty it says the text of `emptyKey`. The rows then take the rest of `column`.
VelkoTextField *addCustomField(MinuteRows &rows, QVBoxLayout *column, const QString &label,
    VelkoTextField::Options options, const char *emptyKey, const QString &name);
// Selects the radio of `minutes` alone.
void selectMinutes(const QList<VelkoRadio *> &radios, const QList<int> &minutes, int selected);
// The rows' list as MinuteRows wants it, from a state's rows with their `label` and `minutes`.
template <class Row>
QList<std::pair<QString, int>> labelledMinutes(const QList<Row> &rows)
{
    QList<std::pair<QString, int>> out;
    for (const Row &row : rows)
        out.append({row.label, row.minutes});
    return out;
}

} // namespace OnlineDialogParts
