#pragma once

#include "catalog/DishPojo.h"
#include "orders/DishOrderPojo.h"

#include <QString>
#include <QVariantMap>

// The stock this terminal holds of a dish, as the stock dialog and the cart rows show it.
class DeviceStock
{
public:
    // From the dish's stored row, tracked or not: see stockOf. Empty when the row cannot be read.
    static QString stockText(const DishPojo &dish);
    // The same for a cart line's dish; empty also when the dish's stock is not tracked.
    static QString stockText(const DishOrderPojo &line);

private:
    // How the caller knows the dish: its kind of sale and its two units.
    struct Units {
        QString soldBy;
        QString purchaseId;
        QString usedId;
        QString purchaseName;
        QString usedName;
    };
    // A weighed dish whose purchase unit differs from its used unit is shown in the purchase unit
    // (divided by the stored pair's factor); other weighed dishes, and those without a usable
    // factor, with the used unit's name; any other dish as stored. An empty stock stays empty.
    static QString stockOf(const QVariantMap &row, const Units &units);
};
