#pragma once

// Category groups: which categories each group gathers.
class DBCuisineGroup
{
public:
    static constexpr const char *TABLE = "tblcusinesgroup";
    static constexpr const char *CREATE_MODI
        = "CREATE TABLE IF NOT EXISTS tblcusinesgroup(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "group_id TEXT, group_name TEXT, cat_id TEXT)";
};
