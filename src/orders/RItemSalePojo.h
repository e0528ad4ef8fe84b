#pragma once

#include "core/Json.h"

// One sold line of the item sales: which dish, how many, in which order, for how much and paid
// how; values as text (a number in its text form).
struct RItemSalePojo {
    OptText orderNo;
    OptText dishName;
    OptText payMode; // as sent: the pay mode's name
    OptText quantity;
    OptText price; // the line's amount
    OptText prodctNo; // the dish's product code; only when sent (a null as not sent)
    QString dishId; // in memory only: the key the device summary merges by

    static std::optional<RItemSalePojo> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
};
