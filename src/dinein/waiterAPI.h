#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

// The staff and cash-day endpoints. Each shows the busy spinner while it runs, answers the
// layer's 101 and 102 with their snackbar texts and returns the reply as it came.
class waiterAPI
{
public:
    struct BalanceExtras {
        std::optional<QString> expactedAmt, diffAmt, reason, denomination;
    };
    // balance_entry: type "opening" or "closing".
    static QCoro::Task<Json> updateBalance(
        QString type, QString balance, QString dailyBalanceId, BalanceExtras extras = {});
};
