/*
 * Reads a transfer item from the service's JSON and writes a chosen line back as the smaller
 * object that a transfer post carries. Reading takes every key through one reader, whose finish
 * call gives the item or the error.
 */
#include "inventory/ItemPojo.h"

namespace {

// A text key: absent for a missing or null value, any other value in its text form.
OptText itemText(JsonText::Reader &r, const char *key)
{
    return r.isNull(key) ? std::nullopt : r.formIfPresent(key);
}

// Absent and empty texts both take the fallback.
std::string itemFilled(const OptText &t, const char *otherwise)
{
    return JsonText::filled(t) ? JsonText::toStd(*t) : std::string(otherwise);
}

} // namespace

std::optional<ItemPojo> ItemPojo::fromJson(const Json &obj, QString *error)
{
    if (!obj.is_object()) {
        if (error)
            *error = QStringLiteral("transfer item: not an object");
        return std::nullopt;
    }
    JsonText::Reader r(obj);
    ItemPojo i;
    // Ids bypass the null test of itemText, so a missing id is still a text while a missing name
    // stays absent.
    i.itemId = r.form("item_id");
    i.itemName = itemText(r, "item_name");
    i.soldBy = itemText(r, "sold_by");
    i.purchasedUnitId = r.form("purchased_unit_id");
    i.usedUnitId = r.form("used_unit_id");
    i.purchasedUnitName = itemText(r, "purchased_unit_name");
    i.usedUnitName = itemText(r, "used_unit_name");
    i.unitId = r.form("unit_id");
    i.unitName = itemText(r, "unit_name");
    i.transferStock = itemText(r, "transfer_stock");
    i.stockExpiryModule = itemText(r, "stock_expiry_module");
    i.batchId = itemText(r, "batch_id");
    i.barcodeNo = itemText(r, "barcode_no");
    i.actualStock = itemText(r, "actual_stock");
    return r.finish(std::move(i), QStringLiteral("transfer item"), error);
}

Json ItemPojo::transferJson() const
{
    Json o = JsonText::object(4);
    o["stock_item_id"] = JsonText::toStd(itemId);
    // A line for item 12 without quantity, unit or batch becomes stock_item_id "12", stock "0" and
    // unit_id "0", with no batch_id key.
    o["stock"] = itemFilled(transferStock, "0");
    o["unit_id"] = itemFilled(unitId, "0");
    if (JsonText::filled(batchId))
        o["batch_id"] = JsonText::toStd(*batchId);
    return o;
}
