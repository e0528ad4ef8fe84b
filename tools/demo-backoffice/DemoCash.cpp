// The cash moves and bank deposits of the demo back-office, kept per outlet (by restaurant_id,
// which every one of these requests carries).
#include "DemoBackOffice.h"
#include "DemoCommon.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

using Reply = FakeBackOffice::Reply;
using Request = FakeBackOffice::Request;

namespace {

std::string demoCashText(const DemoBackOffice::Json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    return value.is_null() ? std::string() : value.dump();
}

// The day `daysAgo` days before the "yyyy-MM-dd" day `today`.
std::string demoCashDayBefore(const std::string &today, int daysAgo)
{
    const std::optional<std::chrono::sys_days> day = dayOf(today);
    return day ? dayText(*day - std::chrono::days {daysAgo}) : today;
}

bool demoCashAmount(const std::string &text, double *value)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && *value >= 0;
}

// A "yyyy-MM-dd" day as a time, none for anything else.
bool demoCashDay(const std::string &text, std::tm *day)
{
    *day = {};
    if (text.size() != 10 || !strptime(text.c_str(), "%Y-%m-%d", day))
        return false;
    day->tm_hour = 12;
    return true;
}

Reply demoCashRefusal(const std::string &message)
{
    return Reply::json({{"success", 0}, {"message", message}});
}

} // namespace

void DemoBackOffice::serveCash()
{
    if (!m_stateDir.empty()) {
        std::ifstream in(m_stateDir + "/cash.json");
        if (in) {
            Json kept = Json::parse(in, nullptr, false);
            if (kept.is_object())
                m_cash = std::move(kept);
        }
    }
    for (const char *endpoint : {"cash_flow_entry", "get_income_expense", "merchant_app_delete_cash_flow_entry",
             "update_bank_deposite", "bank_deposite_history", "delete_bank_deposite_entry",
             "get_date_wise_data_for_bank_deposit", "add_advance_bank_deposit"})
        m_server.setHandler(endpoint, [this](const Request &req) { return cashEndpoint(req); });
    m_server.setHandler("cash_in_out_statistics", [this](const Request &req) { return cashReport(req); });
}

// The outlet's kept cash moves; the history starts with a deposit of yesterday with a note and
// one of this morning without, both of the sample's day left open (yesterday's).
DemoBackOffice::Json &DemoBackOffice::cashOf(const std::string &restaurantId, const std::string &today)
{
    Json &cash = m_cash[restaurantId];
    if (!cash.is_object() || !cash.contains("deposits")) {
        cash = {{"last_id", 0}, {"flows", Json::array()},
            {"deposits",
                Json::array({{{"bank_deposite", "1500"}, {"deposite_time", demoCashDayBefore(today, 1) + " 18:30:00"},
                                 {"notes", "Evening takings"}, {"daily_balance_id", "903"}},
                    {{"bank_deposite", "250.50"}, {"deposite_time", today + " 09:30:00"},
                        {"daily_balance_id", "903"}}})}};
    }
    return cash;
}

// Called with the lock held.
int DemoBackOffice::openDayOf(const std::string &restaurantId) const
{
    for (const auto &[outlet, id] : m_cashDays.items()) {
        const auto log = m_cashDayLog.find(outlet);
        if (log == m_cashDayLog.end() || !log->is_array() || !id.is_number_integer())
            continue;
        for (const Json &day : *log)
            if (demoCashText(day.value("id", Json())) == std::to_string(id.get<int>())
                && demoCashText(day.value("restaurant_id", Json())) == restaurantId)
                return id.get<int>();
    }
    return 0;
}

