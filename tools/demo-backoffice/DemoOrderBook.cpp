// The orders an outlet holds on the demo back-office: the sample's and those the terminal sent
// (take-away, table and delivery orders), the latter in the form the order detail answers, under
// service ids of their own.
#include "DemoBackOffice.h"
#include "DemoCommon.h"

#include <algorithm>
#include <fstream>
#include <vector>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;
using Json = DemoBackOffice::Json;

namespace {

// The fallback stands in for a key that is absent or null, and for a record that is no object. A
// value sent as an empty string comes back empty, so callers that can't use that must test for it.
std::string bookText(const Json &record, const char *key, const char *missing = "")
{
    if (!record.is_object() || !record.contains(key) || record[key].is_null())
        return missing;
    return demoText(record[key]);
}

// A posted line (the terminal's order line) as the order detail gives it back.
Json bookLine(const Json &sent, long long lineId)
{
    // Text typed for the line is put in brackets after the dish's name: "Pizza" with "no onions"
    // becomes "Pizza (no onions)".
    std::string name = bookText(sent, "dishname");
    if (const std::string typed = bookText(sent, "dish_name"); !typed.empty())
        name += " (" + typed + ")";
    // A non-empty preferencesid alone decides preflag. The preference data is added further down
    // only if that flag holds and the data is an array; "pre" stays empty either way.
    const bool withPrefs = !bookText(sent, "preferencesid").empty();
    const std::string weight = bookText(sent, "weight");
    // The weight decides sold_by: a line with one is sold by "weight", the others by "each". The
    // value() calls below throw unless sent is an object, which bookOrder checks before it calls
    // this.
    Json line = {{"orderdetailid", lineId}, {"cusineid", bookText(sent, "cuisineid")},
        {"cusinenm", bookText(sent, "cuisinenm")}, {"dishid", bookText(sent, "dishid")}, {"dishname", name},
        {"quantity", bookText(sent, "quantity", "1")}, {"priceperdish", bookText(sent, "price_per_dish")},
        {"price", bookText(sent, "price")}, {"status", bookText(sent, "status", "2")},
        {"preflag", withPrefs ? "true" : "false"}, {"discount", bookText(sent, "discount", "0")},
        {"comment", bookText(sent, "dish_comment")}, {"offer_id", bookText(sent, "offer_id")}, {"weight", weight},
        {"unit_id", bookText(sent, "unit_id")}, {"unit_name", bookText(sent, "unit_name")},
        {"sold_by", weight.empty() ? "each" : "weight"}, {"display_name", bookText(sent, "unit_sort_name")},
        {"pref", bookText(sent, "prenm")}, {"offers", ""}, {"discount_amount", "0"}, {"pre", Json::array()},
        {"taxes_data", sent.value("taxes_data", Json::array())}, {"combo_flag", "false"},
        {"price_per_dish_without_tax", bookText(sent, "price_per_dish_without_tax")},
        {"price_without_tax", bookText(sent, "price_without_tax")}, {"hsn_no", bookText(sent, "hsn_no")}};
    if (withPrefs && sent.value("preferences_data", Json()).is_array())
        line["preferences_json"] = sent["preferences_data"];
    return line;
}

// The status of a received order: what it was sent with, else open while it owes and completed.
std::string bookStatus(const Json &order)
{
    if (const std::string sent = bookText(order, "order_status"); !sent.empty())
        return sent;
    // Without a status of its own, an order with pay_mode "-1" or "-2", or with payment_status
    // "unpaid", becomes "1" (In Process); any other becomes "3" (Completed).
    const std::string mode = bookText(order, "pay_mode");
    return mode == "-1" || mode == "-2" || bookText(order, "payment_status") == "unpaid" ? "1" : "3";
}

const char *bookStatusText(const std::string &status)
{
    // The map is built once and points to string literals, so the returned pointer stays valid
    // after the call. An unknown status gives an empty text, not a null pointer.
    static const std::map<std::string, const char *> texts {{"1", "In Process"}, {"2", "Paid"}, {"3", "Completed"},
        {"4", "Cancelled"}, {"5", "Dispatched"}, {"6", "Pending"}, {"7", "Ready"}};
    const auto it = texts.find(status);
    return it == texts.end() ? "" : it->second;
}

// A received order in the form of the order detail.
Json bookOrder(const Json &sent, long long id, const std::string &received, const std::string &tableName)
{
    // The order's own time is preferred; the time it was received serves only when none was sent.
    // The result fills both order_time and start_time.
    std::string at = bookText(sent, "order_time");
    if (at.empty())
        at = received;
    Json lines = Json::array();
    const Json posted = sent.value("order", Json());
    if (posted.is_array()) {
        long long n = 0;
        for (const Json &line : posted)
            if (line.is_object())
                lines.push_back(bookLine(line, id * 100 + n++));
    } else if (sent.value("order_detail", Json()).is_array()) {
        // A table order finished on the service holds the lines the service gave it.
        lines = sent["order_detail"];
    }
    const std::string status = bookStatus(sent);
    // The "0" here covers only an absent or null discount. One sent as an empty string passes
    // through, which is why it is tested again where the reply is built.
    std::string discount = bookText(sent, "discount", "0");
    const std::string total = bookText(sent, "total_amt", "0");
    // tableid comes first, then table_id. The inner call's temporary string lives until the end of
    // the statement, so the pointer from c_str() is still good when bookText copies it.
    // receivedOrders repeats this choice to find the table's name and must follow the same order.
    const std::string table = bookText(sent, "tableid", bookText(sent, "table_id").c_str());
    // Some fields change their name on the way: return_cash becomes change_cash, taxes becomes
    // taxes_data and pay_mode_text becomes payment_mode. If no payment_status was sent, it follows
    // from the status: "paid" for "3", otherwise "unpaid".
    return Json {{"order_details", lines}, {"order_id", id}, {"order_no", bookText(sent, "order_no")},
        {"token", bookText(sent, "token")}, {"display_token", bookText(sent, "display_token")},
        {"user_id", bookText(sent, "user_id")}, {"username", bookText(sent, "user_name")},
        {"order_type", bookText(sent, "order_type")}, {"table_id", table.empty() ? "0" : table},
        {"table_name", tableName}, {"no_of_people", bookText(sent, "no_of_people", "0")},
        {"sitting", bookText(sent, "sitting")}, {"order_time", at}, {"start_time", at},
        {"order_timestamp", bookText(sent, "order_timestamp")}, {"order_comment", bookText(sent, "order_comment")},
        {"amount", total}, {"total_amt", total}, {"discount", discount.empty() ? "0" : discount},
        {"grand_total", bookText(sent, "grand_total", "0")}, {"rounding_json", bookText(sent, "rounding_json")},
        {"redeem_points", bookText(sent, "redeem_points")}, {"service_charge", bookText(sent, "service_charge", "0")},
        {"delivery_charge", "0.00"}, {"delivery_type", bookText(sent, "delivery_type")},
        {"packaging_charge", bookText(sent, "packaging_charge", "0")}, {"is_split", bookText(sent, "is_split", "no")},
        {"total_split", bookText(sent, "total_split", "0")},
        {"part_payment_flag", bookText(sent, "part_payment_flag", "no")},
        {"part_payment_amt", bookText(sent, "part_payment_amt")}, {"offer_id", bookText(sent, "offer_id")},
        {"offer_name", bookText(sent, "offer_name")}, {"pay_mode", bookText(sent, "pay_mode")},
        {"payment_mode", bookText(sent, "pay_mode_text")},
        {"payment_status", bookText(sent, "payment_status", status == "3" ? "paid" : "unpaid")}, {"status", status},
        {"status_text", bookStatusText(status)}, {"cust_name", bookText(sent, "cust_name")},
        {"cust_phone", bookText(sent, "cust_phone")}, {"cust_email", bookText(sent, "cust_email")},
        {"cust_address", bookText(sent, "cust_address")}, {"cust_tax_id", bookText(sent, "cust_tax_id")}, {"note", ""},
        {"cash", bookText(sent, "cash", "0.00")}, {"change_cash", bookText(sent, "return_cash", "0.00")},
        {"taxes_data", sent.value("taxes", Json::array())}, {"split_data", sent.value("split_data", Json::array())},
        {"driver_name", ""}, {"cust_points", "0"}, {"txn_id", bookText(sent, "txn_id")}, {"tip", bookText(sent, "tip")},
        {"customer_data", bookText(sent, "customer_data")}, {"card_number", ""}, {"card_issue_date", ""},
        {"card_expiry_date", ""}, {"rider_status", ""}, {"is_advance_order", bookText(sent, "is_advance_order", "no")},
        {"delivery_pickup_datetime", bookText(sent, "delivery_pickup_datetime")},
        {"extra_charges", bookText(sent, "extra_charges")}, {"extra_json", ""},
        {"platform_type", bookText(sent, "platform_type")}};
}

bool bookPlainOutlet(const std::string &id)
{
    // The empty test is needed because all_of is true for an empty range. orderArrived uses this
    // to keep an outlet without a plain name from becoming a key under "days".
    return !id.empty()
        && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

} // namespace

// Values keep the type they have in the detail, and an absent key becomes an empty string, so each
// row has the same keys. The detail must be an object, since value() throws on anything else.
Json demoListRow(const Json &detail)
{
    Json row = Json::object();
    for (const char *key : {"order_id", "order_no", "display_token", "user_id", "start_time", "total_amt",
             "grand_total", "table_id", "table_name", "status", "status_text", "order_type", "cash", "change_cash",
             "username", "pay_mode", "payment_mode", "cust_name", "cust_phone", "cust_email", "cust_address",
             "cust_tax_id", "txn_id", "sitting"})
        row[key] = detail.value(key, Json(""));
    return row;
}

void DemoBackOffice::serveOrderBook()
{
    if (!m_stateDir.empty()) {
        std::ifstream in(m_stateDir + "/orderbook.json");
        if (in) {
            // With exceptions turned off, a broken file gives a discarded value, which fails the
            // is_object test. The book is taken over only if all three parts have the right type,
            // because orderArrived reads last_id as an integer and indexes into the other two;
            // otherwise m_book stays as it was.
            Json kept = Json::parse(in, nullptr, false);
            if (kept.is_object() && kept.value("orders", Json()).is_object() && kept.value("days", Json()).is_object()
                && kept.value("last_id", Json()).is_number_integer())
                m_book = std::move(kept);
        }
    }
    m_server.setHandler("foc_order_list", [this](const Request &req) { return focList(req); });
}

// Gives an order number its service id, files it under the outlet's open cash day and, on its
// first arrival only, hands it to the wallet or food court payment.
void DemoBackOffice::orderArrived(const Json &order, const std::string &orderNo, bool first)
{
    if (orderNo.empty())
        return;
    const std::string outlet = bookText(order, "rest_unique_id");
    const std::string now = nowStamp();
    {
        std::lock_guard lock(m_mutex);
        // operator[] creates a null entry for a number not seen before, which the next test
        // recognises as new. If last_id is 41, the order gets 42 and last_id moves to 42. A number
        // already in the book keeps its id and its time.
        Json &entry = m_book["orders"][orderNo];
        if (!entry.is_object() || !entry.value("id", Json()).is_number_integer()) {
            const long long id = m_book["last_id"].get<long long>() + 1;
            m_book["last_id"] = id;
            entry = {{"id", id}, {"received", now}};
        }
        // A second post of the number is the same order: it stays in the day it first came in.
        if (const auto open = m_cashDays.find(outlet); bookPlainOutlet(outlet) && open != m_cashDays.end()) {
            // The number is looked for in all days of the outlet: an order that came in on day 4
            // and is posted again on day 5 stays in day 4. With no day open, it is filed under
            // none.
            bool placed = false;
            const Json days = m_book["days"].value(outlet, Json::object());
            for (const auto &[day, numbers] : days.items())
                placed = placed || std::find(numbers.begin(), numbers.end(), Json(orderNo)) != numbers.end();
            // Day numbers are object keys and so become text. The first order of a day finds a
            // null value there, which push_back turns into an array.
            if (!placed)
                m_book["days"][outlet][std::to_string(open->get<int>())].push_back(orderNo);
        }
        save("orderbook.json", m_book);
    }
    // A repeated post must not be charged again, so it ends here, after the book has been brought
    // up to date.
    if (!first)
        return;
    const std::string payMode = bookText(order, "pay_mode");
    // The wallet mode is tested first; foodCourtMode is asked only for other modes, and if it
    // names none, nothing is charged here.
    if (payMode == "-6")
        payFromWallet(order, orderNo);
    else if (const std::optional<std::string> foodCourt = foodCourtMode(outlet, payMode))
        payFromFoodCourt(order, orderNo, *foodCourt);
}

Json DemoBackOffice::receivedOrders(const std::string &outlet) const
{
    // Orders are copied out under the lock with their service ids, and the rest of the work is
    // done on the copies. The received times are kept beside them by the same id.
    std::vector<std::pair<long long, Json>> found;
    std::map<long long, std::string> received;
    {
        std::lock_guard lock(m_mutex);
        for (const auto &[no, order] : m_orders) {
            const Json entry = m_book["orders"].value(no, Json::object());
            // An empty outlet matches nothing, even orders that name no outlet. Orders the book
            // gave no id are left out, as the detail couldn't be built without one.
            if (outlet.empty() || bookText(order, "rest_unique_id") != outlet
                || !entry.value("id", Json()).is_number_integer())
                continue;
            found.emplace_back(entry["id"].get<long long>(), order);
            received[entry["id"].get<long long>()] = bookText(entry, "received");
        }
    }
    // Sorting by service id gives the order in which the ids were handed out. Only the id is
    // compared, never the order itself.
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Read outside the lock: loading takes it.
    std::map<std::string, std::string> tables;
    if (const std::optional<Json> list = loadFor(outlet, "get_alltables"); list && list->is_array())
        for (const Json &t : *list)
            tables[demoText(t, "id")] = demoText(t, "name");
    Json out = Json::array();
    for (const auto &[id, sent] : found) {
        const std::string table = bookText(sent, "tableid", bookText(sent, "table_id").c_str());
        // The count test keeps operator[] from adding an empty entry for an unknown table; such an
        // order goes out with an empty table name.
        out.push_back(bookOrder(sent, id, received[id], tables.count(table) ? tables[table] : std::string()));
    }
    return out;
}

// Ids are compared as text, so the request's string matches the number in order_id. Each call
// builds the outlet's whole list again, and the caller gets a copy.
std::optional<Json> DemoBackOffice::receivedOrder(const std::string &outlet, const std::string &orderId) const
{
    for (const Json &order : receivedOrders(outlet))
        if (demoText(order, "order_id") == orderId)
            return order;
    return std::nullopt;
}

Json DemoBackOffice::orderBook(const std::string &outlet) const
{
    Json all = Json::array();
    // The sample is an object with the orders as its values; its keys are not used. Sample orders
    // come first, then the received ones by service id.
    if (const std::optional<Json> sample = loadShifted(outlet, "get_order_details"); sample && sample->is_object())
        for (const auto &[id, order] : sample->items())
            all.push_back(order);
    for (const Json &order : receivedOrders(outlet))
        all.push_back(order);
    // Updates are applied to these copies on each call, after both sources are joined, so sample
    // and received orders go through the same step.
    for (Json &order : all)
        withOrderChanges(outlet, order);
    return all;
}

Reply DemoBackOffice::focList(const Request &req)
{
    const std::optional<Json> stored = loadShifted(outletOf(req), req.endpoint);
    if (!stored)
        return answer(req, req.endpoint);
    return Reply::json(*stored);
}

// The shared sample is the cafe's (the outlet of the shared sign-in reply); another outlet has
// only its own file of that name, if any.
bool DemoBackOffice::ownsSample(const std::string &outlet, const std::string &name) const
{
    // No outlet at all counts as owning the sample, and so does an outlet with a file of its own.
    // Only then is the sign-in reply read, whose record may sit under "restaurant" or be the reply
    // itself.
    if (outlet.empty() || load("outlets/" + outlet + "/" + name))
        return true;
    const std::optional<Json> login = load("restaurant_login");
    const Json record = login && login->is_object() ? login->value("restaurant", *login) : Json();
    return demoText(record, "rest_unique_id") == outlet;
}

// A customer's orders as the outlet holds them now: the sample's by the customer's id, those
// received here by the customer's phone, each with what its updates, cancels and payments changed.
Reply DemoBackOffice::customerHistory(const Request &req)
{
    const std::string outlet = outletOf(req);
    const std::string customerId = req.field("cust_id");
    // The phone stays empty if the customer isn't known, and then only orders that carry the
    // customer's id can match.
    std::string phone;
    {
        std::lock_guard lock(m_mutex);
        for (const Json &c : m_customers)
            if (demoText(c.value("id", Json())) == customerId)
                phone = demoText(c, "phone_no");
    }
    Json all = Json::array();
    // Unlike orderBook, this asks ownsSample first, so an outlet without a sample of its own
    // doesn't show the shared sample's orders in a customer's history.
    if (ownsSample(outlet, "get_order_details"))
        if (const std::optional<Json> sample = loadShifted(outlet, "get_order_details"); sample && sample->is_object())
            for (const auto &[id, order] : sample->items())
                all.push_back(order);
    for (const Json &order : receivedOrders(outlet))
        all.push_back(order);
    Json rows = Json::array();
    for (Json &order : all) {
        const std::string owner = bookText(order, "cust_id");
        // An order's own cust_id decides when it has one, even if the phone matches. The phone
        // serves for orders without it, such as the received ones, since bookOrder writes no
        // cust_id. An empty phone matches nothing, or orders without a number would all count.
        const bool theirs = !customerId.empty()
            && (owner == customerId || (owner.empty() && !phone.empty() && bookText(order, "cust_phone") == phone));
        if (!theirs)
            continue;
        // This must come before the fields are copied, so that the row shows the changed status
        // and payment.
        withOrderChanges(outlet, order);
        Json row = Json::object();
        for (const char *key :
            {"order_id", "order_no", "token", "order_time", "order_timestamp", "grand_total", "status", "username",
                "status_text", "part_payment_flag", "part_payment_amt", "pay_mode", "payment_mode"})
            row[key] = order.value(key, Json(""));
        row["name"] = order.value("cust_name", Json(""));
        rows.push_back(row);
    }
    return Reply::json(rows);
}
