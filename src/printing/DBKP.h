#pragma once

// The KOT log: every kitchen ticket printed, as JSON.
class DBKP
{
public:
    static constexpr const char *TABLE = "tblkitchenprint";
    static constexpr const char *CREATE_KPD
        = "CREATE TABLE IF NOT EXISTS tblkitchenprint(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "order_no TEXT, order_time TEXT, print_data TEXT, is_upload TEXT, "
          "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)";
};
