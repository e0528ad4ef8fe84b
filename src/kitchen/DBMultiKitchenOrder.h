#pragma once

// Orders shown on the kitchen displays.
class DBMultiKitchenOrder
{
public:
    static constexpr const char *TABLE = "tblmulti_kds";
    static constexpr const char *CREATE_OFFLINE_ORDER
        = "CREATE TABLE IF NOT EXISTS tblmulti_kds(id INTEGER PRIMARY KEY, table_id TEXT, "
          "table_nm TEXT, user_id TEXT, user_name TEXT, order_no TEXT, token_number TEXT, "
          "order_id TEXT, order_time TEXT, rest_id TEXT, rest_uniq_id TEXT, order_type TEXT, "
          "cust_name TEXT, order_status TEXT, status TEXT, "
          "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)";
};
