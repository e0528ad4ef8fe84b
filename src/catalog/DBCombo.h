#pragma once

#include "catalog/ComboItem.h"
#include "core/DbSchema.h"
#include "core/Json.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// Combo and package members of a dish, one row per member.
class DBCombo
{
public:
    static constexpr const char *TABLE = DbSchema::Combo.name;
    static constexpr const char *CREATE_PRE = DbSchema::Combo.create;

    // Combo and package members of a dish: both live here.
    static QList<ComboItem> getcombo(const QString &dishId);
    // The members of several dishes at once, by dish id; dishes without members are absent.
    static QHash<QString, QList<ComboItem>> getcombos(const QStringList &dishIds);
    // Plain maps {item_id, item_name, qty, dish_id} of the dish's members.
    static QList<QVariantMap> getcomboArray(const QString &dishId);
    static QHash<QString, QList<QVariantMap>> getcomboArrays(const QStringList &dishIds);
    // The same members as one JSON list per dish, for a handheld line.
    static QHash<QString, Json> getcomboJsons(const QStringList &dishIds);
};
