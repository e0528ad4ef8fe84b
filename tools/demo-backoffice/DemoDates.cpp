// The demo's today and the sample moved onto it: the sample world is written against one day of
// its own (the day the orders call today) and shows on whatever day the demo runs.
#include "DemoBackOffice.h"
#include "DemoCommon.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

constexpr long long kDayMs = 24LL * 3600 * 1000;

// "dddd-dd-dd" at `at`, with no digit just before or after it.
bool demoDateAt(const std::string &s, size_t at)
{
    static const char shape[] = "dddd-dd-dd";
    if (at + 10 > s.size() || (at > 0 && std::isdigit((unsigned char)s[at - 1]))
        || (at + 10 < s.size() && std::isdigit((unsigned char)s[at + 10])))
        return false;
    for (size_t i = 0; i < 10; ++i)
        if (shape[i] == 'd' ? !std::isdigit((unsigned char)s[at + i]) : s[at + i] != '-')
            return false;
    return true;
}

// Every date in the text moved by `days`; a text that names no real date stays as it is.
std::string demoMovedText(std::string s, int days)
{
    for (size_t at = 0; at + 10 <= s.size(); ++at) {
        if (!demoDateAt(s, at))
            continue;
        if (const std::optional<std::chrono::sys_days> day = dayOf(s.substr(at, 10)))
            s.replace(at, 10, dayText(*day + std::chrono::days {days}));
        at += 9;
    }
    return s;
}

void demoMove(DemoBackOffice::Json &v, int days)
{
    if (v.is_string()) {
        v = demoMovedText(v.get<std::string>(), days);
        return;
    }
    if (v.is_array()) {
        for (auto &item : v)
            demoMove(item, days);
        return;
    }
    if (!v.is_object())
        return;
    for (auto it = v.begin(); it != v.end(); ++it) {
        // A moment in milliseconds moves with its day.
        if (it.key() == "order_timestamp" && it->is_string()) {
            const std::string ms = it->get<std::string>();
            if (!ms.empty() && ms.size() < 18
                && std::all_of(ms.begin(), ms.end(), [](unsigned char c) { return std::isdigit(c); }))
                *it = std::to_string(std::stoll(ms) + days * kDayMs);
            continue;
        }
        demoMove(*it, days);
    }
}

} // namespace

void DemoBackOffice::setToday(const std::string &day)
{
    std::lock_guard lock(m_todayMutex);
    m_today = dayOf(day) ? day.substr(0, 10) : std::string();
}

std::string DemoBackOffice::today() const
{
    {
        std::lock_guard lock(m_todayMutex);
        if (!m_today.empty())
            return m_today;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &local);
    return buf;
}

std::string DemoBackOffice::nowStamp() const
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return today() + " " + buf;
}

int DemoBackOffice::sampleShift() const
{
    const std::optional<std::chrono::sys_days> to = dayOf(today());
    // The sample's own day: the one its order list calls today.
    const std::optional<Json> orders = load("get_all_orders");
    const Json day = orders && orders->is_object() ? orders->value("today", Json()) : Json();
    const std::optional<std::chrono::sys_days> from = dayOf(day.is_string() ? day.get<std::string>() : "");
    return to && from ? int((*to - *from).count()) : 0;
}

DemoBackOffice::Json DemoBackOffice::shifted(Json value) const
{
    const int days = sampleShift();
    if (days != 0)
        demoMove(value, days);
    return value;
}

std::optional<DemoBackOffice::Json> DemoBackOffice::loadShifted(
    const std::string &outlet, const std::string &name) const
{
    std::optional<Json> stored = loadFor(outlet, name);
    if (stored)
        *stored = shifted(std::move(*stored));
    return stored;
}
