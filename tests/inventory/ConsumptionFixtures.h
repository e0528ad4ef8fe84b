#pragma once

#include "core/Json.h"

// Dishes whose recipe consumption is booked: counted ones with and without modifiers, one whose
// modifier categories are only in the catalog's table, and weighed ones in two units and in one.
namespace ConsumptionFixtures {

inline Json dish(const char *id, const char *name, const char *soldBy, Json extra = Json::object())
{
    Json d {{"dishid", id}, {"dishname", name}, {"barcode_no", ""}, {"prodct_no", ""}, {"sold_by", soldBy},
        {"purchased_unit_id", "5"}, {"purchased_unit_name", "pc"}, {"used_unit_id", "5"}, {"used_unit_name", "pc"},
        {"preflag", "false"}, {"pre", Json::array()}, {"modifier_cat", Json::array()}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        d[it.key()] = it.value();
    return d;
}

inline Json pre(const char *id, const char *cat, const char *name)
{
    return {{"preid", id}, {"pretype", cat}, {"prenm", name}, {"preprice", "0"}};
}

inline Json dishes()
{
    return Json::array({
        dish("11", "paneer tikka", "each", {{"barcode_no", "8901011"}, {"prodct_no", "PT-11"}}),
        dish("12", "Masala Dosa", "each",
            {{"preflag", "true"}, {"modifier_cat", Json::array({{{"cat_id", "1"}, {"cat_name", "Filling"}}})},
                {"pre", Json::array({pre("31", "1", "Aloo"), pre("32", "1", "Paneer"), pre("33", "1", "Cheese")})}}),
        dish("13", "Kaju Katli", "weight",
            {{"purchased_unit_id", "1"}, {"purchased_unit_name", "kg"}, {"used_unit_id", "2"}, {"used_unit_name", "g"}}),
        dish("14", "Rasgulla Tin", "weight",
            {{"purchased_unit_id", "1"}, {"purchased_unit_name", "kg"}, {"used_unit_id", "1"}, {"used_unit_name", "kg"},
                {"preflag", "true"}, {"modifier_cat", Json::array({{{"cat_id", "1"}, {"cat_name", "Filling"}}})},
                {"pre", Json::array({pre("31", "1", "Aloo")})}}),
        dish("15", "Veg Thali", "each", {{"preflag", "true"}, {"pre", Json::array({pre("41", "9", "Extra Roti")})}}),
    });
}

// The catalog's own record of Veg Thali, whose modifier categories the service's list leaves out.
inline Json catalogThali()
{
    return Json::array({{{"dishid", "15"}, {"cusineid", "2"}, {"dishname", "Veg Thali"}, {"price", "180"},
        {"preflag", "true"}, {"modifier_cat", Json::array({{{"cat_id", "9"}, {"cat_name", "Breads"}}})},
        {"pre", Json::array({pre("41", "9", "Extra Roti")})}}});
}

} // namespace ConsumptionFixtures
