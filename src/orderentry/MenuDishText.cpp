/*
 * Picks which of a dish's two prices a tile shows and formats it as text.
 */
#include "orderentry/MenuDishText.h"

QString MenuDishText::priceText(const DishPojo &dish, int dval, bool showPriceWt)
{
    const QString withoutTax = dish.priceWithoutTax.value_or(QString());
    const QString price = showPriceWt && !withoutTax.isEmpty() ? withoutTax : dish.price.value_or(QString());
    bool ok = false;
    const double value = price.toDouble(&ok);
    // With dval 2, "12.5" becomes "12.50"; a negative dval counts as 0.
    return ok ? QString::number(value, 'f', qMax(0, dval)) : price;
}
