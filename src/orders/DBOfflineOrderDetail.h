#pragma once

#include "orders/Order.h"

#include <QList>
#include <QString>
#include <optional>

// The lines of the table orders.
class DBOfflineOrderDetail
{
public:
    static constexpr const char *TABLE = "tblofflineorderdetailInfo";
    static constexpr const char *CREATE_OFFLINE_ORDERDATA
        = "CREATE TABLE IF NOT EXISTS tblofflineorderdetailInfo("
          "id INTEGER PRIMARY KEY AUTOINCREMENT, order_id TEXT, dish_id TEXT, dnm TEXT, "
          "change_dnm TEXT, qty TEXT, priceperdish TEXT, price TEXT, sold_by TEXT, tot_tax TEXT, "
          "tax_amt TEXT, purchase_id TEXT, purchase_nm TEXT, use_id TEXT, use_nm TEXT, "
          "sort_nm TEXT, unit_id TEXT, unit_nm TEXT, weight TEXT, price_without_tax TEXT, "
          "priceper_without_tax TEXT, taxdata TEXT, offer TEXT, disamount TEXT, var_array TEXT, "
          "add_time TEXT, status TEXT, prefid TEXT, prenm TEXT, discount TEXT, dishcmt TEXT, "
          "description TEXT)";

    // Every line of the order (cancelled ones too) as outgoing order lines, read on the caller's
    // transaction. None, with *error set, when a stored list of a line cannot be read.
    static std::optional<QList<Order>> getOrderDetailByOrderId1(const QString &orderId, QString *error = nullptr);
};