Reply DemoBackOffice::cashEndpoint(const Request &req)
{
    std::string restaurant = req.field("restaurant_id");
    if (restaurant.empty() && req.json && req.json->is_object())
        restaurant = demoCashText(req.json->value("restaurant_id", Json()));
    if (restaurant.empty()
        || !std::all_of(restaurant.begin(), restaurant.end(), [](unsigned char c) { return std::isalnum(c); }))
        return demoCashRefusal("restaurant_id is missing");
    // The categories, the staff and the day are read before the lock: reading them takes it.
    const Json categories = req.endpoint == "cash_flow_entry" ? currentList(req, "get_cash_flow_category") : Json();
    std::string staff = req.field("user_id");
    if (!req.field("rest_unique_id").empty())
        staff = staffName(req.field("rest_unique_id"), staff);
    else if (const std::string outlet = outletOfRestaurant(restaurant); !outlet.empty())
        staff = staffName(outlet, staff);
    const std::string today = this->today();
    const std::string now = nowStamp();
    std::lock_guard lock(m_mutex);
    // A move or deposit belongs to the cash day open when it is made.
    const std::string dayId = std::to_string(openDayOf(restaurant));
    Json &cash = cashOf(restaurant, today);
    Json &flows = cash["flows"];
    Json &deposits = cash["deposits"];
    const std::string &name = req.endpoint;
    Reply reply = demoCashRefusal("Unknown request");
    if (name == "cash_flow_entry") {
        double amount = 0;
        const std::string type = req.field("type");
        if ((type != "cr" && type != "dr") || !demoCashAmount(req.field("cash_amt"), &amount))
            return demoCashRefusal("Enter the type and an amount");
        std::string category;
        const std::string catId = req.field("cat_id");
        for (const Json &row : categories)
            if (row.is_object() && demoCashText(row.value("id", Json())) == catId)
                category = demoCashText(row.value("category_name", Json()));
        const int id = cash["last_id"].get<int>() + 1;
        cash["last_id"] = id;
        flows.push_back({{"id", id}, {"date_time", now}, {"cash_amount", req.field("cash_amt")}, {"type", type},
            {"username", staff}, {"description", req.field("description")}, {"pay_mode", req.field("pay_mode")},
            {"cat_id", catId}, {"category_name", category}, {"user_id", req.field("user_id")},
            {"daily_balance_id", dayId}});
        reply = Reply::json({{"success", 1}, {"message", "Cash entry added"}});
    } else if (name == "get_income_expense") {
        Json rows = Json::array();
        double total = 0;
        for (const Json &row : flows)
            if (row["type"] == "dr" && demoCashText(row["date_time"]).rfind(today, 0) == 0) {
                rows.push_back(row);
                total += std::strtod(demoCashText(row["cash_amount"]).c_str(), nullptr);
            }
        return Reply::json({{"cash_flow_data", rows}, {"total_cr_amt", "0"}, {"total_dr_amt", std::to_string(total)}});
    } else if (name == "merchant_app_delete_cash_flow_entry") {
        const std::string id = req.field("cashflow_id");
        const auto found = std::find_if(
            flows.begin(), flows.end(), [&id](const Json &row) { return demoCashText(row["id"]) == id; });
        if (found == flows.end())
            return demoCashRefusal("No such entry");
        flows.erase(found);
        reply = Reply::json({{"success", 1}, {"message", "Deleted"}});
    } else if (name == "update_bank_deposite") {
        double amount = 0;
        if (!demoCashAmount(req.field("bank_deposite"), &amount) || amount <= 0)
            return demoCashRefusal("Enter the amount deposited");
        deposits.push_back(
            {{"bank_deposite", req.field("bank_deposite")}, {"deposite_time", req.field("deposite_time")},
                {"notes", req.field("note")}, {"daily_balance_id", dayId}, {"user_id", req.field("user_id")}});
        reply = Reply::json({{"success", 1}, {"message", "Deposit added"}});
    } else if (name == "bank_deposite_history") {
        return Reply::json(deposits);
    } else if (name == "delete_bank_deposite_entry") {
        const std::string at = req.field("deposite_time");
        const auto found = std::find_if(deposits.begin(), deposits.end(), [&](const Json &row) {
            return demoCashText(row["deposite_time"]) == at
                && demoCashText(row["daily_balance_id"]) == req.field("daily_balance_id");
        });
        if (found == deposits.end())
            return demoCashRefusal("No such deposit");
        if (at.rfind(today, 0) != 0)
            return demoCashRefusal("Only a deposit of today can be deleted");
        deposits.erase(found);
        reply = Reply::json({{"success", 1}, {"message", "Deposit deleted"}});
    } else if (name == "get_date_wise_data_for_bank_deposit") {
        // One row a day of the range, at most 31: the day's cash sales (a made-up figure) and
        // the cash paid out that day.
        std::tm from {}, to {};
        if (!demoCashDay(req.field("start_date"), &from) || !demoCashDay(req.field("end_date"), &to))
            return demoCashRefusal("Enter the dates");
        Json rows = Json::array();
        for (std::time_t at = std::mktime(&from); at <= std::mktime(&to) && rows.size() < 31; at += 24 * 3600) {
            std::tm local {};
            localtime_r(&at, &local);
            char day[16];
            std::strftime(day, sizeof day, "%Y-%m-%d", &local);
            double expense = 0;
            for (const Json &row : flows)
                if (row["type"] == "dr" && demoCashText(row["date_time"]).rfind(day, 0) == 0)
                    expense += std::strtod(demoCashText(row["cash_amount"]).c_str(), nullptr);
            rows.push_back({{"date_param", day}, {"cash_sale", std::to_string(1200 + 35 * local.tm_mday) + ".50"},
                {"cash_expense", expense}});
        }
        return Reply::json(rows);
    } else if (name == "add_advance_bank_deposit") {
        const Json body = req.json.value_or(Json());
        if (!body.is_object() || !body.contains("bank_deposit_data") || !body["bank_deposit_data"].is_array())
            return demoCashRefusal("No days to deposit");
        const Json difference = body.value("difference_amt", Json());
        if (!difference.is_number() || std::abs(difference.get<double>()) > 200.0 + 1e-9)
            return demoCashRefusal("The deposit is more than 200 from the cash available");
        deposits.push_back({{"bank_deposite", demoCashText(body.value("bank_deposite_amt", Json()))},
            {"deposite_time", now}, {"notes", demoCashText(body.value("notes", Json()))}, {"daily_balance_id", dayId},
            {"user_id", demoCashText(body.value("user_id", Json()))}});
        reply = Reply::json({{"success", 1}, {"message", "Deposit added"}});
    }
    save("cash.json", m_cash);
    return reply;
}

