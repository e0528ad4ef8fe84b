#pragma once

#include "core/Json.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <optional>

class QObject;

// Request functions of the dine-in endpoints.
class tableAPI
{
public:
    // get_all_section: the reply as it came, a list of sections or the failure map; shows nothing.
    static QCoro::Task<Json> getSection();
    // Posts a finished or cancelled table order to dinein_offline_order_add after claiming its
    // row ("no" to "queue"; on demand also from refused). None when the row could not be claimed
    // or the reply is not an object; the reply sets the row as for counter orders.
    static QCoro::Task<std::optional<Json>> sendOfflineOrder(
        SendOrderPojo order, QString rowId, QString brandId = QString(), QObject *ctx = nullptr, bool onDemand = false);
    // Table-order rows whose post is under way in this process.
    static QSet<QString> &inFlight();
};
