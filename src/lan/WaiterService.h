#pragma once

#include "lan/LanProtocol.h"
#include "lan/ListPushes.h"
#include "orders/OfflineOrder.h"
#include "orders/Waiter.h"
#include "platform/WorkerThread.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class LanConnection;
class QTcpServer;
class QTcpSocket;

// The local order server for the handhelds, self-ordering devices and kitchen displays of the
// outlet network. One lives for the whole application, idle until a screen starts it. A device's
// connection joins (its join text) and is then accepted by a connection record of this outlet;
// until then only its join and its record are handled, anything else is dropped unanswered.
// "All" is every accepted connection; a reply to a request goes to the connection that asked.
// The server runs on the event loop; it never closes a connection over a bad message.
class WaiterService : public QObject
{
    Q_OBJECT
public:
    static constexpr int SELF_CONNECT_MS = 10000;
    static constexpr int EXIT_WAIT_MS = 1000;
    // Connections beyond this are refused: an outlet's devices are far fewer.
    static constexpr int MAX_CONNECTIONS = 64;
    // Of them, those that have not joined (the server's own check aside): one address may hold
    // few; once all of them fill their share, each newcomer takes the place of the oldest, so a
    // device can always join. Each is closed when silent for LanConnection::SILENT_MS.
    static constexpr int MAX_STRANGERS_PER_ADDRESS = 4;
    static constexpr int MAX_STRANGERS = MAX_CONNECTIONS / 2;

    // Listens on installation.ini's lan/port.
    explicit WaiterService(QObject *parent = nullptr);
    // Listens on `port`; 0 takes a free one, which port() then tells.
    explicit WaiterService(quint16 port, QObject *parent = nullptr);
    ~WaiterService() override;

    // From the moment the server reached itself on its address until it stopped.
    virtual bool running() const { return m_running; }
    QString address() const { return m_address; }
    // Why the last start could not listen, as staff read it; "" once a start listened.
    QString listenError() const { return m_listenError; }
    // The port listened on; 0 while not listening.
    quint16 port() const;
    // One record per device whose connection record was accepted since start-up, in the order
    // they first came, less those that left with "Disconnect". A device that just goes away stays.
    QList<Waiter> devices() const;
    // What the devices have not taken yet of what the server wrote to them.
    qsizetype unsentBytes() const;
    // A kitchen list is being read (or waits for the caller's transaction) and not yet pushed.
    bool readingKitchenLists() const;
    // The kitchen list reads ended so far, their lists handed to the connections.
    int kitchenReadsEnded() const { return m_kitchenReadsEnded; }

    // Reads the terminal's address (Wi-Fi, else Ethernet) and the outlet ids; with start, starts
    // the server, on the setting captain_ip when there is no address. Nothing while listening.
    void initState(bool start = false);
    // Listens on the address and connects to itself there: running once that connection is up,
    // stopped again when it is not up within SELF_CONNECT_MS.
    void startServer();
    // "exit" to every accepted device; EXIT_WAIT_MS later every connection closes and the server
    // stops. Completes once stopped.
    QCoro::Task<void> closeSocket();
    // Stops at once, as the application ends: "exit" to every accepted device, then every
    // connection closes. No listener is told.
    void dispose();

    static constexpr int LIST_GAP_MS = 1000; // between the table lists of one push
    static constexpr int KITCHEN_DELAY_MS = 100; // from an order's reply to its kitchen step
    static constexpr int KITCHEN_WAIT_MS = 500; // within the kitchen step, before the displays are told

    // Writes `text` to every accepted device, or with clientIP to the first accepted one (in the
    // order they joined) at that address, to none when no accepted device has it.
    virtual void replyMsg(const QString &text, const QString &clientIP = QString());
    // Pushes fresh table lists to every accepted device: the running tables at once, the free
    // ones LIST_GAP_MS later and, while other sittings are on, the sittings after as long again.
    // Asked again while lists still wait, those go out once; a list that went already goes again
    // LIST_GAP_MS after it went, however often it was asked meanwhile. Nothing more goes out once
    // the server is stopping.
    virtual void refreshData();
    // Table data changed through the server: reloads the open dine-in screen and the order
    // screen's open table order (or, with kitchenDisplay, the server's own kitchen display).
    // The dine-in screen reloads at once, or, within DINE_IN_RELOAD_GAP_MS of its last reload,
    // once when that gap is over for all the changes of the gap.
    void updateData(bool kitchenDisplay = false);
    static constexpr int DINE_IN_RELOAD_GAP_MS = 500;
    // Pushes the four kitchen lists to every accepted device, LIST_GAP_MS apart: new, in process,
    // history, pending. Asked again meanwhile, merged as the table lists are. Nothing more goes
    // out once the server is stopping.
    virtual void refreshKDS();
    // Hands a table order to the kitchen-display store at once: `kitchen` as it is, or without
    // one the order's kitchen JSON with `lines` (the lines a handheld just added). The displays
    // are told KITCHEN_WAIT_MS later while the server still serves; kitchen orders stored while
    // the displays wait to be told share that one alert and push. False when nothing was stored.
    bool sendToKDS(const Json &lines, const QString &orderId, const std::optional<Json> &kitchen = std::nullopt);
    // The kitchen JSON of a table order and its new lines, keys in the order the intake reads them.
    static Json kitchenOrder(const Json &lines, const OfflineOrder &order);

