/*
 * Builds the stock texts of the rows: twoDecimals() forms the figure, withUnit() adds the unit,
 * and the three item functions choose which fields go in.
 */
#include "inventory/InvRowText.h"

#include <cmath>

QString InvRowText::twoDecimals(const QString &figure)
{
    const QString text = figure.trimmed();
    if (text.isEmpty())
        return QString(u""_qs);
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return figure;
    return QString::number(value, 'f', 2);
}

QString InvRowText::withUnit(const QString &figure, const QString &unit)
{
    if (unit.isEmpty())
        return figure;
    if (figure.isEmpty())
        return unit;
    return figure + u' ' + unit;
}

QString InvRowText::itemStock(const StockItemPojo &item)
{
    return withUnit(twoDecimals(item.actualStock), item.purchasedUnitName);
}

QString InvRowText::recipeStock(const ReceipeStockPojo &material)
{
    const bool oneUnit = material.purchasedUnitId == material.usedUnitId;
    return withUnit(twoDecimals(oneUnit ? material.inStock : material.actualStock), material.purchasedUnitName);
}

QString InvRowText::transferStock(const ItemPojo &item)
{
    const QString figure = twoDecimals(item.actualStock.value_or(QString()));
    // Stops here without a figure, as withUnit() would give the bare unit, "kg".
    return figure.isEmpty() ? figure : withUnit(figure, item.purchasedUnitName.value_or(QString()));
}
