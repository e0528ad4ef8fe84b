#pragma once

#include "catalog/UnitPojo.h"

#include <QString>
#include <optional>

// What a weight of a dish sold by weight costs: the one rule of the counter's weighed line and of
// the order server's check of a handheld's. A weight in the dish's purchase unit costs the unit
// price times the weight; one in its used unit costs weight x unit price / the pair's formula (the
// used units in one purchase unit). The unit price is the purchase unit's.
class WeightPrice
{
public:
    WeightPrice() = default;
    // The dish's pair of units, its formula read from the unit store.
    WeightPrice(const QString &purchaseUnitId, const QString &usedUnitId);
    WeightPrice(const QString &purchaseUnitId, const QString &usedUnitId, UnitPojo pair);

    const UnitPojo &pair() const { return m_pair; }
    bool twoUnits() const { return m_purchase != m_used; }
    bool inPurchaseUnit(const QString &unitId) const { return unitId == m_purchase; }
    // None unless the pair's formula is a number above 0.
    std::optional<double> formula() const;
    // None for a unit not the dish's, or the used unit without a formula.
    std::optional<double> price(double unitPrice, double weight, const QString &unitId) const;

private:
    QString m_purchase;
    QString m_used;
    UnitPojo m_pair;
};
