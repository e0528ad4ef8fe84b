#pragma once

struct TablePojo;

// Dining tables; the row id is the service's table id.
class DBTable
{
public:
    static constexpr const char *TABLE = "tbltable";
    static constexpr const char *CREATE_TABLE
        = "CREATE TABLE IF NOT EXISTS tbltable(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "table_id TEXT(5), table_name TEXT, merge_tbl_id TEXT, section_id TEXT, "
          "table_status TEXT)";

    static int getDataCounts();
    // Merges one downloaded table: a known table_id gets only its section (unset writes NULL), so
    // its name, status and merge state stay; an unknown one is added free. False on failure.
    static bool Exists(const TablePojo &table);
};
