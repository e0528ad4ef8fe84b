#pragma once

#include "ui/controls/RowDelegate.h"

class POLinesModel;
class POListModel;
class QListView;

// A row of POListModel: the order number on the leading side and its date on the other, the
// service's status text below at the far side, a divider under the row; all in size 18.
class PORowDelegate : public RowDelegate
{
    Q_OBJECT
public:
    using RowDelegate::RowDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The list of the orders, which it draws.
    static QListView *makeList(POListModel *orders, QWidget *parent = nullptr);
};

// A read-only line of POLinesModel: the item on two parts of five, the quantity, the price and
// the total on one part each, centred; a divider under it.
class POLineDelegate : public RowDelegate
{
    Q_OBJECT
public:
    using RowDelegate::RowDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The list of an order's lines, which it draws.
    static QListView *makeList(POLinesModel *lines, QWidget *parent = nullptr);
};
