/*
 * Reads and writes a dish's stock item as JSON; the quantity stays text in both directions, and
 * nothing here checks that it is a number.
 */
#include "catalog/InventoryItem.h"

std::optional<InventoryItem> InventoryItem::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    InventoryItem i;
    i.stockItemId = r.form("stock_item_id");
    i.qty = r.form("qty");
    i.stockItemName = r.form("stock_item_name");
    return r.finish(std::move(i), "stock item", error);
}

Json InventoryItem::toJson() const
{
    Json o = Json::object();
    o["stock_item_id"] = JsonText::toStd(stockItemId);
    o["qty"] = JsonText::toStd(qty);
    o["stock_item_name"] = JsonText::toStd(stockItemName);
    return o;
}
