#pragma once

#include "core/Json.h"
#include "inventory/StockItemPojo.h"

#include <QList>
#include <QString>
#include <optional>

// One category of stock items as get_inventory_item_category_wise lists it.
class CatInventoryPojo
{
public:
    QString cuisineName;
    QList<StockItemPojo> inventoryItemData; // in reply order; none when the key is missing or null

    static std::optional<CatInventoryPojo> fromJson(const Json &obj, QString *error = nullptr);
};
