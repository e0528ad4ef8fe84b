#pragma once

#include "inventory/InvTapRow.h"
#include "inventory/ReceipeStockPojo.h"
#include "inventory/StockItemPojo.h"

class QLabel;

// A chosen line in two lines and a thin divider: the name and the quantity with its unit, then the
// date when there is one and the price at the end.
class InvLineBlock : public InvTapRow
{
    Q_OBJECT
public:
    struct Texts {
        QString name;
        QString quantity;
        QString date;
        QString price;
    };
    InvLineBlock(const Texts &texts, std::function<void()> onTap, QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_name; }
    QLabel *quantityLabel() const { return m_quantity; }
    QLabel *dateLabel() const { return m_date; } // nullptr without a date
    QLabel *priceLabel() const { return m_price; }

private:
    QLabel *m_name;
    QLabel *m_quantity;
    QLabel *m_date = nullptr;
    QLabel *m_price;
};

// A chosen stock line: the price is the line's total.
class ListItemRow : public InvLineBlock
{
    Q_OBJECT
public:
    ListItemRow(const StockItemPojo &line, std::function<void()> onTap, QWidget *parent = nullptr);
};

// A chosen recipe line: the price is that of one unit.
class ListRecipeRow : public InvLineBlock
{
    Q_OBJECT
public:
    ListRecipeRow(const ReceipeStockPojo &line, std::function<void()> onTap, QWidget *parent = nullptr);
};
