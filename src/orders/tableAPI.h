#pragma once

#include "core/Json.h"
#include "orders/ActiveTablePojo.h"
#include "orders/SendOrderPojo.h"
#include "orders/TablePojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class QObject;

// Request functions of the dine-in endpoints. The table requests (the lists, starting, moving and
// accepting an order) post under the busy spinner and show the layer's 101 and 102 as the
// no-network and error texts. A context is never touched, so it may be gone before the reply comes.
class tableAPI
{
public:
    // get_active_tables for the signed-in waiter: the service's running tables, in its order. An
    // element that cannot be read is left out (and logged); any reply that is no list gives none.
    static QCoro::Task<QList<ActiveTablePojo>> getActiveTables(QObject *context = nullptr);
    // get_inactive_tables: the service's free tables, with their PINs; as getActiveTables.
    static QCoro::Task<QList<TablePojo>> getInActiveTables(QObject *context = nullptr);
    // get_all_section: the reply as it came, a list of sections or the failure map; shows nothing.
    static QCoro::Task<Json> getSection();
    // start_new_order; `timestamp` is milliseconds since 1970 as text, `people` may be empty. The
    // reply: success 1 (started) or 2 (the table had an order; its identity comes back), or "3"
    // (the table is active elsewhere). A start without an answer says that the table may have
    // started, not that it failed.
    static QCoro::Task<Json> startOrder(
        QString tableId, QString orderNo, QString token, QString people, QString timestamp, QObject *context = nullptr);
    // dizurezi_change_table; success 0 means the order moved, any other reply may carry a message.
    static QCoro::Task<Json> changetable(
        QString orderId, QString newTableId, QString oldTableId, QObject *context = nullptr);
    // accept_pelmo_dinein_order: takes over the guests' order, or only the listed lines (comma-joined
    // ids, sent only when given); success 1 means accepted.
    static QCoro::Task<Json> acceptPelmo(QString orderId, QString orderNo, QString token,
        std::optional<QString> lineIds = std::nullopt, QObject *context = nullptr);
    // Posts a finished or cancelled table order to dinein_offline_order_add after claiming its
    // row ("no" to "queue"; on demand also from refused). None when the row could not be claimed
    // or the reply is not an object; the reply sets the row as for counter orders.
    static QCoro::Task<std::optional<Json>> sendOfflineOrder(
        SendOrderPojo order, QString rowId, QString brandId = QString(), QObject *ctx = nullptr, bool onDemand = false);
    // Table-order rows whose post is under way in this process.
    static QSet<QString> &inFlight();
};
