#pragma once

#include <QString>

// Restarts the day's display tokens: the next order's token is the number staff type (2 to 99; 1
// for 0, 1 or more than 99), when the terminal has had an order before.
namespace DisplayTokenEntry {

enum class Result { Stored, Empty, Refused };

// Digits only, at most MAX_DIGITS of them.
inline constexpr int MAX_DIGITS = 9;

// Stores one less than the typed number (0 for 0) as `display_token` and now as `dt_date`.
Result apply(const QString &typed);

} // namespace DisplayTokenEntry
