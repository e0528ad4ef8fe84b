// The cash day of the demo back-office: the open day's figures are worked out from the orders it
// received while the day was open, its cash moves and its bank deposits; a closed day keeps the
// figures it closed with, and the balance report's sample days answer too.
#include "DemoBackOffice.h"
#include "DemoCommon.h"

#include <cstdio>
#include <map>
#include <set>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;
using Json = DemoBackOffice::Json;

namespace {

// The last moment of the day a "yyyy-mm-dd hh:mm:ss" time falls on.
std::string demoDayEnd(const std::string &at)
{
    // Takes the first ten characters, the date part, so the result sorts after every other
    // "hh:mm:ss" of that day in a plain text comparison.
    return at.substr(0, 10) + " 23:59:59";
}

// Carries success 0 and a message for the client; dayItems uses it when no usable outlet is named,
// closedDay when neither a kept day nor a sample day matches.
Reply dayRefusal(const std::string &message)
{
    return Reply::json({{"success", 0}, {"message", message}});
}

// The till's cash: what opened it, cash sales and cash put in, less cash paid out.
std::string dayExpected(double opening, double cashSales, double cashIn, double cashOut)
{
    // For example, an opening of 1000, cash sales of 500, 200 put in and 300 taken out give
    // "1400.00". Callers that count bank deposits must already have them inside cashOut, as there
    // is no separate term for them here.
    return demoMoney(opening + cashSales + cashIn - cashOut);
}

// The cash sales among a day's pay-mode sales.
double dayCashSales(const Json &day)
{
    // Works from finished pay_mode_sales rows rather than from orders, so it suits sample figures
    // that have no order list behind them. A missing list or an unreadable amount adds 0.
    double sum = 0;
    for (const Json &mode : day.value("pay_mode_sales", Json::array()))
        if (demoIsCash(demoText(mode, "type")))
            sum += demoAmount(mode, "sales");
    return sum;
}

} // namespace

// Both handlers capture this, so the object has to stay alive for as long as m_server can call
// them.
void DemoBackOffice::serveCashDay()
{
    m_server.setHandler("get_balance_cashier_wise", [this](const Request &req) { return cashierFigures(req); });
    m_server.setHandler("get_end_day_item_summary_report", [this](const Request &req) { return dayItems(req); });
}

// Looks in the log of cash days first and in the stored restaurant list second, and the first
// match wins. The result is empty when neither knows the id. The lock covers only the log, as the
// list is loaded after it is released.
std::string DemoBackOffice::outletOfRestaurant(const std::string &restaurantId) const
{
    {
        std::lock_guard lock(m_mutex);
        for (const auto &[outlet, log] : m_cashDayLog.items())
            for (const Json &day : log.is_array() ? log : Json::array())
                if (demoText(day, "restaurant_id") == restaurantId)
                    return outlet;
    }
    if (const std::optional<Json> outlets = load("rest_list"); outlets && outlets->is_array())
        for (const Json &o : *outlets)
            if (demoText(o, "id") == restaurantId)
                return demoText(o, "rest_unique_id");
    return std::string();
}

// Builds the open day from the order numbers booked under its balance id, not from a time window.
// Shared state is copied under the lock; orders and cash entries are then fetched and filtered
// with the lock released, and dayFiguresOf does the sums.
Json DemoBackOffice::openDayFigures(const std::string &outlet, const std::string &restaurantId, int balanceId) const
{
    const std::string id = std::to_string(balanceId);
    std::set<std::string> numbers;
    std::string opening = "0";
    std::string opTime;
    std::string restaurant = restaurantId;
    Json deposits = Json::array();
    {
        std::lock_guard lock(m_mutex);
        const Json days = m_book["days"].value(outlet, Json::object());
        for (const Json &no : days.value(id, Json::array()))
            numbers.insert(demoText(no));
        // The opening is kept per outlet as text; with none stored, or one that is not text, the
        // day opens with "0".
        if (const auto open = m_cashOpenings.find(outlet); open != m_cashOpenings.end() && open->is_string())
            opening = open->get<std::string>();
        // This must come before the deposits are read: the day's log entry may name its own
        // restaurant, which then replaces the one passed in and decides whose deposits and cash
        // entries are counted.
        for (const Json &day : m_cashDayLog.value(outlet, Json::array()))
            if (demoText(day, "id") == id) {
                opTime = demoText(day, "op_time");
                if (const std::string rid = demoText(day, "restaurant_id"); !rid.empty())
                    restaurant = rid;
            }
        if (const auto cash = m_cash.find(restaurant); cash != m_cash.end() && cash->is_object())
            for (const Json &d : cash->value("deposits", Json::array()))
                if (demoText(d, "daily_balance_id") == id)
                    deposits.push_back(d);
    }
    Json orders = Json::array();
    for (const Json &order : receivedOrders(outlet))
        if (numbers.count(demoText(order, "order_no")))
            orders.push_back(order);
    // Later changes to an order are merged in before anything is added up, so the totals follow
    // the order as it stands now and not as it was received.
    for (Json &order : orders)
        withOrderChanges(outlet, order);
    Json flows = Json::array();
    for (const Json &flow : cashEntries(restaurant))
        if (demoText(flow, "daily_balance_id") == id)
            flows.push_back(flow);
    Json day = dayFiguresOf(outlet, orders, flows, deposits, opening);
    day["op_time"] = opTime;
    day["current_time"] = nowStamp();
    return day;
}

