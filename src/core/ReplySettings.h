#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Typed outlet settings stored from a service reply. A value the reply leaves out, or gives in a
// form the setting cannot hold, keeps what is stored; the log names each setting so kept.
namespace ReplySettings {

// The most decimal places money is shown with (the formatter's own limit).
inline constexpr int MAX_DECIMAL_PLACES = 20;

// The decimal places as they are stored: the text of a whole number from 0 to 20, from the reply
// value's text form; none for "null" (missing or null) and for anything else.
std::optional<QString> decimalPlaces(const QString &replyText);

// One log line naming the settings `source` left as they were stored; nothing when none were.
void logKept(const QString &source, const QStringList &keys);

} // namespace ReplySettings
