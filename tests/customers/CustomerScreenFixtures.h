#pragma once

#include "core/Json.h"

#include <string>

// Customers as the service lists them, for the customer list and detail screens.
namespace CustomerScreenFixtures {

inline Json card(int id, const std::string &number, const Json &balance)
{
    Json c = {{"id", id}, {"customer_id", 101}, {"outlet_id", 4}, {"card_number", number},
        {"card_issue_date", "2026-01-01"}, {"card_expiry_date", "2027-01-01"}};
    if (!balance.is_null())
        c["current_balance"] = balance;
    return c;
}

inline Json customer(int id, const std::string &name, const std::string &phone, const Json &cards = Json::array(),
    const std::string &due = "0.00", const std::string &points = "12")
{
    return {{"id", id}, {"name", name}, {"address", ""}, {"email", ""}, {"phone_no", phone}, {"tax_id", ""},
        {"due_amt", due}, {"points", points}, {"card_data", cards}};
}

// `count` customers without cards, named "Guest <n>".
inline Json page(int first, int count)
{
    Json list = Json::array();
    for (int i = first; i < first + count; ++i)
        list.push_back(customer(200 + i, "Guest " + std::to_string(i), "98200" + std::to_string(10000 + i)));
    return list;
}

} // namespace CustomerScreenFixtures