    // The dine-in screen's reload, installed at start-up (that screen's area sits above this one);
    // it does nothing while no dine-in screen is open.
    static void setDineInReload(std::function<void()> reload);
    // The server terminal's own kitchen display's reload, installed at start-up like the dine-in
    // one; it does nothing while that display is not open.
    static void setKitchenDisplayReload(std::function<void()> reload);

    // What the server needs of the kitchen-display store, whose area sits above this one;
    // installed at start-up. Unset members reach no kitchen.
    using ListRead = std::function<std::optional<Json>(const std::atomic_bool &stop)>;
    struct KitchenStore {
        // KitchenHelper::write(order, source): the store written in the caller's transaction, no
        // display told; whether a new kitchen order was stored, none when nothing was.
        std::function<std::optional<bool>(const Json &order, const QString &source)> write;
        // KitchenHelper::moveTable(orderId): the table order's kitchen cards take its table;
        // whether one did, none when the store was not written.
        std::function<std::optional<bool>(const QString &orderId)> moveTable;
        // KitchenHelper::mergeOrders(fromOrderIds, toOrderId): the merged orders' cards join the
        // target's card, in the caller's transaction (before the merged orders go); whether one
        // changed, none when the store was not written.
        std::function<std::optional<bool>(const QStringList &fromOrderIds, const QString &toOrderId)> mergeOrders;
        // The kitchen lines of a table-order line take its status.
        std::function<bool(const QString &detailId, const QString &status)> updateDetailStatus;
        // The read of the list a kitchen display asks for by its plain request ("k_getOrders", ...),
        // made on the event loop and run off it; the read gives none when it failed or `stop` was
        // set. Empty for another name.
        std::function<ListRead(const QString &request)> list;
        // What the displays do to kitchen lines (ids of kitchen lines and kitchen order rows).
        std::function<bool(const QString &lineId, const QString &status)> setLineStatus;
        std::function<bool(const QString &lineId)> serveLine;
        std::function<bool(const QString &lineIds, const QString &status)> setLinesStatus;
        // The listed lines served, the order too once none is left unserved.
        std::function<bool(const QString &lineIds, const QString &rowId)> serveLines;
        std::function<bool(const QString &rowId)> serveOrder;
        std::function<bool()> serveAll;
    };
    static void setKitchenStore(KitchenStore store);
    static const KitchenStore &kitchenStore();

    // The order screen's cart, whose area sits above this one; installed at start-up. Unset
    // members, or no order screen open, reach no cart.
    struct OpenCart {
        // The id of the table order the order screen works on in dine-in mode; none otherwise.
        std::function<std::optional<QString>()> dineInOrderId;
        // The kitchen's status on the cart's sent lines: all or the listed ones (allMode), or the
        // one line of that detail id.
        std::function<void(const QString &status, bool allMode, const QString &detailIds)> setStatus;
        // The open table order's stored lines read again, as a handheld may have changed them.
        std::function<void()> reload;
    };
    static void setOpenCart(OpenCart cart);
    static const OpenCart &openCart();

signals:
    // What the screens show of the server changed: whether it runs, its address or why it could
    // not listen, the device list. The messages it handles are not told: they would redraw the
    // screens under every request.
    void changed();

private:
    void acceptConnections();
    bool makeRoomFor(const QTcpSocket *socket);
    bool isSelf(const LanConnection *connection) const;
    void connectToServer();
    void selfConnected();
    void selfTimedOut();
    void stopNow(bool notify);
    void forget(LanConnection *connection);

    // Receiving, in WaiterServiceReceive.cpp.
    void receive(LanConnection *from, const QByteArray &bytes);
    void join(LanConnection *from, const QString &text);
    void connectDevice(LanConnection *from, const Json &object);
    void receiveRequest(const LanProtocol::Classified &request, LanConnection *asker);
    void disconnectDevice(const Json &request, LanConnection *asker);

