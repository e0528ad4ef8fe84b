#pragma once

#include "catalog/DishPojo.h"

// A dish sold by the piece, with the open price and the open name as asked.
inline DishPojo openDish(
    const QString &name, const QString &price, const QString &priceWithoutTax, bool openPrice, bool openName)
{
    DishPojo d;
    d.dishid = QStringLiteral("41");
    d.dishname = name;
    d.soldBy = QStringLiteral("each");
    d.price = price;
    d.priceWithoutTax = priceWithoutTax;
    d.allowOpenPrice = openPrice ? QStringLiteral("true") : QStringLiteral("false");
    // The service sends the name flag only where it is set.
    if (openName)
        d.allowOpenDishName = QStringLiteral("true");
    return d;
}
