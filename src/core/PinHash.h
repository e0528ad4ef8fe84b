#pragma once

#include <QString>

// Salted PBKDF2 form of the PINs of protected actions, so the settings table never holds a PIN
// in the clear. Stored as "pbkdf2-sha256$<iterations>$<salt>$<digest>" (salt and digest base64).
namespace PinHash {

// A new salted hash of a PIN; "" for an empty PIN (no PIN is not a PIN).
QString hash(const QString &pin);
// True when `code` is the PIN behind `stored`. An empty code or an empty or malformed stored
// text never matches.
bool verify(const QString &code, const QString &stored);
// True when the text is in the stored form above (written by hash).
bool isHash(const QString &text);

} // namespace PinHash
