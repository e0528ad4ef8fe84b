#pragma once

#include "core/Json.h"

#include <QString>
#include <optional>

// The brand account in the user_data of an admin sign-in.
class UserData
{
public:
    std::optional<QString> name; // the brand's name
    QString resellerId;

    // None (with the reason in *error) when the value is not a map or a typed key holds another
    // JSON type.
    static std::optional<UserData> fromJson(const Json &json, QString *error = nullptr);
};
