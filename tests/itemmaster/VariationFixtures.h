#pragma once

#include "core/Json.h"

// A group the service sent, as the variation list holds it.
inline Json serviceVariation()
{
    return Json::parse(R"({"id": 2, "category_name": "Add-ons", "modifier_selection": "3", "min_selection": "1",
        "pref_type": "Multi", "pref_category_data": [
            {"pref_id": "21", "pref_name": "Extra Cheese", "pref_price": "40.00", "status": "1", "online": "yes"},
            {"pref_id": "22", "pref_name": "Olives", "pref_price": "30.00", "status": "0"}]})");
}

// What update_variation carries for that group left as it came, keys in their order: the bounds,
// the name, the type, the options with every key the service gave them, the outlet, then the id.
inline const char *modifiedVariationBody()
{
    return R"({"modifier_selection": "2", "min_selection": "1", "category_name": "Add-ons", "pref_type": "Multi",
        "pref_category_data": [
            {"pref_id": "21", "pref_name": "Extra Cheese", "pref_price": "40.00", "status": "1", "online": "yes"},
            {"pref_id": "22", "pref_name": "Olives", "pref_price": "30.00", "status": "0"}],
        "restaurant_id": "4", "id": "2"})";
}
