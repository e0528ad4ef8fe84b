/*
 * Builds the lists a back office would return to the entry screens, and the lines their dialogs
 * would hand back. Lines are made by looking an item up in those same lists and parsing it with
 * the production fromJson, so their ids, names and units agree with what a screen has loaded. The
 * list functions build a new value on every call, so a test may change its copy freely.
 */
#pragma once

#include "core/Json.h"
#include "inventory/EntryState.h"
#include "inventory/ReceipeStockPojo.h"
#include "inventory/StockItemPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <optional>

// A small stock world for the entry screens: a weighed item and a counted one in Dairy, two
// bakery items that share one barcode, a weighed item known only by its product number.
namespace EntryFixtures {

inline Json stockItem(
    const char *id, const char *name, const char *barcode, const char *prodct, const char *soldBy, const char *stock)
{
    // Converted to std::string because comparing two char pointers would compare addresses.
    // "weight" gives kilogram (1) for buying and gram (2) for use; any other value gives piece (5)
    // for both.
    const bool weight = std::string(soldBy) == "weight";
    return {{"stock_item_id", id}, {"stock_item_name", name}, {"barcode_no", barcode}, {"prodct_no", prodct},
        {"sold_by", soldBy}, {"stock_expiry_module", "off"}, {"purchased_unit_id", weight ? "1" : "5"},
        {"purchased_unit_name", weight ? "KILOGRAM" : "PIECE"}, {"used_unit_id", weight ? "2" : "5"},
        {"used_unit_name", weight ? "GRAM" : "PIECE"}, {"actual_stock", stock}, {"expiry_days", "0"},
        {"in_stock", "1"}};
}

inline Json categories()
{
    return Json::array({
        {{"cuisine_id", "1"}, {"cuisine_name", "Dairy"},
            {"inventory_item_data",
                Json::array({stockItem("101", "Butter", "8901", "DA-1", "weight", "12.5"),
                    stockItem("102", "Milk", "8902", "MK-77", "piece", "40")})}},
        {{"cuisine_id", "2"}, {"cuisine_name", "Bakery"},
            {"inventory_item_data",
                Json::array({stockItem("201", "Bread", "7001", "", "piece", "10"),
                    stockItem("202", "Bun", "7001", "", "piece", "30")})}},
        {{"cuisine_id", "3"}, {"cuisine_name", "Produce"},
            {"inventory_item_data", Json::array({stockItem("301", "Tomato", "", "PX-9", "weight", "3")})}},
    });
}

inline Json recipes()
{
    // Flour is bought and used in different units, Sugar in one. The ids are numbers here but
    // texts in the stock list, so both forms go through parsing.
    return Json::array({
        {{"recipe_item_id", 1}, {"recipe_item_name", "Flour"}, {"purchased_unit_id", 1},
            {"purchased_unit_name", "KILOGRAM"}, {"used_unit_id", 2}, {"used_unit_name", "GRAM"}, {"in_stock", "4"},
            {"actual_stock", "4.5"}, {"price", "25"}},
        {{"recipe_item_id", 2}, {"recipe_item_name", "Sugar"}, {"purchased_unit_id", 1},
            {"purchased_unit_name", "KILOGRAM"}, {"used_unit_id", 1}, {"used_unit_name", "KILOGRAM"}, {"in_stock", "9"},
            {"actual_stock", "9"}, {"price", "40"}},
    });
}

inline Json suppliers()
{
    return Json::array({{{"supplier_id", 11}, {"supplier_name", "Fresh Farms"}, {"phone", "555"}},
        {{"supplier_id", 12}, {"supplier_name", "Metro Wholesale"}, {"phone", "556"}}});
}

inline StockItemPojo item(const char *id)
{
    for (const Json &c : categories())
        for (const Json &i : c.at("inventory_item_data"))
            if (i.at("stock_item_id") == id)
                return *StockItemPojo::fromJson(i);
    // An unknown id gives a default item instead of an error.
    return {};
}

// A line as the stock dialog returns it in mode "add".
inline StockItemPojo stockLine(
    const char *id, const QString &qty, const QString &date, const QString &total, const QString &unit = QString())
{
    const StockItemPojo it = item(id);
    StockItemPojo l = it.asLine();
    l.addStock = qty;
    l.stockDate = date;
    l.totalPrice = total;
    // An empty unit means the purchased one. For Butter (101), "" or "1" gives KILOGRAM and "2"
    // gives GRAM; a counted item such as Milk (102) gets an empty unit whatever is passed.
    const bool purchased = unit.isEmpty() || unit == it.purchasedUnitId;
    l.unitId = it.isWeight() ? (purchased ? it.purchasedUnitId : it.usedUnitId) : QString();
    l.unitName = it.isWeight() ? (purchased ? it.purchasedUnitName : it.usedUnitName) : QString();
    return l;
}

inline ReceipeStockPojo material(int id)
{
    // Compares with an int, which matches because the recipe ids are JSON numbers.
    for (const Json &r : recipes())
        if (r.at("recipe_item_id") == id)
            return *ReceipeStockPojo::fromJson(r);
    return {};
}

// A line as the recipe dialog returns it.
inline ReceipeStockPojo recipeLine(
    int id, const QString &qty, const QString &date, const QString &price, const QString &unit = u"1"_qs)
{
    const ReceipeStockPojo m = material(id);
    ReceipeStockPojo l = m.asLine();
    l.addStock = qty;
    l.stockDate = date;
    l.price = price;
    l.unitId = unit;
    // Any id other than the purchased one takes the used unit's name: Flour with "2" becomes GRAM.
    // The id itself is stored as passed.
    l.unitName = unit == m.purchasedUnitId ? m.purchasedUnitName : m.usedUnitName;
    return l;
}

// Dialog answers handed back at once.
template <typename T> QCoro::Task<T> answerNow(T value)
{
    // Nothing is awaited, so the task is already complete when the caller gets it and a test needs
    // no event loop for the dialog.
    co_return value;
}

} // namespace EntryFixtures
