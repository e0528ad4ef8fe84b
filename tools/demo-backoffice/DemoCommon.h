#pragma once

// Small readers of the demo back-office's sources: days, periods, texts and amounts as the
// service's records hold them.

#include "DemoBackOffice.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A "yyyy-mm-dd" text (or one that starts with it) as a day; none when it is not one.
inline std::optional<std::chrono::sys_days> dayOf(const std::string &text)
{
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    if (text.size() < 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3)
        return std::nullopt;
    const std::chrono::year_month_day ymd {std::chrono::year {y}, std::chrono::month {m}, std::chrono::day {d}};
    if (!ymd.ok())
        return std::nullopt;
    return std::chrono::sys_days {ymd};
}

inline std::string dayText(std::chrono::sys_days day)
{
    const std::chrono::year_month_day ymd {day};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    return buf;
}

using DemoPeriod = std::pair<std::chrono::sys_days, std::chrono::sys_days>;

// The days a named period covers, first and last, counted from `today`; none for a period the
// service does not know.
inline std::optional<DemoPeriod> periodDays(const std::string &duration, std::chrono::sys_days today)
{
    using namespace std::chrono;
    const year_month_day ymd {today};
    if (duration == "today")
        return DemoPeriod {today, today};
    if (duration == "yesterday")
        return DemoPeriod {today - days {1}, today - days {1}};
    if (duration == "this_week")
        return DemoPeriod {today - days {weekday {today}.iso_encoding() - 1}, today};
    if (duration == "this_month")
        return DemoPeriod {sys_days {ymd.year() / ymd.month() / 1}, today};
    if (duration == "last_month") {
        const year_month before = ymd.year() / ymd.month() - months {1};
        return DemoPeriod {sys_days {before / 1}, sys_days {before / std::chrono::last}};
    }
    if (duration == "lifetime")
        return DemoPeriod {sys_days::min(), sys_days::max()};
    return std::nullopt;
}

// A value as text: strings as they stand, numbers in their JSON form, null and the rest "".
inline std::string demoText(const DemoBackOffice::Json &v)
{
    if (v.is_string())
        return v.get<std::string>();
    return v.is_number() || v.is_boolean() ? v.dump() : std::string();
}

inline std::string demoText(const DemoBackOffice::Json &record, const char *key)
{
    return record.is_object() ? demoText(record.value(key, DemoBackOffice::Json())) : std::string();
}

// An amount sent as text or as a number; 0 for anything else.
inline double demoAmount(const DemoBackOffice::Json &v)
{
    const std::string text = demoText(v);
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return text.empty() || end == text.c_str() ? 0.0 : value;
}

inline double demoAmount(const DemoBackOffice::Json &record, const char *key)
{
    return record.is_object() ? demoAmount(record.value(key, DemoBackOffice::Json())) : 0.0;
}

// An amount as the service writes it: two decimals.
inline std::string demoMoney(double amount)
{
    if (amount > -0.005 && amount < 0.005)
        amount = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    return buf;
}

// A request's outlet (its rest_unique_id) names a folder, so only plain names are taken.
inline std::string outletOf(const FakeBackOffice::Request &req)
{
    const std::string id = req.field("rest_unique_id");
    const bool plain = !id.empty()
        && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
    return plain ? id : std::string();
}

// An order of the order detail as a row of the order lists.
DemoBackOffice::Json demoListRow(const DemoBackOffice::Json &detail);

// What a set of orders sold, as the day close and the sales reports add it up. Cancelled orders
// and cancelled lines sell nothing; an order's refunds count beside it.
struct DemoSale {
    std::string id; // payment type id
    std::string type; // its name
    double amount = 0;
};

struct DemoTally {
    std::string name;
    double quantity = 0;
    double amount = 0;
};

struct DemoSales {
    int orders = 0;
    double sales = 0; // what was paid, every mode
    double due = 0;
    double tax = 0;
    double refund = 0;
    std::vector<DemoSale> modes; // in the order first paid
    std::vector<DemoTally> dishes; // most sold (by amount) first
    std::vector<DemoTally> categories;
    std::vector<DemoTally> offers; // name and discount
    std::vector<DemoTally> dues; // customer name and due

    double paidAs(const std::string &typeName) const;
    double cash() const { return paidAs("cash"); }
    // [{"id", "type_id", "type", "sales"}], or [{"type", "sales"}] when `short` is set.
    DemoBackOffice::Json modeRows(bool shortRows = false) const;
};

// What an order was paid with: its parts, part payments or split, else its pay mode; what it
// still owes goes to `due`.
std::vector<DemoSale> demoPaidParts(
    const DemoBackOffice::Json &order, const DemoBackOffice::Json &payTypes, double *due);
DemoSales demoSalesOf(const DemoBackOffice::Json &orders, const DemoBackOffice::Json &payTypes);
// What an order line was charged: its price less its discount (a free unit's, its line's and its
// share of the bill's), never below nothing.
double demoCharged(const DemoBackOffice::Json &line);
bool demoIsCash(const std::string &typeName);
// A cash out paid from the till: one paid with a payment type that is not cash leaves the till as
// it was.
bool demoPaidFromTill(const DemoBackOffice::Json &flow, const DemoBackOffice::Json &payTypes);
// The cash that left the till: the cash outs paid from it among `flows` and the bank deposits.
double demoTillCashOut(
    const DemoBackOffice::Json &flows, const DemoBackOffice::Json &deposits, const DemoBackOffice::Json &payTypes);
