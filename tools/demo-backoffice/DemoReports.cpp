// The sales reports of the demo back-office, each added up from the orders of the range or the
// month's weekday asked (the sample's and those received here) and the cash moves of those days.
#include "DemoBackOffice.h"
#include "DemoCommon.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;
using Json = DemoBackOffice::Json;

namespace {

// Takes its own copy, so the caller's text stays as it was. The lambda takes unsigned char because
// std::tolower is undefined for a negative char, which a byte of a non-English name can be.
std::string reportLower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Tries the text the order brought along first, then the fixed id -6, then the outlet's payment
// types. With no match the id itself comes back, and demoPaidParts relies on that: a name equal to
// the id tells it that nothing was found.
std::string reportTypeName(const Json &payTypes, const std::string &id, const std::string &shown)
{
    if (!shown.empty())
        return shown;
    if (id == "-6")
        return "Wallet";
    // A payment type list that is no array loops as an empty one, so the callers may pass whatever
    // was stored.
    for (const Json &t : payTypes.is_array() ? payTypes : Json::array())
        if (demoText(t, "id") == id)
            return demoText(t, "type");
    return id;
}

// The way back from a name to an id, ignoring case. The first match wins, and an empty result
// means that no type has that name.
std::string reportTypeId(const Json &payTypes, const std::string &name)
{
    for (const Json &t : payTypes.is_array() ? payTypes : Json::array())
        if (reportLower(demoText(t, "type")) == reportLower(name))
            return demoText(t, "id");
    return std::string();
}

// Keeps one tally for each exact name, in the order the names first came up. A second "Tea" of 2
// for 6.00 after one of 1 for 3.00 leaves a single row of 3 for 9.00. Names that differ in case
// stay apart.
void reportAdd(std::vector<DemoTally> &list, const std::string &name, double quantity, double amount)
{
    const auto it = std::find_if(list.begin(), list.end(), [&name](const DemoTally &t) { return t.name == name; });
    if (it == list.end()) {
        list.push_back({name, quantity, amount});
        return;
    }
    it->quantity += quantity;
    it->amount += amount;
}

// %g drops the zeros a double would otherwise show: 3.0 becomes "3" and 2.5 stays "2.5". It keeps
// six significant digits.
std::string reportCount(double quantity)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", quantity);
    return buf;
}

// The callers return this before they read any orders, so a refused report carries a message and
// no figures.
Reply reportRefusal(const std::string &message)
{
    return Reply::json({{"success", 0}, {"message", message}});
}

// A JSON text of a list (the part payments), else an empty list.
Json reportListIn(const std::string &text)
{
    // With exceptions turned off, text that is no JSON parses to a discarded value. That is no
    // array, so broken or empty text ends as an empty list instead of throwing.
    const Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_array() ? parsed : Json::array();
}

} // namespace

// What a line adds to the sales, held at 0 when the discount is larger: price 10 with discount 12
// gives 0, not -2. The quantity plays no part, because the reports take this figure as the amount
// of the whole line.
double demoCharged(const Json &line)
{
    return std::max(0.0, demoAmount(line, "price") - demoAmount(line, "discount"));
}

// Goes by the name of the type and not its id, so an outlet may give its cash type any id.
bool demoIsCash(const std::string &typeName)
{
    return reportLower(typeName) == "cash";
}

// Tells whether money of a cash entry left the till. An entry without a mode counts as cash, a
// mode found in the payment types is judged by its type there, and an unlisted mode falls back to
// the name the entry itself carries.
bool demoPaidFromTill(const Json &flow, const Json &payTypes)
{
    const std::string mode = demoText(flow, "pay_mode");
    if (mode.empty())
        return true;
    // The first type with this id settles the answer, even when the entry's own payment_mode text
    // says something else.
    for (const Json &t : payTypes.is_array() ? payTypes : Json::array())
        if (demoText(t, "id") == mode)
            return demoIsCash(demoText(t, "type"));
    return demoIsCash(demoText(flow, "payment_mode"));
}

