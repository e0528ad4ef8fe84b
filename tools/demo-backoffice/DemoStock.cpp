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

// Makes a number and its text equal: the ids 7 and "7" both read "7". A missing field is read as
// null by the callers and becomes empty text, so the comparisons need no case of their own for it.
std::string stockText(const Json &v)
{
    if (v.is_string())
        return v.get<std::string>();
    return v.is_null() ? std::string() : v.dump();
}

// Reads a quantity or price that must be the whole text, finite and not negative. "12.5" and "0"
// pass; "12kg", "-1", "inf" and "nan" give no value. Callers can so tell a real 0 from a field
// that was not filled in.
std::optional<double> stockNumber(const std::string &text)
{
    // Empty text needs this test: strtod converts nothing, stops at the end of the text and would
    // make it a valid 0.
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
    // Three places always put a decimal point in the text, so the loop below takes zeros behind
    // the point and cannot turn 40 into 4: "40.000" becomes "40." and then "40".
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A tiny negative rest of a subtraction prints as "-0.000" and is stripped to "-0", which
    // should read as plain zero.
    return s == "-0" ? "0" : s;
}

// How many used units one purchased unit holds (kg to g, l to ml).
double stockFactor(const std::string &purchased, const std::string &used)
{
    // The pairs are unit ids. For any other pair the factor is 1, which leaves the quantity as it
    // is.
    if ((purchased == "1" && used == "2") || (purchased == "3" && used == "4"))
        return 1000;
    return 1;
}

// A quantity in the unit the line names, in the purchased unit the stock is kept in.
double inPurchasedUnit(const Json &item, const std::string &unitId, double qty)
{
    const std::string purchased = stockText(item.value("purchased_unit_id", Json()));
    const std::string used = stockText(item.value("used_unit_id", Json()));
    // For an item purchased in unit "1" and used in unit "2", 500 of unit "2" become 0.5. A line
    // without a unit, or with a unit other than the used one, is taken to be in the purchased unit
    // already.
    if (!unitId.empty() && unitId == used && used != purchased)
        return qty / stockFactor(purchased, used);
    return qty;
}

// A stock that is missing or does not read as a number counts as 0, so an entry without one can
// still be added to.
double stockOf(const Json &entry)
{
    return stockNumber(stockText(entry.value("actual_stock", Json()))).value_or(0);
}

// The key of the code is a parameter because the services differ: some answer under "status",
// others under "success".
Reply stockRefused(const char *codeKey, int code, const std::string &message)
{
    return Reply::json({{codeKey, code}, {"message", message}});
}

// Whole days from `today` to a "yyyy-MM-dd" day (0 when it is no such day): 0 for a batch that
// expires today, below 0 for one that has expired.
long stockDaysUntil(const std::string &day, const std::string &today)
{
    // Gives a day number that grows by one a day, or -1 for text that does not start with three
    // numbers joined by dashes. Only differences are used, so the count needs no particular
    // starting day.
    auto serial = [](const std::string &d) -> long {
        int y = 0, m = 0, dd = 0;
        if (std::sscanf(d.c_str(), "%d-%d-%d", &y, &m, &dd) != 3)
            return -1;
        // Days from the civil date (Howard Hinnant's algorithm).
        y -= m <= 2;
        // The year was just moved to start in March, which puts the leap day at its end. Eras are
        // blocks of 400 years, rounded down for years below 0 too.
        const long era = (y >= 0 ? y : y - 399) / 400;
        const long yoe = y - era * 400;
        // The day within the March year, from 0: 1 March gives 0 and 28 February gives 364.
        const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
        // Leap days within the era: one every 4 years, none every 100. The one every 400 years is
        // part of the 146097 days of a full era. From 2024-02-28 to 2024-03-01 the numbers are
        // 8764 and 8766 within the same era, so 2 days.
        const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe;
    };
    const long to = serial(day);
    const long from = serial(today);
    return to < 0 || from < 0 ? 0 : to - from;
}

} // namespace

