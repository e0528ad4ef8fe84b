#include "orders/CashIOReportPojo.h"

std::optional<CashIOReportPojo> CashIOReportPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CashIOReportPojo p;
    p.cashFlowData = r.list<CashFlowData>("cash_flow_data", &CashFlowData::fromJson);
    if (r.ok() && !r.isNull("total_cr_amt"))
        p.totalCrAmt = r.formIfPresent("total_cr_amt");
    if (r.ok() && !r.isNull("total_dr_amt"))
        p.totalDrAmt = r.formIfPresent("total_dr_amt");
    return r.finish(std::move(p), QStringLiteral("cash report"), error);
}

Json CashIOReportPojo::toJson() const
{
    Json j = Json::object();
    if (cashFlowData) {
        Json rows = Json::array();
        for (const CashFlowData &d : *cashFlowData)
            rows.push_back(d.toJson());
        j["cash_flow_data"] = std::move(rows);
    }
    if (totalCrAmt)
        j["total_cr_amt"] = JsonText::toStd(*totalCrAmt);
    if (totalDrAmt)
        j["total_dr_amt"] = JsonText::toStd(*totalDrAmt);
    return j;
}
