#include "catalog/InventoryItem.h"

InventoryItem InventoryItem::fromJson(const Json &obj, QString *)
{
    InventoryItem i;
    i.stockItemId = CatalogReader::text(obj, "stock_item_id");
    i.qty = CatalogReader::text(obj, "qty");
    i.stockItemName = CatalogReader::text(obj, "stock_item_name");
    return i;
}

Json InventoryItem::toJson() const
{
    Json o = Json::object();
    o["stock_item_id"] = JsonText::toStd(stockItemId);
    o["qty"] = JsonText::toStd(qty);
    o["stock_item_name"] = JsonText::toStd(stockItemName);
    return o;
}