    // The table-order requests, in WaiterServiceTables.cpp. Each answers the connection that asked.
    bool tableRequest(const LanProtocol::Classified &request, LanConnection *asker);
    void startNewOrder(const Json &request, LanConnection *asker);
    void getOrderDetail(const Json &request, LanConnection *asker);
    void updateOrder(const Json &request, LanConnection *asker);
    void cancelItem(const Json &request, LanConnection *asker);
    void cancelOrder(const Json &request, LanConnection *asker);
    void updateDiscountOffer(const Json &request, LanConnection *asker);
    void finishOrder(const Json &request, LanConnection *asker);
    void changeTable(const Json &request, LanConnection *asker);
    void splitOrder(const Json &request, LanConnection *asker);
    void addMergeTables(const Json &request);
    void updateItemStatus(const Json &request, LanConnection *asker);
    void updatePaymentTrans(const Json &request, LanConnection *asker);
    // The running, free and (while other sittings are on) sittings table lists, by number.
    void pushTableList(int list);
    // A plain table request's list to every accepted device.
    void answerTableList(const QString &request, const QString &tableId = QString());
    void reloadDineIn();
    static QCoro::Task<void> reloadDineInLater(QPointer<WaiterService> server, int delayMs);

    // The kitchen requests, in WaiterServiceKitchen.cpp; every answer goes to all accepted devices.
    bool kitchenRequest(const LanProtocol::Classified &request);
    // Read off the event loop and pushed once read; asked again while its read runs, read once
    // more after it.
    void answerKitchenList(const QString &request);
    void readNextKitchenList();
    void kitchenListRead(const QString &request, int cycle, const std::optional<QString> &reply);
    // The running reads told to stop and waited for.
    void endKitchenReads();
    void kitchenItemStatus(const Json &request);
    void kitchenOrderStatus(const Json &request);
    void kitchenItemsStatus(const Json &request);
    void serveEverything();
    // New, in process, history and pending, by number.
    void pushKitchenList(int list);
    // The kitchen store written now, in the caller's transaction: `kitchen` as it is, or the
    // order's kitchen JSON with `lines`. Whether a new kitchen order was stored; none when the
    // write failed.
    std::optional<bool> kitchenWrite(const Json &lines, const QString &orderId, const std::optional<Json> &kitchen);
    // Once the write stands: the displays told delayMs later (of a new kitchen order with the
    // alert too), unless they wait to be told already.
    void kitchenTell(int delayMs, bool storedNew);
    static QCoro::Task<void> kitchenPush(QPointer<WaiterService> server, int delayMs, int cycle);
    // Still serving: not stopped, not on its way to stopping.
    bool serving() const { return m_server && !m_stopping; }

    QList<LanConnection *> acceptedConnections() const;
    void publish(const QString &text, const QList<LanConnection *> &to, const QString &slot = QString());
    // A list (or the new-order alert) to every accepted device: a device that is behind gets only
    // the latest copy of each slot.
    void publishState(const QString &slot, const QString &text);
    void send(LanConnection *to, const QString &text);
    // The reply of a write the handheld is told is stored, committed with a deferred sync: sent
    // once the database's log is on the disk, none when it could not get there. A connection's
    // replies go in the order made, so the replies after it wait behind it.
    void sendStored(LanConnection *to, const QString &text);
    // Everything written to a connection (replies, echoes, lists) keeps the order it was made in.
    void writeInOrder(LanConnection *to, const QByteArray &bytes, const QString &slot = QString());
    void sendHeld();

    struct Device {
        QString id;
        Waiter record;
    };

    quint16 m_port;
    QString m_address;
    QString m_listenError;
    QString m_restId;
    QString m_restUniqId;
    QTcpServer *m_server = nullptr;
    QPointer<QTcpSocket> m_self;
    std::unique_ptr<ClockTimer> m_selfTimer;
    bool m_running = false;
    bool m_stopping = false;
    // Every open connection, in the order accepted, and the joined ones in the order they joined.
    QList<LanConnection *> m_connections;
    QList<LanConnection *> m_joined;
    QList<Device> m_devices;
    // What waits to be written, in the order made: a reply with the flush its write waits for, or
    // what was made after one on the same connection.
    struct HeldReply {
        LanConnection *to;
        QByteArray bytes;
        QString slot;
        std::optional<QFuture<bool>> stored;
    };
    QList<HeldReply> m_held;

    // The table lists and the kitchen lists; a stop drops what still waits. A stop also starts a
    // new cycle: a kitchen step still waiting from before it tells nothing.
    ListPushes m_tableLists;
    ListPushes m_kitchenLists;
    bool m_kitchenTellWaiting = false;
    bool m_kitchenAlert = false;
    int m_cycle = 0;
    // The kitchen lists' reads off the event loop, one at a time in the order asked: the one
    // running (its future and its stop) and those waiting, each at most once.
    WorkerThread::StoppableJob<std::optional<QString>> m_kitchenRead;
    QStringList m_kitchenReadsWaiting;
    bool m_kitchenReadWaitsForCommit = false;
    int m_kitchenReadsEnded = 0;
    // The last dine-in reload, on the clock's monotonic time; one more waiting for its gap.
    std::optional<qint64> m_dineInReloadedAt;
    bool m_dineInReloadWaiting = false;
};
