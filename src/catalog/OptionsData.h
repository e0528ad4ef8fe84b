#pragma once

#include "core/Json.h"

// One choice of a radio-button or check-box custom field.
struct OptionsData {
    OptText optionText {};

    static std::optional<OptionsData> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;

    bool operator==(const OptionsData &) const = default;
};
