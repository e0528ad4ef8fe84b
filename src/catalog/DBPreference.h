#pragma once

// Variants and modifier options of the dishes.
class DBPreference
{
public:
    static constexpr const char *TABLE = "tblpreference";
    static constexpr const char *CREATE_PRE
        = "CREATE TABLE IF NOT EXISTS tblpreference(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "pre_id TEXT, pre_type TEXT, pre_name TEXT, pre_price TEXT, type TEXT, dish_id TEXT)";
};
