#pragma once

#include "core/Json.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// A catalog value as the service sent it; nullopt is "unset".
using Text = std::optional<QString>;

// The ways catalog records read the service's JSON. The first mistyped member is remembered and
// abandons the write of the download it belongs to.
class CatalogReader
{
public:
    explicit CatalogReader(QString *error)
        : m_error(error)
    { }

    // Any value as text; absent or null gives "null".
    static QString text(const Json &obj, const char *key) { return JsonText::get(obj, key); }
    // Text when the key is present, else `missing`.
    static QString text(const Json &obj, const char *key, const QString &missing)
    {
        return JsonText::has(obj, key) ? JsonText::text(obj.at(key)) : missing;
    }
    static Text textIfPresent(const Json &obj, const char *key)
    {
        return JsonText::has(obj, key) ? Text(JsonText::text(obj.at(key))) : std::nullopt;
    }

    // A JSON string or null; anything else is an error.
    Text string(const Json &obj, const char *key)
    {
        if (!JsonText::has(obj, key) || obj.at(key).is_null())
            return std::nullopt;
        if (!obj.at(key).is_string()) {
            fail(QStringLiteral("%1 is not a string").arg(QLatin1String(key)));
            return std::nullopt;
        }
        return JsonText::fromStd(obj.at(key).get_ref<const std::string &>());
    }

    // A list of objects, each read by T::fromJson; absent or null gives an empty list.
    template <typename T> QList<T> list(const Json &obj, const char *key)
    {
        QList<T> out;
        if (!JsonText::has(obj, key) || obj.at(key).is_null())
            return out;
        const Json &value = obj.at(key);
        if (!value.is_array()) {
            fail(QStringLiteral("%1 is not a list").arg(QLatin1String(key)));
            return out;
        }
        out.reserve(qsizetype(value.size()));
        for (const Json &e : value) {
            if (!e.is_object()) {
                fail(QStringLiteral("%1 holds a non-object").arg(QLatin1String(key)));
                return out;
            }
            out.append(T::fromJson(e, m_error));
        }
        return out;
    }

    void fail(const QString &why)
    {
        if (m_error && m_error->isEmpty())
            *m_error = why;
    }

private:
    QString *m_error;
};

// Row values: NULL for unset.
inline QVariant rowValue(const Text &t)
{
    return t ? QVariant(*t) : QVariant();
}
inline Text rowText(const QVariant &v)
{
    return v.isNull() ? std::nullopt : Text(v.toString());
}
inline Json jsonOf(const Text &t)
{
    return t ? Json(JsonText::toStd(*t)) : Json(nullptr);
}
inline bool filled(const Text &t)
{
    return t && !t->isEmpty();
}
