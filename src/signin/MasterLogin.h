#pragma once

#include "core/Json.h"
#include "core/Restaurant.h"
#include "orders/Waiter.h"
#include "signin/UserData.h"

#include <QList>
#include <QString>
#include <optional>

// The reply of admin_app_login and restaurant_login.
class MasterLogin
{
public:
    std::optional<qint64> success;
    std::optional<QString> role; // "outlet_admin", "brand_admin", ...
    QString message; // "" when missing or null
    std::optional<Restaurant> restaurant;
    std::optional<QString> username;
    qint64 outletCount = 0;
    std::optional<QString> brandUserId;
    std::optional<UserData> userData;
    std::optional<QList<Waiter>> waiters;

    // None (with the reason in *error) when the reply is not a map or `success` is neither a
    // whole number nor null. A later fault stops the reading there, is logged, and leaves the
    // fields read so far.
    static std::optional<MasterLogin> fromJson(const Json &json, QString *error = nullptr);
};