// A day's figures from its orders, cash moves and deposits, with the sample's settings.
Json DemoBackOffice::dayFiguresOf(const std::string &outlet, const Json &orders, const Json &flows,
    const Json &deposits, const std::string &opening) const
{
    // The stored sample gives only settings here, the settlement restriction ("off" when absent)
    // and the denominations; no amount is taken from it. All sums come from the arguments, which
    // lets open days and sample days share this one calculation.
    const std::optional<Json> sample = loadFor(outlet, "get_balance");
    const Json payTypes = currentPayTypes(outlet);
    const DemoSales s = demoSalesOf(orders, payTypes);
    double cashIn = 0;
    for (const Json &flow : flows)
        if (demoText(flow, "type") == "cr")
            cashIn += demoAmount(flow, "cash_amount");
    // Cash taken to the bank has left the till too.
    const double cashOut = demoTillCashOut(flows, deposits, payTypes);
    Json day = Json::object();
    const Json base = sample && sample->is_object() ? *sample : Json::object();
    day["settlement_restriction"] = base.value("settlement_restriction", Json("off"));
    if (base.contains("denomination_json"))
        day["denomination_json"] = base["denomination_json"];
    day["opening_balance"] = opening;
    // The caller's times, in their place among the figures.
    day["op_time"] = "";
    day["current_time"] = "";
    day["total_order"] = std::to_string(s.orders);
    day["total_sales"] = demoMoney(s.sales);
    // Only cash sales enter the expected amount, while total_sales covers every pay mode. With an
    // opening of 100, 300 paid in cash and 200 by card, and no cash moves, total_sales is "500.00"
    // and expected_amount "400.00".
    day["expected_amount"] = dayExpected(demoAmount(Json(opening)), s.cash(), cashIn, cashOut);
    day["total_refund"] = demoMoney(s.refund);
    day["total_due"] = demoMoney(s.due);
    day["cash_in"] = demoMoney(cashIn);
    day["cash_out"] = demoMoney(cashOut);
    day["pay_mode_sales"] = s.modeRows();
    return day;
}

// With no day open, the outlet's sample day, its expected cash as its own figures give it.
Json DemoBackOffice::sampleDayFigures(const std::string &outlet) const
{
    // An outlet without a usable sample gets an empty object, which dayFigures reads as nothing to
    // show and passes on to the general answer.
    std::optional<Json> sample = loadFor(outlet, "get_balance");
    if (!sample || !sample->is_object())
        return Json::object();
    Json day = *sample;
    // Overwrites whatever expected amount the sample holds, so that it agrees with the opening,
    // cash sales and cash moves shown beside it. Any of these that is missing counts as 0.
    day["expected_amount"] = dayExpected(
        demoAmount(day, "opening_balance"), dayCashSales(day), demoAmount(day, "cash_in"), demoAmount(day, "cash_out"));
    return day;
}

Reply DemoBackOffice::dayFigures(const Request &req)
{
    const std::string outlet = outletOf(req);
    if (outlet.empty())
        return answer(req, req.endpoint);
    // Balance id 0 stands for no open day, both here and in the other methods that read
    // m_cashDays.
    int open = 0;
    {
        std::lock_guard lock(m_mutex);
        open = m_cashDays.value(outlet, 0);
    }
    const Json day = open ? openDayFigures(outlet, req.field("restaurant_id"), open) : sampleDayFigures(outlet);
    if (day.empty())
        return answer(req, req.endpoint);
    return Reply::json(day);
}

