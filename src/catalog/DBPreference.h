#pragma once

#include "catalog/Pre.h"

#include <QList>
#include <QVariantMap>

// Variants and modifier options of the dishes.
class DBPreference
{
public:
    static constexpr const char *TABLE = "tblpreference";
    static constexpr const char *CREATE_PRE
        = "CREATE TABLE IF NOT EXISTS tblpreference(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "pre_id TEXT, pre_type TEXT, pre_name TEXT, pre_price TEXT, type TEXT, dish_id TEXT)";

    static QList<Pre> getPref(const QString &dishId);
    // The dish's options whose ids are in the comma-separated list.
    static QList<Pre> getModifier(const QString &dishId, const QString &preIds);
    // Plain maps {pre_id, pre_nm, pre_price, pre_type, type} of the dish's options.
    static QList<QVariantMap> getPrefArray(const QString &dishId);
};
