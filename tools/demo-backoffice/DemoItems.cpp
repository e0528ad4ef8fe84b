// The item master's item and variation endpoints of the demo back-office.
#include "DemoBackOffice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;

namespace {

std::string demoItemText(const DemoBackOffice::Json &value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string demoLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// An id that names a folder or a key: plain names only.
std::string demoPlainId(const std::string &id)
{
    const bool plain = !id.empty()
        && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
    return plain ? id : std::string();
}

// The variation requests carry only the outlet's restaurant_id: as a form field, or in the JSON body.
std::string demoRestaurantOf(const Request &req)
{
    std::string id = req.field("restaurant_id");
    if (id.empty() && req.json && req.json->is_object() && req.json->contains("restaurant_id"))
        id = demoItemText((*req.json)["restaurant_id"]);
    return demoPlainId(id);
}

// What the menu reads beside the price: the price before tax and the tax in it (prices hold their
// tax), and the lists and flags a dish of the sync always has.
void demoPriceParts(DemoBackOffice::Json &item)
{
    using Json = DemoBackOffice::Json;
    for (const char *list : {"tax_data", "pre"})
        if (!item.contains(list) || !item[list].is_array())
            item[list] = Json::array();
    for (const char *flag : {"preflag", "combo_flag", "package_flag"})
        if (!item.contains(flag))
            item[flag] = "false";
    if (!item.contains("in_stock"))
        item["in_stock"] = "0";
    double rate = 0;
    for (const Json &tax : item["tax_data"])
        if (tax.is_object() && tax.contains("value"))
            rate += std::strtod(demoItemText(tax["value"]).c_str(), nullptr);
    const double price = std::strtod(demoItemText(item.value("price", Json("0"))).c_str(), nullptr);
    const double before = price / (1 + rate / 100);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", before);
    item["price_without_tax"] = text;
    std::snprintf(text, sizeof text, "%.2f", price - before);
    item["tax_amt"] = text;
}

} // namespace

void DemoBackOffice::serveItems()
{
    m_server.setHandler("get_all_variations", [this](const Request &req) { return variationList(req); });
    for (const char *endpoint : {"add_variation", "update_variation"})
        m_server.setHandler(endpoint, [this](const Request &req) { return variationChange(req); });
    for (const char *endpoint : {"get_dish_by_cuisine_restaurant_modifier_new", "search_item_data"})
        m_server.setHandler(endpoint, [this](const Request &req) { return itemsFound(req); });
    for (const char *endpoint : {"add_item", "update_item", "delete_item"})
        m_server.setHandler(endpoint, [this](const Request &req) { return itemChange(req); });
}

DemoBackOffice::Json DemoBackOffice::currentVariations(const std::string &key) const
{
    {
        std::lock_guard lock(m_mutex);
        if (m_itemEdits.contains(key))
            return m_itemEdits[key];
    }
    std::optional<Json> stored = load("get_all_variations");
    return stored && stored->is_array() ? *stored : Json::array();
}

Reply DemoBackOffice::variationList(const Request &req)
{
    const std::string outlet = demoRestaurantOf(req);
    if (outlet.empty())
        return Reply::json({{"success", 0}, {"msg", "restaurant_id is missing"}});
    return Reply::json(currentVariations("rest-" + outlet + "/get_all_variations"));
}

Reply DemoBackOffice::variationChange(const Request &req)
{
    const std::string outlet = demoRestaurantOf(req);
    if (outlet.empty() || !req.json || !req.json->is_object())
        return Reply::json({{"success", 0}, {"msg", "Send the variation as JSON with its restaurant_id"}});
    const Json &body = *req.json;
    const std::string name = body.contains("category_name") ? demoItemText(body["category_name"]) : std::string();
    if (name.empty())
        return Reply::json({{"success", 0}, {"msg", "Enter the variation name"}});
    const std::string key = "rest-" + outlet + "/get_all_variations";
    Json list = currentVariations(key);
    Json group = Json::object();
    for (const char *field :
        {"category_name", "modifier_selection", "min_selection", "pref_type", "pref_category_data"})
        if (body.contains(field))
            group[field] = body[field];
    long next = 0;
    for (const Json &row : list)
        if (row.is_object() && row.contains("id"))
            next = std::max(next, std::strtol(demoItemText(row["id"]).c_str(), nullptr, 10));
    // New options get their ids, as the service gives them.
    if (group.contains("pref_category_data") && group["pref_category_data"].is_array()) {
        long option = (next + 1) * 100;
        for (Json &row : group["pref_category_data"])
            if (row.is_object() && !row.contains("pref_id"))
                row["pref_id"] = std::to_string(++option);
    }
    std::string said = "Variation added";
    if (req.endpoint == "update_variation") {
        const std::string id = body.contains("id") ? demoItemText(body["id"]) : std::string();
        auto found = std::find_if(list.begin(), list.end(),
            [&id](const Json &row) { return row.is_object() && row.contains("id") && demoItemText(row["id"]) == id; });
        if (found == list.end())
            return Reply::json({{"success", 0}, {"msg", "No such variation"}});
        group["id"] = id;
        *found = group;
        said = "Variation updated";
    } else {
        Json added = {{"id", std::to_string(next + 1)}};
        added.update(group);
        list.push_back(added);
    }
    std::lock_guard lock(m_mutex);
    m_itemEdits[key] = list;
    save("itemmaster.json", m_itemEdits);
    return Reply::json({{"success", 1}, {"msg", said}});
}

// One category's items, or the items whose name holds the search text; from the outlet's menu.
Reply DemoBackOffice::itemsFound(const Request &req)
{
    const Json dishes = currentItems(demoPlainId(req.field("rest_unique_id")));
    Json found = Json::array();
    const bool search = req.endpoint == "search_item_data";
    const std::string wanted = search ? demoLower(req.field("search_str")) : req.field("cuisine_id");
    if (wanted.empty())
        return Reply::json(found);
    for (const Json &dish : dishes) {
        if (!dish.is_object())
            continue;
        const bool match = search
            ? demoLower(demoItemText(dish.value("dishname", Json("")))).find(wanted) != std::string::npos
            : demoItemText(dish.value("cusineid", Json(""))) == wanted;
        if (match)
            found.push_back(dish);
    }
    return Reply::json(found);
}

// The outlet's items as the item master last changed them, else its menu.
DemoBackOffice::Json DemoBackOffice::currentItems(const std::string &outlet) const
{
    {
        std::lock_guard lock(m_mutex);
        const std::string key = outlet + "/items";
        if (!outlet.empty() && m_itemEdits.contains(key))
            return m_itemEdits[key];
    }
    std::optional<Json> dishes = loadFor(outlet, "get_all_dish_modifier_new");
    return dishes && dishes->is_array() ? *dishes : Json::array();
}

Reply DemoBackOffice::itemChange(const Request &req)
{
    const std::string outlet = demoPlainId(req.field("rest_unique_id"));
    if (outlet.empty())
        return Reply::json({{"success", 0}, {"msg", "rest_unique_id is missing"}});
    Json list = currentItems(outlet);
    const std::string id = req.field("id");
    auto found = std::find_if(list.begin(), list.end(), [&id](const Json &row) {
        return row.is_object() && row.contains("dishid") && demoItemText(row["dishid"]) == id;
    });
    std::string said;
    if (req.endpoint == "delete_item") {
        if (found == list.end())
            return Reply::json({{"success", 0}, {"msg", "No such item"}});
        list.erase(found);
        said = "Item deleted";
    } else {
        char *end = nullptr;
        const std::string price = req.field("price");
        std::strtod(price.c_str(), &end);
        if (req.field("dish_name").empty() || price.empty() || price == "." || !end || *end != '\0')
            return Reply::json({{"success", 0}, {"msg", "Enter the item name and a price such as 120 or 99.50"}});
        Json item = found != list.end() ? *found : Json::object();
        if (found == list.end()) {
            long last = 0;
            for (const Json &row : list)
                if (row.is_object() && row.contains("dishid"))
                    last = std::max(last, std::strtol(demoItemText(row["dishid"]).c_str(), nullptr, 10));
            item["dishid"] = last + 1;
        }
        item["dishname"] = req.field("dish_name");
        item["cusineid"] = req.field("cuisine_id");
        item["item_type"] = req.field("item_type");
        for (const char *field :
            {"composite_item_track_stock", "barcode_no", "batch_no", "prodct_no", "description", "price", "low_stock",
                "sold_by", "costing_price", "purchased_unit_id", "used_unit_id", "default_sale_value"})
            if (req.hasField(field))
                item[field] = req.field(field);
        Json groups = Json::array();
        std::stringstream ids(req.field("modifier_cat_id"));
        for (std::string cat; std::getline(ids, cat, ',');)
            if (!cat.empty())
                groups.push_back({{"cat_id", cat}});
        item["modifier_cat"] = groups;
        demoPriceParts(item);
        if (found == list.end()) {
            list.push_back(item);
            said = "Item added";
        } else {
            *found = item;
            said = "Item updated";
        }
    }
    std::lock_guard lock(m_mutex);
    m_itemEdits[outlet + "/items"] = list;
    save("itemmaster.json", m_itemEdits);
    return Reply::json({{"success", 1}, {"msg", said}});
}
