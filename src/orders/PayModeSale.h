#pragma once

#include "core/Json.h"

// The sales of one payment mode in the day's figures and the summaries; values as text.
struct PayModeSale {
    OptText id;
    OptText typeId; // the payment mode's code, when the service sends it
    OptText type; // the payment mode's name
    OptText sales;

    static std::optional<PayModeSale> fromJson(const Json &obj, QString *error = nullptr);
    // "id", "type", "sales", then "type_id" when there is one.
    Json toJson() const;
};
