#pragma once

#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/Json.h"

#include <QTest>

// The catalog a re-order reads: a taxed tea with modifier options, a dish sold by weight and a
// dish without taxes, in two categories.
namespace ReorderFixtures {

inline Json catalog()
{
    const Json taxes = Json::array({{{"id", "1"}, {"text", "CGST"}, {"value", "2.5"}, {"tax_amount", "1"}},
        {{"id", "2"}, {"text", "SGST"}, {"value", "2.5"}, {"tax_amount", "1"}}});
    return Json::array({
        {{"dishid", 11}, {"cusineid", "5"}, {"dishname", "Masala Chai"}, {"sold_by", "each"}, {"price", "50"},
            {"mrp", "60"}, {"saving_amt", "10"}, {"hsn_no", "996331"}, {"allow_open_price", "false"}, {"offers", ""},
            {"tax_data", taxes}, {"preflag", "true"},
            {"pre",
                Json::array(
                    {{{"preid", "31"}, {"pretype", "3"}, {"prenm", "Ginger"}, {"preprice", "5"}, {"type", "Multi"}},
                        {{"preid", "32"}, {"pretype", "3"}, {"prenm", "Cardamom"}, {"preprice", "5"},
                            {"type", "Multi"}}})}},
        {{"dishid", 12}, {"cusineid", "6"}, {"dishname", "Kaju Katli"}, {"sold_by", "weight"}, {"price", "1200"},
            {"purchased_unit_id", "1"}, {"purchased_unit_name", "KILOGRAM"}, {"used_unit_id", "2"},
            {"used_unit_name", "GRAM"}, {"tax_data", taxes}},
        {{"dishid", 13}, {"cusineid", "6"}, {"dishname", "Plain Water"}, {"sold_by", "each"}, {"price", "20"},
            {"allow_open_price", "true"}},
    });
}

inline void storeCatalog()
{
    for (const auto &[id, name] : {std::pair {"5", "Beverages"}, std::pair {"6", "Sweets"}}) {
        CuisinePojo c;
        c.cuisineId = QString::fromLatin1(id);
        c.cuisineName = QString::fromLatin1(name);
        DBCuisine::addCuisine(c);
    }
    QString error;
    QVERIFY2(DBDishes::addDishes(catalog(), &error), qPrintable(error));
}

// A line as get_order_details sends it: `qty` at `total`, taxes included, of two taxes.
inline Json line(const char *dishId, const char *name, const char *qty, const char *total, const char *status = "2")
{
    return {{"orderdetailid", "7001"}, {"dishid", dishId}, {"dishname", name}, {"quantity", qty},
        {"priceperdish", total}, {"price", total}, {"price_per_dish_without_tax", ""}, {"price_without_tax", ""},
        {"status", status}, {"preflag", "false"}, {"discount", "0"}, {"discount_amount", "0"}, {"offers", ""},
        {"comment", ""}, {"weight", ""}, {"unit_id", ""}, {"unit_name", ""}, {"sold_by", "each"}, {"display_name", ""},
        {"hsn_no", "996331"}, {"taxes_data", Json::array()}};
}

// An item offer's JSON text of the given kind.
inline std::string offer(const char *discountType)
{
    return Json {{"id", "9"}, {"discount_type", discountType}, {"discount_percentage", "5"}}.dump();
}

// Two modifiers of quantity 2 (40 and 10, 38 and 9 without tax) as one unit carries them.
inline QString halvedModifiers()
{
    return QStringLiteral(R"([{"amount":"20.0","amount_wt":"19.0","id":"a","name":"Ginger","quantity":"2"},)"
                          R"({"amount":"5.0","amount_wt":"4.5","id":"b","name":"Cardamom","quantity":"2"}])");
}

} // namespace ReorderFixtures
