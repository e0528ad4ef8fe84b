#pragma once

#include "catalog/DishPojo.h"

#include <QString>

// What a menu tile writes of its dish.
class MenuDishText
{
public:
    // The price with the outlet's decimal places and no currency; the price before tax instead
    // when the outlet shows prices without tax and the dish has one. A text that is not a number
    // is shown as it is.
    static QString priceText(const DishPojo &dish, int dval, bool showPriceWt);
};
