#pragma once

#include "ui/controls/RowDelegate.h"

// Draws an InventoryRowsModel row: the name, a 5-pixel gap, the detail after it, a divider below.
class InventoryRowDelegate : public RowDelegate
{
    Q_OBJECT
public:
    using RowDelegate::RowDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // A list view over `model` drawn by this delegate: touch-sized rows, smooth scrolling.
    static class QListView *makeList(class QAbstractItemModel *model, QWidget *parent = nullptr);
};
