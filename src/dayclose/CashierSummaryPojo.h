#pragma once

#include "core/Json.h"
#include "dayclose/CashierWiseSummary.h"

#include <QList>

// The open day's figures per cashier (get_balance_cashier_wise).
struct CashierSummaryPojo {
    OptText settlementRestriction;
    OptText openingBalance;
    OptText opTime;
    OptText currentTime;
    std::optional<QList<CashierWiseSummary>> cashiers;

    // Fails (nullopt, reason in *error) when a text is of another kind or a cashier cannot be read.
    static std::optional<CashierSummaryPojo> fromJson(const Json &obj, QString *error = nullptr);
    // The keys in the order above; "cashier_wise_summary" only when the list exists.
    Json toJson() const;
};
