#pragma once

#include "core/Json.h"

#include <QString>
#include <QVariant>

// Requests and replies are logged through here, so no credential reaches the log: passwords,
// PINs, one-time codes, secrets, keys and salts (any key that is or ends in one of those words,
// in any case), the stored PIN settings, the sign-in tokens (`user_token`, `device_code`) and the
// payment-gateway credentials of the outlet settings. Order and display tokens stay readable.
namespace LogMask {

// The text that replaces a secret value; an empty or null value is left as it is.
inline constexpr const char *MASK = "*****";

bool isSecretKey(const QString &key);

// Copies with every secret value masked, at any depth of maps and lists; a text value that is
// itself a JSON map or list is masked inside and kept as text.
Json masked(const Json &value);
QVariant masked(const QVariant &value);
QVariantMap masked(const QVariantMap &map);

// A request or reply body: JSON text is masked as above, a form body ("a=1&b=2") per field;
// any other text is returned unchanged.
QString maskedText(const QString &body);

// The log line of a JSON body of `bodyBytes` bytes: the text of masked(body), or, when that is
// longer than head + tail bytes, its first `head` and last `tail` bytes around a note of the
// body's size. Only the parts written are walked and masked, whatever the body's size.
QString bodyLine(const Json &body, qsizetype bodyBytes, qsizetype head, qsizetype tail);

} // namespace LogMask
