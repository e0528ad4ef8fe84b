#pragma once

#include "core/Json.h"

// One split payment of a bill.
struct SplitPojo {
    OptText custName {};
    OptText custPhone {};
    OptText paymentMode {};
    OptText splitAmount {};
    // The payment mode of the row (id and display name), when the reply named it.
    OptText paymentModeId {};
    OptText paymentModeName {};

    static std::optional<SplitPojo> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;
    // The stored table order's form: the row's payment mode id and name only when it has one.
    Json toLocalJson() const;
};
