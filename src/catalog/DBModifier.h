#pragma once

#include "catalog/ModifierCat.h"
#include "core/DbSchema.h"

#include <QHash>
#include <QList>
#include <QStringList>

// Modifier categories, one row per category and dish.
class DBModifier
{
public:
    static constexpr const char *TABLE = DbSchema::Modifier.name;
    static constexpr const char *CREATE_MODI = DbSchema::Modifier.create;

    static QList<ModifierCat> getModifierList(const QString &dishId);
    // getModifierList of several dishes in one read, by dish id; dishes of none are absent.
    static QHash<QString, QList<ModifierCat>> getModifierLists(const QStringList &dishIds);
};