// Adds the "dr" entries paid in cash and every bank deposit. A cash expense of 50, a card expense
// of 30 and a deposit of 200 give 250. The lists are not filtered by day here, so the caller must
// pass just the days it wants.
double demoTillCashOut(const Json &flows, const Json &deposits, const Json &payTypes)
{
    double sum = 0;
    for (const Json &flow : flows.is_array() ? flows : Json::array())
        if (demoText(flow, "type") == "dr" && demoPaidFromTill(flow, payTypes))
            sum += demoAmount(flow, "cash_amount");
    for (const Json &d : deposits.is_array() ? deposits : Json::array())
        sum += demoAmount(d, "bank_deposite");
    return sum;
}

// Sums over the rows instead of stopping at the first, because demoSalesOf merges modes by exact
// name and "Cash" and "cash" can stand as two rows. No match gives 0.
double DemoSales::paidAs(const std::string &typeName) const
{
    double sum = 0;
    for (const DemoSale &m : modes)
        if (reportLower(m.type) == reportLower(typeName))
            sum += m.amount;
    return sum;
}

// The short rows carry name and amount for the statistics. The full rows add the id under two
// keys, id and type_id, with the same value.
Json DemoSales::modeRows(bool shortRows) const
{
    Json rows = Json::array();
    for (const DemoSale &m : modes) {
        if (shortRows)
            rows.push_back({{"type", m.type}, {"sales", demoMoney(m.amount)}});
        else
            rows.push_back({{"id", m.id}, {"type_id", m.id}, {"type", m.type}, {"sales", demoMoney(m.amount)}});
    }
    return rows;
}

// Splits an order into what was paid and by which mode, and writes the rest to `due`, which must
// not be null. The part payments are tried first, then the split rows, then the order's single
// mode. A total of 100 with parts of 60 and 25 leaves 15 due; paying more than the total leaves 0,
// not a negative due.
std::vector<DemoSale> demoPaidParts(const Json &order, const Json &payTypes, double *due)
{
    std::vector<DemoSale> parts;
    const double total = demoAmount(order, "grand_total");
    const std::string mode = demoText(order, "pay_mode");
    // The part payments are a JSON text inside the field, while split_data is a real array, so the
    // two are read differently. The value() call on the next line needs an object, which
    // demoSalesOf checks before it calls.
    const Json paidInParts = reportListIn(demoText(order, "part_payment_amt"));
    const Json split = order.value("split_data", Json::array());
    double paid = 0;
    if (!paidInParts.empty()) {
        for (const Json &p : paidInParts) {
            const std::string id = demoText(p, "payment_mode");
            const std::string name = reportTypeName(payTypes, id, demoText(p, "payment_mode_text"));
            parts.push_back({id, name, demoAmount(p, "amount")});
            paid += parts.back().amount;
        }
    } else if (split.is_array() && !split.empty()) {
        for (const Json &p : split) {
            // A split row names its mode by id (the terminal's, maybe with its name beside it) or,
            // in the sample, by name alone.
            std::string id = demoText(p, "payment_mode");
            std::string name = demoText(p, "payment_mode_text");
            if (name.empty()) {
                name = reportTypeName(payTypes, id, std::string());
                // The name still equals the id, so the payment types have no such id and the text
                // may be a name. For "Cash" the name stays and the id is replaced by that of the
                // cash type; if no type has the name either, both keep the text.
                if (name == id) {
                    if (const std::string byName = reportTypeId(payTypes, id); !byName.empty())
                        id = byName;
                }
            }
            parts.push_back({id, name, demoAmount(p, "split_amount")});
            paid += parts.back().amount;
        }
    } else if (mode != "-1") {
        // One mode paid the whole total. An order in mode "-1" without part or split rows skips
        // this, so it has no parts and its full total becomes due.
        parts.push_back({mode, reportTypeName(payTypes, mode, demoText(order, "payment_mode")), total});
        paid = total;
    }
    *due = std::max(0.0, total - paid);
    return parts;
}

