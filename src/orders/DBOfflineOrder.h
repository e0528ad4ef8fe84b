#pragma once

#include "core/DbSchema.h"
#include "core/Json.h"
#include "orders/OfflineOrder.h"
#include "orders/OutboxRows.h"
#include "orders/SendOrderPojo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

struct Order_DetailPojo;

// Table orders (running, finished, cancelled) and their send status. Holds no state: every
// operation runs as one transaction on the shared connection, a savepoint of the caller's
// transaction when one is open. Writes that name no count say whether they stood; the others
// give the rows changed, or -1 when the write failed.
class DBOfflineOrder
{
public:
    static constexpr const char *TABLE = DbSchema::OfflineOrder.name;
    static constexpr const char *CREATE_OFFLINE_ORDER = DbSchema::OfflineOrder.create;
    static constexpr OutboxRows ROWS {TABLE, "send_status"};
    static constexpr int PAGE_SIZE = 500;

    static inline const QString STATUS_RUNNING = QStringLiteral("1");
    static inline const QString STATUS_FINISHED = QStringLiteral("3");
    static inline const QString STATUS_CANCELLED = QStringLiteral("4");

    // Opening and reading one order.

    // Inserts the order's toMap with the brand of the setting brand_id; the new id, -1 on failure.
    static qint64 startOrder(OfflineOrder order);
    // The order with its table's name ("" for table "0"); an empty order when there is none.
    static OfflineOrder getOrderData(const QString &id);
    // The id of the first running order of the table, whatever its send status.
    static std::optional<QString> getOrderByTbl(const QString &tableId);
    // Whether the order is running and belongs to that outlet (its row's outlet ids, which the
    // order records do not read back).
    static bool isRunningAt(const QString &id, const QString &restaurantid, const QString &runiqueid);
    // The order of that number opened at that time (the server order's order_no and order_time).
    static std::optional<OfflineOrder> fetchData(const Order_DetailPojo &server);
    static std::optional<OfflineOrder> fetchLocalData(
        const QString &orderNo, const QString &runiqueid, const QString &restaurantid);
    // Bills printed for the order; 0 when there is no order or no count.
    static int getPrintCnt(const QString &id);
    // The newest order (highest id) of that user in this outlet (settings rest_id and
    // rest_uniq_id): last_order_time (its start_time) and last_order_no (its order_no, "" when
    // NULL); none when there is no such order.
    static std::optional<QVariantMap> getLastOrder(const QString &userId);
    // The sitting label (extra2) of the newest order whose label begins with prefix, when that
    // order started today; else "".
    static QString getLastSitting(const QString &prefix);

    // Writing one order, chosen by id. Unset texts of the order are written as NULL.

    // Stores the payment and closes the order ("3"); the send status stays for the upload.
    [[nodiscard]] static int finishorder(const OfflineOrder &order, const QString &id);
    // Stores a food-court payment and leaves the order running until finishFCOrder.
    [[nodiscard]] static int updateFCorder(const OfflineOrder &order, const QString &id);
    // Finished and already on the service.
    [[nodiscard]] static int finishFCOrder(const QString &id);
    [[nodiscard]] static int updateDiscount(const QString &id, const QString &orderDiscount, const QString &offerIds,
        const QString &offerNames, const QString &billDiscountAmt, const QString &serviceCharge,
        const OptText &custPhone = std::nullopt);
    [[nodiscard]] static int removeServiceCharge(const QString &id);
    // The payment-QR record of a running order; without one, "" (the items changed).
    [[nodiscard]] static bool updatePhonePe(const QString &id, const std::optional<Json> &transPojo = std::nullopt);
    [[nodiscard]] static bool updateReceiptCnt(const QString &count, const QString &id);
    [[nodiscard]] static bool updatePT(const QString &payMode, const QString &id);
    // The running order moves to another table.
    [[nodiscard]] static bool updateTableId(const QString &id, const QString &tableId);
    // The rest of a part payment paid: every order of that number in this outlet.
    [[nodiscard]] static int updatePart(const QString &partAmt, const QString &orderNo);
    // Cancels the order ("4", every line cancelled) or, without lines, deletes it. All or nothing.
    [[nodiscard]] static bool cancelorder(const QString &id);
    // Merges the selected tables into the main one and the merged orders (comma lists) into the
    // kept order, whose lines they become. All or nothing; false, with nothing changed, when the
    // kept order does not exist.
    [[nodiscard]] static bool addMerged(const QString &selectedTableIds, const QString &mainTableId,
        const QString &keptOrderId, const QString &mergedOrderIds);

    // Lists and counts.

    // Finished and cancelled orders, highest id first, PAGE_SIZE a page (from 1), with the table's
    // name and, when a pay mode is set, the payment type's name.
    static QList<OfflineOrder> getOrders(int page, bool *failed = nullptr);
    // Orders not yet on the service: every row that is not "yes" (running orders included).
    static int getPendingcount();
    // Of those, the rows the upload service will not send by itself (refused or unreadable).
    static int getStuckCount();
    static int getFailcount();
    // Finished or cancelled orders waiting in "no", lowest id first.
    static QList<QVariantMap> getPending(bool *failed = nullptr);
    // Running unsent table orders whose table is marked free.
    static int getPendingFinish();
    // The ids of those tables, one per such order, in no defined order.
    static QStringList getActiveOrders();
    static int getCount();
    // Every order; their lines stay (ids are never given again, so no new order meets them).
    [[nodiscard]] static bool deleteAll();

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
    // The header alone of that order, whatever its statuses, for the order's detail view. None when
    // there is no such order or, with *error set, when its stored lists cannot be read.
    static std::optional<SendOrderPojo> getOrderById(const QString &orderId, QString *error = nullptr);
};
