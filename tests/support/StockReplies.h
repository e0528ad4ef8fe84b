#pragma once

#include "DemoBackOffice.h"
#include "core/Json.h"

#include <fstream>

// The cafe's stock as the demo back-office serves it (data/inventory/stock.json), for tests that
// script a FakeBackOffice with the same replies. For programs linked with the demo back-office.
namespace StockReplies {

inline Json world()
{
    std::ifstream in(DemoBackOffice::defaultDataDir() + "/inventory/stock.json");
    const std::optional<Json> parsed = in
        ? JsonText::parse(QString::fromStdString(std::string(std::istreambuf_iterator<char>(in), {})))
        : std::nullopt;
    return parsed && parsed->is_object() ? *parsed : Json::object();
}
// get_inventory_item_category_wise
inline Json categories()
{
    return world().value("categories", Json::array());
}
// get_recipe_item
inline Json recipes()
{
    return world().value("recipes", Json::array());
}
// get_supplier_list
inline Json suppliers()
{
    return world().value("suppliers", Json::array());
}
// get_warehouse_outlet_list
inline Json locations()
{
    return world().value("locations", Json::array());
}

} // namespace StockReplies