// Builds every figure of the sales reports in one pass over the orders. The caller picks the days
// beforehand, as nothing here looks at a date.
DemoSales demoSalesOf(const Json &orders, const Json &payTypes)
{
    DemoSales s;
    for (const Json &order : orders.is_array() ? orders : Json::array()) {
        // Stands before the status test on purpose of the sums: an order with status "4" is left
        // out of the count and the sales, yet its refund still has to show.
        s.refund += demoAmount(order, "refund_amount");
        if (!order.is_object() || demoText(order, "status") == "4")
            continue;
        ++s.orders;
        double due = 0;
        for (const DemoSale &part : demoPaidParts(order, payTypes, &due)) {
            // Orders paid by the same type share a row, found by exact name. The row keeps the id
            // of the first part that opened it.
            const auto it = std::find_if(
                s.modes.begin(), s.modes.end(), [&part](const DemoSale &m) { return m.type == part.type; });
            if (it == s.modes.end())
                s.modes.push_back(part);
            else
                it->amount += part.amount;
            // Sales are what was paid, not the grand total: an order of 100 with 60 paid adds 60
            // here and 40 to the dues.
            s.sales += part.amount;
        }
        // Adding decimal amounts as doubles can leave a tiny remainder. Half a cent is the limit
        // below which it opens no due for the customer.
        if (due > 0.005) {
            s.due += due;
            reportAdd(s.dues, demoText(order, "cust_name"), 0, due);
        }
        for (const Json &tax : order.value("taxes_data", Json::array()))
            s.tax += demoAmount(tax, "tax_value");
        // The discount is a JSON text as well. An offer is listed when the order names one and
        // this text parses to an object; otherwise the order adds nothing to the offers.
        const Json discount = Json::parse(demoText(order, "discount"), nullptr, false);
        if (const std::string offer = demoText(order, "offer_name"); !offer.empty() && discount.is_object())
            reportAdd(s.offers, offer, 0, demoAmount(discount, "discount_amount"));
        for (const Json &line : order.value("order_details", Json::array())) {
            // Lines with status "3" stay out of the dish and category tallies. The sales come from
            // the payments instead, so the tallies need not add up to them.
            if (demoText(line, "status") == "3")
                continue;
            const double qty = demoAmount(line, "quantity");
            const double amount = demoCharged(line);
            reportAdd(s.dishes, demoText(line, "dishname"), qty, amount);
            reportAdd(s.categories, demoText(line, "cusinenm"), qty, amount);
        }
    }
    // Largest amount first, which the month report relies on when it cuts the list to its first
    // dishes. The stable sort keeps names with equal amounts in the order they first came up.
    for (std::vector<DemoTally> *list : {&s.dishes, &s.categories})
        std::stable_sort(
            list->begin(), list->end(), [](const DemoTally &a, const DemoTally &b) { return a.amount > b.amount; });
    return s;
}

void DemoBackOffice::serveReports()
{
    // All five go to one method, which tells them apart by the endpoint of the request. The
    // handlers hold `this`, so the back-office must outlive their use.
    for (const char *endpoint :
        {"restaurant_statistics", "summary_report", "category_statistics", "dish_statistics", "item_wise_sales_report"})
        m_server.setHandler(endpoint, [this](const Request &req) { return salesReport(req); });
    // The endpoint is also the name of the sample that purchasesOn loads, so a renamed endpoint
    // would look for another sample.
    for (const char *endpoint : {"item_purchase_report", "recipe_item_purchase_report"})
        m_server.setHandler(endpoint, [this](const Request &req) { return purchaseReport(req); });
}

