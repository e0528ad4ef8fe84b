/*
 * Reads one entry of a server order list into text members and writes it out again under the same
 * keys. The copy is not complete: display_token and foc_order_status are read but not written, so
 * an order that has passed through toJson and fromJson loses both.
 */
#include "orders/OrderListPojo.h"

// The Reader takes each key on its own, and finish hands back either the order or no value, with
// the error passed to it.
std::optional<OrderListPojo> OrderListPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    OrderListPojo o;
    o.order_id = r.form("order_id");
    o.order_no = r.text("order_no");
    o.display_token = r.formIfPresent("display_token");
    o.user_id = r.form("user_id");
    o.start_time = r.text("start_time");
    o.total_amt = r.text("total_amt");
    o.grand_total = r.text("grand_total");
    o.table_id = r.form("table_id");
    o.table_name = r.text("table_name");
    o.status = r.text("status");
    // The test keeps the member unset when the reply has no such key, so its absence can be told
    // from a value that was sent.
    if (r.has("foc_order_status"))
        o.foc_order_status = r.text("foc_order_status");
    o.status_text = r.text("status_text");
    // A missing key gives a set but empty text instead of an unset one, so a caller may compare
    // the order type without first testing whether it is there.
    o.order_type = r.has("order_type") ? r.text("order_type") : OptText(QString());
    o.cash = r.text("cash");
    o.change_cash = r.text("change_cash");
    o.username = r.text("username");
    o.pay_mode = r.text("pay_mode");
    o.payment_mode = r.text("payment_mode");
    o.cust_name = r.text("cust_name");
    o.cust_phone = r.text("cust_phone");
    o.cust_email = r.text("cust_email");
    o.cust_address = r.text("cust_address");
    o.cust_tax_id = r.text("cust_tax_id");
    o.txn_id = r.text("txn_id");
    o.sitting = r.text("sitting");
    return r.finish(std::move(o), "order", error);
}

// Every key below is present in every result, also for members that are unset. A new member has to
// be added here and in fromJson to survive a round trip.
Json OrderListPojo::toJson() const
{
    Json j = Json::object();
    j["order_id"] = JsonText::of(order_id);
    j["order_no"] = JsonText::of(order_no);
    j["user_id"] = JsonText::of(user_id);
    j["start_time"] = JsonText::of(start_time);
    j["total_amt"] = JsonText::of(total_amt);
    j["grand_total"] = JsonText::of(grand_total);
    j["table_id"] = JsonText::of(table_id);
    j["table_name"] = JsonText::of(table_name);
    j["status"] = JsonText::of(status);
    j["status_text"] = JsonText::of(status_text);
    j["order_type"] = JsonText::of(order_type);
    j["cash"] = JsonText::of(cash);
    j["change_cash"] = JsonText::of(change_cash);
    j["username"] = JsonText::of(username);
    j["pay_mode"] = JsonText::of(pay_mode);
    j["payment_mode"] = JsonText::of(payment_mode);
    j["cust_name"] = JsonText::of(cust_name);
    j["cust_phone"] = JsonText::of(cust_phone);
    j["cust_email"] = JsonText::of(cust_email);
    j["cust_address"] = JsonText::of(cust_address);
    j["cust_tax_id"] = JsonText::of(cust_tax_id);
    j["txn_id"] = JsonText::of(txn_id);
    j["sitting"] = JsonText::of(sitting);
    return j;
}
