#pragma once

#include "core/Json.h"

#include <QString>
#include <initializer_list>

// Kitchen-display messages as order entry, the order server and the online orders hand them over.
namespace KitchenIntakeFixture {

// A new line of dish 1 ("Tea") unless told otherwise.
inline Json newLine(const char *detailId, const char *dish = "1", const char *name = "Tea")
{
    return {{"dishid", dish}, {"dishname", name}, {"quantity", "1"}, {"detail_id", detailId}, {"isnew", true}};
}

// A line sent before whose quantity and modifiers changed.
inline Json changedLine(const char *detailId, const char *quantity)
{
    return {{"isnew", false}, {"detail_id", detailId}, {"quantity", quantity}, {"prenm", "Lemon"}};
}

// Order "A-1" with source id 7 and the given lines (none when null); `changes` is merged over its
// header, and a change "-key" set to null takes that key out.
inline QString order(const Json &lines, const Json &changes = Json::object())
{
    Json m {{"orderid", "7"}, {"order_no", "A-1"}, {"token", "5"}, {"order_time", "2026-12-15 09:30:00"},
        {"user_name", "Asha"}, {"user_id", "3"}, {"order_type", "dine_in"}};
    if (!lines.is_null())
        m["order"] = lines;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().is_null() && it.key().front() == '-')
            m.erase(it.key().substr(1));
        else
            m[it.key()] = it.value();
    }
    return JsonText::dump(m);
}

// The same with the lines as a braced list (a one-element braced Json would be the element itself).
inline QString order(std::initializer_list<Json> lines, const Json &changes = Json::object())
{
    Json list = Json::array();
    for (const Json &line : lines)
        list.push_back(line);
    return order(list, changes);
}

inline QString action(const char *name, const Json &more = Json::object())
{
    Json m {{"action", name}, {"orderid", "7"}, {"order_no", "A-1"}};
    for (auto it = more.begin(); it != more.end(); ++it)
        m[it.key()] = it.value();
    return JsonText::dump(m);
}

} // namespace KitchenIntakeFixture
