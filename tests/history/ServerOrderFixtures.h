/*
 * Builds order answers as JSON for the history tests, each variant starting from a simpler one.
 * paidOrder is the base, partlyPaid and cancelled change a few of its fields, and everyRow extends
 * partlyPaid with charges and further lines. Each call returns a fresh object, so a test may alter
 * its copy freely. Numbers are kept as strings, and several nested values are JSON text inside a
 * string, which a reader has to parse a second time.
 */
#pragma once

#include "core/Json.h"

// Orders as the service's get_order_details answers them.
namespace ServerOrderFixtures {

// Every line carries dish id 11, whatever its name, and the prices without tax equal those with
// it. The caller passes both the unit price and the total; nothing is multiplied here, so two at
// "50.00" needs "100.00" given too.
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
    // The sums agree: lines of 100.00 and 400.00 make the amount of 500.00, two taxes of 2.5
    // percent add 12.50 each, and the grand total is 525.00. Change one figure and the others have
    // to follow.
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
    // The list of payments is dumped to text because this field holds a string, unlike taxes_data
    // and order_details, which are real arrays.
    o["part_payment_amt"] = Json::array({{{"payment_mode", "1"}, {"payment_mode_text", "Cash"}, {"amount", "200.00"},
                                            {"paid_at", "2026-12-15 13:20:00"}}})
                                .dump();
    return o;
}

inline Json cancelled()
{
    // Only the status and its text change; the pay mode and the amounts stay those of the paid
    // order.
    Json o = paidOrder();
    o["status"] = "4";
    o["status_text"] = "Cancelled";
    return o;
}

// A platform order partly paid once, with a line of every kind and every totals row: what the
// detail screen shows at its fullest.
inline Json everyRow()
{
    // The partial payment stays in place: pay_mode is still "-2" and part_payment_amt still holds
    // the 200.00, while the payment_mode text is replaced below. The amount and the grand total
    // also keep the values of the base order, whatever charges are added.
    Json o = partlyPaid();
    o["order_type"] = "urban_piper";
    o["channel_order_id"] = "ZMT-5821344";
    o["payment_mode"] = "Zomato online payment";
    o["table_name"] = "Terrace Table 12";
    o["driver_name"] = "Salim Shaikh";
    o["packaging_charge"] = "20.00";
    o["delivery_charge"] = "40.00";
    o["delivery_type"] = "delivery";
    o["cust_address"] = "Flat 12, Sunrise Apartments, Koregaon Park Lane 5, Pune";
    o["service_charge"] = "25.00";
    // Discount, points and extra charges are objects or lists dumped to text, while the packaging,
    // delivery and service charges are plain number strings.
    o["discount"] = Json {{"discount_amount", "50.00"}, {"discount_per", "10"}}.dump();
    o["offer_name"] = "Festive ten per cent off above 500";
    o["tip"] = Json {{"tip_amount", "30"}}.dump();
    o["redeem_points"]
        = Json {{"redeem_points", "40"}, {"redeem_amount", "20"}, {"points_per_one_currency", "2"}}.dump();
    o["extra_charges"]
        = Json::array({{{"payment_mode_name", "Card"}, {"charges_per", "1.5"}, {"charges_value", "7.5"}}}).dump();
    o["item_album_img_url"] = "https://cdn.example/p/9101.jpg";
    // Sold by weight: 0.500 at 1200.00 gives the total of 600.00, while the quantity stays 1.
    Json weighed = line("70003", "Kaju Katli (per kg)", "1", "1200.00", "600.00");
    weighed["weight"] = "0.500";
    weighed["display_name"] = "kg";
    // The total of 520.00 is the 480.00 of the dish plus 40 for Extra Cheese; Large adds nothing.
    // The discount of 20 stands in its own field and is not taken off the total.
    Json pizza = line("70004", "Farmhouse Pizza with Extra Long Name and Cheese Burst", "1", "480.00", "520.00");
    pizza["preflag"] = "true";
    pizza["preferences_json"] = Json::array({{{"id", "13"}, {"name", "Large"}, {"amount", "0"}, {"quantity", "1"}},
        {{"id", "21"}, {"name", "Extra Cheese"}, {"amount", "40"}, {"amount_wt", "38.10"}, {"quantity", "1"}}});
    pizza["discount"] = "20";
    pizza["comment"] = "Cut in eight, less spicy";
    o["order_details"].push_back(weighed);
    o["order_details"].push_back(pizza);
    // The one line of status 3 instead of the default 2. With the two lines of the base order this
    // makes five.
    o["order_details"].push_back(line("70005", "Cold Coffee", "1", "90.00", "90.00", "3"));
    return o;
}

} // namespace ServerOrderFixtures
