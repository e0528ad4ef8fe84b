#pragma once

#include "inventory/CatInventoryPojo.h"
#include "inventory/InvTapRow.h"

#include <QColor>
#include <QList>
#include <functional>

class ExpandableSection;
class QLabel;

// One stock item of a category: its name over six tenths of the width, its stock over four.
class ItemRowUI : public InvTapRow
{
    Q_OBJECT
public:
    ItemRowUI(const StockItemPojo &item, const QColor &divider, std::function<void(const StockItemPojo &)> onTap,
        QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLabel *stockLabel() const { return m_stock; }

private:
    QLabel *m_name;
    QLabel *m_stock;
};

// One category of stock items, open at first; a tap on an item hands that item on. Its item rows
// may be made a part at a time, as a long list needs them.
class ItemRow : public QWidget
{
    Q_OBJECT
public:
    ItemRow(const CatInventoryPojo &category, std::function<void(const StockItemPojo &)> onTap, QWidget *parent = nullptr)
        : ItemRow(category, std::move(onTap), -1, parent)
    { }
    // With the rows of the first `firstItems` items only (every item when negative).
    ItemRow(const CatInventoryPojo &category, std::function<void(const StockItemPojo &)> onTap, int firstItems,
        QWidget *parent = nullptr);

    ExpandableSection *section() const { return m_section; }
    // The rows made so far, in the category's order.
    const QList<ItemRowUI *> &rows() const { return m_rows; }
    int itemCount() const { return int(m_items.size()); }
    bool allMade() const { return m_rows.size() == m_items.size(); }
    // Up to `count` more item rows at the end.
    void makeItems(int count);
    // The least height the row takes as it stands, every name on one line; a closed section only
    // its heading.
    int madeHeight() const;

private:
    QList<StockItemPojo> m_items;
    std::function<void(const StockItemPojo &)> m_onTap;
    QColor m_divider;
    ExpandableSection *m_section;
    QList<ItemRowUI *> m_rows;
    int m_itemsHeight = 0;
};
