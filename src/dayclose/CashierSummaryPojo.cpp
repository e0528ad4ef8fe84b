/*
 * Reads the day's cashier figures from JSON and writes them back. The reader goes through all the
 * fields first, and only finish() decides between the filled record and a failure.
 */
#include "dayclose/CashierSummaryPojo.h"

std::optional<CashierSummaryPojo> CashierSummaryPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CashierSummaryPojo s;
    s.settlementRestriction = r.text("settlement_restriction");
    s.openingBalance = r.text("opening_balance");
    s.opTime = r.text("op_time");
    s.currentTime = r.text("current_time");
    s.cashiers = r.list<CashierWiseSummary>("cashier_wise_summary", CashierWiseSummary::fromJson);
    return r.finish(std::move(s), QStringLiteral("cashier-wise figures"), error);
}

Json CashierSummaryPojo::toJson() const
{
    Json j = JsonText::object(5);
    j["settlement_restriction"] = JsonText::of(settlementRestriction);
    j["opening_balance"] = JsonText::of(openingBalance);
    j["op_time"] = JsonText::of(opTime);
    j["current_time"] = JsonText::of(currentTime);
    // A list that exists but is empty still writes its key, so it stays distinct from a list that
    // was never there.
    if (cashiers)
        j["cashier_wise_summary"] = JsonText::array(*cashiers);
    return j;
}
