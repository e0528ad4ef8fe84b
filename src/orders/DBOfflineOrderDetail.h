#pragma once

#include "core/DbSchema.h"
#include "orders/Order.h"

#include <QList>
#include <QString>
#include <optional>

// The lines of the table orders.
class DBOfflineOrderDetail
{
public:
    static constexpr const char *TABLE = DbSchema::OfflineOrderDetail.name;
    static constexpr const char *CREATE_OFFLINE_ORDERDATA = DbSchema::OfflineOrderDetail.create;

    // Every line of the order (cancelled ones too) as outgoing order lines, read on the caller's
    // transaction. None, with *error set, when a stored list of a line cannot be read.
    static std::optional<QList<Order>> getOrderDetailByOrderId1(const QString &orderId, QString *error = nullptr);
};
