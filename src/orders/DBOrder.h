#pragma once

// The counter-order outbox: each paid order as JSON with its send status.
class DBOrder
{
public:
    static constexpr const char *TABLE = "tblorder";
    static constexpr const char *CREATE_ORDER
        = "CREATE TABLE IF NOT EXISTS tblorder(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "orderdata TEXT, issend TEXT, ordertime TEXT, user_id TEXT)";
};
