#pragma once

#include "core/Json.h"

#include <QString>
#include <optional>

// One business type of the sign-up and quote forms.
class Type
{
public:
    QString id, type;

    // None (with the reason in *error) when the value is not a map.
    static std::optional<Type> fromJson(const Json &json, QString *error = nullptr);
    Json toJson() const;
};
