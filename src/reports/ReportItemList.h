#pragma once

#include <QStyledItemDelegate>

class QAbstractItemModel;
class QListView;

// Rows of an InventoryRowsModel drawn as report figures: the name taking the free width, a
// 5-pixel gap and the figure at the end, in a bordered box each.
class ReportItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int fontSize = 18;
    static int rowHeight();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // A list of all the model's rows at their full height: it does not scroll itself, the report's
    // body scrolls it with the rest.
    static QListView *makeList(QAbstractItemModel *model, QWidget *parent = nullptr);
};
