#pragma once

#include "core/Json.h"

#include <QString>
#include <optional>

// The small topic card of a device-code or staff sign-in.
class TopicData
{
public:
    std::optional<QString> categoryName, quoteText, imageName;

    // None (with the reason in *error) when the value is not a map or a field is not text or null.
    static std::optional<TopicData> fromJson(const Json &json, QString *error = nullptr);
    Json toJson() const;
};
