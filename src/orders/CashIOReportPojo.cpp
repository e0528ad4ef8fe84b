/*
 * Reads and writes a cash report: a list of entries, each converted by CashFlowData, and two
 * totals.
 */
#include "orders/CashIOReportPojo.h"

std::optional<CashIOReportPojo> CashIOReportPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CashIOReportPojo p;
    p.cashFlowData = r.list<CashFlowData>("cash_flow_data", &CashFlowData::fromJson);
    for (const auto &[key, member] : {std::pair {"total_cr_amt", &CashIOReportPojo::totalCrAmt},
             std::pair {"total_dr_amt", &CashIOReportPojo::totalDrAmt}}) {
        // The state of the reader is asked first, so no total is looked up after the entry list
        // has failed. A null total keeps its empty text.
        if (r.ok() && !r.isNull(key))
            p.*member = r.form(key);
    }
    return r.finish(std::move(p), QStringLiteral("cash report"), error);
}

Json CashIOReportPojo::toJson() const
{
    Json j = JsonText::object(3);
    if (cashFlowData)
        j["cash_flow_data"] = JsonText::array(*cashFlowData);
    // The totals are written even when empty, unlike the list.
    j["total_cr_amt"] = JsonText::toStd(totalCrAmt);
    j["total_dr_amt"] = JsonText::toStd(totalDrAmt);
    return j;
}
