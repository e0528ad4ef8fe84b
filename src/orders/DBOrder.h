#pragma once

#include "orders/LocalOrderPojo.h"

#include <QString>
#include <optional>

// The counter-order outbox: each paid order as JSON with its send status.
class DBOrder
{
public:
    static constexpr const char *TABLE = "tblorder";
    static constexpr const char *CREATE_ORDER
        = "CREATE TABLE IF NOT EXISTS tblorder(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "orderdata TEXT, issend TEXT, ordertime TEXT, user_id TEXT)";

    // The newest row (highest id) of that user; none when the user has no row.
    static std::optional<LocalOrderPojo> getLastOrder(const QString &userId);
};
