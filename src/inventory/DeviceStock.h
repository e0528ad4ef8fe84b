#pragma once

#include "catalog/DishPojo.h"

#include <QString>

// The stock this terminal holds of a dish, as the stock dialog shows it.
class DeviceStock
{
public:
    // From the dish's stored row: a weighed dish whose purchase unit differs from its used unit is
    // shown in the purchase unit (divided by the unit factor); other weighed dishes with the used
    // unit's name; any other dish as stored. Empty when the row cannot be read.
    static QString stockText(const DishPojo &dish);
};
