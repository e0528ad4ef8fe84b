#pragma once

#include "ui/controls/FitScrollArea.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QColor;
class QLabel;
class QLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

// What the settings dialogs are made of: the titled column, a scrolling list, the cross of a
// removable row and the card's width.
namespace SettingDialogParts {

// The dialog's title bar (its close box closes without a value) over a body laid out with
// `margin` on every side; the body's layout, to fill.
QVBoxLayout *titled(QWidget *dialog, const QString &title, QWidget *context, int margin = 20, int spacing = 20);
// A list that grows with its rows up to what the window leaves, then scrolls; no frame, no fill.
QScrollArea *scroller(QWidget *content);
// The same for rows of chips that wrap: the dialog grows to show every row at the width it sets
// from the screen (`setRowWidth`), and scrolls the rows a short screen leaves no room for.
class ChipRowsScroller : public FitScrollArea
{
public:
    explicit ChipRowsScroller(QWidget *content);
    void setRowWidth(int width);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_rowWidth = 0;
};
ChipRowsScroller *wrappingScroller(QWidget *content);
// The red cross that removes the row it stands in.
QToolButton *removeButton(std::function<void()> onTap);
// Empties a layout of rows; the rows go once the event that asked is done (a row's own cross
// may be what asked).
void clearRows(QLayout *layout);
// After rows were added to a shown list: they show now, and the list asks for their height
// (rows added to a shown widget stay hidden until the next turn, and a layout leaves hidden
// widgets out of its size).
void rowsAdded(QScrollArea *scroller);
// Between the least and the most width of a context box on this screen, within its edges.
void fitBox(QWidget *dialog, QSize screen);
// From the least dialog width up to the most of a context box, within the screen's edges.
void fitDialog(QWidget *dialog, QSize screen);

// A wrapping text of a settings row; taps go through to the row under it.
QLabel *rowText(const QString &text, int size, const QColor &colour, bool bold = false);
// A bottom sheet of counts under `title`, `stored` in the main colour; the count tapped, none when
// dismissed. Each count's button is named `objectPrefix` and the count.
QCoro::Task<std::optional<QString>> countSheet(
    QWidget *context, QString title, QStringList counts, QString stored, QString objectPrefix);

} // namespace SettingDialogParts
