#include "catalog/ComboItem.h"

ComboItem ComboItem::fromJson(const Json &obj, QString *error)
{
    CatalogReader r(error);
    ComboItem c;
    c.itemId = CatalogReader::text(obj, "item_id");
    c.itemName = r.string(obj, "item_name");
    c.qty = CatalogReader::text(obj, "qty");
    return c;
}

ComboItem ComboItem::fromMap(const QVariantMap &row)
{
    ComboItem c;
    c.itemId = rowText(row.value(QStringLiteral("combo_id")));
    c.itemName = rowText(row.value(QStringLiteral("combo_name")));
    c.qty = rowText(row.value(QStringLiteral("combo_qty")));
    return c;
}

Json ComboItem::toJson() const
{
    Json o = Json::object();
    o["item_id"] = jsonOf(itemId);
    o["item_name"] = jsonOf(itemName);
    o["qty"] = jsonOf(qty);
    return o;
}

QVariantMap ComboItem::toMap(const QString &dishId) const
{
    return {{QStringLiteral("combo_id"), rowValue(itemId)}, {QStringLiteral("combo_name"), rowValue(itemName)},
        {QStringLiteral("combo_qty"), rowValue(qty)}, {QStringLiteral("dish_id"), dishId}};
}
