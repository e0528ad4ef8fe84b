#pragma once

#include "core/Json.h"
#include "orders/CashFlowData.h"

#include <QList>

// The cash in and out entries of a period with their totals, as the service sends them.
struct CashIOReportPojo {
    // None when the reply has no entry list (the key missing or null).
    std::optional<QList<CashFlowData>> cashFlowData;
    // The totals' text forms ("" when missing or null).
    QString totalCrAmt;
    QString totalDrAmt;

    // None when the reply is no map, or its entry list holds an entry that is no map.
    static std::optional<CashIOReportPojo> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
