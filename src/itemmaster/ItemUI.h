#pragma once

#include "core/Json.h"

#include <QListView>
#include <QStyledItemDelegate>
#include <functional>

class ItemRowsModel;

// One item row: the name taking the free width, the currency and price at the right, a divider
// below; at least a finger high.
class ItemRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    static constexpr int textSize = 16;
    static constexpr int rowHeight = 52;
};

// The item rows of a category or of the search, as one view over ItemRowsModel. It does not
// scroll by itself: it is as tall as its rows, inside the screen's scrolling body. A tap opens the
// item form with the row's record; when that closes with true, `changed` runs.
class ItemUI : public QListView
{
    Q_OBJECT
public:
    // `currency` is asked at every paint (the outlet's settings may change under the list).
    ItemUI(std::function<QString()> currency, std::function<void()> changed, QWidget *parent = nullptr);

    ItemRowsModel *rows() const { return m_model; }
    void setItems(Json items);
    // Where row `row` stands, in the view's own coordinates.
    QRect rowRect(int row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QCoro::Task<void> openItem(int row);

    ItemRowsModel *m_model;
    std::function<void()> m_changed;
    bool m_opening = false;
};
