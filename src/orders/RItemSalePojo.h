#pragma once

#include "core/Json.h"

// One sold line of the item sales: which dish, how many and for how much; values as text.
struct RItemSalePojo {
    OptText dishName;
    OptText quantity;
    OptText price; // the line's amount
    QString dishId; // in memory only: the key the device summary merges by

    static std::optional<RItemSalePojo> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