// Loads the stock on first use and hands out a reference to the shared copy. stockRead and
// stockWrite hold m_mutex while they use it, and a new caller has to do the same. A kept
// stock.json goes before the sample.
Json &DemoBackOffice::stockWorld()
{
    if (m_stock.is_null()) {
        std::optional<Json> kept;
        if (!m_stateDir.empty()) {
            std::ifstream in(m_stateDir + "/stock.json");
            if (in) {
                // A kept file that does not parse is dropped and the sample takes its place,
                // instead of the request failing.
                try {
                    kept = Json::parse(in);
                } catch (...) {
                    kept.reset();
                }
            }
        }
        // The sample's dates (batches, purchase orders) move to the demo's today; a kept world
        // holds the dates it was kept with.
        if (!kept || !kept->is_object())
            if ((kept = load("inventory/stock")))
                kept = shifted(std::move(*kept));
        // Ends as an empty object at worst. It is then no longer null, so the loading is not tried
        // again, and the value() calls on it do not throw.
        m_stock = kept && kept->is_object() ? *kept : Json::object();
    }
    return m_stock;
}

// Answers every stock read from the one world, chosen by endpoint. What is left after the named
// reports is taken as one of the two transfer reads at the end.
Reply DemoBackOffice::stockRead(const Request &req)
{
    // Read once for the whole answer, so all batches are counted from the same day.
    const std::string today = this->today();
    // Held to the end, because `w` refers to the stock that stockWrite changes.
    std::lock_guard lock(m_mutex);
    Json &w = stockWorld();
    const std::string &e = req.endpoint;
    // Gives a copy, or an empty array for a list the world does not have. Changing what it returns
    // leaves the stock itself untouched.
    auto all = [&w](const char *key) { return w.value(key, Json::array()); };
    if (e == "get_inventory_item_category_wise")
        return Reply::json(all("categories"));
    if (e == "get_inventory_item") {
        // The items of all categories in one list, in category order and without the category
        // around them.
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
        const std::string from = req.field("startdate");
        const std::string to = req.field("enddate");
        Json out = Json::array();
        for (const Json &o : all("orders")) {
            // The day of the order, "yyyy-MM-dd", compared as text with the range given.
            const std::string day = stockText(o.value("date_time", Json())).substr(0, 10);
            // Text order is date order in this form. Both ends count, and an empty bound leaves
            // that side open.
            const bool inRange = (from.empty() || day >= from) && (to.empty() || day <= to);
            if (inRange && (status == "all" || stockText(o.value("status", Json())) == status))
                out.push_back(o);
        }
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
        // An unknown order is an error for the detail, but for the dispatch data it just means no
        // lines to accept.
        return e == "po_detail" ? stockRefused("success", 0, "No such purchase order") : Reply::json(Json::array());
    }
    if (e == "current_stock_report_new")
        return Reply::json(all("item_stock"));
    // Renames the fields of the raw materials to those of the report; the values go out as they
    // are stored.
    if (e == "current_recipe_stock_report") {
        Json out = Json::array();
        for (const Json &r : all("recipes"))
            out.push_back({{"dish_name", r.value("recipe_item_name", Json())},
                {"in_stock", r.value("actual_stock", Json())}, {"unit_name", r.value("purchased_unit_name", Json())}});
        return Reply::json(out);
    }
    if (e == "expiry_date_wise_stock_report" || e == "expiry_date_wise_item_stock_list") {
        // The stock alert after a sync names what expires within two days, by the report's rule.
        const bool alert = e == "expiry_date_wise_item_stock_list";
        const std::string within = alert ? std::string("2") : req.field("expired_in");
        const std::string category = alert ? std::string("all") : req.field("category_id");
        // "all" becomes a limit so far off that it takes in every batch. Anything else must be a
        // number from 0 up, and a missing or negative one is refused.
        const std::optional<double> days = within == "all" ? std::optional<double>(1e9) : stockNumber(within);
        if (!days)
            return stockRefused("success", 0, "Choose a period");
        Json out = Json::array();
        for (Json batch : all("expiry")) {
            const bool inCategory = category == "all" || stockText(batch.value("category_id", Json())) == category;
            // Days are counted from the demo's today, whenever the report is asked.
            const long left = stockDaysUntil(stockText(batch.value("exp_date", Json())), today);
            // The limit works on one side only, so expired batches are listed too: with a limit of
            // 2, batches at -3 and 2 days are in and one at 3 is out.
            if (!inCategory || left > *days)
                continue;
            // Replaces the figure stored when the batch was added, which belongs to that day. The
            // category was needed for the filter and is taken out of the answer; `batch` is a
            // copy, so the world keeps both.
            batch["expiring_in_days"] = std::to_string(left);
            batch.erase("category_id");
            out.push_back(batch);
        }
        return Reply::json(out);
    }
    if (e == "get_inventory_valuation") {
        // Raw materials at their own prices; items at the price of their latest purchase order.
        std::map<std::string, double> itemPrice;
        // The orders are walked from first to last and each price overwrites the one before.
        // stockWrite appends new orders at the end, so the price left for an item is that of its
        // latest order.
        for (const Json &o : all("orders"))
            for (const Json &line : o.value("purchase_details", Json::array()))
                itemPrice[stockText(line.value("item_id", Json()))]
                    = stockNumber(stockText(line.value("price", Json()))).value_or(0);
        double items = 0;
        for (const Json &c : all("categories"))
            for (const Json &i : c.value("inventory_item_data", Json::array())) {
                const auto price = itemPrice.find(stockText(i.value("stock_item_id", Json())));
                // An item that was never on a purchase order has no price and adds nothing to the
                // value.
                if (price != itemPrice.end())
                    items += stockOf(i) * price->second;
            }
        double materials = 0;
        for (const Json &r : all("recipes"))
            materials += stockOf(r) * stockNumber(stockText(r.value("price", Json()))).value_or(0);
        char value[32];
        char costing[32];
        // The total covers items and raw materials, the costing the raw materials alone: 120 of
        // items and 80 of materials give "200.00" and "80.00".
        std::snprintf(value, sizeof value, "%.2f", items + materials);
        std::snprintf(costing, sizeof costing, "%.2f", materials);
        return Reply::json({{"total_stock_value", value}, {"total_stock_costing_value", costing}});
    }
    // Batches are kept under the id of their item. An item without any gets an empty list.
    if (e == "get_item_wise_batch_list")
        return Reply::json(w.value("batches", Json::object()).value(req.field("item_id"), Json::array()));
    // The transfer reads: what this outlet holds, for an outlet it may send to.
    const std::string to = req.field("transfer_to_outlet");
    // An outlet that is not on the list, or none given, gets an empty answer and no refusal.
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
            // The recipe rows do not say how they are sold, so it follows from the units:
            // different purchased and used units mean by weight, the same unit means by piece.
            const bool twoUnits
                = stockText(r.value("purchased_unit_id", Json())) != stockText(r.value("used_unit_id", Json()));
            // The same keys as for the items above, so one reader can take both lists. Fields that
            // the raw materials lack get fixed values.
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
    // The pointer leads into the world itself, so a change through it is a change of the stock. It
    // holds as long as the list it points into is not grown or replaced. A null result means that
    // there is no such id.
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

// The name of the item a batch belongs to.
std::string stockBatchOf(Json &w, const Json &batch)
{
    // Compares addresses, not contents, so `batch` must be the element inside the world and not a
    // copy of it. The key it is found under is the item's id, which then leads to the name; empty
    // text means no match.
    for (auto it = w["batches"].begin(); it != w["batches"].end(); ++it)
        if (it->is_array())
            for (const Json &b : *it)
                if (&b == &batch)
                    if (const Json *item = stockEntry(w, false, it.key()))
                        return stockText(item->value("stock_item_name", Json()));
    return {};
}

// Writes both figures together so that they cannot drift apart, rounded to three places as text.
void setStock(Json &entry, double value)
{
    entry["actual_stock"] = stockFigure(value);
    entry["in_stock"] = stockFigure(value);
}

// One write line: which entry, by how much (already in the purchased unit) and how.
struct StockChange {
    // Points into the stock world and owns nothing, so it must not outlive the lock of the write.
    Json *entry;
    double qty;
};

} // namespace

