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

    // Throws std::runtime_error when a typed key holds another JSON type.
    static UserData fromJson(const Json &json);
};
