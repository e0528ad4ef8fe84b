/*
 * Builds JSON rows for order history tests. custOrder() gives a completed cash order, which
 * partlyPaid() rewrites into one paid in parts, with entries that payment() can supply. Ids and
 * amounts are all text, so keep new values quoted.
 */
#pragma once

#include "core/Json.h"

// Rows of the service's customer_order_history and free-order lists.
namespace CustomerHistoryFixtures {

inline Json custOrder(const char *id, const char *no, const char *status = "3")
{
    // The timestamp is order_time in milliseconds at UTC+5:30, where 10:40 is 05:10 UTC; change
    // the two together.
    return {{"order_id", id}, {"order_no", no}, {"token", "1"}, {"order_time", "2026-12-15 10:40:00"},
        {"order_timestamp", "1797311400000"}, {"grand_total", "525.00"}, {"status", status}, {"username", "asha"},
        {"name", "Aarav Shah"}, {"status_text", "Completed"}, {"part_payment_flag", "no"}, {"part_payment_amt", ""},
        {"pay_mode", "1"}, {"payment_mode", "Cash"}};
}

inline Json payment(const char *amount)
{
    return {
        {"payment_mode", "1"}, {"payment_mode_text", "Cash"}, {"amount", amount}, {"paid_at", "2026-12-15 13:20:00"}};
}

// The order partly paid with the payments given, as JSON text.
inline Json partlyPaid(const Json &payments, const char *payMode = "-2")
{
    Json o = custOrder("9104", "CAFE-9104");
    o["pay_mode"] = payMode;
    o["payment_mode"] = "Partial Payment";
    o["part_payment_flag"] = "yes";
    // The field always ends up as text: an array is dumped to a string, while a string goes in
    // unchanged, so a test can also pass text that is not valid JSON.
    o["part_payment_amt"] = payments.is_string() ? payments : Json(payments.dump());
    return o;
}

inline Json focRow(const char *id, const char *no, const char *status = "2")
{
    return {{"order_id", id}, {"order_no", no}, {"start_time", "2026-12-15 12:30:00"}, {"total_amt", "350.00"},
        {"grand_total", "367.50"}, {"status", status}, {"foc_order_status", "approved"}, {"order_type", "dinein"}};
}

} // namespace CustomerHistoryFixtures
