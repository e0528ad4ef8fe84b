#pragma once

#include "inventory/InvTapRow.h"
#include "inventory/ItemPojo.h"

class QLabel;

// A row of the transfer item list: the item's name and its stock in a box with a border in the
// divider colour.
class TransferItemRowUI : public InvTapRow
{
    Q_OBJECT
public:
    TransferItemRowUI(const ItemPojo &item, std::function<void()> onTap, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLabel *stockLabel() const { return m_stock; }

private:
    QLabel *m_name;
    QLabel *m_stock;
};

// A chosen transfer line: the name, then the quantity with its unit name when there is one, the
// item's stock when given, a divider under the row.
class TransferItemRow : public InvTapRow
{
    Q_OBJECT
public:
    // `stock`: the item's stock as read again after a post of unknown fate, shown under the line.
    TransferItemRow(
        const ItemPojo &line, std::function<void()> onTap, const QString &stock = QString(), QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLabel *quantityLabel() const { return m_quantity; }
    static QString quantityText(const ItemPojo &line);

private:
    QLabel *m_name;
    QLabel *m_quantity;
};
