#pragma once

#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/KitchenDisplayMessage.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class WaiterService;

// Takes an order on its way to the kitchen into the kitchen-display store and lets the joined
// kitchen displays know. Made afresh for each order; holds only the local order server, if any.
class KitchenHelper
{
public:
    // `server` may be null; the store is written either way.
    explicit KitchenHelper(WaiterService *server = nullptr);

    // An order or an action on one (KitchenDisplayMessage) from `source`: "dizurezi" for table
    // orders, which merge into their stored copy, "takeaway" or an online order's type otherwise.
    // One transaction: false, with one log line naming the source, when the map does not read or
    // a write fails, and then nothing of it is stored and no display is told.
    bool addToDb(const QString &json, const QString &source);
    // The same writes, in the caller's transaction when one is open, and no display told: whether
    // a new kitchen order was stored; none, logged, when the map does not read or a write failed.
    static std::optional<bool> write(const QString &json, const QString &source);
    // The same of a map already in hand.
    static std::optional<bool> write(const Json &order, const QString &source);

    // The kitchen cards of a table order follow it to the table it moved to, in the caller's
    // transaction, no display told: whether a card moved; none when the store was not written.
    static std::optional<bool> moveTable(const QString &orderId);

    // The kitchen cards of table orders merged into another join its card (DBMultiKitchenOrder::
    // mergeOrders), in the caller's transaction, no display told; read before the merge deletes the
    // merged orders. Whether a card changed; none when the store was not written.
    static std::optional<bool> mergeOrders(const QStringList &fromOrderIds, const QString &toOrderId);
    // The kitchen lines of a table order's lines moved to another table order follow them
    // (DBMultiKitchenOrder::moveLines), in the caller's transaction, no display told: whether one
    // moved; none when the store was not written.
    static std::optional<bool> moveLines(
        const QString &fromOrderId, const QString &toOrderId, const QList<DBMultiKitchenOrder::MovedLine> &lines);
    // The cards of table orders the terminal finished or cancelled, and with `goneToo` (its tables
    // kept here, not on the service) of those it no longer holds, go (DBMultiKitchenOrder::
    // dropEndedTableOrders), in the caller's transaction: whether one went; none when the store was
    // not written. Every table-order message the store takes runs it without `goneToo`.
    static std::optional<bool> dropEndedCards(bool goneToo);

    // While the server runs: the four kitchen lists pushed to every joined device.
    void refreshKDS() const;
    // While the server runs: every joined device told of a new kitchen order.
    void sendKDSAlert() const;

    static inline const QString NEW_ORDER_ALERT = QStringLiteral("k_add_item_alert");

private:
    static std::optional<bool> write(
        const std::optional<KitchenDisplayMessage> &m, const QString &source, const QString &error);
    // The writes of one message; whether a new kitchen order was stored, none when a write failed.
    static std::optional<bool> store(const KitchenDisplayMessage &m, const QString &source);
    static std::optional<bool> storeMessage(const KitchenDisplayMessage &m, const QString &source);
    static bool storeLines(const KitchenDisplayMessage &m, const QString &rowId);
    bool serverRuns() const;

    QPointer<WaiterService> m_server;
};
