#pragma once

#include "catalog/DishOrderPojo.h"
#include "orders/ActiveTablePojo.h"
#include "orders/OfflineOrder.h"
#include "orders/Order_DetailPojo.h"
#include "orders/TablePojo.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class ClockTimer;

// The route argument of the service-held table screen: the order screen's sign-out and
// master-data reload.
struct TableScreenArgs {
    std::function<void()> logoutClick;
    std::function<void()> syncclick;
};
Q_DECLARE_METATYPE(TableScreenArgs)

// What the service-held table screen closes with: the running order, its lines in cart form, their
// dish ids, and the service's order as fetched.
struct CloudTableOrder {
    OfflineOrder detail;
    QList<DishOrderPojo> itemList;
    QList<qint64> idList;
    Order_DetailPojo response;
};
Q_DECLARE_METATYPE(CloudTableOrder)

class TableScreenState;
// The open service-held table screen's state, for the order-notification check to reload it.
inline QPointer<TableScreenState> dineInOnlineGlobalKey;

// The service-held table screen without its widgets: the opening, the running tables, the numbers
// of the next order, starting and taking over orders and reading a running order for the cart.
class TableScreenState : public QObject
{
    Q_OBJECT
public:
    explicit TableScreenState(QObject *parent = nullptr);
    ~TableScreenState() override;

    static constexpr int refreshMs = 300 * 1000;

    int cardsPerRow = 0; // 0: not decided yet
    std::optional<QList<ActiveTablePojo>> runningTables;
    QString orderNo, token; // prepared for the next start or take-over
    bool noCatalog = false;
    bool emptyTable = false;

    // A running order read for opening.
    struct Fetched {
        Order_DetailPojo server;
        OfflineOrder detail;
        QList<OrderDetailPojo> pending; // lines the guests ordered and nobody accepted yet
        QString lineIds; // of the pending lines, comma-joined
        QString catIds; // of the pending lines, comma-joined
    };

    // At a build: 1 card per row in portrait, 3 in landscape, when not decided yet.
    void decideGrid(bool landscape);
    // tbl_row, the counts, the table download when none are stored, then the running tables.
    QCoro::Task<void> getData(QObject *context);
    // get_alltables stored as the sync stores it; true when tables were stored.
    QCoro::Task<bool> fetchTables();
    QCoro::Task<void> fetchActiveTables(QObject *context = nullptr);
    // Reloads the running tables every refreshMs until stopped (or destroyed).
    void startRefresh(QObject *context);
    void stopRefresh();
    // The five-minute reload is armed (after the first load has been answered).
    bool refreshing() const;
    QCoro::Task<void> createToken();

    // Starts `table` on the service with the prepared numbers, used up before the request leaves.
    // A start left without an answer may have reached the service, so the running tables are read
    // again. The reply (an empty map when the number could not be stored and nothing was sent).
    QCoro::Task<Json> startOrder(TablePojo table, QString people, QDateTime now, QObject *context);
    // The record a start reply opens, with order_token written; none for a reply that opens nothing.
    std::optional<ActiveTablePojo> startedRecord(
        const Json &reply, const TablePojo &table, const QString &people, const QDateTime &now) const;
    // Takes over the guests' order (no line ids) or only the listed lines; a record without a
    // token gets the fresh numbers on success.
    QCoro::Task<bool> acceptPelmoOrder(ActiveTablePojo &record, std::optional<QString> lineIds, QObject *context);
    // get the running order and set the card's identity on it; none when the request failed.
    static QCoro::Task<std::optional<Fetched>> fetchOrderDetail(ActiveTablePojo record, QObject *context);
    static CloudTableOrder result(const Fetched &fetched);
    // A start reply for a table that is active elsewhere.
    static bool alreadyActive(const Json &reply);

    // One service order line as a cart line that is already on the order.
    static DishOrderPojo toCartLine(const OrderDetailPojo &line);

private:
    std::unique_ptr<ClockTimer> m_refresh;

signals:
    // The running tables were replaced.
    void changed();
};
