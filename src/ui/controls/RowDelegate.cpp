/*
 * Sets up a list view for painted rows and frames the painting of each row. beginRow() saves the
 * painter and endRow() restores it, so they must be called in pairs, with the row's own drawing
 * between them.
 */
#include "ui/controls/RowDelegate.h"

#include "ui/theme/ColorHelper.h"
#include "ui/theme/VelkoTheme.h"

#include <QListView>
#include <QPainter>

QListView *RowDelegate::list(QAbstractItemModel *model, QStyledItemDelegate *delegate, QWidget *parent, bool taps)
{
    auto *list = new QListView(parent);
    list->setModel(model);
    // A view does not take over its delegate, so the parent makes it go with the list. The model
    // keeps its owner.
    delegate->setParent(list);
    list->setItemDelegate(delegate);
    list->setFrameShape(QFrame::NoFrame);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    if (taps) {
        // Without tracking, moves arrive only while a button is held, and rows could not follow
        // the pointer.
        list->setMouseTracking(true);
        list->setCursor(Qt::PointingHandCursor);
        list->viewport()->setAttribute(Qt::WA_Hover);
    }
    return list;
}

void RowDelegate::beginRow(QPainter *painter, const QStyleOptionViewItem &option, bool hover)
{
    painter->save();
    const VelkoTheme &theme = ColorHelper::theme();
    if (hover && (option.state & QStyle::State_MouseOver))
        painter->fillRect(option.rect, theme.splash);
    painter->setFont(ColorHelper::font(fontSize));
    painter->setPen(theme.text);
}

void RowDelegate::endRow(QPainter *painter, const QStyleOptionViewItem &option, int inset)
{
    // The divider is drawn on the last pixel line inside the row: a row from 0 with height 40 gets
    // it at 39.
    painter->setPen(ColorHelper::theme().divider);
    painter->drawLine(
        option.rect.left() + inset, option.rect.bottom(), option.rect.right() - inset, option.rect.bottom());
    painter->restore();
}
