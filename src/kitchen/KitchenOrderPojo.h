#pragma once

#include "core/Json.h"
#include "orders/OrderDetailPojo.h"

#include <QList>
#include <QString>
#include <optional>

// A kitchen-display order with its lines: read from the service's orders, or filled by the intake
// and stored as a row of the kitchen-display orders.
struct KitchenOrderPojo {
    QList<OrderDetailPojo> lines;
    OptText orderId;
    OptText orderNo;
    OptText token;
    OptText orderTime;
    OptText userName;
    OptText userId; // set by the intake; the service's orders carry none
    OptText custName;
    OptText paymentMode;
    OptText tableName;
    OptText tableId;
    OptText orderType;
    OptText sitting;

    // Texts must be texts or null; "order_id" and "table_id" may be any value and keep its text.
    static std::optional<KitchenOrderPojo> fromJson(const Json &obj, QString *error = nullptr);
    // The order row, with the outlet ids it is stored under; new orders are in process and not served.
    Json toMap(const QString &restId, const QString &restUniqId) const;
};
