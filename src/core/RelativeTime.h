#pragma once

#include "core/Json.h"

#include <QDateTime>
#include <QString>

// How long ago a stored "yyyy-MM-dd HH:mm:ss" time was, as the dine-in cards and the kitchen cards
// word it.
namespace RelativeTime {

// English relative time from start to now ("5 minutes ago"); "" for an absent or unreadable start.
QString ago(const OptText &startTime, const QDateTime &now);

} // namespace RelativeTime
