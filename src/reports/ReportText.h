#pragma once

#include "core/Json.h"

#include <QString>

// The texts of report figures. A figure the reply lacks (or holds as null) shows as nothing: no
// currency before an empty amount, as the slips print it.
namespace ReportText {

// The currency text (with its blank) before the amount in the outlet's decimal places.
QString money(const QString &currency, const QString &amount);
QString money(const QString &currency, const Json &map, const char *key);
// A count or a name as the reply gives it.
QString plain(const Json &map, const char *key);
// A member list of the reply; an empty list when it is missing or no list.
Json list(const Json &map, const char *key);

} // namespace ReportText
