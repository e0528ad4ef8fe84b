#pragma once

// Combo and package members of a dish, one row per member.
class DBCombo
{
public:
    static constexpr const char *TABLE = "tblcombo";
    static constexpr const char *CREATE_PRE
        = "CREATE TABLE IF NOT EXISTS tblcombo(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "combo_id TEXT, combo_name TEXT, combo_qty TEXT, dish_id TEXT)";
};
