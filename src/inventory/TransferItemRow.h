#pragma once

#include "inventory/InvTapRow.h"
#include "inventory/ItemPojo.h"

class QLabel;

// A row of the transfer item list: the item's name in a box with a border in the divider colour.
class TransferItemRowUI : public InvTapRow
{
    Q_OBJECT
public:
    TransferItemRowUI(const ItemPojo &item, std::function<void()> onTap, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }

private:
    QLabel *m_name;
};

// A chosen transfer line: the name, then the quantity with its unit name when there is one, a
// divider under the row.
class TransferItemRow : public InvTapRow
{
    Q_OBJECT
public:
    TransferItemRow(const ItemPojo &line, std::function<void()> onTap, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLabel *quantityLabel() const { return m_quantity; }
    static QString quantityText(const ItemPojo &line);

private:
    QLabel *m_name;
    QLabel *m_quantity;
};
