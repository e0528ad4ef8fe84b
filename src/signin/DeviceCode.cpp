/*
 * Reads a device-code reply through a single JsonText::Reader that carries the error state, so the
 * fields can be read in a row and r.finish() settles the outcome at the end.
 */
#include "signin/DeviceCode.h"

std::optional<DeviceCode> DeviceCode::fromJson(const Json &j, QString *error)
{
    JsonText::Reader r(j);
    DeviceCode d;
    d.success = r.integer("success");
    d.message = r.form("message", QString(u""_qs));
    // Payment is refused only by an explicit false; a reply without the key leaves it allowed.
    d.allowPayment = !(r.has("allow_payment") && r.form("allow_payment") == u"false");
    d.allowBarcodePayment = r.text("allow_barcode_payment");
    d.pin = r.text("pin");
    d.memberId = r.form("member_id");
    d.memberUsername = r.text("member_username");
    d.memberRoleId = r.form("member_role_id");
    d.dailyBalanceAddded = r.text("daily_balance_addded");
    d.balanceId = r.form("balance_id");
    d.lastOrderNo = r.text("last_order_no");
    d.focOrderAmt = r.form("foc_order_amt");
    // Unused here, but a wrong type means a reply we do not understand.
    for (const char *key :
        {"kdk_show", "member_role_name", "admin_pin", "opening_bal", "op_time", "check_foc", "foc_amt"})
        r.text(key);
    QString why;
    // A null value leaves the member empty; a value that does not parse fails the whole reply with
    // its own reason.
    if (r.ok() && !r.isNull("topic_data") && !(d.topicData = TopicData::fromJson(j.at("topic_data"), &why)))
        r.fail(why);
    if (r.ok() && !r.isNull("restaurant") && !(d.restaurant = Restaurant::fromJson(j.at("restaurant"), &why)))
        r.fail(why);
    return r.finish(std::move(d), "device_code_login reply", error);
}