// The sample entries are the same for every outlet, dated back from the demo's today.
DemoBackOffice::Json DemoBackOffice::cashEntries(const std::string &restaurantId) const
{
    const std::string today = this->today();
    Json entries = Json::array();
    if (const std::optional<Json> sample = load("cash_in_out_statistics"); sample && sample->is_object())
        for (Json entry : sample->value("entries", Json::array())) {
            const int daysAgo = entry.value("days_ago", 0);
            entry["date_time"] = demoCashDayBefore(today, daysAgo) + " " + demoCashText(entry.value("time", Json()));
            entry.erase("days_ago");
            entry.erase("time");
            entries.push_back(std::move(entry));
        }
    std::lock_guard lock(m_mutex);
    if (const auto cash = m_cash.find(restaurantId);
        cash != m_cash.end() && cash->is_object() && cash->value("flows", Json()).is_array())
        for (const Json &entry : (*cash)["flows"])
            entries.push_back(entry);
    return entries;
}

DemoBackOffice::Json DemoBackOffice::bankDeposits(const std::string &restaurantId) const
{
    std::lock_guard lock(m_mutex);
    if (const auto cash = m_cash.find(restaurantId);
        cash != m_cash.end() && cash->is_object() && cash->value("deposits", Json()).is_array())
        return (*cash)["deposits"];
    return Json::array();
}

Reply DemoBackOffice::cashReport(const Request &req)
{
    const std::string restaurant = req.field("restaurant_id");
    const std::string start = req.field("start_date");
    const std::string end = req.field("end_date");
    std::tm day {};
    if (restaurant.empty() || !demoCashDay(start, &day) || !demoCashDay(end, &day))
        return demoCashRefusal("restaurant_id, start_date and end_date are needed");
    const std::string type = req.field("type");
    const std::string catId = req.field("cat_id");
    const std::string outlet = outletOf(req).empty() ? outletOfRestaurant(restaurant) : outletOf(req);
    const Json payTypes = currentPayTypes(outlet);
    Json rows = Json::array();
    double in = 0, out = 0;
    for (Json entry : cashEntries(restaurant)) {
        // "yyyy-MM-dd" days compare as text.
        const std::string on = demoCashText(entry.value("date_time", Json())).substr(0, 10);
        const std::string direction = demoCashText(entry.value("type", Json()));
        if (on < start || on > end || (!type.empty() && direction != type)
            || (!catId.empty() && demoCashText(entry.value("cat_id", Json())) != catId))
            continue;
        const double amount = std::strtod(demoCashText(entry.value("cash_amount", Json())).c_str(), nullptr);
        (direction == "dr" ? out : in) += amount;
        // A move made here keeps its payment type's id: the report shows its name.
        if (demoCashText(entry.value("payment_mode", Json())).empty())
            for (const Json &t : payTypes)
                if (const std::string mode = demoCashText(entry.value("pay_mode", Json()));
                    !mode.empty() && demoCashText(t.value("id", Json())) == mode)
                    entry["payment_mode"] = demoCashText(t.value("type", Json()));
        rows.push_back(std::move(entry));
    }
    return Reply::json({{"cash_flow_data", rows}, {"total_cr_amt", demoMoney(in)}, {"total_dr_amt", demoMoney(out)}});
}
