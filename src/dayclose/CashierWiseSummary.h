#pragma once

#include "core/Json.h"
#include "dayclose/PayModeCashOut.h"
#include "orders/PayModeSale.h"

#include <QList>

// One staff member's share of the open day, as the service adds it up. Values read "as text" are
// the text form of whatever the reply holds, empty when it holds nothing.
struct CashierWiseSummary {
    QString userId;
    OptText userName;
    OptText fullName;
    QString totalOrder;
    QString totalSales;
    QString totalRefund;
    QString totalDue;
    QString cashIn;
    QString cashOut;
    std::optional<QList<PayModeSale>> payModeSales;
    std::optional<QList<PayModeCashOut>> payModeCashOut;
    QString todaySales;

    static std::optional<CashierWiseSummary> fromJson(const Json &obj, QString *error = nullptr);
    // The keys in the order above; the two lists only when they exist.
    Json toJson() const;
    // The full name, or the user name when the full name is empty.
    QString title() const;
};
