#pragma once

#include "core/Json.h"

// One tax line of a bill or of an order line; all values as text.
struct Tax {
    OptText taxId {};
    OptText taxName {};
    OptText taxPer {};
    OptText taxValue {};

    static std::optional<Tax> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
