#pragma once

#include <QList>
#include <QString>
#include <optional>

// The countries of the sign-up's dial-code picker.
struct CountryCode {
    QString name;
    QString iso; // two-letter code, lower case
    QString dial; // with its plus sign
};

namespace CountryCodes {
const QList<CountryCode> &all();
std::optional<CountryCode> byIso(const QString &iso);
// Countries whose name, code or dial code contains the text (all of them for an empty text).
QList<CountryCode> filtered(const QString &text);
} // namespace CountryCodes