// The purchases of the range asked, the sample's moved onto the demo's today.
Reply DemoBackOffice::purchaseReport(const Request &req)
{
    const std::string outlet = outletOf(req);
    const std::optional<std::chrono::sys_days> start = dayOf(req.field("start_date"));
    const std::optional<std::chrono::sys_days> end = dayOf(req.field("end_date"));
    if (outlet.empty())
        return reportRefusal("rest_unique_id is missing");
    if (!start || !end)
        return reportRefusal("start_date and end_date are needed");
    // Both ends belong to the range. The lambda may hold the two dates by reference because
    // purchasesOn has finished with it before this method returns.
    return Reply::json(purchasesOn(outlet, req.endpoint, [&](std::chrono::sys_days day) {
        return day >= *start && day <= *end;
    }));
}

// The rows of a purchase report (sample dates moved onto today) made on the days `on` takes.
DemoBackOffice::Json DemoBackOffice::purchasesOn(const std::string &outlet, const std::string &report,
    const std::function<bool(std::chrono::sys_days)> &on) const
{
    Json rows = Json::array();
    if (const std::optional<Json> sample = loadShifted(outlet, report); sample && sample->is_array())
        for (const Json &row : *sample) {
            // A row whose created_at holds no readable day cannot be placed in any range and is
            // left out. With no sample at all the answer is an empty list.
            const std::optional<std::chrono::sys_days> day = dayOf(demoText(row, "created_at"));
            if (day && on(*day))
                rows.push_back(row);
        }
    return rows;
}

// The payment types as the item master left them.
Json DemoBackOffice::currentPayTypes(const std::string &outlet) const
{
    {
        // An edited list replaces the stored one as a whole, and it is copied out while the lock
        // is held. The lock ends with this block, before the stored list is loaded.
        std::lock_guard lock(m_mutex);
        if (const auto edited = m_itemEdits.find(outlet + "/payment_mode"); edited != m_itemEdits.end())
            return *edited;
    }
    const std::optional<Json> stored = loadFor(outlet, "payment_mode");
    return stored && stored->is_array() ? *stored : Json::array();
}

// Settles which days are asked and leaves the figures to salesOver. Only restaurant_statistics
// knows durations by name; its "date_param" and all the other reports need both dates.
Reply DemoBackOffice::salesReport(const Request &req)
{
    const std::string &e = req.endpoint;
    const std::string outlet = outletOf(req);
    if (outlet.empty())
        return reportRefusal("rest_unique_id is missing");
    std::optional<DemoPeriod> range;
    const std::string duration = req.field("duration");
    if (e == "restaurant_statistics" && duration != "date_param") {
        // The range stays empty when the demo's day cannot be read or periodDays does not know the
        // duration, and both cases end in the same refusal.
        if (const std::optional<std::chrono::sys_days> day = dayOf(today()))
            range = periodDays(duration, *day);
        if (!range)
            return reportRefusal("unknown duration");
    } else {
        const std::optional<std::chrono::sys_days> start = dayOf(req.field("start_date"));
        const std::optional<std::chrono::sys_days> end = dayOf(req.field("end_date"));
        if (!start || !end)
            return reportRefusal("start_date and end_date are needed");
        // A range that ends before it starts holds nothing.
        range = DemoPeriod {*start, *end};
    }
    // First and last day both count, so equal dates ask for a single day.
    return salesOver(req, outlet, [&range](std::chrono::sys_days day) {
        return day >= range->first && day <= range->second;
    });
}

