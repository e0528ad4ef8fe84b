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

// A string gives its bare characters and any other value its JSON text, so an id kept as the
// number 12 and one kept as "12" both read "12". The id comparisons in this file rely on that. A
// null reads "null".
std::string demoItemText(const DemoBackOffice::Json &value)
{
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string demoLower(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for bytes beyond ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// An id that names a folder or a key: plain names only.
std::string demoPlainId(const std::string &id)
{
    // An empty id has to be ruled out by itself, since all_of is true for an empty range. A dot or
    // a slash also fails, so "a/b" comes back as an empty string, and callers need only test for
    // that.
    const bool plain = !id.empty()
        && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
    return plain ? id : std::string();
}

// The variation requests carry only the outlet's restaurant_id: as a form field, or in the JSON body.
std::string demoRestaurantOf(const Request &req)
{
    // The form field wins; the JSON body is looked at only when the field is empty. An id with
    // other characters than demoPlainId allows ends up the same as a missing one.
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
    // A list that is absent or of another type becomes an empty array, so the loop over tax_data
    // below can rely on one. The flags are filled in only when absent, which leaves the preflag
    // set by demoItemGroups as it is.
    for (const char *list : {"tax_data", "pre"})
        if (!item.contains(list) || !item[list].is_array())
            item[list] = Json::array();
    for (const char *flag : {"preflag", "combo_flag", "package_flag"})
        if (!item.contains(flag))
            item[flag] = "false";
    if (!item.contains("in_stock"))
        item["in_stock"] = "0";
    // The rates are added up, then taken out of the price in one division. With a price of 105 and
    // two taxes of 2.5, rate is 5, the price before tax is 105 / 1.05 = 100.00 and the tax 5.00.
    // Text that is no number counts as 0.
    double rate = 0;
    for (const Json &tax : item["tax_data"])
        if (tax.is_object() && tax.contains("value"))
            rate += std::strtod(demoItemText(tax["value"]).c_str(), nullptr);
    const double price = std::strtod(demoItemText(item.value("price", Json("0"))).c_str(), nullptr);
    const double before = price / (1 + rate / 100);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", before);
    item["price_without_tax"] = text;
    // The tax comes from the unrounded value, not from the text written just before: 99 at 5
    // percent gives 94.2857 and 4.7143, stored as "94.29" and "4.71".
    std::snprintf(text, sizeof text, "%.2f", price - before);
    item["tax_amt"] = text;
}

// The taxes of the item's category, as the sync's dishes carry them: one entry per tax the
// category names, from the outlet's taxes as they stand.
DemoBackOffice::Json demoCategoryTaxes(
    const DemoBackOffice::Json &categories, const DemoBackOffice::Json &taxes, const std::string &categoryId)
{
    using Json = DemoBackOffice::Json;
    Json out = Json::array();
    for (const Json &category : categories) {
        if (!category.is_object() || demoItemText(category.value("cuisine_id", Json())) != categoryId)
            continue;
        // A tax_id that is absent or null becomes an empty text, for which the getline loop
        // doesn't run. A text such as "3,5" gives the taxes 3 and 5 in that order; an id the
        // outlet has no tax for adds nothing.
        std::stringstream ids(category.contains("tax_id") && !category["tax_id"].is_null()
                ? demoItemText(category["tax_id"])
                : std::string());
        for (std::string id; std::getline(ids, id, ',');)
            for (const Json &tax : taxes)
                if (tax.is_object() && demoItemText(tax.value("id", Json())) == id)
                    out.push_back({{"id", tax.value("id", Json())}, {"text", tax.value("text", Json())},
                        {"value", tax.value("value", Json())}, {"tax_amount", tax.value("tax_amount", Json())}});
    }
    return out;
}

// The item's variation groups as the sync's dishes carry them: a modifier category per group and
// its options under "pre". A group the item had keeps what it had; a new one is made from the
// outlet's group. A "Single" option carries the item's whole price in that choice (the group's
// price is on top of the item's), as the menu's sizes do.
void demoItemGroups(DemoBackOffice::Json &item, const std::string &assigned, const DemoBackOffice::Json &groups)
{
    using Json = DemoBackOffice::Json;
    // Both lists are copied before the end of the function overwrites them in the item. The new
    // lists are built only from the assigned ids, so a group no longer assigned drops out together
    // with its options.
    const Json had = item.value("modifier_cat", Json::array());
    const Json hadOptions = item.value("pre", Json::array());
    const double price = std::strtod(demoItemText(item.value("price", Json("0"))).c_str(), nullptr);
    Json cats = Json::array();
    Json options = Json::array();
    std::stringstream ids(assigned);
    // The assigned ids come as one comma-separated text. Empty pieces, as in "4,,7", are skipped,
    // and an empty text leaves the item without groups and with preflag "false".
    for (std::string id; std::getline(ids, id, ',');) {
        if (id.empty())
            continue;
        // The comparison goes by text because cat_id may be a number or a string: groups made
        // below store a number, while an id without a group is stored as it came.
        auto kept = std::find_if(had.begin(), had.end(),
            [&id](const Json &c) { return c.is_object() && demoItemText(c.value("cat_id", Json())) == id; });
        if (kept != had.end()) {
            cats.push_back(*kept);
            for (const Json &o : hadOptions)
                if (o.is_object() && demoItemText(o.value("pretype", Json())) == id)
                    options.push_back(o);
            continue;
        }
        auto group = std::find_if(groups.begin(), groups.end(),
            [&id](const Json &g) { return g.is_object() && demoItemText(g.value("id", Json())) == id; });
        if (group == groups.end()) {
            // An id the outlet has no group for stays on the item with nothing but its cat_id and
            // brings no options. The next change of the item finds it among the groups it had and
            // keeps it.
            cats.push_back({{"cat_id", id}});
            continue;
        }
        // The counts go as numbers, as the menu's dishes have them.
        const auto count = [&group](const char *key, long missing) {
            // The fallback counts only when the key is absent; a value that is there but doesn't
            // start with a number reads as 0.
            return group->contains(key) ? std::strtol(demoItemText((*group)[key]).c_str(), nullptr, 10) : missing;
        };
        cats.push_back(
            {{"cat_id", std::strtol(id.c_str(), nullptr, 10)}, {"cat_name", group->value("category_name", Json(""))},
                {"modifier_selection", count("modifier_selection", 1)}, {"min_selection", count("min_selection", 0)}});
        const Json type = group->value("pref_type", Json("Multi"));
        for (const Json &o : group->value("pref_category_data", Json::array())) {
            // An option without a status counts as active; only an explicit 0, as number or text,
            // leaves it out.
            if (!o.is_object() || demoItemText(o.value("status", Json("1"))) == "0")
                continue;
            // With an item price of 100, an option priced 50 is stored as "150.00" in a "Single"
            // group and as "50.00" in a group of another type. This is why the item's new price
            // must be in place before this function runs.
            double optionPrice = std::strtod(demoItemText(o.value("pref_price", Json("0"))).c_str(), nullptr);
            if (type == Json("Single"))
                optionPrice += price;
            char money[32];
            std::snprintf(money, sizeof money, "%.2f", optionPrice);
            options.push_back({{"preid", o.value("pref_id", Json())}, {"pretype", id},
                {"prenm", o.value("pref_name", Json(""))}, {"preprice", money}, {"type", type}});
        }
    }
    item["modifier_cat"] = cats;
    item["pre"] = options;
    item["preflag"] = options.empty() ? "false" : "true";
}

} // namespace

// Several endpoints share one handler, and the handlers tell them apart by req.endpoint. A new
// endpoint on a shared handler therefore takes the branch for names the handler doesn't test for,
// such as adding in variationChange.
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

// A list changed here wins over the stored one. The inner block returns a copy made under the lock
// and releases the lock before the stored reply is loaded. The contains test must come first, as
// operator[] on a const JSON object needs an existing key.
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
    // variationChange and itemChange build the same key, "rest-" plus restaurant_id plus the
    // endpoint name. All three must stay alike, or a change would not show up in the list.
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
    // The work is done on a copy that is stored at the end, so a request refused on the way leaves
    // the kept list untouched.
    Json list = currentVariations(key);
    Json group = Json::object();
    // Only these fields are taken over from the body. The id is left out on purpose of the loop
    // and set separately below, and restaurant_id doesn't end up in the stored row.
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
        // When a variation is added and the highest id so far is 7, it becomes 8 and its options
        // get "801", "802" and so on. An option that already brings a pref_id keeps it.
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
        // The row is replaced as a whole, not merged, and keeps its place in the list.
        group["id"] = id;
        *found = group;
        said = "Variation updated";
    } else {
        // The id goes in first and update() then adds the fields. As group holds no id here, the
        // new one stays.
        Json added = {{"id", std::to_string(next + 1)}};
        added.update(group);
        list.push_back(added);
    }
    // The lock covers both the change and the save. m_itemEdits holds variations and items under
    // different keys, and itemmaster.json is written with all of them each time.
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
    // This check is needed for the search, because find() with an empty text matches at position 0
    // and would return every dish.
    if (wanted.empty())
        return Reply::json(found);
    for (const Json &dish : dishes) {
        if (!dish.is_object())
            continue;
        // The name search ignores case and matches anywhere in the name, so "BIR" finds "Biryani".
        // The category has to match in full.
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
    // The iterator points into the local list and is used again further down, so nothing may add
    // to or remove from the list in between.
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
        // Whether an item is added or updated depends on the id being found, not on the endpoint:
        // update_item with an unknown id adds an item.
        char *end = nullptr;
        const std::string price = req.field("price");
        std::strtod(price.c_str(), &end);
        // A price passes only if strtod read it to its end: "99.50" does, "12a" stops at the "a".
        // An empty text also leaves end at the terminator, so it needs its own test.
        if (req.field("dish_name").empty() || price.empty() || price == "." || !end || *end != '\0')
            return Reply::json({{"success", 0}, {"msg", "Enter the item name and a price such as 120 or 99.50"}});
        // Starting from the stored item keeps the fields this request doesn't send. Name, category
        // and type are the exception: they are written in any case, even when empty.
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
        // What the sync hands out with the item: its category's taxes and its groups' options.
        item["tax_data"] = demoCategoryTaxes(
            currentList(req, "get_cuisine_by_restaurant"), currentList(req, "get_rest_pref"), req.field("cuisine_id"));
        // The order matters: the price is set above, this call reads it for "Single" options, and
        // demoPriceParts then reads price and tax_data. Variations are looked up by restaurant_id,
        // while the items are kept by rest_unique_id.
        demoItemGroups(item, req.field("modifier_cat_id"),
            currentVariations("rest-" + demoRestaurantOf(req) + "/get_all_variations"));
        demoPriceParts(item);
        if (found == list.end()) {
            list.push_back(item);
            said = "Item added";
        } else {
            *found = item;
            said = "Item updated";
        }
    }
    // The lock is taken only now because currentItems and currentVariations, called above, take it
    // themselves.
    std::lock_guard lock(m_mutex);
    m_itemEdits[outlet + "/items"] = list;
    save("itemmaster.json", m_itemEdits);
    return Reply::json({{"success", 1}, {"msg", said}});
}
