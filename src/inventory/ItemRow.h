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

// One category of stock items, open at first; a tap on an item hands that item on.
class ItemRow : public QWidget
{
    Q_OBJECT
public:
    ItemRow(
        const CatInventoryPojo &category, std::function<void(const StockItemPojo &)> onTap, QWidget *parent = nullptr);

    ExpandableSection *section() const { return m_section; }
    const QList<ItemRowUI *> &rows() const { return m_rows; }

private:
    ExpandableSection *m_section;
    QList<ItemRowUI *> m_rows;
};
