#pragma once

#include "core/Json.h"

#include <QString>
#include <functional>
#include <optional>

// Field checks shared by the sign-up, profile and quote forms; each gives the shown message.
namespace FormRules {
using Check = std::function<std::optional<QString>(const QString &)>;
// The translation of emptyKey when the text is empty.
std::optional<QString> required(const QString &text, const char *emptyKey);
Check requiredBy(const char *emptyKey);
// Empty: empty_email; no e-mail address (ContactRules::isEmail): invalid_email.
std::optional<QString> email(const QString &text);
// A map reply whose success is 1.
bool accepted(const Json &reply);
} // namespace FormRules
