#pragma once

#include "core/Json.h"

#include <QString>
#include <optional>

// The small topic card of a device-code or staff sign-in.
class TopicData
{
public:
    std::optional<QString> categoryName, quoteText, imageName;

    static TopicData fromJson(const Json &json);
    Json toJson() const;
};