// Splits the open day by user_id. The same booked order numbers and balance id select the records
// as in openDayFigures, whose result is used here only for the settings, the opening balance and
// the times around the rows. Without a valid outlet or an open day the request goes to the general
// answer.
Reply DemoBackOffice::cashierFigures(const Request &req)
{
    const std::string outlet = outletOf(req);
    int open = 0;
    {
        std::lock_guard lock(m_mutex);
        open = outlet.empty() ? 0 : m_cashDays.value(outlet, 0);
    }
    if (!open)
        return answer(req, req.endpoint);
    const std::string id = std::to_string(open);
    const Json day = openDayFigures(outlet, req.field("restaurant_id"), open);
    const Json payTypes = currentPayTypes(outlet);
    std::set<std::string> numbers;
    {
        std::lock_guard lock(m_mutex);
        const Json days = m_book["days"].value(outlet, Json::object());
        for (const Json &no : days.value(id, Json::array()))
            numbers.insert(demoText(no));
    }
    // Each cashier's orders and cash moves of the day, in the order they first appear.
    std::vector<std::string> cashiers;
    std::map<std::string, Json> ordersOf;
    std::map<std::string, Json> flowsOf;
    // Called for orders first, then cash moves, then deposits, which fixes the order of the rows.
    // A user who only moved cash or made a deposit still gets a row, with zero sales.
    const auto note = [&cashiers](const std::string &user) {
        if (std::find(cashiers.begin(), cashiers.end(), user) == cashiers.end())
            cashiers.push_back(user);
    };
    for (Json order : receivedOrders(outlet)) {
        if (!numbers.count(demoText(order, "order_no")))
            continue;
        withOrderChanges(outlet, order);
        const std::string user = demoText(order, "user_id");
        note(user);
        ordersOf[user].push_back(order);
    }
    for (const Json &flow : cashEntries(req.field("restaurant_id")))
        if (demoText(flow, "daily_balance_id") == id) {
            note(demoText(flow, "user_id"));
            flowsOf[demoText(flow, "user_id")].push_back(flow);
        }
    // A deposit is the cash out of the cashier who made it.
    std::map<std::string, Json> depositsOf;
    for (const Json &d : bankDeposits(req.field("restaurant_id")))
        if (demoText(d, "daily_balance_id") == id) {
            note(demoText(d, "user_id"));
            depositsOf[demoText(d, "user_id")].push_back(d);
        }
    std::map<std::string, Json> staff;
    // Staff records only add names. A user missing from the list keeps a row, with the user id as
    // user_name and an empty full_name.
    if (const std::optional<Json> list = loadFor(outlet, "get_waiters"); list && list->is_array())
        for (const Json &member : *list)
            staff[demoText(member, "user_id")] = member;
    Json rows = Json::array();
    for (const std::string &user : cashiers) {
        // Indexing the map with a user who took no orders creates a null entry, so an empty array
        // is passed in its place; the cash moves below are handled the same way.
        const DemoSales s = demoSalesOf(ordersOf[user].is_array() ? ordersOf[user] : Json::array(), payTypes);
        const Json flows = flowsOf[user].is_array() ? flowsOf[user] : Json::array();
        // The day's rule: what left the till.
        const double cashOut = demoTillCashOut(flows, depositsOf[user], payTypes);
        double cashIn = 0;
        // Lists every move that is not "cr" by payment type, including those that did not touch
        // the till, and leaves deposits out. It therefore need not add up to cash_out: with 100
        // paid out in cash, 50 by card and a deposit of 200, cash_out is "300.00" while the rows
        // show "100.00" and "50.00".
        Json outByMode = Json::array();
        for (const Json &flow : flows) {
            const double amount = demoAmount(flow, "cash_amount");
            if (demoText(flow, "type") == "cr") {
                cashIn += amount;
                continue;
            }
            const std::string mode = demoText(flow, "pay_mode");
            // A move without a pay mode counts as "Cash", and a mode that matches no payment type
            // is shown by its own text. Rows are merged by this name and not by id, so a merged
            // row keeps the id of the first move that made it.
            std::string type = mode.empty() ? std::string("Cash") : mode;
            for (const Json &t : payTypes)
                if (demoText(t, "id") == mode)
                    type = demoText(t, "type");
            bool added = false;
            for (Json &row : outByMode)
                if (demoText(row, "type") == type) {
                    row["cash_out"] = demoMoney(demoAmount(row, "cash_out") + amount);
                    added = true;
                }
            if (!added)
                outByMode.push_back({{"id", mode}, {"type", type}, {"cash_out", demoMoney(amount)}});
        }
        const Json member = staff.count(user) ? staff[user] : Json::object();
        char *end = nullptr;
        const long long number = std::strtoll(user.c_str(), &end, 10);
        // The user id goes out as a number when the whole text parses as one, otherwise as text:
        // "12" becomes 12, while "12a" and an empty id stay strings.
        rows.push_back({{"user_id", !user.empty() && *end == '\0' ? Json(number) : Json(user)},
            {"user_name", member.contains("user_name") ? demoText(member, "user_name") : user},
            {"full_name", demoText(member, "full_name")}, {"total_order", s.orders},
            {"total_sales", demoMoney(s.sales)}, {"total_refund", demoMoney(s.refund)}, {"total_due", demoMoney(s.due)},
            {"cash_in", demoMoney(cashIn)}, {"cash_out", demoMoney(cashOut)}, {"pay_mode_sales", s.modeRows()},
            {"pay_mode_cash_out", outByMode}, {"today_sales", demoMoney(s.sales)}});
    }
    return Reply::json({{"settlement_restriction", day.value("settlement_restriction", Json("off"))},
        {"opening_balance", day.value("opening_balance", Json("0"))}, {"op_time", day.value("op_time", Json(""))},
        {"current_time", day.value("current_time", Json(""))}, {"cashier_wise_summary", rows}});
}

