#pragma once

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
};
