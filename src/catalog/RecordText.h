#pragma once

#include "core/Json.h"

#include <QVariant>
#include <optional>

// A text that may be unset (JSON null, a missing key, a NULL column).
using OptText = std::optional<QString>;

// The reading ways of the catalog records, shared by the small catalog tables.
namespace RecordText {

// A JSON string or null; missing or null gives unset. Any other kind is an error: `ok` turns false.
inline OptText string(const Json &obj, const char *key, bool &ok)
{
    if (JsonText::isNull(obj, key))
        return std::nullopt;
    const Json &v = obj.at(key);
    if (!v.is_string()) {
        ok = false;
        return std::nullopt;
    }
    return JsonText::fromStd(v.get_ref<const std::string &>());
}

// The text form of a member only when the key is present.
inline OptText textIfPresent(const Json &obj, const char *key)
{
    if (!JsonText::has(obj, key))
        return std::nullopt;
    return JsonText::text(obj.at(key));
}

inline Json json(const OptText &t)
{
    return t ? Json(JsonText::toStd(*t)) : Json(nullptr);
}
// Unset becomes a NULL column.
inline QVariant column(const OptText &t)
{
    return t ? QVariant(*t) : QVariant();
}
// A NULL or missing column gives unset.
inline OptText fromColumn(const QVariantMap &row, const QString &column)
{
    const QVariant v = row.value(column);
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toString();
}
inline OptText fromColumn(const QVariantMap &row, const char *column)
{
    return fromColumn(row, QString::fromLatin1(column));
}
inline bool filled(const OptText &t)
{
    return t && !t->isEmpty();
}

} // namespace RecordText
