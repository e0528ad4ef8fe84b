#pragma once

#include "core/Json.h"

// One choice of a radio-button or check-box custom field.
struct OptionsData {
    OptText optionText {};

    Json toJson() const;
};
