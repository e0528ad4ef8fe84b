/*
 * Reads a split payment from JSON and writes it back in two forms. toJson always gives the same
 * four keys, while toLocalJson names the payment mode only when paymentModeId is set.
 */
#include "orders/SplitPojo.h"

std::optional<SplitPojo> SplitPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    SplitPojo s;
    s.custName = r.text("cust_name");
    s.custPhone = r.text("cust_phone");
    s.paymentMode = r.text("payment_mode");
    s.splitAmount = r.text("split_amount");
    // The id and name are filled only as a pair: payment_mode without payment_mode_text leaves
    // both unset, and toLocalJson then writes no payment mode.
    if (r.has("payment_mode") && r.has("payment_mode_text")) {
        s.paymentModeId = r.form("payment_mode");
        s.paymentModeName = r.text("payment_mode_text");
    }
    return r.finish(std::move(s), "split", error);
}

Json SplitPojo::toJson() const
{
    Json j = Json::object();
    j["cust_name"] = JsonText::of(custName);
    j["cust_phone"] = JsonText::of(custPhone);
    j["payment_mode"] = JsonText::of(paymentMode);
    j["split_amount"] = JsonText::of(splitAmount);
    return j;
}

Json SplitPojo::toLocalJson() const
{
    Json j = Json::object();
    j["cust_name"] = JsonText::of(custName);
    j["cust_phone"] = JsonText::of(custPhone);
    j["split_amount"] = JsonText::of(splitAmount);
    if (paymentModeId) {
        j["payment_mode"] = JsonText::of(paymentModeId);
        j["payment_mode_text"] = JsonText::of(paymentModeName);
    }
    return j;
}
