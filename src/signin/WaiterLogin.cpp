/*
 * Turns a staff sign-in reply into typed fields and back into JSON. One reader goes through the
 * keys and finish decides at the end whether the caller gets the object or the reason, so a
 * half-read reply is never returned.
 */
#include "signin/WaiterLogin.h"

std::optional<WaiterLogin> WaiterLogin::fromJson(const Json &j, QString *error)
{
    JsonText::Reader r(j);
    WaiterLogin w;
    w.success = r.integer("success");
    // A null message is no message: it must not reach the user as "null".
    w.message = r.isNull("message") ? QString(u""_qs) : r.form("message");
    // A missing key leaves payment allowed, and so does any other text: "0" gives true, "false"
    // gives false.
    w.allowPayment = !(r.has("allow_payment") && r.form("allow_payment") == u"false");
    w.allowBarcodePayment = r.text("allow_barcode_payment");
    w.pin = r.text("pin");
    w.adminPin = r.text("admin_pin");
    w.dailyBalanceAddded = r.text("daily_balance_addded");
    w.balanceId = r.form("balance_id");
    w.openingBal = r.text("opening_bal");
    w.opTime = r.text("op_time");
    w.lastOrderNo = r.text("last_order_no");
    w.checkFoc = r.text("check_foc");
    w.focAmt = r.text("foc_amt");
    w.focOrderAmt = r.form("foc_order_amt");
    QString why;
    // The order of the tests matters: r.ok() comes first so that j.at isn't tried on a reply
    // already refused, for example one that isn't a map. A bad topic fails the whole reply with
    // the topic's own reason.
    if (r.ok() && !r.isNull("topic_data") && !(w.topicData = TopicData::fromJson(j.at("topic_data"), &why)))
        r.fail(why);
    return r.finish(std::move(w), "staff sign-in reply", error);
}

Json WaiterLogin::toJson() const
{
    // An empty success is written as null, and allow_payment as text, the form fromJson compares
    // with.
    Json j {{"success", success ? Json(*success) : Json(nullptr)}, {"message", JsonText::toStd(message)},
        {"allow_payment", allowPayment ? "true" : "false"},
        {"allow_barcode_payment", JsonText::of(allowBarcodePayment)}, {"pin", JsonText::of(pin)},
        {"admin_pin", JsonText::of(adminPin)}, {"daily_balance_addded", JsonText::of(dailyBalanceAddded)},
        {"balance_id", JsonText::toStd(balanceId)}, {"opening_bal", JsonText::of(openingBal)},
        {"op_time", JsonText::of(opTime)}, {"last_order_no", JsonText::of(lastOrderNo)},
        {"check_foc", JsonText::of(checkFoc)}, {"foc_amt", JsonText::of(focAmt)},
        {"foc_order_amt", JsonText::toStd(focOrderAmt)}};
    if (topicData)
        j["topic_data"] = topicData->toJson();
    return j;
}
