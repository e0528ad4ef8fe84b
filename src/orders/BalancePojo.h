#pragma once

#include "orders/PayModeSale.h"

#include <QList>

// The day's cash figures as the service sends them; values as text. Some replies carry no
// closing balance, expected amount or denomination list; a figure the reply lacks stays absent.
struct BalancePojo {
    OptText settlementRestriction;
    OptText denominationJson; // the JSON text of the denomination rows to count
    OptText openingBalance;
    OptText closingBalance;
    OptText opTime;
    OptText currentTime;
    OptText totalOrder;
    OptText totalSales;
    OptText expectedAmount;
    OptText totalRefund;
    OptText totalDue;
    OptText cashIn;
    OptText cashOut;
    std::optional<QList<PayModeSale>> payModeSales;

    // Fails (nullopt, reason in *error) when a time, the restriction or the denomination list is
    // not a text, or a pay-mode entry is not a map.
    static std::optional<BalancePojo> fromJson(const Json &obj, QString *error = nullptr);
    // Absent values are left out, so a reading of the map gives them back absent.
    Json toJson() const;
};
