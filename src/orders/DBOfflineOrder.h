#pragma once

#include "core/DbSchema.h"
#include "orders/OutboxRows.h"
#include "orders/SendOrderPojo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// Table orders (running, finished, cancelled) and their send status.
class DBOfflineOrder
{
public:
    static constexpr const char *TABLE = DbSchema::OfflineOrder.name;
    static constexpr const char *CREATE_OFFLINE_ORDER = DbSchema::OfflineOrder.create;
    static constexpr OutboxRows ROWS {TABLE, "send_status"};

    // The newest order (highest id) of that user in this outlet (settings rest_id and
    // rest_uniq_id): last_order_time (its start_time) and last_order_no (its order_no, "" when
    // NULL); none when there is no such order.
    static std::optional<QVariantMap> getLastOrder(const QString &userId);
    // The sitting label (extra2) of the newest order whose label begins with prefix, when that
    // order started today; else "".
    static QString getLastSitting(const QString &prefix);

    // Orders not yet on the service: every row that is not "yes" (running orders included).
    static int getPendingcount();
    static int getFailcount();
    // Finished or cancelled orders waiting in "no", lowest id first.
    static QList<QVariantMap> getPending();
    // Moves the row to "queue" only from one of the given states; true when this call moved it.
    [[nodiscard]] static bool claim(const QString &id, const QStringList &from);
    // The status writes: false when the row kept its old state.
    [[nodiscard]] static bool updateStatusqueue(const QString &id);
    [[nodiscard]] static bool updateStatusfail(const QString &id);
    [[nodiscard]] static bool updateSendStatus(const QString &id);
    [[nodiscard]] static bool setSendStatus(const QString &id, const QString &status);
    // Every "queue" row back to "no", except those whose post is still under way.
    static void updatestatustoallfail(const QStringList &inFlight = {});

    // The outgoing record with its lines. Without an id: the first finished or cancelled order in
    // "no". With an id and chkStatus: that order only when finished or cancelled. None when no row
    // qualifies; a row whose stored lists cannot be read gives none with *error set.
    static std::optional<SendOrderPojo> getSendData(
        const QString &orderId = QString(), bool chkStatus = true, QString *error = nullptr);
};
