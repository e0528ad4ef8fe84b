/*
 * Turns order JSON from the service into an Order_DetailPojo and back. Two readers fill the same
 * struct from differently shaped replies: one takes the full server order, the other a table order
 * with far fewer keys, leaving the remaining fields unset. Both hand their object to the reader's
 * finish, which gives the object or none and is passed the error text to fill. Writing does not
 * mirror reading: some fields are read but not written, and values read under alternative keys go
 * out under one, so a round trip through JSON does not keep the whole order.
 */
#include "orders/Order_DetailPojo.h"

using JsonText::of;

// Copies key by key through one Reader and tests no result on the way; the outcome comes from
// finish, so a new field has to be read before that call. The custom fields, album image, platform
// type and refund values are read here but left out by toJson.
std::optional<Order_DetailPojo> Order_DetailPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    Order_DetailPojo o;
    // Kept optional, unlike the two lists below, so code that uses the lines must test for a list
    // first.
    o.order_details = r.list<OrderDetailPojo>("order_details", OrderDetailPojo::fromJson);
    // Having no list becomes an empty list here and for the taxes, so after this reader both
    // fields are set and toJson writes both.
    o.split_data = r.list<SplitPojo>("split_data", SplitPojo::fromJson).value_or(QList<SplitPojo>());
    o.taxes_data = r.list<Tax>("taxes_data", Tax::fromJson).value_or(QList<Tax>());
    // The total may come under either of two keys, and "amount" wins: with amount 200 and
    // total_amt 250 the field is 200, with total_amt alone it is 250. toJson writes it as "amount"
    // only.
    if (r.has("amount"))
        o.amount = r.text("amount");
    else if (r.has("total_amt"))
        o.amount = r.text("total_amt");
    o.discount = r.text("discount");
    o.grand_total = r.text("grand_total");
    o.rounding_json = r.text("rounding_json");
    o.redeem_points = r.text("redeem_points");
    o.service_charge = r.form("service_charge");
    o.table_id = r.form("table_id");
    o.table_name = r.text("table_name");
    o.order_no = r.text("order_no");
    o.channel_order_id = r.text("channel_order_id");
    o.token = r.text("token");
    o.display_token = r.text("display_token");
    o.order_type = r.text("order_type");
    // The same fallback for the comment: "comment" is read only when "order_comment" is not there,
    // and toJson writes the value as "order_comment".
    if (r.has("order_comment"))
        o.order_comment = r.text("order_comment");
    else if (r.has("comment"))
        o.order_comment = r.text("comment");
    o.order_time = r.text("order_time");
    o.order_timestamp = r.text("order_timestamp");
    o.appointment_start_time = r.text("appointment_start_time");
    o.appointment_end_time = r.text("appointment_end_time");
    o.delivery_charge = r.text("delivery_charge");
    o.delivery_type = r.text("delivery_type");
    o.packaging_charge = r.text("packaging_charge");
    // An order without this key counts as not split, and toJson then writes "no" for it.
    // fromOrderJson sets no such default.
    o.is_split = r.has("is_split") ? r.text("is_split") : OptText(QStringLiteral("no"));
    o.total_split = r.form("total_split");
    o.part_payment_flag = r.text("part_payment_flag");
    o.part_payment_amt = r.text("part_payment_amt");
    o.offer_id = r.text("offer_id");
    o.offer_name = r.text("offer_name");
    o.pay_mode = r.text("pay_mode");
    o.payment_mode = r.text("payment_mode");
    o.payment_status = r.text("payment_status");
    o.status = r.text("status");
    o.status_text = r.text("status_text");
    o.cust_name = r.text("cust_name");
    o.cust_phone = r.text("cust_phone");
    o.cust_email = r.text("cust_email");
    o.cust_address = r.text("cust_address");
    o.cust_tax_id = r.text("cust_tax_id");
    o.cust_birth_date = r.text("cust_birth_date");
    // Gets no empty default, unlike the split and tax lists, so the optional must be tested before
    // use.
    o.customer_custom_fields = r.list<FieldPojo>("customer_custom_fields", FieldPojo::fromJson);
    o.note = r.text("note");
    o.cash = r.text("cash");
    o.change_cash = r.text("change_cash");
    o.no_of_people = r.form("no_of_people");
    o.driver_id = r.formIfPresent("driver_id");
    o.driver_name = r.text("driver_name");
    o.cust_points = r.form("cust_points");
    o.txn_id = r.text("txn_id");
    o.sitting = r.text("sitting");
    o.tip = r.text("tip");
    o.customer_data = r.text("customer_data");
    o.card_number = r.text("card_number");
    o.card_issue_date = r.text("card_issue_date");
    o.card_expiry_date = r.text("card_expiry_date");
    o.rider_status = r.text("rider_status");
    o.is_advance_order = r.text("is_advance_order");
    o.delivery_pickup_datetime = r.text("delivery_pickup_datetime");
    o.order_id = r.formIfPresent("order_id");
    o.extra_charges = r.text("extra_charges");
    o.extra_json = r.text("extra_json");
    o.refund_amount = r.text("refund_amount");
    o.refund_amt_pay_mode = r.text("refund_amt_pay_mode");
    o.item_album_img_url = r.text("item_album_img_url");
    // A missing key still leaves the optional set, so testing it for a value does not tell whether
    // the service sent a platform type.
    o.platform_type = r.has("platform_type") ? r.text("platform_type") : OptText(QString());
    return r.finish(std::move(o), "server order", error);
}

