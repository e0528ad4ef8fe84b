#pragma once

#include "catalog/RecordText.h"

#include <QVariantMap>

// One category as the service sends it; only the first three fields are stored.
struct CuisinePojo {
    OptText cuisineId;
    OptText cuisineName;
    OptText cuisineImage;
    OptText itemPricing; // "1" prices include tax, "0" they exclude it
    OptText taxId; // comma list of tax ids
    OptText itemCount;

    // Unset when a text member arrives as another kind than a string (the reason in *error).
    static std::optional<CuisinePojo> fromJson(const Json &obj, QString *error = nullptr);
    static CuisinePojo fromMap(const QVariantMap &row);
    QVariantMap toMap() const;
    Json toJson() const;
};
