#pragma once

// Lines of the kitchen-display orders.
class DBMultiKitchenOrderDetail
{
public:
    static constexpr const char *TABLE = "tblmulti_kdsdetail";
    static constexpr const char *CREATE_OFFLINE_ORDERDATA
        = "CREATE TABLE IF NOT EXISTS tblmulti_kdsdetail(id INTEGER PRIMARY KEY, order_id TEXT, "
          "dish_id TEXT, dnm TEXT, qty TEXT, status TEXT, unit_nm TEXT, weight TEXT, "
          "cuisine_id TEXT, detail_id TEXT, prenm TEXT, dishcmt TEXT, "
          "created_at DATETIME DEFAULT CURRENT_TIMESTAMP)";
};
