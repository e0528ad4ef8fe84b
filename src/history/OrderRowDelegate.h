#pragma once

#include <QStyledItemDelegate>

// One row of the server order list, all in size 18: the number over the amount and pay mode on
// the leading half; the time, the kind of order and the customer centred on the other half; a
// divider below. A cancelled order stands on the card colour; on the rows of LocalListModel the
// card colour marks a sent order and a cancelled one is red.
class OrderRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static constexpr int textSize = 18;
    static constexpr int padding = 10;
};
