#pragma once

#include "catalog/ComboItem.h"
#include "core/DbSchema.h"

#include <QList>
#include <QVariantMap>

// Combo and package members of a dish, one row per member.
class DBCombo
{
public:
    static constexpr const char *TABLE = DbSchema::Combo.name;
    static constexpr const char *CREATE_PRE = DbSchema::Combo.create;

    // Combo and package members of a dish: both live here.
    static QList<ComboItem> getcombo(const QString &dishId);
    // Plain maps {item_id, item_name, qty, dish_id} of the dish's members.
    static QList<QVariantMap> getcomboArray(const QString &dishId);
};
