#pragma once

#include "core/DbSchema.h"
#include "core/Json.h"
#include "kitchen/KitchenOrderPojo.h"

#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <utility>

// Orders shown on the kitchen displays, one row per order as it reached the kitchen; its lines are
// in DBMultiKitchenOrderDetail. `status` is the served flag ("no" while the kitchen has work on the
// order, "yes" once served) and `order_status` is always "1". Holds no state: every operation runs
// as one transaction on the shared connection, a savepoint of the caller's transaction when one is
// open. Writes say whether they stood; ids of no row are no failure.
//
// The four lists are the kitchen displays' views, each a JSON list of orders in row order: the
// order's columns (`id` a number) with the chosen lines under "items" (every line column, `id` a
// number). None when the read failed. Only this outlet's orders are listed. The three working
// lists keep every order with a line not served yet, whenever it came; the new-lines list also
// those of today by the platform clock (stored since midnight, or given a line since). Only the
// served history is bounded.
class DBMultiKitchenOrder
{
public:
    static constexpr const char *TABLE = DbSchema::MultiKitchenOrder.name;
    static constexpr const char *CREATE_OFFLINE_ORDER = DbSchema::MultiKitchenOrder.create;

    static inline const QString SERVED = QStringLiteral("yes");
    static inline const QString NOT_SERVED = QStringLiteral("no");

    // Stores the order (not its lines) under the outlet ids of the settings; the new row id, or -1.
    static qint64 addOrder(const KitchenOrderPojo &order);
    // The first row of that source order id and order number; none when there is none.
    static OptText isOrderExist(const QString &orderId, const QString &orderNo);
    // Every row of that order id and order number, with their lines.
    [[nodiscard]] static bool deleteOrder(const QString &orderId, const QString &orderNo);
    // The order has work for the kitchen again.
    [[nodiscard]] static bool updateServerStatus(const QString &rowId);

    // Orders not served that the kitchen still works on or that came today, with their new lines.
    static std::optional<Json> getData();
    // Orders with a preparing or prepared line, preparing ones first.
    static std::optional<Json> getInProcess();
    // The latest served orders, with their served lines.
    static std::optional<Json> getHistory();
    static constexpr int HISTORY_ORDERS = 200; // the served orders a display lists, latest first kept
    // Orders that have new or preparing lines, with those lines.
    static std::optional<Json> getPending();
    // The list a display asks for by its request: "k_getOrders", "k_getProcessOrders",
    // "k_getHistoryOrders" or "k_getPendingOrders"; none for another name.
    static std::optional<Json> list(const QString &request);
    // The same read for a thread off the event loop, on a read-only connection of its own; its
    // values (outlet, day) are taken now. It gives none once `stop` is set. Empty for another name.
    using ListRead = std::function<std::optional<Json>(const std::atomic_bool &stop)>;
    static ListRead listRead(const QString &request);

    // Every line of the order served, and the order with them.
    [[nodiscard]] static bool serverItem(const QString &rowId);
    // The listed lines served; the order too once none of its lines is left unserved (a cancelled
    // line counts as unserved).
    [[nodiscard]] static bool serverItemList(const QString &lineIds, const QString &rowId);
    // The listed lines take the status; the order row is left as it is.
    [[nodiscard]] static bool updateOrderItemStatus(const QString &lineIds, const QString &status);
    // Every line and every order served.
    [[nodiscard]] static bool serverAllItem();
    // The kitchen orders of a table order take its new table, as it moved: how many did, -1 when
    // the write failed.
    [[nodiscard]] static int moveTable(const QString &orderId, const QString &tableId, const QString &tableName);
    // The cards of table orders merged into another (the order id and number of each) join the
    // target order's card: their lines move to it, and the first of them becomes it (its order id,
    // number, token and table the target's) when the target has none; the cards left empty go. A
    // card given a line not served has work again. How many cards changed, -1 when a write failed.
    [[nodiscard]] static int mergeOrders(
        const QList<std::pair<QString, QString>> &from, const KitchenOrderPojo &target);

    // A table-order line moved to another order: its id, and for a part of it the id of the line
    // the part became, the quantity moved and the quantity left.
    struct MovedLine {
        QString detailId;
        QString partId {}; // empty: the whole line moved
        QString partQty {};
        QString restQty {};
    };
    // The kitchen lines of the moved lines of table order `from` (id and number) go to the
    // target's card (stored from `target` when it has none): a whole line moves, a part is copied
    // under its own line id with its quantity while the line keeps the rest. A card left empty goes;
    // the target's card has work again when it got a line not served. How many kitchen lines
    // changed, -1 when a write failed.
    [[nodiscard]] static int moveLines(
        const std::pair<QString, QString> &from, const QList<MovedLine> &lines, const KitchenOrderPojo &target);

    // The cards of table orders (those with a table id, "0" for another sitting) whose order was
    // finished or cancelled, and with `unheldToo` those whose order the terminal does not hold
    // (merged away, or deleted with its last line): they and their lines go. How many, -1 when
    // the write failed.
    [[nodiscard]] static int dropEndedTableOrders(bool unheldToo);

    // Every order and line gone, as the outlet signs out.
    [[nodiscard]] static bool deleteAll();
};
