#pragma once

#include <QStyledItemDelegate>

class QAbstractItemModel;
class QListView;

// A delegate that draws its rows' texts in size 18 over a divider: the start and end of a row's
// painting, and the list view such rows stand in.
class RowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int fontSize = 18;

    // A frameless list view over `model` drawn by `delegate`, which it takes over: smooth
    // scrolling, never sideways, no selection; rows that take taps show the hover tint and the
    // pointing hand.
    static QListView *list(QAbstractItemModel *model, QStyledItemDelegate *delegate, QWidget *parent, bool taps = true);

protected:
    // Saves the painter, tints a hovered row (with `hover`) and sets the row font in the text colour.
    static void beginRow(QPainter *painter, const QStyleOptionViewItem &option, bool hover = true);
    // Draws the divider under the row, `inset` in from both ends, and restores the painter.
    static void endRow(QPainter *painter, const QStyleOptionViewItem &option, int inset = 0);
};
