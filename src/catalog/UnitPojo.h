#pragma once

#include "catalog/RecordText.h"

#include <QVariantMap>

// A unit pair of a stocked or weighed item: the unit it is bought in, the unit it is used in, and
// how many used units make one purchase unit.
struct UnitPojo {
    OptText purchaseId;
    OptText purchaseName;
    OptText purchaseSortName;
    OptText useId;
    OptText useName;
    OptText useSortName;
    OptText unitFormula; // decimal text; unset on a pair that is not stored, so never read blindly

    static std::optional<UnitPojo> fromJson(const Json &obj, QString *error = nullptr);
    static UnitPojo fromMap(const QVariantMap &row);
    QVariantMap toMap() const;
    Json toJson() const;
};
