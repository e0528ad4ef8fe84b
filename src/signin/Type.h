#pragma once

#include "core/Json.h"

#include <QString>

// One business type of the sign-up and quote forms.
class Type
{
public:
    QString id, type;

    static Type fromJson(const Json &json);
    Json toJson() const;
};
