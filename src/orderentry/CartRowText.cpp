/*
 * Builds the texts of one cart row from its order line. Absent optional members are read as empty
 * text, so a half-filled line still gives a row. The methods share no state and may be called in
 * any order.
 */
#include "orderentry/CartRowText.h"

#include "core/PrintFormat.h"
#include "inventory/DeviceStock.h"
#include "orderentry/CartTotals.h"

QString CartRowText::name(const DishOrderPojo &line)
{
    QString text = line.dishname.value_or(QString());
    const QString changed = line.changename.value_or(QString());
    if (!changed.isEmpty())
        text += u" ("_qs + changed + u')';
    const QString weight = line.weight.value_or(QString());
    const QString unit = line.sort_nm.value_or(QString());
    // Weight and unit count only together: "Rice" with "2" and "kg" becomes "Rice X 2 kg", while a
    // weight without a unit adds nothing.
    if (!weight.isEmpty() && !unit.isEmpty())
        text += u" X "_qs + weight + u' ' + unit;
    return text;
}

QString CartRowText::price(const DishOrderPojo &line, const QString &currency, bool showPriceWt)
{
    const QString withoutTax = line.price_without_tax.value_or(QString());
    const QString amount = showPriceWt && !withoutTax.isEmpty() ? withoutTax : line.price.value_or(QString());
    return currency + PrintFormat::setFormat(amount);
}

QString CartRowText::saving(const DishOrderPojo &line, const QString &currency)
{
    const QString discount = line.tot_disc.value_or(QString());
    // Compared as a number, since "0.00" is not empty yet saves nothing.
    if (discount.isEmpty() || CartTotals::numberOf(discount) == 0)
        return QString();
    // Looks for the type anywhere in the raw offer text, without parsing it.
    if (line.offer.value_or(QString()).contains(u"membership_card_wise"_qs))
        return QString();
    return currency + PrintFormat::setFormat(discount);
}

QString CartRowText::getStock(const DishOrderPojo &line)
{
    return DeviceStock::stockText(line);
}