// Figures of a weekday ("1" Monday to "7" Sunday) of a month (by its English name) of a year:
// the report lists the first dishes, the full list all of them.
Reply DemoBackOffice::weekdayReport(const Request &req)
{
    // The order matters, since the place in the list gives the month's number below. The names are
    // matched exactly, including their capitals.
    static const std::vector<std::string> months {"January", "February", "March", "April", "May", "June", "July",
        "August", "September", "October", "November", "December"};
    const std::string year = req.field("year");
    const std::string day = req.field("day");
    const auto month = std::find(months.begin(), months.end(), req.field("month"));
    // Four digits and nothing else, so std::stoi further down cannot throw on the text or
    // overflow.
    const bool yearOk
        = year.size() == 4 && std::all_of(year.begin(), year.end(), [](unsigned char c) { return std::isdigit(c); });
    const std::string outlet = outletOf(req);
    // The length test has to come with the comparisons: as text "10" lies between "1" and "7", and
    // only a single character makes them a digit check.
    if (outlet.empty() || !yearOk || month == months.end() || day.size() != 1 || day < "1" || day > "7")
        return reportRefusal("year, month (January to December) and day (1 to 7) are needed");
    // "March" is at index 2 and becomes month 3.
    const std::chrono::year_month ym {
        std::chrono::year {std::stoi(year)}, std::chrono::month {unsigned(month - months.begin()) + 1}};
    const unsigned weekday = unsigned(day[0] - '0');
    // iso_encoding counts Monday as 1 to Sunday as 7, the same as the request, so the two numbers
    // compare directly.
    return salesOver(req, outlet, [ym, weekday](std::chrono::sys_days on) {
        const std::chrono::year_month_day ymd {on};
        return ymd.year() / ymd.month() == ym && std::chrono::weekday {on}.iso_encoding() == weekday;
    });
}

