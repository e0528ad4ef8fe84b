/*
 * Reads a dish's stored row and turns its stock figure into display text. Both `stockText`
 * overloads look the row up by dish id and pass the sale kind and units they know to `stockOf`,
 * which adds a unit name or converts the figure.
 */
#include "inventory/DeviceStock.h"

#include "catalog/DBDishes.h"
#include "catalog/DBUnit.h"
#include "core/Json.h"

#include <cmath>

QString DeviceStock::stockText(const DishPojo &dish)
{
    const std::optional<QVariantMap> row = DBDishes::getItemById(dish.dishid.value_or(QString()));
    if (!row)
        return QString();
    return stockOf(*row,
        {dish.soldBy.value_or(QString()), dish.purchasedUnitId.value_or(QString()), dish.usedUnitId.value_or(QString()),
            dish.purchasedUnitName.value_or(QString()), dish.usedUnitName.value_or(QString())});
}

QString DeviceStock::stockText(const DishOrderPojo &line)
{
    const std::optional<QVariantMap> row = DBDishes::getItemById(line.dishid.value_or(QString()));
    // The flag is compared as text, so a stored bool true passes as well as the string "true",
    // while a number 1 does not.
    if (!row || row->value(QStringLiteral("trackstock")).toString() != u"true")
        return QString();
    return stockOf(*row,
        {line.sold_by.value_or(QString()), line.purchase_id.value_or(QString()), line.use_id.value_or(QString()),
            line.purchase_nm.value_or(QString()), line.use_nm.value_or(QString())});
}

QString DeviceStock::stockOf(const QVariantMap &row, const Units &units)
{
    const QString stock = row.value(QStringLiteral("currrentstock")).toString();
    // An unknown figure says nothing worth a unit beside it.
    if (stock.isEmpty() || units.soldBy != u"weight")
        return stock;
    const QString inUsedUnits = stock + u' ' + units.usedName;
    if (units.purchaseId == units.usedId)
        return inUsedUnits;
    // The pair is looked up by the unit ids of the stored row; the names and the test above come
    // from the caller.
    const UnitPojo pair = DBUnit::getUnitInfo(
        row.value(QStringLiteral("purchase_unit_id")).toString(), row.value(QStringLiteral("used_unit_id")).toString());
    bool stockOk = false;
    bool factorOk = false;
    const double amount = stock.trimmed().toDouble(&stockOk);
    const double factor = pair.unitFormula.value_or(QString()).trimmed().toDouble(&factorOk);
    // A missing pair or a factor of 0 or below would show a made-up figure ("inf", a negative
    // stock): the stored one in used units instead.
    const double shown = amount / factor;
    // Written as !(factor > 0) so that NaN fails too; the finite check catches a quotient that
    // overflows.
    if (!stockOk || !factorOk || !(factor > 0) || !std::isfinite(shown))
        return inUsedUnits;
    // A stock of "1500" with a factor of 1000 shows 1.5 and the purchase unit's name.
    return JsonText::number(shown) + u' ' + units.purchaseName;
}
