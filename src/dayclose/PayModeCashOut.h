#pragma once

#include "core/Json.h"

// Cash paid out through one payment mode, in a cashier's figures.
struct PayModeCashOut {
    QString id;
    OptText type; // the payment mode's name
    QString cashOut;

    static std::optional<PayModeCashOut> fromJson(const Json &obj, QString *error = nullptr);
    // "id", "type", "cash_out".
    Json toJson() const;
};
