#pragma once

#include "catalog/RecordText.h"

#include <QVariantMap>

// One category group: a tab of order entry that narrows the categories to `catIds`.
struct CuisineGroupPojo {
    OptText groupId;
    OptText groupName;
    OptText catIds; // comma list of cuisine_id values; empty means every category

    static std::optional<CuisineGroupPojo> fromJson(const Json &obj, QString *error = nullptr);
    static CuisineGroupPojo fromMap(const QVariantMap &row);
    QVariantMap toMap() const;
    Json toJson() const;
};
