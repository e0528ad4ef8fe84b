// The cafe's stock on the demo back-office: reads from the stock world, writes that change it.
// A write is checked line by line first and changes nothing when any line is refused; refusals
// come with HTTP 200 and the service's own code and message, as the service answers them.
#include "DemoBackOffice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;
using Json = DemoBackOffice::Json;

namespace {

std::string stockText(const Json &v)
{
    if (v.is_string())
        return v.get<std::string>();
    return v.is_null() ? std::string() : v.dump();
}

std::optional<double> stockNumber(const std::string &text)
{
    if (text.empty() || text == ".")
        return std::nullopt;
    char *end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

// Up to three places, without trailing zeros: 12.5, 40.
std::string stockFigure(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// How many used units one purchased unit holds (kg to g, l to ml).
double stockFactor(const std::string &purchased, const std::string &used)
{
    if ((purchased == "1" && used == "2") || (purchased == "3" && used == "4"))
        return 1000;
    return 1;
}

// A quantity in the unit the line names, in the purchased unit the stock is kept in.
double inPurchasedUnit(const Json &item, const std::string &unitId, double qty)
{
    const std::string purchased = stockText(item.value("purchased_unit_id", Json()));
    const std::string used = stockText(item.value("used_unit_id", Json()));
    if (!unitId.empty() && unitId == used && used != purchased)
        return qty / stockFactor(purchased, used);
    return qty;
}

Reply stockRefused(const char *codeKey, int code, const std::string &message)
{
    return Reply::json({{codeKey, code}, {"message", message}});
}

std::string stockToday()
{
    return "2026-12-15";
}

} // namespace

Json &DemoBackOffice::stockWorld()
{
    if (m_stock.is_null()) {
        std::optional<Json> kept;
        if (!m_stateDir.empty()) {
            std::ifstream in(m_stateDir + "/stock.json");
            if (in) {
                try {
                    kept = Json::parse(in);
                } catch (...) {
                    kept.reset();
                }
            }
        }
        if (!kept || !kept->is_object())
            kept = load("inventory/stock");
        m_stock = kept && kept->is_object() ? *kept : Json::object();
    }
    return m_stock;
}

Reply DemoBackOffice::stockRead(const Request &req)
{
    std::lock_guard lock(m_mutex);
    Json &w = stockWorld();
    const std::string &e = req.endpoint;
    auto all = [&w](const char *key) { return w.value(key, Json::array()); };
    if (e == "get_inventory_item_category_wise")
        return Reply::json(all("categories"));
    if (e == "get_inventory_item") {
        Json flat = Json::array();
        for (const Json &c : all("categories"))
            for (const Json &i : c.value("inventory_item_data", Json::array()))
                flat.push_back(i);
        return Reply::json(flat);
    }
    if (e == "get_recipe_item")
        return Reply::json(all("recipes"));
    if (e == "get_supplier_list")
        return Reply::json(all("suppliers"));
    if (e == "get_warehouse_outlet_list")
        return Reply::json(all("locations"));
    if (e == "get_item_list_for_recipe_consumption")
        return Reply::json(all("dishes"));
    if (e == "get_outlet_for_item_stock_transfer" || e == "get_outlet_for_recipe_stock_transfer")
        return Reply::json(all("outlets"));
    if (e == "po_list") {
        const std::string status = req.field("status");
        Json out = Json::array();
        for (const Json &o : all("orders"))
            if (status == "all" || stockText(o.value("status", Json())) == status)
                out.push_back(o);
        return Reply::json(out);
    }
    if (e == "po_detail" || e == "po_dispatch_data") {
        const std::string id = req.field("purchase_order_id");
        for (const Json &o : all("orders")) {
            if (stockText(o.value("id", Json())) != id)
                continue;
            if (e == "po_detail")
                return Reply::json(o);
            // Only a dispatched order has lines to accept.
            return Reply::json(stockText(o.value("status", Json())) == "5" ? o.value("purchase_details", Json::array())
                                                                           : Json::array());
        }
        return e == "po_detail" ? stockRefused("success", 0, "No such purchase order") : Reply::json(Json::array());
    }
    if (e == "get_item_wise_batch_list")
        return Reply::json(w.value("batches", Json::object()).value(req.field("item_id"), Json::array()));
    // The transfer reads: what this outlet holds, for an outlet it may send to.
    const std::string to = req.field("transfer_to_outlet");
    bool known = false;
    for (const Json &o : all("outlets"))
        known = known || stockText(o.value("id", Json())) == to;
    Json out = Json::array();
    if (!known)
        return Reply::json(out);
    if (e == "get_transfer_item") {
        for (const Json &c : all("categories"))
            for (const Json &i : c.value("inventory_item_data", Json::array()))
                out.push_back({{"item_id", i.value("stock_item_id", Json())},
                    {"item_name", i.value("stock_item_name", Json())}, {"sold_by", i.value("sold_by", Json())},
                    {"purchased_unit_id", i.value("purchased_unit_id", Json())},
                    {"used_unit_id", i.value("used_unit_id", Json())},
                    {"purchased_unit_name", i.value("purchased_unit_name", Json())},
                    {"used_unit_name", i.value("used_unit_name", Json())},
                    {"stock_expiry_module", i.value("stock_expiry_module", Json())},
                    {"barcode_no", i.value("barcode_no", Json())}, {"actual_stock", i.value("actual_stock", Json())}});
    } else {
        for (const Json &r : all("recipes")) {
            const bool twoUnits
                = stockText(r.value("purchased_unit_id", Json())) != stockText(r.value("used_unit_id", Json()));
            out.push_back({{"item_id", r.value("recipe_item_id", Json())},
                {"item_name", r.value("recipe_item_name", Json())}, {"sold_by", twoUnits ? "weight" : "each"},
                {"purchased_unit_id", r.value("purchased_unit_id", Json())},
                {"used_unit_id", r.value("used_unit_id", Json())},
                {"purchased_unit_name", r.value("purchased_unit_name", Json())},
                {"used_unit_name", r.value("used_unit_name", Json())}, {"stock_expiry_module", "off"},
                {"barcode_no", ""}, {"actual_stock", r.value("actual_stock", Json())}});
        }
    }
    return Reply::json(out);
}

namespace {

// The stock entry a line names, among the items of every category or among the raw materials.
Json *stockEntry(Json &w, bool recipe, const std::string &id)
{
    if (recipe) {
        for (Json &r : w["recipes"])
            if (stockText(r.value("recipe_item_id", Json())) == id)
                return &r;
        return nullptr;
    }
    for (Json &c : w["categories"])
        for (Json &i : c["inventory_item_data"])
            if (stockText(i.value("stock_item_id", Json())) == id)
                return &i;
    return nullptr;
}

void setStock(Json &entry, double value)
{
    entry["actual_stock"] = stockFigure(value);
    entry["in_stock"] = stockFigure(value);
}

double stockOf(const Json &entry)
{
    return stockNumber(stockText(entry.value("actual_stock", Json()))).value_or(0);
}

// One write line: which entry, by how much (already in the purchased unit) and how.
struct StockChange {
    Json *entry;
    double qty;
};

// A new purchase order as the order list and detail show it: who it goes to, by name, and its
// lines with the names and units of the stock world.
void describeOrder(Json &order, const Json &w, bool recipe, const Json &lines, const char *idKey, const char *qtyKey)
{
    const std::string supplierId = stockText(order.value("supplier_id", Json()));
    const std::string outletId = stockText(order.value("send_to_outlet_id", Json()));
    order["po_type"] = supplierId.empty() ? "outlet" : "supplier";
    order["supplier_name"] = "";
    order["send_to_outlet_name"] = "";
    for (const Json &s : w.value("suppliers", Json::array()))
        if (!supplierId.empty() && stockText(s.value("supplier_id", Json())) == supplierId)
            order["supplier_name"] = s.value("supplier_name", Json(""));
    for (const Json &l : w.value("locations", Json::array()))
        if (!outletId.empty() && stockText(l.value("id", Json())) == outletId)
            order["send_to_outlet_name"] = l.value("name", Json(""));
    order["supplier"] = order["supplier_name"];
    order["send_to_outlet"] = order["send_to_outlet_name"];
    order["received"] = "0";
    order["received_items"] = "0";
    Json details = Json::array();
    for (const Json &line : lines) {
        const std::string id = stockText(line.value(idKey, Json()));
        // Copied: value() hands back a temporary list.
        Json e = Json::object();
        if (recipe) {
            for (const Json &r : w.value("recipes", Json::array()))
                if (stockText(r.value("recipe_item_id", Json())) == id)
                    e = r;
        } else {
            for (const Json &c : w.value("categories", Json::array()))
                for (const Json &i : c.value("inventory_item_data", Json::array()))
                    if (stockText(i.value("stock_item_id", Json())) == id)
                        e = i;
        }
        details.push_back({{"id", std::to_string(details.size() + 1)}, {"item_id", id},
            {"item_name", e.value(recipe ? "recipe_item_name" : "stock_item_name", Json(""))},
            {"unit_id", e.value("purchased_unit_id", Json(""))}, {"unit_name", e.value("purchased_unit_name", Json(""))},
            {"order_qty", stockText(line.value(qtyKey, Json()))}, {"price", "0"}, {"total", "0"},
            {"received_qty", "0"}});
    }
    order["total_items"] = std::to_string(details.size());
    order["purchase_details"] = details;
}

} // namespace

Reply DemoBackOffice::stockWrite(const Request &req)
{
    std::lock_guard lock(m_mutex);
    Json &w = stockWorld();
    const std::string &e = req.endpoint;

    if (e == "item_wise_recipe_consumption") {
        bool dish = false;
        for (const Json &d : w.value("dishes", Json::array()))
            dish = dish || stockText(d.value("dishid", Json())) == req.field("item_id");
        if (!dish || !stockNumber(req.field("qty")))
            return stockRefused("success", 0, "Choose an item and a quantity");
        return Reply::json({{"success", 1}, {"message", "Recipe consumption saved"}});
    }

    const Json body = req.json && req.json->is_object() ? *req.json : Json::object();
    // What each write reads: its list, the quantity key, the code that says done.
    struct Shape {
        const char *list;
        const char *idKey;
        const char *qtyKey;
        bool recipe;
        const char *codeKey;
        int done;
    };
    static const std::map<std::string, Shape> shapes {
        {"add_stock", {"stock_update", "stock_item_id", "stock", false, "status", 200}},
        {"add_item_purchase_order", {"stock_update", "stock_item_id", "stock", false, "status", 200}},
        {"purchase_recipe_item", {"recipe_stock_purchase", "recipe_item_id", "quantity", true, "success", 200}},
        {"add_recipe_purchase_order", {"recipe_stock_purchase", "recipe_item_id", "quantity", true, "status", 200}},
        {"damage_minus_stock", {"damage_minus_stock", "stock_item_id", "minus_stock", false, "success", 1}},
        {"damage_minus_recipe_stock",
            {"damage_minus_recipe_stock", "recipe_item_id", "minus_stock", true, "success", 1}},
        {"reconcile_item_stock", {"reconcile_stock", "stock_item_id", "stock", false, "status", 200}},
        {"reconcile_recipe_stock", {"reconcile_stock", "stock_item_id", "stock", true, "status", 200}},
        {"accept_po_items", {"stock_dispatch", "item_id", "accepted_qty", false, "success", 1}},
        {"transfer_item_stock", {"transfer_stock", "stock_item_id", "transfer_stock", false, "status", 200}},
        {"transfer_recipe_stock", {"transfer_stock", "stock_item_id", "transfer_stock", true, "status", 200}},
    };
    const Shape &shape = shapes.at(e);
    const char *refusedKey = shape.codeKey;
    const int refusedCode = std::string(refusedKey) == "status" ? 400 : 0;

    Json *order = nullptr;
    if (e == "accept_po_items") {
        const std::string id = stockText(body.value("purchase_order_id", Json()));
        for (Json &o : w["orders"])
            if (stockText(o.value("id", Json())) == id && stockText(o.value("status", Json())) == "5")
                order = &o;
        if (!order)
            return stockRefused(refusedKey, refusedCode, "No dispatched purchase order " + id);
    }
    const bool purchaseOrder = e == "add_item_purchase_order" || e == "add_recipe_purchase_order";
    const std::string poStatus = stockText(body.value("status", Json()));
    if (purchaseOrder) {
        const bool toSupplier = !stockText(body.value("supplier_id", Json())).empty();
        const bool toOutlet = !stockText(body.value("send_to_outlet_id", Json())).empty();
        if (poStatus != "1" && poStatus != "3")
            return stockRefused(refusedKey, refusedCode, "Unknown purchase order status");
        if (!toSupplier && !toOutlet)
            return stockRefused(refusedKey, refusedCode, "Choose a supplier or a location");
    }
    if (e.rfind("transfer_", 0) == 0) {
        bool known = false;
        for (const Json &o : w.value("outlets", Json::array()))
            known = known || stockText(o.value("id", Json())) == stockText(body.value("transfer_to_outlet", Json()));
        if (!known)
            return stockRefused(refusedKey, refusedCode, "Choose the outlet the stock goes to");
    }

    const Json lines = body.value(shape.list, Json());
    if (!lines.is_array() || lines.empty())
        return stockRefused(refusedKey, refusedCode, "No stock lines");
    std::vector<StockChange> changes;
    for (const Json &line : lines) {
        if (!line.is_object())
            return stockRefused(refusedKey, refusedCode, "A stock line is not an object");
        const std::string id = stockText(line.value(shape.idKey, Json()));
        Json *entry = stockEntry(w, shape.recipe, id);
        if (!entry)
            return stockRefused(refusedKey, refusedCode, "No stock item " + id);
        const std::optional<double> qty = stockNumber(stockText(line.value(shape.qtyKey, Json())));
        if (!qty)
            return stockRefused(refusedKey, refusedCode, "Enter a quantity for " + id);
        changes.push_back({entry, inPurchasedUnit(*entry, stockText(line.value("unit_id", Json())), *qty)});
    }
    const bool lowers = e.rfind("damage_", 0) == 0 || e.rfind("transfer_", 0) == 0;
    const bool sets = e.rfind("reconcile_", 0) == 0;
    // A request only asks: the stock moves when the order arrives and is accepted.
    const bool adds = !lowers && !sets && !(purchaseOrder && poStatus == "1");
    if (lowers) {
        for (const StockChange &c : changes)
            if (c.qty > stockOf(*c.entry) + 1e-9)
                return stockRefused(refusedKey, refusedCode,
                    "Not enough stock of "
                        + stockText(c.entry->value(shape.recipe ? "recipe_item_name" : "stock_item_name", Json())));
    }
    for (const StockChange &c : changes) {
        if (sets)
            setStock(*c.entry, c.qty);
        else if (lowers)
            setStock(*c.entry, stockOf(*c.entry) - c.qty);
        else if (adds)
            setStock(*c.entry, stockOf(*c.entry) + c.qty);
    }
    if (order) {
        bool rejected = false;
        for (const Json &line : lines)
            rejected = rejected || stockNumber(stockText(line.value("rejected_qty", Json()))).value_or(0) > 0;
        (*order)["status"] = rejected ? "2" : "3";
        (*order)["purchase_order_status"] = (*order)["status"];
        (*order)["show_accept_btn"] = "no";
        (*order)["received"] = "1";
    }
    if (purchaseOrder) {
        Json &orders = w["orders"];
        const std::string id = std::to_string(orders.size() + 1);
        char no[16];
        std::snprintf(no, sizeof no, "PO-%04zu", orders.size() + 1);
        orders.push_back({{"id", id}, {"purchase_order_no", no}, {"date_time", stockToday() + " 12:00:00"},
            {"stock_type", shape.recipe ? "recipe" : "item"}, {"status", poStatus},
            {"supplier_id", body.value("supplier_id", Json(""))},
            {"send_to_outlet_id", body.value("send_to_outlet_id", Json(""))},
            {"send_to", body.value("send_to", Json(""))}, {"order_date", stockToday()},
            {"purchase_order_status", poStatus}, {"notes", body.value("notes", Json(""))},
            {"shipping_address", body.value("shipping_address", Json(""))}, {"show_accept_btn", "no"},
            {"purchase_details", Json::array()}});
        describeOrder(orders.back(), w, shape.recipe, lines, shape.idKey, shape.qtyKey);
    }
    save("stock.json", w);
    return Reply::json({{shape.codeKey, shape.done}, {"message", "Stock saved"}});
}
