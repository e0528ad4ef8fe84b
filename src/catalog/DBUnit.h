#pragma once

// Purchase and use units of weighed dishes.
class DBUnit
{
public:
    static constexpr const char *TABLE = "tblunit";
    static constexpr const char *CREATE_UNIT
        = "CREATE TABLE IF NOT EXISTS tblunit(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "purchase_id TEXT, purchase_name TEXT, purchase_sortname TEXT, use_id TEXT, "
          "use_name TEXT, use_sortname TEXT, unit_formula TEXT)";

    // Empties the table (before a refill, and at outlet sign-out); false on failure.
    static bool deleteAll();
};
