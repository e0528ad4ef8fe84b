#pragma once

#include "orders/DishOrderPojo.h"

#include <QString>

// The texts of one new cart line's row, worked out without widgets.
class CartRowText
{
public:
    // The dish name, with its changed name and, for a weighed line, its weight and unit.
    static QString name(const DishOrderPojo &line);
    // The line's price with the currency; the price without tax when the outlet shows that.
    static QString price(const DishOrderPojo &line, const QString &currency, bool showPriceWt);
    // The saving line's amount with the currency, or "" when the line saves nothing shown: no
    // discount, a discount of 0, or a membership-card price (the card's own line shows that).
    static QString saving(const DishOrderPojo &line, const QString &currency);
    // The stock of the line's dish as every cart row shows it (DeviceStock): "" for a dish gone
    // from the catalog or one whose stock is not tracked.
    static QString getStock(const DishOrderPojo &line);
};
