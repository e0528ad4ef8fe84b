#pragma once

#include "core/Json.h"

#include <QString>

// One outlet of the brand's outlet list (rest_list).
class RestaurantPojo
{
public:
    QString id, restUniqueId, stockExpiryModule, name, address, phno, logo, email, username, totalSalesAmount;

    static RestaurantPojo fromJson(const Json &json);
    Json toJson() const;
};
