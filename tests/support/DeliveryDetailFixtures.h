#pragma once

#include "FakeBackOffice.h"
#include "core/Json.h"
#include "orders/Order_DetailPojo.h"

// Replies of "get_delivery_order_details": orders the service holds as its detail sends them.
namespace DeliveryDetailFixtures {

// Order 9301 of the outlet's own app, ready, on delivery: two lines and every kind of total row
// (taxes, an extra charge, packaging, delivery, a discount with its offer, service charge, cash
// rounding, redeemed points and a tip).
inline Json fullOrder()
{
    const Json lines = Json::array({
        {{"orderdetailid", 80011}, {"cusineid", "4"}, {"dishid", 32}, {"dishname", "Farmhouse"}, {"quantity", "1"},
            {"priceperdish", "309.00"}, {"price", "309.00"}, {"status", "0"}, {"preflag", "false"}},
        {{"orderdetailid", 80012}, {"cusineid", "15"}, {"dishid", 141}, {"dishname", "Virgin Mojito"},
            {"quantity", "2"}, {"priceperdish", "160.00"}, {"price", "320.00"}, {"status", "0"}, {"preflag", "false"}},
    });
    const Json taxes = Json::array({{{"tax_id", "1"}, {"tax_name", "CGST"}, {"tax_per", "2.5"}, {"tax_value", "15.73"}},
        {{"tax_id", "2"}, {"tax_name", "SGST"}, {"tax_per", "2.5"}, {"tax_value", "15.73"}}});
    const Json extra = Json::array({{{"payment_mode_name", "Card fee"}, {"charges_per", "2"}, {"charges_value", "12.58"}}});
    return Json {{"order_details", lines}, {"order_id", 9301}, {"order_no", "CAFE-9301"}, {"token", "7"},
        {"display_token", "A7"}, {"order_type", "customer_app"}, {"delivery_type", "delivery"},
        {"order_time", "2026-12-16 19:05:00"}, {"delivery_pickup_datetime", "0000-00-00 00:00:00"}, {"status", "7"},
        {"payment_status", "paid"}, {"pay_mode", "3"}, {"payment_mode", "Card"}, {"amount", "629"},
        {"taxes_data", taxes}, {"extra_charges", extra.dump()}, {"packaging_charge", "20"},
        {"delivery_charge", "40"}, {"discount", Json {{"discount_amount", "62.90"}}.dump()},
        {"offer_name", "Winter Treat"}, {"service_charge", "31.45"},
        {"rounding_json",
            Json {{"rounding_id", "1"}, {"cash_rounding", "0.01"}, {"interval_val", "1"}, {"original_total", "700.59"}}
                .dump()},
        {"redeem_points",
            Json {{"redeem_points", "100"}, {"redeem_amount", "10"}, {"points_per_one_currency", "10"}}.dump()},
        {"tip", Json {{"tip_amount", "20"}}.dump()}, {"grand_total", "710.60"}, {"cust_name", "Meera Joshi"},
        {"cust_phone", "9820000008"}, {"cust_address", "14 Hill Road, Bandra"}, {"note", "Ring twice"}};
}

// A Zomato order through UrbanPiper, ready for its rider.
inline Json zomatoOrder()
{
    Json o = fullOrder();
    o["order_type"] = "urban_piper";
    o["payment_mode"] = "Zomato";
    o["channel_order_id"] = "ZMT-55120";
    o["delivery_type"] = "delivery";
    o["status"] = "7";
    o["rider_status"]
        = Json::array({{{"status", "assigned"}, {"phone", "9811100022"}}, {{"status", "arrived"}, {"phone", ""}}}).dump();
    o["extra_json"] = Json {{"instructions", "no cutlery"}}.dump();
    return o;
}

inline void serve(FakeBackOffice &bo, const Json &order)
{
    bo.setReply("get_delivery_order_details", FakeBackOffice::Reply::json(order));
}

// The list's copy of an order: only its id is read.
inline Order_DetailPojo listed(const QString &orderId = QStringLiteral("9301"))
{
    Order_DetailPojo o;
    o.order_id = orderId;
    return o;
}

} // namespace DeliveryDetailFixtures
