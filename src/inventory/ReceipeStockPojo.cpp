/*
 * Reads raw materials from the service and writes recipe lines back as one of three request
 * objects. fromJson fills a material, asLine copies its identity into an empty line, and once the
 * line values are set one of the Json writers makes the entry. All three writers take the entered
 * amount from addStock and differ in its key and in the fields beside it.
 */
#include "inventory/ReceipeStockPojo.h"

#include "inventory/StockItemPojo.h"

std::optional<ReceipeStockPojo> ReceipeStockPojo::fromJson(const Json &obj, QString *error)
{
    if (!obj.is_object()) {
        if (error)
            *error = QStringLiteral("raw material: not an object");
        return std::nullopt;
    }
    JsonText::Reader r(obj);
    ReceipeStockPojo m;
    m.recipeItemId = StockItemPojo::textForm(r, "recipe_item_id");
    // An absent name becomes an empty text, so users of this class have no missing values to
    // handle.
    m.recipeItemName = r.text("recipe_item_name").value_or(QString());
    m.purchasedUnitId = StockItemPojo::textForm(r, "purchased_unit_id");
    m.purchasedUnitName = r.text("purchased_unit_name").value_or(QString());
    m.usedUnitId = StockItemPojo::textForm(r, "used_unit_id");
    m.usedUnitName = StockItemPojo::textForm(r, "used_unit_name");
    m.unitId = StockItemPojo::textForm(r, "unit_id");
    m.unitName = r.text("unit_name").value_or(QString());
    m.inStock = StockItemPojo::textForm(r, "in_stock");
    m.actualStock = StockItemPojo::textForm(r, "actual_stock");
    m.price = StockItemPojo::textForm(r, "price");
    m.addStock = StockItemPojo::textForm(r, "add_stock");
    m.comment = StockItemPojo::textForm(r, "comment");
    m.stockDate = StockItemPojo::textForm(r, "stock_date");
    return r.finish(std::move(m), QStringLiteral("raw material"), error);
}

// Stock figures, chosen unit, price, amount, comment and date stay empty, so nothing from the
// material or an earlier edit slips into a new line.
ReceipeStockPojo ReceipeStockPojo::asLine() const
{
    ReceipeStockPojo line;
    line.recipeItemId = recipeItemId;
    line.recipeItemName = recipeItemName;
    line.purchasedUnitId = purchasedUnitId;
    line.purchasedUnitName = purchasedUnitName;
    line.usedUnitId = usedUnitId;
    line.usedUnitName = usedUnitName;
    return line;
}

Json ReceipeStockPojo::addRecipeJson() const
{
    Json o = Json::object();
    o["recipe_item_id"] = JsonText::toStd(recipeItemId);
    o["quantity"] = JsonText::toStd(addStock);
    o["purchase_date"] = JsonText::toStd(stockDate);
    // An amount of 3 without a price goes out as quantity "3" and price "0". No unit id goes with
    // this write.
    o["price"] = JsonText::toStd(price.isEmpty() ? QStringLiteral("0") : price);
    o["stock_comment"] = JsonText::toStd(comment);
    return o;
}

Json ReceipeStockPojo::minusRecipeJson() const
{
    Json o = Json::object();
    o["recipe_item_id"] = JsonText::toStd(recipeItemId);
    // The amount goes as entered, with no sign added: 2 is sent as "2", and the key alone makes it
    // a reduction.
    o["minus_stock"] = JsonText::toStd(addStock);
    o["unit_id"] = JsonText::toStd(unitId);
    o["damage_date"] = JsonText::toStd(stockDate);
    o["comment"] = JsonText::toStd(comment);
    return o;
}

Json ReceipeStockPojo::reconcileRecipeJson() const
{
    Json o = Json::object();
    // The service reads a reconciled material's id under the stock item's key.
    o["stock_item_id"] = JsonText::toStd(recipeItemId);
    o["stock"] = JsonText::toStd(addStock);
    o["unit_id"] = JsonText::toStd(unitId);
    o["comment"] = JsonText::toStd(comment);
    return o;
}
