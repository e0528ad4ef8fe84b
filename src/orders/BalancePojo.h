#pragma once

#include "orders/PayModeSale.h"

#include <QList>

// The day's cash figures as the service sends them; values as text. Some replies carry no
// closing balance.
struct BalancePojo {
    OptText openingBalance;
    OptText closingBalance;
    OptText opTime;
    OptText currentTime;
    OptText totalSales;
    OptText cashIn;
    OptText cashOut;
    std::optional<QList<PayModeSale>> payModeSales;

    // Fails (nullopt, reason in *error) when a time is not a text or a pay-mode entry is not a map.
    static std::optional<BalancePojo> fromJson(const Json &obj, QString *error = nullptr);
    // Absent values are left out, so a reading of the map gives them back absent.
    Json toJson() const;
};
