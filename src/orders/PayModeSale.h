#pragma once

#include "core/Json.h"

// The sales of one payment mode in the day's figures and the summaries; values as text.
struct PayModeSale {
    OptText type; // the payment mode's name
    OptText sales;

    static std::optional<PayModeSale> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
