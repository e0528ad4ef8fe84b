#include "signin/DeviceCode.h"

DeviceCode DeviceCode::fromJson(const Json &j)
{
    DeviceCode d;
    d.success = JsonText::integerOrNull(j, "success");
    if (!j.is_object())
        return d;
    d.message = JsonText::get(j, "message", QString(u""_qs));
    d.allowPayment = !(JsonText::has(j, "allow_payment") && JsonText::get(j, "allow_payment") == u"false");
    d.allowBarcodePayment = JsonText::textOrNull(j, "allow_barcode_payment");
    d.pin = JsonText::textOrNull(j, "pin");
    d.memberId = JsonText::get(j, "member_id");
    d.memberUsername = JsonText::textOrNull(j, "member_username");
    d.memberRoleId = JsonText::get(j, "member_role_id");
    d.dailyBalanceAddded = JsonText::textOrNull(j, "daily_balance_addded");
    d.balanceId = JsonText::get(j, "balance_id");
    d.lastOrderNo = JsonText::textOrNull(j, "last_order_no");
    d.focOrderAmt = JsonText::get(j, "foc_order_amt");
    for (const char *key :
        {"kdk_show", "member_role_name", "admin_pin", "opening_bal", "op_time", "check_foc", "foc_amt"})
        JsonText::textOrNull(j, key);
    if (!JsonText::isNull(j, "topic_data"))
        d.topicData = TopicData::fromJson(j.at("topic_data"));
    if (!JsonText::isNull(j, "restaurant"))
        d.restaurant = Restaurant::fromJson(j.at("restaurant"));
    return d;
}
