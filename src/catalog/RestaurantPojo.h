#pragma once

#include "core/Json.h"

#include <QString>
#include <optional>

// One outlet of the brand's outlet list (rest_list).
class RestaurantPojo
{
public:
    QString id, restUniqueId, stockExpiryModule, name, address, phno, logo, email, username, totalSalesAmount;

    // None (with the reason in *error) when the value is not a map.
    static std::optional<RestaurantPojo> fromJson(const Json &json, QString *error = nullptr);
    Json toJson() const;
};
