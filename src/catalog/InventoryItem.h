#pragma once

#include "core/Json.h"

// One stock item that a dish consumes.
class InventoryItem
{
public:
    QString stockItemId;
    QString qty;
    QString stockItemName;

    static std::optional<InventoryItem> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
