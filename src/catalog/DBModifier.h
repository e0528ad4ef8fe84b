#pragma once

#include "catalog/ModifierCat.h"

#include <QList>

// Modifier categories, one row per category and dish.
class DBModifier
{
public:
    static constexpr const char *TABLE = "tblmodifier";
    static constexpr const char *CREATE_MODI
        = "CREATE TABLE IF NOT EXISTS tblmodifier(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "cat_id TEXT, cat_name TEXT, modifier_selection INTEGER, min_selection INTEGER, "
          "dish_id TEXT)";

    static QList<ModifierCat> getModifierList(const QString &dishId);
};