// Runs in a fixed order under one lock: find the shape of the write, check every line, move the
// stock, bring batches and orders up to date, then save. A refusal must return before the stock
// moves, so new checks belong ahead of the loop that calls setStock.
Reply DemoBackOffice::stockWrite(const Request &req)
{
    std::lock_guard lock(m_mutex);
    Json &w = stockWorld();
    const std::string &e = req.endpoint;

    // This write has no row in the table of shapes, so it is answered before the lookup there.
    if (e == "item_wise_recipe_consumption") {
        bool dish = false;
        for (const Json &d : w.value("dishes", Json::array()))
            dish = dish || stockText(d.value("dishid", Json())) == req.field("item_id");
        if (!dish || !stockNumber(req.field("qty")))
            return stockRefused("success", 0, "Choose an item and a quantity");
        return Reply::json({{"success", 1}, {"message", "Recipe consumption saved"}});
    }

    // A missing or odd body becomes an empty object. The reads below then find nothing and one of
    // the checks refuses the write, where value() on a non-object would throw.
    const Json body = req.json && req.json->is_object() ? *req.json : Json::object();
    // What each write reads: its list, the quantity key, the code that says done.
    struct Shape {
        const char *list;
        // Names the key in the request, not in the stock: the recipe reconcile and transfer send
        // their ids as stock_item_id too.
        const char *idKey;
        const char *qtyKey;
        // Picks where the ids are looked up: the raw materials when true, the items of the
        // categories when false.
        bool recipe;
        // Used for refusals as well as for the final answer.
        const char *codeKey;
        // Belongs to the endpoint and does not follow from codeKey: purchase_recipe_item answers
        // 200 under "success", damage_minus_stock answers 1 under the same key.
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
        {"transfer_item_stock", {"transfer_stock", "stock_item_id", "stock", false, "status", 200}},
        {"transfer_recipe_stock", {"transfer_stock", "stock_item_id", "stock", true, "status", 200}},
    };
    // at() throws for an endpoint without a row, so a write that is newly routed here needs one in
    // the table.
    const Shape &shape = shapes.at(e);
    const char *refusedKey = shape.codeKey;
    // A refusal is 400 under "status" and 0 under "success".
    const int refusedCode = std::string(refusedKey) == "status" ? 400 : 0;

    // Stays null for all writes but accept_po_items, and the block that settles the order further
    // down runs by that.
    Json *order = nullptr;
    if (e == "accept_po_items") {
        const std::string id = stockText(body.value("purchase_order_id", Json()));
        // Status "5" is required, and accepting moves the order to another one. A second accept of
        // the same order is therefore refused and cannot add the stock twice.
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
        // "1" asks for the goods and moves no stock, "3" books them as received at once. No other
        // status can be given to a new order.
        if (poStatus != "1" && poStatus != "3")
            return stockRefused(refusedKey, refusedCode, "Unknown purchase order status");
        // One of the two is enough.
        if (!toSupplier && !toOutlet)
            return stockRefused(refusedKey, refusedCode, "Choose a supplier or a location");
    }
    // rfind from position 0 tests whether the endpoint starts with the prefix, so both transfers
    // come here.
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
    // Collects what is to happen without doing it. Every line adds exactly one change or ends the
    // write, so changes[i] belongs to lines[i], and the loops below pair them by index.
    std::vector<StockChange> changes;
    for (const Json &line : lines) {
        // value() throws on anything but an object, so this has to be settled first.
        if (!line.is_object())
            return stockRefused(refusedKey, refusedCode, "A stock line is not an object");
        const std::string id = stockText(line.value(shape.idKey, Json()));
        Json *entry = stockEntry(w, shape.recipe, id);
        if (!entry)
            return stockRefused(refusedKey, refusedCode, "No stock item " + id);
        // 0 is a valid quantity, which a reconcile needs to set a stock to nothing. A missing,
        // negative or unreadable one is refused.
        const std::optional<double> qty = stockNumber(stockText(line.value(shape.qtyKey, Json())));
        if (!qty)
            return stockRefused(refusedKey, refusedCode, "Enter a quantity for " + id);
        // Converted once here, so everything that uses a change works in the purchased unit: 500 g
        // of an item kept in kg is 0.5 from now on.
        changes.push_back({entry, inPurchasedUnit(*entry, stockText(line.value("unit_id", Json())), *qty)});
    }
    // A write lowers the stock, sets it or adds to it. An endpoint that matches neither prefix
    // group counts as adding, unless it is a purchase order that only asks.
    const bool lowers = e.rfind("damage_", 0) == 0 || e.rfind("transfer_", 0) == 0;
    const bool sets = e.rfind("reconcile_", 0) == 0;
    // A request only asks: the stock moves when the order arrives and is accepted.
    const bool adds = !lowers && !sets && !(purchaseOrder && poStatus == "1");
    if (lowers) {
        // The small allowance keeps floating-point rounding from refusing a line that takes
        // exactly what is there.
        for (const StockChange &c : changes)
            if (c.qty > stockOf(*c.entry) + 1e-9)
                return stockRefused(refusedKey, refusedCode,
                    "Not enough stock of "
                        + stockText(c.entry->value(shape.recipe ? "recipe_item_name" : "stock_item_name", Json())));
    }
    // A transfer takes a batch's stock from that batch: all of it is checked before anything moves.
    const bool transfer = e.rfind("transfer_", 0) == 0;
    std::vector<std::pair<Json *, double>> batchChanges;
    if (transfer) {
        for (std::size_t i = 0; i < changes.size(); ++i) {
            // A line without a batch is fine: it lowers the item's stock and leaves the batches
            // alone.
            const std::string batchId = stockText(lines.at(i).value("batch_id", Json()));
            if (batchId.empty())
                continue;
            const std::string id = stockText(lines.at(i).value(shape.idKey, Json()));
            Json *batch = nullptr;
            // Looks before it indexes, since operator[] would add an empty entry for an unknown id
            // to the world, and the write may yet be refused.
            if (w.contains("batches") && w["batches"].contains(id) && w["batches"][id].is_array())
                for (Json &b : w["batches"][id])
                    if (stockText(b.value("id", Json())) == batchId)
                        batch = &b;
            if (!batch)
                return stockRefused(refusedKey, refusedCode, "No batch " + batchId + " of stock item " + id);
            // Counts what earlier lines already take from the same batch. From a batch of 10,
            // lines of 6 and 5 pass one by one, but the second finds 11 taken and is refused.
            double taken = changes[i].qty;
            for (const auto &[other, qty] : batchChanges)
                taken += other == batch ? qty : 0;
            if (taken > stockNumber(stockText(batch->value("quantity", Json()))).value_or(0) + 1e-9)
                return stockRefused(refusedKey, refusedCode,
                    "Not enough stock in batch " + stockText(batch->value("batch_no", Json())));
            batchChanges.emplace_back(batch, changes[i].qty);
        }
    }
    // The first point where the stock changes. A reconcile puts the counted figure in place of the
    // old one, the others work from the current stock, and a purchase order of status "1" matches
    // no branch.
    for (const StockChange &c : changes) {
        if (sets)
            setStock(*c.entry, c.qty);
        else if (lowers)
            setStock(*c.entry, stockOf(*c.entry) - c.qty);
        else if (adds)
            setStock(*c.entry, stockOf(*c.entry) + c.qty);
    }
    // An item added with a batch number keeps that batch, and the expiry report lists it.
    if (e == "add_stock" || e == "add_item_purchase_order") {
        // `adds` in the condition keeps a purchase order that only asks from creating batches for
        // goods that have not come.
        for (std::size_t i = 0; i < changes.size() && adds; ++i) {
            const Json &line = lines.at(i);
            const std::string batchNo = stockText(line.value("batch_no", Json()));
            if (batchNo.empty())
                continue;
            const std::string id = stockText(line.value(shape.idKey, Json()));
            // Creates the entry for an item that had no batches yet; it starts as null and is made
            // an array before anything is appended.
            Json &itemBatches = w["batches"][id];
            if (!itemBatches.is_array())
                itemBatches = Json::array();
            // Counts the batches of all items, not just this one: 3 of one item and 2 of another
            // make the next id "6".
            std::size_t next = 0;
            for (const Json &list : w["batches"])
                next += list.is_array() ? list.size() : 0;
            const std::string mfg = stockText(line.value("mfg_date", Json()));
            const std::string exp = stockText(line.value("exp_date", Json()));
            itemBatches.push_back({{"id", std::to_string(next + 1)}, {"batch_no", batchNo},
                {"quantity", stockFigure(changes[i].qty)}, {"mfg_date", mfg}, {"exp_date", exp}});
            // Without an expiry date the batch is kept but gets no row in the expiry report, which
            // would have no date to count from.
            if (exp.empty())
                continue;
            // The batch is stored under its item, which does not name its category. The expiry
            // report filters by category, so the id is looked up here and kept in the row.
            std::string category;
            for (const Json &c : w["categories"])
                for (const Json &item : c.value("inventory_item_data", Json::array()))
                    if (stockText(item.value("stock_item_id", Json())) == id)
                        category = stockText(c.value("cuisine_id", Json()));
            // The row has no batch id. A later transfer finds it again by item name and both
            // dates, so these three must be written just as the batch and the item have them.
            w["expiry"].push_back(
                {{"category_id", category}, {"item_name", changes[i].entry->value("stock_item_name", Json(""))},
                    {"added_stock", stockFigure(changes[i].qty)},
                    {"unit", changes[i].entry->value("purchased_unit_name", Json(""))}, {"mfg_date", mfg},
                    {"expiring_in_days", std::to_string(stockDaysUntil(exp, today()))},
                    {"remaining_stock", stockFigure(changes[i].qty)}, {"exp_date", exp}});
        }
    }
    if (transfer) {
        for (const auto &[batch, qty] : batchChanges) {
            // Read anew for each line, so several lines of one batch follow on from each other: 10
            // less 6 leaves 4, less another 4 leaves 0.
            const double left = stockNumber(stockText(batch->value("quantity", Json()))).value_or(0) - qty;
            (*batch)["quantity"] = stockFigure(left);
            // The expiry report's row of that batch: its item and dates.
            for (Json &row : w["expiry"])
                if (stockText(row.value("mfg_date", Json())) == stockText(batch->value("mfg_date", Json()))
                    && stockText(row.value("exp_date", Json())) == stockText(batch->value("exp_date", Json()))
                    && stockBatchOf(w, *batch) == stockText(row.value("item_name", Json())))
                    row["remaining_stock"] = stockFigure(left);
        }
        // The receiving outlet's stock rises in the same write, by the same figures.
        Json &received = w["outlet_stock"][stockText(body.value("transfer_to_outlet", Json()))]
                          [shape.recipe ? "recipes" : "items"];
        for (std::size_t i = 0; i < changes.size(); ++i) {
            const std::string id = stockText(lines.at(i).value(shape.idKey, Json()));
            const double had = stockNumber(stockText(received.value(id, Json()))).value_or(0);
            // The amount is in the purchased unit, as in the sender's own stock: 500 g of an item
            // kept in kg adds 0.5 here.
            received[id] = stockFigure(had + changes[i].qty);
        }
    }
    if (order) {
        // One rejected quantity above 0 on any line is enough to give the whole order status "2";
        // otherwise it gets "3".
        bool rejected = false;
        for (const Json &line : lines)
            rejected = rejected || stockNumber(stockText(line.value("rejected_qty", Json()))).value_or(0) > 0;
        // Each line keeps what came: the detail shows the received quantities from now on, and
        // what they cost.
        for (const Json &line : lines)
            for (Json &detail : (*order)["purchase_details"])
                if (stockText(detail.value("id", Json())) == stockText(line.value("id", Json()))) {
                    detail["received_qty"] = stockText(line.value("accepted_qty", Json()));
                    // Worked out from what was accepted, not from what was ordered: 8 received at
                    // 2.50 make a total of "20.00". An empty or unreadable quantity counts as 0.
                    const double came = stockNumber(stockText(detail["received_qty"])).value_or(0);
                    const double price = stockNumber(stockText(detail.value("price", Json()))).value_or(0);
                    char money[32];
                    std::snprintf(money, sizeof money, "%.2f", came * price);
                    detail["total"] = money;
                }
        // The order costs what came of it.
        double amount = 0;
        // Goes over all lines of the order, not just those in the request, so a line that was not
        // mentioned keeps its earlier total in the sum.
        for (const Json &detail : (*order)["purchase_details"])
            amount += stockNumber(stockText(detail.value("total", Json()))).value_or(0);
        char amountText[32];
        std::snprintf(amountText, sizeof amountText, "%.2f", amount);
        (*order)["total_amount"] = amountText;
        (*order)["pending_amount"] = amountText;
        // The order counts the lines of which something came.
        int came = 0;
        // Counts lines, not pieces: a line with 8 received adds 1, and a line with 0 adds nothing.
        for (const Json &detail : (*order)["purchase_details"])
            came += stockNumber(stockText(detail.value("received_qty", Json()))).value_or(0) > 0 ? 1 : 0;
        (*order)["received_items"] = std::to_string(came);
        (*order)["status"] = rejected ? "2" : "3";
        (*order)["purchase_order_status"] = (*order)["status"];
        (*order)["show_accept_btn"] = "no";
        (*order)["received"] = "1";
    }
    if (purchaseOrder) {
        Json &orders = w["orders"];
        // The id and the printed number both come from the count of orders: after 4 orders the
        // next is "5" and "PO-0005". This works because orders are appended and not removed here.
        // A missing list is null with size 0, and the later push_back makes it an array.
        const std::string id = std::to_string(orders.size() + 1);
        char no[16];
        std::snprintf(no, sizeof no, "PO-%04zu", orders.size() + 1);
        // Who it is from or to, as the order list and detail show it.
        const std::string supplierId = stockText(body.value("supplier_id", Json()));
        const std::string outletId = stockText(body.value("send_to_outlet_id", Json()));
        // Stays an empty object when no supplier matches, so the name and phone read from it below
        // become empty text. The location is handled the same way.
        Json supplier = Json::object();
        for (const Json &sp : w.value("suppliers", Json::array()))
            if (!supplierId.empty() && stockText(sp.value("supplier_id", Json())) == supplierId)
                supplier = sp;
        Json outlet = Json::object();
        for (const Json &l : w.value("locations", Json::array()))
            if (!outletId.empty() && stockText(l.value("id", Json())) == outletId)
                outlet = l;
        // The lines as ordered: an item line carries its total, a raw-material line its unit price.
        Json details = Json::array();
        double amount = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Json &line = lines.at(i);
            const Json &entry = *changes.at(i).entry;
            // Read from the line again and not from the change, because the order shows the
            // quantity as it was entered while the stock moved by the converted one.
            const double qty = stockNumber(stockText(line.value(shape.qtyKey, Json()))).value_or(0);
            // The two kinds meet in the middle: a raw-material line of 4 at 2.50 gives a total of
            // 10, and an item line of 4 with a total of 10 gets the price 2.5 below.
            const double total = shape.recipe
                ? qty * stockNumber(stockText(line.value("price", Json()))).value_or(0)
                : stockNumber(stockText(line.value("purchase_price_total", Json()))).value_or(0);
            amount += total;
            char money[32];
            std::snprintf(money, sizeof money, "%.2f", total);
            // The line id joins order and position, as in "5-1", and accept_po_items matches its
            // lines by it. The test for a quantity above 0 avoids dividing by zero, and the unit
            // price is what the inventory valuation later reads for items.
            details.push_back(
                {{"id", id + "-" + std::to_string(i + 1)}, {"item_id", stockText(line.value(shape.idKey, Json()))},
                    {"item_name", entry.value(shape.recipe ? "recipe_item_name" : "stock_item_name", Json(""))},
                    {"unit_id", entry.value("purchased_unit_id", Json(""))},
                    {"unit_name", entry.value("purchased_unit_name", Json(""))}, {"order_qty", stockFigure(qty)},
                    {"price", qty > 0 ? stockFigure(total / qty) : "0"}, {"total", money},
                    {"received_qty", poStatus == "3" ? stockFigure(qty) : "0"}});
        }
        char totalText[32];
        std::snprintf(totalText, sizeof totalText, "%.2f", amount);
        // Status "3" means that the goods are in: all lines count as received, matching the stock
        // that was added above.
        const bool closed = poStatus == "3";
        // The day comes first in date_time, as po_list compares its first ten characters with the
        // range. When both a supplier and a location are given, the order counts as one to the
        // supplier.
        orders.push_back({{"id", id}, {"purchase_order_no", no}, {"date_time", today() + " 12:00:00"},
            {"stock_type", shape.recipe ? "recipe" : "item"}, {"po_type", supplierId.empty() ? "outlet" : "supplier"},
            {"supplier", supplier.value("supplier_name", Json(""))}, {"send_to_outlet", outlet.value("name", Json(""))},
            {"status", poStatus}, {"received", closed ? "1" : "0"},
            {"received_items", closed ? std::to_string(lines.size()) : "0"},
            {"total_items", std::to_string(lines.size())}, {"expected_on", today()}, {"payment_status", "unpaid"},
            {"pending_amount", totalText}, {"total_amount", totalText}, {"show_accept_btn", "no"},
            {"send_to_outlet_id", outletId}, {"send_to_outlet_name", outlet.value("name", Json(""))},
            {"send_to_outlet_phone", outlet.value("phone", Json(""))}, {"supplier_id", supplierId},
            {"supplier_name", supplier.value("supplier_name", Json(""))},
            {"supplier_phone", supplier.value("supplier_phone", Json(""))},
            {"send_to", body.value("send_to", Json(""))}, {"order_date", today()}, {"purchase_order_status", poStatus},
            {"notes", body.value("notes", Json(""))}, {"shipping_address", body.value("shipping_address", Json(""))},
            {"payment_due_date", today()}, {"purchase_details", details}});
    }
    // Saved once after all changes and still under the lock, so the kept world holds the write as
    // a whole. The name must match the one stockWorld reads at the start.
    save("stock.json", w);
    return Reply::json({{shape.codeKey, shape.done}, {"message", "Stock saved"}});
}
