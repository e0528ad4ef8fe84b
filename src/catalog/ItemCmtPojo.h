#pragma once

#include "catalog/RecordText.h"

#include <QVariantMap>

// A preset line comment; `selected` is screen state and never stored.
struct ItemCmtPojo {
    OptText id;
    OptText comment;
    OptText sortBy;
    OptText status;
    bool selected = false;

    static std::optional<ItemCmtPojo> fromJson(const Json &obj, QString *error = nullptr);
    static ItemCmtPojo fromMap(const QVariantMap &row);
    QVariantMap toMap() const;
    Json toJson() const;
};
