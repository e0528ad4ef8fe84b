#pragma once

// The settings table: one row per key, values as text.
class DBSavePref
{
public:
    static constexpr const char *CREATE_SP =
        "CREATE TABLE IF NOT EXISTS tblsavepref(sp_key String PRIMARY KEY, sp_val TEXT)";
};
