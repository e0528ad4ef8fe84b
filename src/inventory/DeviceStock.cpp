#include "inventory/DeviceStock.h"

#include "catalog/DBDishes.h"
#include "catalog/DBUnit.h"
#include "core/Json.h"

QString DeviceStock::stockText(const DishPojo &dish)
{
    const std::optional<QVariantMap> row = DBDishes::getItemById(dish.dishid.value_or(QString()));
    if (!row)
        return QString();
    const QString stock = row->value(QStringLiteral("currrentstock")).toString();
    if (dish.soldBy.value_or(QString()) != u"weight")
        return stock;
    const QString purchase = dish.purchasedUnitId.value_or(QString());
    const QString used = dish.usedUnitId.value_or(QString());
    if (purchase == used)
        return stock + u' ' + dish.usedUnitName.value_or(QString());
    const UnitPojo unit = DBUnit::getUnitInfo(purchase, used);
    bool stockOk = false;
    bool factorOk = false;
    const double amount = stock.toDouble(&stockOk);
    const double factor = unit.unitFormula.value_or(QString()).toDouble(&factorOk);
    // A missing pair or a zero factor would show a made-up figure: show the stored one instead.
    if (!stockOk || !factorOk || factor == 0)
        return stock + u' ' + dish.usedUnitName.value_or(QString());
    return JsonText::number(amount / factor) + u' ' + dish.purchasedUnitName.value_or(QString());
}
