#pragma once

#include <QStyledItemDelegate>

class QAbstractItemModel;
class QListView;

// The rows of the report lists that can run to thousands of lines, drawn rather than built.
namespace ReportLines {

// A read-only list over `model` drawn by `delegate` (which it takes), scrolling by pixel.
// `uniform` for rows of one height.
QListView *makeList(QAbstractItemModel *model, QStyledItemDelegate *delegate, bool uniform, QWidget *parent = nullptr);

} // namespace ReportLines

// A cash in or out entry (CashFlowModel) in a bordered box: its date, its amount over the
// payment mode and its direction over the category in three equal columns (a figure without its
// second line stands alone, centred), and the note at the end under them when there is one.
class CashFlowRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int textSize = 18;
    static constexpr int subSize = 16;
    static constexpr int padding = 10;
    static constexpr int gap = 12;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A sold line (ItemSalesModel): the dish line over the order number at the start, the price over
// the pay mode at the end, a divider below.
class ItemSaleRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int textSize = 18;
    static constexpr int padding = 10;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// A purchase (PurchaseRowsModel): the item's name, under it its numbers and date at the start and
// the quantity, unit price and total at the end, a divider below.
class PurchaseRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int nameSize = 18;
    static constexpr int textSize = 16;
    static constexpr int padding = 10;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
