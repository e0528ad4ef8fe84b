#pragma once

#include "core/Json.h"

#include <QString>
#include <optional>

// One outlet where the customer ordered, with the customer's sales there.
struct OutletVisited {
    std::optional<qint64> rest_id {};
    OptText rest_name {};
    QString sales_amt {};
    OptText city {};

    static std::optional<OutletVisited> fromJson(const Json &obj, QString *error = nullptr);
    Json toJson() const;

    bool operator==(const OutletVisited &) const = default;
};
