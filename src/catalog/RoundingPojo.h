#pragma once

#include "catalog/FieldPojo.h"
#include "core/Json.h"

#include <QHash>
#include <QList>
#include <optional>

// The outlet's settings as the back office holds them (the reply of sync_data). Only read and
// then written into the settings; nothing keeps the record itself.
class RoundingPojo
{
public:
    // Nullopt (with the reason) when a value does not fit its reading rule, or the reply is no map.
    static std::optional<RoundingPojo> fromJson(const Json &obj, QString *error = nullptr);

    // The field of a JSON key as read; unset for a key the record does not read.
    OptText field(const char *key) const { return m_fields.value(QLatin1String(key)); }
    // The field turned into text: unset gives "null".
    QString textOf(const char *key) const { return field(key).value_or(QStringLiteral("null")); }
    // The field unchanged: unset gives "".
    QString valueOf(const char *key) const { return field(key).value_or(QString(u""_qs)); }
    // Whether the reply had the key (null included), for a key read only when present.
    bool has(const char *key) const { return m_fields.contains(QLatin1String(key)); }
    bool is(const char *key, const char *text) const { return field(key) == QLatin1String(text); }
    const std::optional<QList<FieldPojo>> &customFields() const { return m_customFields; }

    // Writes the settings and the custom-field table as one transaction: on any failure nothing
    // of it stands. `updatetime` is the sync's to stamp, once its catalog has been stored. `fromHome` keeps the canteen
    // module from turning quick mode on.
    bool saveToSettings(bool fromHome, QString *error = nullptr) const;

private:
    QHash<QString, OptText> m_fields;
    std::optional<QList<FieldPojo>> m_customFields;
};
