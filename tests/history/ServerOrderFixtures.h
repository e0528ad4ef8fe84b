#pragma once

#include "core/Json.h"

// Orders as the service's get_order_details answers them.
namespace ServerOrderFixtures {

inline Json line(
    const char *id, const char *name, const char *qty, const char *each, const char *total, const char *status = "2")
{
    return {{"orderdetailid", id}, {"dishid", "11"}, {"dishname", name}, {"quantity", qty}, {"priceperdish", each},
        {"price_per_dish_without_tax", each}, {"price", total}, {"price_without_tax", total}, {"status", status},
        {"preflag", "false"}, {"discount", "0"}, {"comment", ""}, {"weight", ""}, {"display_name", ""}};
}

// A paid counter order of two lines at a table, with both taxes and every field the screen reads.
inline Json paidOrder(const char *orderId = "9101")
{
    return {{"order_id", orderId}, {"order_no", "CAFE-9101"}, {"display_token", "7"}, {"token", "7"},
        {"order_type", "dinein"}, {"status", "2"}, {"status_text", "Paid"}, {"pay_mode", "1"}, {"payment_mode", "Cash"},
        {"table_id", "3"}, {"table_name", "T3"}, {"sitting", ""}, {"no_of_people", "2"}, {"amount", "500.00"},
        {"grand_total", "525.00"}, {"discount", "0"}, {"offer_name", ""}, {"rounding_json", ""}, {"redeem_points", ""},
        {"service_charge", "0"}, {"packaging_charge", ""}, {"delivery_charge", ""}, {"delivery_type", ""}, {"tip", ""},
        {"extra_charges", ""}, {"is_split", "no"}, {"split_data", Json::array()}, {"part_payment_flag", "no"},
        {"part_payment_amt", ""}, {"cust_name", "Aarav Shah"}, {"cust_phone", "9820000001"},
        {"cust_address", "12 Lane, Pune"}, {"appointment_start_time", ""}, {"appointment_end_time", ""},
        {"driver_name", ""}, {"item_album_img_url", ""},
        {"taxes_data",
            Json::array({{{"tax_id", "1"}, {"tax_name", "CGST"}, {"tax_per", "2.5"}, {"tax_value", "12.50"}},
                {{"tax_id", "2"}, {"tax_name", "SGST"}, {"tax_per", "2.5"}, {"tax_value", "12.50"}}})},
        {"order_details",
            Json::array({line("70001", "Masala Chai", "2", "50.00", "100.00"),
                line("70002", "Veg Biryani", "2", "200.00", "400.00")})}};
}

// The same order partly paid once, 200.00 of 525.00.
inline Json partlyPaid()
{
    Json o = paidOrder();
    o["pay_mode"] = "-2";
    o["payment_mode"] = "Partial Payment";
    o["part_payment_flag"] = "yes";
    o["part_payment_amt"] = Json::array({{{"payment_mode", "1"}, {"payment_mode_text", "Cash"}, {"amount", "200.00"},
                                            {"paid_at", "2026-12-15 13:20:00"}}})
                                .dump();
    return o;
}

inline Json cancelled()
{
    Json o = paidOrder();
    o["status"] = "4";
    o["status_text"] = "Cancelled";
    return o;
}

} // namespace ServerOrderFixtures
