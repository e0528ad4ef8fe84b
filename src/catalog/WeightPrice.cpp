/*
 * Prices a weight by the unit it was taken in, needing the pair's formula only for the used unit.
 */
#include "catalog/WeightPrice.h"

#include "catalog/DBUnit.h"

#include <cmath>

WeightPrice::WeightPrice(const QString &purchaseUnitId, const QString &usedUnitId)
    : WeightPrice(purchaseUnitId, usedUnitId, DBUnit::getUnitInfo(purchaseUnitId, usedUnitId))
{ }

WeightPrice::WeightPrice(const QString &purchaseUnitId, const QString &usedUnitId, UnitPojo pair)
    : m_purchase(purchaseUnitId)
    , m_used(usedUnitId)
    , m_pair(std::move(pair))
{ }

std::optional<double> WeightPrice::formula() const
{
    bool ok = false;
    // An unset formula becomes an empty text, which fails to parse and gives none.
    const double f = m_pair.unitFormula.value_or(QString()).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(f) || f <= 0)
        return std::nullopt;
    return f;
}

std::optional<double> WeightPrice::price(double unitPrice, double weight, const QString &unitId) const
{
    // Tested first, so a dish with the same unit twice needs no formula.
    if (inPurchaseUnit(unitId))
        return unitPrice * weight;
    if (unitId != m_used)
        return std::nullopt;
    const std::optional<double> f = formula();
    if (!f)
        return std::nullopt;
    // With formula 1000 and unit price 400, a weight of 250 costs 100.
    return weight * unitPrice / *f;
}
