#pragma once

#include "ui/controls/RowDelegate.h"

class QListView;

// Draws a chosen line of InvLinesModel in two lines: the name and the quantity with its unit, then
// the date when there is one and the price at the end; a divider below. Rows are finger-sized.
class InvLineDelegate : public RowDelegate
{
    Q_OBJECT
public:
    using RowDelegate::RowDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // A list view over an InvLinesModel drawn by this delegate.
    static QListView *makeList(class QAbstractItemModel *model, QWidget *parent = nullptr);
};
