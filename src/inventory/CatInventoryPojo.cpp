/*
 * Turns one JSON object of the reply into a category with its items; anything but an object gives
 * nothing, with a message in `error` when the caller passed one.
 */
#include "inventory/CatInventoryPojo.h"

std::optional<CatInventoryPojo> CatInventoryPojo::fromJson(const Json &obj, QString *error)
{
    if (!obj.is_object()) {
        if (error)
            *error = QStringLiteral("stock category: not an object");
        return std::nullopt;
    }
    JsonText::Reader r(obj);
    CatInventoryPojo c;
    c.cuisineName = r.text("cuisine_name").value_or(QString());
    c.inventoryItemData
        = r.list<StockItemPojo>("inventory_item_data", &StockItemPojo::fromJson).value_or(QList<StockItemPojo>());
    return r.finish(std::move(c), QStringLiteral("stock category"), error);
}