// Reads the smaller reply into the same struct. None of fromJson's defaults apply, so the split
// and tax lists and is_split stay unset. This is the only reader that fills bill_amt_discount,
// which toJson does not write.
std::optional<Order_DetailPojo> Order_DetailPojo::fromOrderJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    Order_DetailPojo o;
    // The key is singular here, while fromJson and toJson use "order_details"; the lines
    // themselves are parsed by the same OrderDetailPojo::fromJson.
    o.order_details = r.list<OrderDetailPojo>("order_detail", OrderDetailPojo::fromJson);
    o.discount = r.text("discount");
    o.offer_id = r.text("offer_id");
    o.offer_name = r.text("offer_name");
    o.bill_amt_discount = r.text("bill_amt_discount");
    o.service_charge = r.formIfPresent("service_charge");
    o.order_timestamp = r.text("order_timestamp");
    o.tip = r.text("tip");
    return r.finish(std::move(o), "table order", error);
}

// Assigns most keys without a test, so they appear even when the field is unset. Only the lines,
// the split data and the birth date are left out in that case.
Json Order_DetailPojo::toJson() const
{
    Json j = Json::object();
    if (order_details)
        j["order_details"] = JsonText::array(*order_details);
    if (split_data)
        j["split_data"] = JsonText::array(*split_data);
    j["amount"] = of(amount);
    j["discount"] = of(discount);
    j["grand_total"] = of(grand_total);
    j["rounding_json"] = of(rounding_json);
    j["redeem_points"] = of(redeem_points);
    j["service_charge"] = of(service_charge);
    j["table_id"] = of(table_id);
    j["table_name"] = of(table_name);
    j["order_no"] = of(order_no);
    j["channel_order_id"] = of(channel_order_id);
    j["token"] = of(token);
    j["display_token"] = of(display_token);
    j["order_type"] = of(order_type);
    j["order_comment"] = of(order_comment);
    j["order_time"] = of(order_time);
    j["order_timestamp"] = of(order_timestamp);
    j["appointment_start_time"] = of(appointment_start_time);
    j["appointment_end_time"] = of(appointment_end_time);
    j["delivery_charge"] = of(delivery_charge);
    j["delivery_type"] = of(delivery_type);
    j["packaging_charge"] = of(packaging_charge);
    j["is_split"] = of(is_split);
    j["total_split"] = of(total_split);
    j["part_payment_flag"] = of(part_payment_flag);
    j["part_payment_amt"] = of(part_payment_amt);
    j["offer_id"] = of(offer_id);
    j["offer_name"] = of(offer_name);
    j["pay_mode"] = of(pay_mode);
    j["payment_mode"] = of(payment_mode);
    j["payment_status"] = of(payment_status);
    j["status"] = of(status);
    j["status_text"] = of(status_text);
    j["cust_name"] = of(cust_name);
    j["cust_phone"] = of(cust_phone);
    j["cust_email"] = of(cust_email);
    j["cust_address"] = of(cust_address);
    j["cust_tax_id"] = of(cust_tax_id);
    j["note"] = of(note);
    j["cash"] = of(cash);
    j["change_cash"] = of(change_cash);
    // Assigned without a test, unlike the two lists above, so the key is there even when no tax
    // list is set, as after fromOrderJson.
    j["taxes_data"] = JsonText::arrayOrNull(taxes_data);
    j["no_of_people"] = of(no_of_people);
    j["driver_id"] = of(driver_id);
    j["driver_name"] = of(driver_name);
    j["cust_points"] = of(cust_points);
    j["txn_id"] = of(txn_id);
    j["sitting"] = of(sitting);
    j["tip"] = of(tip);
    j["customer_data"] = of(customer_data);
    j["card_number"] = of(card_number);
    j["card_issue_date"] = of(card_issue_date);
    j["card_expiry_date"] = of(card_expiry_date);
    j["rider_status"] = of(rider_status);
    j["is_advance_order"] = of(is_advance_order);
    j["delivery_pickup_datetime"] = of(delivery_pickup_datetime);
    j["order_id"] = of(order_id);
    j["extra_charges"] = of(extra_charges);
    j["extra_json"] = of(extra_json);
    // The one text field that is tested first: toStd is given the text itself, and an unset
    // optional must not be dereferenced.
    if (cust_birth_date)
        j["cust_birth_date"] = JsonText::toStd(*cust_birth_date);
    return j;
}