// The orders of the cash day that opened at op_time (those it took while open), else the outlet's
// orders between op_time and cl_time (a sample day); the item list is theirs, by amount.
Reply DemoBackOffice::dayItems(const Request &req)
{
    const std::string outlet = outletOf(req);
    if (outlet.empty())
        return dayRefusal("rest_unique_id is missing");
    const std::string from = req.field("op_time");
    const std::string to = req.field("cl_time");
    // Being set is what counts, not being filled: a logged day that took no orders yields an empty
    // list and does not fall through to the time window. An empty op_time never matches a logged
    // day.
    std::optional<std::set<std::string>> numbers;
    {
        std::lock_guard lock(m_mutex);
        const Json days = m_book["days"].value(outlet, Json::object());
        for (const Json &day : m_cashDayLog.value(outlet, Json::array()))
            if (!from.empty() && demoText(day, "op_time") == from) {
                numbers.emplace();
                for (const Json &no : days.value(demoText(day, "id"), Json::array()))
                    numbers->insert(demoText(no));
            }
    }
    Json orders = Json::array();
    if (numbers) {
        for (Json order : receivedOrders(outlet))
            if (numbers->count(demoText(order, "order_no"))) {
                withOrderChanges(outlet, order);
                orders.push_back(order);
            }
    } else {
        // A day never closed ends with the day it opened on, as its figures do.
        const std::string end = to.empty() ? demoDayEnd(from) : to;
        // Times are compared as text, which works because "yyyy-mm-dd hh:mm:ss" sorts in time
        // order. Both ends are included.
        for (const Json &order : orderBook(outlet)) {
            const std::string at = demoText(order, "order_time");
            if (at >= from && at <= end)
                orders.push_back(order);
        }
    }
    // Maps a dish name to the first non-empty code found on its lines; later codes for the same
    // name are ignored. The tallies are by name and carry no code, so it is put back on the rows
    // from here.
    std::map<std::string, std::string> hsn;
    for (const Json &order : orders)
        for (const Json &line : order.value("order_details", Json::array()))
            if (const std::string code = demoText(line, "hsn_no"); !code.empty())
                hsn.emplace(demoText(line, "dishname"), code);
    Json rows = Json::array();
    double total = 0;
    for (const DemoTally &t : demoSalesOf(orders, currentPayTypes(outlet)).dishes) {
        char quantity[32];
        // Drops trailing zeros, so 2 is written "2" and 1.5 stays "1.5".
        std::snprintf(quantity, sizeof quantity, "%g", t.quantity);
        Json row = {{"dish_name", t.name}, {"quantity", quantity}, {"total_amount", demoMoney(t.amount)}};
        if (const auto code = hsn.find(t.name); code != hsn.end())
            row["hsn_no"] = code->second;
        rows.push_back(std::move(row));
        // Adds the unrounded amounts and rounds once at the end, so the total can differ by a cent
        // from the sum of the rows as shown.
        total += t.amount;
    }
    return Reply::json({{"item_data", rows}, {"total", demoMoney(total)}});
}