// Works for a range and for the weekdays of a month alike, because `on` alone decides which days
// count. The same test is applied to orders, cash entries, deposits and purchases, so all figures
// of one answer cover the same days.
Reply DemoBackOffice::salesOver(
    const Request &req, const std::string &outlet, const std::function<bool(std::chrono::sys_days)> &on)
{
    const std::string &e = req.endpoint;
    const auto within = [&on](const std::string &when) {
        const std::optional<std::chrono::sys_days> day = dayOf(when);
        return day && on(*day);
    };
    // A take-away line names its category by id only: the outlet's categories give the name.
    std::map<std::string, std::string> categoryNames;
    for (const Json &c : currentList(req, "get_cuisine_by_restaurant"))
        categoryNames[demoText(c, "cuisine_id")] = demoText(c, "cuisine_name");
    Json orders = Json::array();
    // Each order is a copy, since its lines may get a category name below and the order book
    // should not change through a report.
    for (Json order : orderBook(outlet)) {
        if (!within(demoText(order, "order_time")))
            continue;
        if (order.value("order_details", Json()).is_array())
            for (Json &line : order["order_details"])
                if (demoText(line, "cusinenm").empty())
                    if (const auto name = categoryNames.find(demoText(line, "cusineid")); name != categoryNames.end())
                        line["cusinenm"] = name->second;
        orders.push_back(std::move(order));
    }
    const Json payTypes = currentPayTypes(outlet);
    // `orders` still holds those with status "4"; demoSalesOf passes over them itself, and a loop
    // over `orders` further down has to do the same.
    const DemoSales s = demoSalesOf(orders, payTypes);

    if (e == "category_statistics" || e == "dish_statistics") {
        const bool byCategory = e == "category_statistics";
        Json rows = Json::array();
        for (const DemoTally &t : byCategory ? s.categories : s.dishes)
            rows.push_back({{byCategory ? "cuisine_name" : "dish_name", t.name}, {"quantity", reportCount(t.quantity)},
                {"total_amount", demoMoney(t.amount)}});
        return Reply::json(rows);
    }
    // One row for each order line, unmerged, so the same dish sold in two orders is listed twice.
    if (e == "item_wise_sales_report") {
        std::map<std::string, std::string> products;
        if (const std::optional<Json> menu = loadFor(outlet, "get_all_dish_modifier_new"); menu && menu->is_array())
            for (const Json &dish : *menu)
                products[demoText(dish, "dishid")] = demoText(dish, "prodct_no");
        Json rows = Json::array();
        for (const Json &order : orders) {
            // The same two tests as in demoSalesOf, so this list holds just the lines that the
            // dish and category tallies count.
            if (demoText(order, "status") == "4")
                continue;
            for (const Json &line : order.value("order_details", Json::array())) {
                if (demoText(line, "status") == "3")
                    continue;
                Json row = {{"order_no", demoText(order, "order_no")}, {"dish_name", demoText(line, "dishname")},
                    {"pay_mode", demoText(order, "payment_mode")}, {"quantity", demoText(line, "quantity")},
                    {"price", demoMoney(demoCharged(line))}};
                // A dish the menu no longer holds has no product number.
                if (const auto p = products.find(demoText(line, "dishid")); p != products.end() && !p->second.empty())
                    row["prodct_no"] = p->second;
                rows.push_back(std::move(row));
            }
        }
        return Reply::json(rows);
    }

    double cashIn = 0;
    Json flows = Json::array();
    // Cash entries and deposits are looked up by the request's restaurant_id, whereas the orders
    // go by `outlet`.
    for (const Json &entry : cashEntries(req.field("restaurant_id")))
        if (within(demoText(entry, "date_time"))) {
            flows.push_back(entry);
            // Money in counts whatever its mode. The "dr" entries stay in `flows` for
            // demoTillCashOut, which picks the ones paid in cash.
            if (demoText(entry, "type") == "cr")
                cashIn += demoAmount(entry, "cash_amount");
        }
    Json deposits = Json::array();
    for (const Json &d : bankDeposits(req.field("restaurant_id")))
        if (within(demoText(d, "deposite_time")))
            deposits.push_back(d);
    // What left the till, as the end of day counts it.
    const double cashOut = demoTillCashOut(flows, deposits, payTypes);
    if (e == "restaurant_statistics" || e == "day_wise_report" || e == "view_more_dishes") {
        Json dishes = Json::array();
        for (const DemoTally &t : s.dishes)
            dishes.push_back(
                {{"dish_name", t.name}, {"count", reportCount(t.quantity)}, {"total_amount", demoMoney(t.amount)}});
        if (e == "view_more_dishes")
            return Reply::json(dishes);
        // The month report shows the first dishes; its full list is view_more_dishes.
        constexpr size_t topDishes = 5;
        // With 8 dishes the month report keeps the 5 that sold for most. restaurant_statistics
        // keeps the full list, and view_more_dishes has already returned.
        if (e == "day_wise_report" && dishes.size() > topDishes)
            dishes.erase(dishes.begin() + topDishes, dishes.end());
        return Reply::json({{"success", 1}, {"total_orders", std::to_string(s.orders)},
            {"total_sales_amount", demoMoney(s.sales)}, {"pay_mode_sales", s.modeRows(true)},
            {"cash_in", demoMoney(cashIn)}, {"cash_out", demoMoney(cashOut)}, {"dish_list", dishes}});
    }
    // The purchases of the range, as the purchase reports list them.
    const auto purchases = [&](const char *report) {
        // Uses the same `on` as the orders, so a purchase counts on the same days as the sales
        // beside it.
        double sum = 0;
        for (const Json &row : purchasesOn(outlet, report, on))
            sum += demoAmount(row, "purchase_total_price");
        return demoMoney(sum);
    };
    Json offers = Json::array();
    for (const DemoTally &t : s.offers)
        offers.push_back({{"offer_name", t.name}, {"discount_amt", demoMoney(t.amount)}});
    Json dues = Json::array();
    for (const DemoTally &t : s.dues)
        dues.push_back({{"cust_name", t.name}, {"due_amt", demoMoney(t.amount)}});
    return Reply::json({{"success", 1}, {"total_order", std::to_string(s.orders)},
        {"total_sales_amount", demoMoney(s.sales)}, {"total_tax", demoMoney(s.tax)},
        {"total_cash_in_amt", demoMoney(cashIn)}, {"total_cash_out_amt", demoMoney(cashOut)},
        {"total_purchase_item_stock_price", purchases("item_purchase_report")},
        {"total_purchase_stock_price", purchases("recipe_item_purchase_report")}, {"pay_mode_sales", s.modeRows(true)},
        {"offer_data", offers}, {"partial_pay_due", dues}});
}
