#pragma once

#include "core/Json.h"

#include <QString>
#include <optional>

// One of a customer's favourite dishes in the customer's figures.
struct TopItems {
    OptText dish_name {};
    QString quantity {};
    QString total_amount {};
    QString total_average {};

    static std::optional<TopItems> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;

    bool operator==(const TopItems &) const = default;
};
