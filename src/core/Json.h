#pragma once

#include <QString>
#include <QVariant>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Records meet the wire and the database through this type: it keeps key order and keeps
// integer, real and text apart.
using Json = nlohmann::ordered_json;

// The one place where JSON values become the text form records keep, and where std::string
// and QString meet.
namespace JsonText {

QString fromStd(const std::string &s);
std::string toStd(const QString &s);

// Text form of a value as the service sends it: "12" for 12, "12.0" for 12.0, "true"/"false",
// "null" for null, a string as it stands, and compact JSON text for lists and maps.
QString text(const Json &value);

// Text of obj[key]; `missing` when obj is not a map or has no such key. A present null gives
// "null" unless nullAsMissing is set.
QString get(const Json &obj, const char *key, const QString &missing = QStringLiteral("null"),
            bool nullAsMissing = false);

bool has(const Json &obj, const char *key);
bool isNull(const Json &obj, const char *key);

// Shortest decimal form of a number ("100.0", "91.0", "45.5"), as records write computed amounts.
QString number(double v);

// Parses JSON text; nullopt (with the reason in *error) when it is not JSON.
std::optional<Json> parse(const QString &text, QString *error = nullptr);
std::optional<Json> parse(const QByteArray &bytes, QString *error = nullptr);

QString dump(const Json &value);       // compact
QByteArray dumpUtf8(const Json &value);

// QVariant bridges, for rows read from or written to the database.
Json fromVariant(const QVariant &v);
QVariant toVariant(const Json &v);

} // namespace JsonText
