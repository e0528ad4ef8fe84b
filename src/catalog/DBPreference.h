#pragma once

#include "catalog/Pre.h"
#include "core/DbSchema.h"
#include "core/Json.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// Variants and modifier options of the dishes.
class DBPreference
{
public:
    static constexpr const char *TABLE = DbSchema::Preference.name;
    static constexpr const char *CREATE_PRE = DbSchema::Preference.create;

    static QList<Pre> getPref(const QString &dishId);
    // The options of several dishes at once, by dish id; dishes without options are absent.
    static QHash<QString, QList<Pre>> getPrefs(const QStringList &dishIds);
    // The dish's options whose ids are in the comma-separated list.
    static QList<Pre> getModifier(const QString &dishId, const QString &preIds);
    // Plain maps {pre_id, pre_nm, pre_price, pre_type, type} of the dish's options.
    static QList<QVariantMap> getPrefArray(const QString &dishId);
    static QHash<QString, QList<QVariantMap>> getPrefArrays(const QStringList &dishIds);
    // The same options as one JSON list per dish, for a handheld line.
    static QHash<QString, Json> getPrefJsons(const QStringList &dishIds);
};