// The day's figures as it closed: the closing balance with them, kept by outlet and balance id.
void DemoBackOffice::keepClosedDay(const Request &req)
{
    const std::string outlet = outletOf(req);
    int id = 0;
    {
        std::lock_guard lock(m_mutex);
        // Has to run while m_cashDays still holds the day's id; once that is 0 nothing is kept.
        // The lock ends with this block because openDayFigures takes m_mutex itself.
        id = m_cashDays.value(outlet, 0);
    }
    if (id == 0)
        return;
    Json day = openDayFigures(outlet, req.field("restaurant_id"), id);
    day["closing_balance"] = req.field("balance");
    std::lock_guard lock(m_mutex);
    // Closing under the same outlet and id again replaces the earlier figures. The save happens
    // under the same lock, so the file gets the state just written.
    m_closedDays[outlet][std::to_string(id)] = day;
    save("closeddays.json", m_closedDays);
}

Reply DemoBackOffice::closedDay(const Request &req)
{
    const std::string outlet = outletOf(req);
    const std::string id = req.field("balance_id");
    {
        // A day really closed in the demo wins over a sample day with the same id, and is returned
        // as stored without being worked out again.
        std::lock_guard lock(m_mutex);
        const auto days = m_closedDays.find(outlet);
        if (!outlet.empty() && days != m_closedDays.end() && days->contains(id))
            return Reply::json(days->at(id));
    }
    if (std::optional<Json> sample = sampleClosedDay(outlet, req.field("restaurant_id"), id))
        return Reply::json(*sample);
    return dayRefusal("No day closed under this balance id");
}

// Sample days are stored relative to today, so the report always looks recent. Without a days list
// the result is empty, and entries lacking a whole-number days_ago are skipped.
Json DemoBackOffice::sampleBalanceDays(const std::string &outlet) const
{
    Json days = Json::array();
    const std::optional<std::chrono::sys_days> today = dayOf(this->today());
    const std::optional<Json> sample = loadFor(outlet, "balance_report");
    if (!today || !sample || !sample->is_object() || !sample->value("days", Json()).is_array())
        return days;
    for (Json day : (*sample)["days"]) {
        if (!day.is_object() || !day.value("days_ago", Json()).is_number_integer())
            continue;
        const std::string date = dayText(*today - std::chrono::days {day["days_ago"].get<int>()});
        // The sample times hold only a time of day, and the worked-out date is put in front:
        // days_ago 2 with op_time "09:00:00" becomes 09:00:00 on the day before yesterday. A
        // missing cl_time is not filled in, since sampleClosedDay reads its absence as a day never
        // closed.
        for (const char *time : {"op_time", "cl_time"})
            if (day.contains(time))
                day[time] = date + " " + demoText(day[time]);
        day.erase("days_ago");
        day["date"] = date;
        days.push_back(std::move(day));
    }
    return days;
}

// A sample day of the balance report, with the outlet's sample figures under its own balances and
// times; the day left open has no closing balance yet.
std::optional<Json> DemoBackOffice::sampleClosedDay(
    const std::string &outlet, const std::string &restaurantId, const std::string &id) const
{
    if (outlet.empty() || id.empty())
        return std::nullopt;
    for (const Json &row : sampleBalanceDays(outlet)) {
        if (demoText(row, "id") != id)
            continue;
        const std::string from = demoText(row, "op_time");
        const bool closed = row.contains("cl_time");
        const std::string to = closed ? demoText(row, "cl_time") : demoDayEnd(from);
        // Compares times as text with both ends included, and is used alike for orders, cash moves
        // and deposits, each with its own time field.
        const auto within = [&](const Json &record, const char *key) {
            const std::string at = demoText(record, key);
            return at >= from && at <= to;
        };
        Json orders = Json::array();
        for (const Json &order : orderBook(outlet))
            if (within(order, "order_time"))
                orders.push_back(order);
        Json flows = Json::array();
        for (const Json &flow : cashEntries(restaurantId))
            if (within(flow, "date_time"))
                flows.push_back(flow);
        Json deposits = Json::array();
        // A deposit belongs to the day by its balance id or, failing that, by its time; one that
        // meets both tests is still added once. Cash moves above are matched by time alone.
        for (const Json &d : bankDeposits(restaurantId))
            if (demoText(d, "daily_balance_id") == id || within(d, "deposite_time"))
                deposits.push_back(d);
        Json day = dayFiguresOf(outlet, orders, flows, deposits, demoText(row, "opening_bal"));
        day["op_time"] = from;
        // A day never closed has no closing time, not the moment it is looked at.
        day["current_time"] = closed ? to : std::string();
        // The report row calls it closing_bal, while the figures use closing_balance, the same key
        // keepClosedDay writes. It is left out when the row has none.
        if (row.contains("closing_bal"))
            day["closing_balance"] = demoText(row, "closing_bal");
        return day;
    }
    return std::nullopt;
}
