#pragma once

#include "core/DbSchema.h"
#include "orders/LocalOrderPojo.h"
#include "orders/OutboxRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// The counter-order outbox: each paid order as JSON with its send status.
class DBOrder
{
public:
    static constexpr const char *TABLE = DbSchema::Order.name;
    static constexpr const char *CREATE_ORDER = DbSchema::Order.create;
    static constexpr OutboxRows ROWS {TABLE, "issend"};

    // Send states of a row (also used by the table-order store). ERROR: the stored order cannot
    // be read back; REFUSED: the service answered 418. Neither is posted by the upload service;
    // a refused order is posted again only on demand. Order history and day close show both.
    static inline const QString SEND_NO = QStringLiteral("no");
    static inline const QString SEND_QUEUE = QStringLiteral("queue");
    static inline const QString SEND_YES = QStringLiteral("yes");
    static inline const QString SEND_ERROR = QStringLiteral("error");
    static inline const QString SEND_REFUSED = QStringLiteral("refused");

    static constexpr int PAGE_SIZE = 500;

    // The new id, or -1 when the insert failed.
    static qint64 addOrder(const LocalOrderPojo &row);
    // The first "no" row by id; with orderId, that row only while it is "no". When the outbox cannot
    // be read, none, with the reason in `error`: a failed read is not "nothing to send".
    static std::optional<LocalOrderPojo> getPending(const QString &orderId = QString(), QString *error = nullptr);
    // True while the last look for the next order to send could not read the outbox.
    static bool pendingUnreadable();
    // Moves the row to "queue" only from one of the given states; true when this call moved it,
    // so two callers can never both post the same row.
    [[nodiscard]] static bool claim(const QString &id, const QStringList &from = {SEND_NO});
    // The status writes: false when the row kept its old state.
    [[nodiscard]] static bool updateStatusqueue(const QString &id);
    [[nodiscard]] static bool updateStatusfail(const QString &id);
    [[nodiscard]] static bool updateStatus(const QString &id);
    [[nodiscard]] static bool setSendStatus(const QString &id, const QString &status);
    // Every "queue" row back to "no", except those whose post is still under way.
    static void updatestatustoallfail(const QStringList &inFlight = {});
    // Rows not yet on the service: every row that is not "yes" (queued, refused, unreadable too);
    // -1 when they cannot be counted.
    static int getPendingcount();
    // Of those, the rows the upload service will not send by itself (refused or unreadable).
    static int getStuckCount();
    static int getCount();
    static void deleteAll();
    static std::optional<LocalOrderPojo> getLastOrder(const QString &userId);
    // An empty row when there is none.
    static LocalOrderPojo getByOrderId(const QString &id);
    // Page from 1, newest first, rows whose orderdata is not "{}"; empty with `*failed` set when the
    // outbox cannot be read.
    static QList<LocalOrderPojo> getOrders(int page, bool *failed = nullptr);
    static void updateOrder(const LocalOrderPojo &row);
    // Rewrites the order only while the row is "no"; false otherwise.
    static bool updateOrderStatus(const QString &orderJson, const QString &id);
    // The newest row of this outlet (setting rest_id) whose order number is exactly orderNo;
    // an empty row when none.
    static LocalOrderPojo getInfo(const QString &orderNo);
    // Rows whose ordertime lies between the bounds, both included.
    static QList<QVariantMap> deviceSummary(const QString &from, const QString &to);
    static QList<QVariantMap> dineinSummary(
        const QString &from, const QString &to, const QString &restId, const QString &restUniqId);
    static QList<QVariantMap> dineinItems(const QString &orderIds);
};
