#pragma once

#include "core/Json.h"

// The request screens' second list and the bodies they post, written from the service's rules:
// the outlet keys, the lines, then the purchase order's keys with status "1".
namespace RequestFixtures {

inline Json locations()
{
    return Json::array({{{"id", 21}, {"name", "Central Warehouse"}, {"address", "Bhosari"}},
        {{"id", 22}, {"name", "Lake Road Outlet"}, {"address", "12 Lake Road"}}});
}

// Milk 2 and 3 on one day, then Butter 1.5 kilogram.
inline Json stockLines()
{
    return Json::array({
        {{"stock_item_id", "102"}, {"stock", "5.0"}, {"purchase_price_per_each", "0"},
            {"purchase_price_total", "0"}, {"comment", ""}},
        {{"stock_item_id", "101"}, {"stock", "1.5"}, {"purchase_price_per_each", "0"},
            {"purchase_price_total", "0"}, {"comment", ""}},
    });
}

// Flour 2 at 25 and 3 at 25 on one day, then Sugar 1 without a price.
inline Json recipeLines()
{
    return Json::array({
        {{"recipe_item_id", "1"}, {"quantity", "5.0"}, {"purchase_date", "2026-12-15"}, {"price", "25"},
            {"stock_comment", ""}},
        {{"recipe_item_id", "2"}, {"quantity", "1"}, {"purchase_date", "2026-12-15"}, {"price", "0"},
            {"stock_comment", "top shelf"}},
    });
}

// `to` is the send-to text; `id` the chosen supplier's or location's id.
inline Json stockBody(const char *to, const char *id, const char *note, const Json &lines = stockLines())
{
    Json b = {{"restaurant_id", "4"}, {"stock_update", lines}, {"purchase_date", "2026-12-15"},
        {"notes", note}, {"shipping_address", "12 Lake Road"}, {"send_to", to}};
    b[std::string(to) == "supplier" ? "supplier_id" : "send_to_outlet_id"] = id;
    b["status"] = "1";
    return b;
}

inline Json recipeBody(const char *to, const char *id, const char *note)
{
    Json b = {{"restaurant_id", "4"}, {"rest_unique_id", "R4"}, {"recipe_stock_purchase", recipeLines()},
        {"purchase_date", "2026-12-15"}, {"notes", note}, {"shipping_address", "12 Lake Road"}, {"send_to", to}};
    b[std::string(to) == "supplier" ? "supplier_id" : "send_to_outlet_id"] = id;
    b["status"] = "1";
    return b;
}

} // namespace RequestFixtures
