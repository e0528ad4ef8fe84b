#pragma once

#include "catalog/CatalogJson.h"

// One stock item that a dish consumes.
class InventoryItem
{
public:
    QString stockItemId;
    QString qty;
    QString stockItemName;

    static InventoryItem fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
