/*
 * Converts the day's cash figures between the service's JSON map and a record of optional texts.
 * One reader goes through all keys, and its finish call turns the filled record into the result or
 * an error. Writing goes the other way and leaves absent values out.
 */
#include "orders/BalancePojo.h"

using JsonText::putFilled;

std::optional<BalancePojo> BalancePojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    BalancePojo b;
    // The restriction, the denomination list and both times must be texts. The figures go through
    // formIfPresent instead, which also takes numbers in their text form.
    b.settlementRestriction = r.text("settlement_restriction");
    b.denominationJson = r.text("denomination_json");
    b.openingBalance = r.formIfPresent("opening_balance");
    b.closingBalance = r.formIfPresent("closing_balance");
    b.opTime = r.text("op_time");
    // An absent time becomes an empty text here, so after a read this member holds a value, unlike
    // opTime.
    b.currentTime = r.text("current_time").value_or(QString());
    b.totalOrder = r.formIfPresent("total_order");
    b.totalSales = r.formIfPresent("total_sales");
    b.expectedAmount = r.formIfPresent("expected_amount");
    b.totalRefund = r.formIfPresent("total_refund");
    b.totalDue = r.formIfPresent("total_due");
    b.cashIn = r.formIfPresent("cash_in");
    b.cashOut = r.formIfPresent("cash_out");
    b.payModeSales = r.list<PayModeSale>("pay_mode_sales", PayModeSale::fromJson);
    return r.finish(std::move(b), QStringLiteral("day balance"), error);
}

Json BalancePojo::toJson() const
{
    Json j = Json::object();
    putFilled(j, "settlement_restriction", settlementRestriction);
    putFilled(j, "denomination_json", denominationJson);
    putFilled(j, "opening_balance", openingBalance);
    putFilled(j, "op_time", opTime);
    putFilled(j, "current_time", currentTime);
    putFilled(j, "total_order", totalOrder);
    putFilled(j, "total_sales", totalSales);
    putFilled(j, "total_refund", totalRefund);
    putFilled(j, "total_due", totalDue);
    putFilled(j, "cash_in", cashIn);
    putFilled(j, "cash_out", cashOut);
    putFilled(j, "expected_amount", expectedAmount);
    putFilled(j, "closing_balance", closingBalance);
    // A list that is present but empty still writes its key; only an absent one leaves it out.
    if (payModeSales)
        j["pay_mode_sales"] = JsonText::array(*payModeSales);
    return j;
}
