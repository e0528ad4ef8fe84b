#pragma once

#include "catalog/CatalogSql.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "kitchen/KDSPlaceOrderState.h"
#include "lan/WaiterService.h"

#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <atomic>
#include <utility>

// Kitchen-display orders as the store holds them, and a local order server that records what the
// kitchen displays are told.
namespace KitchenFixtures {

// A stored kitchen order of that source id and number with one line per detail id (status "0");
// its row id, "" when it was not stored.
inline QString storeKitchenOrder(const QString &orderId, const QString &orderNo, const QStringList &detailIds = {})
{
    KitchenOrderPojo k;
    k.orderId = orderId;
    k.orderNo = orderNo;
    const qint64 row = DBMultiKitchenOrder::addOrder(k);
    if (row < 0)
        return QString();
    const QString rowId = QString::number(row);
    for (const QString &detailId : detailIds) {
        OrderDetailPojo line;
        line.orderdetailid = detailId;
        line.dishid = QStringLiteral("1");
        line.dishname = QStringLiteral("Tea");
        line.quantity = QStringLiteral("1");
        if (DBMultiKitchenOrderDetail::addOrderDetail(line, rowId) < 0)
            return QString();
    }
    return rowId;
}

// A kitchen order as the board shows it: header values and one line per status, each line with its
// detail id when given (a table order's line). Its row id, "" when it was not stored.
struct BoardOrder {
    QString orderId = QStringLiteral("101");
    QString token = QStringLiteral("5");
    QString tableId = QStringLiteral("4");
    QString tableName = QStringLiteral("T4");
    QString orderTime = QStringLiteral("2026-12-15 09:55:00");
    QString orderType = QStringLiteral("dine_in");
    QString custName {};
    QStringList statuses {QStringLiteral("0")};
    QStringList detailIds {};
    QStringList dishes {};
};

inline QString storeBoardOrder(const BoardOrder &o)
{
    KitchenOrderPojo k;
    k.orderId = o.orderId;
    k.orderNo = QStringLiteral("A-") + o.token;
    k.token = o.token;
    k.orderTime = o.orderTime;
    k.userName = QStringLiteral("Asha");
    k.userId = QStringLiteral("3");
    k.custName = o.custName;
    k.tableId = o.tableId;
    k.tableName = o.tableName;
    k.orderType = o.orderType;
    const qint64 row = DBMultiKitchenOrder::addOrder(k);
    if (row < 0)
        return QString();
    const QString rowId = QString::number(row);
    for (int i = 0; i < o.statuses.size(); ++i) {
        OrderDetailPojo line;
        line.orderdetailid = i < o.detailIds.size() ? o.detailIds.at(i) : QString();
        line.dishid = QString::number(i + 1);
        line.dishname = i < o.dishes.size() ? o.dishes.at(i) : QStringLiteral("Tea");
        line.quantity = QStringLiteral("1");
        line.cusineid = QStringLiteral("5");
        const qint64 id = DBMultiKitchenOrderDetail::addOrderDetail(line, rowId);
        if (id < 0 || !DBMultiKitchenOrderDetail::updateItemStatus(QString::number(id), o.statuses.at(i)))
            return QString();
    }
    return rowId;
}

// One column of every row of a kitchen table, in row order; "NULL" for NULL.
inline QStringList kitchenColumn(const char *column, const char *table = DBMultiKitchenOrderDetail::TABLE)
{
    QStringList out;
    for (const QVariantMap &row : CatalogSql::select(
             QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(QLatin1String(column), QLatin1String(table))))
        out << (row.first().isNull() ? QStringLiteral("NULL") : row.first().toString());
    return out;
}

inline QStringList kitchenOrderColumn(const char *column)
{
    return kitchenColumn(column, DBMultiKitchenOrder::TABLE);
}

// The local order server, running or not, keeping what it was asked to tell the joined devices:
// "refresh" for the four kitchen lists, else the text sent.
class RecordingWaiterService : public WaiterService
{
public:
    explicit RecordingWaiterService(bool running)
        : m_runs(running)
    { }
    bool running() const override { return m_runs; }
    void setRunning(bool runs) { m_runs = runs; }
    void refreshKDS() override { told << QStringLiteral("refresh"); }
    void replyMsg(const QString &text, const QString &clientIP) override
    {
        told << (clientIP.isEmpty() ? text : text + QStringLiteral(" to ") + clientIP);
    }

    QStringList told;

private:
    bool m_runs;
};

// The server terminal display's list reads, the real ones; once held, the next read waits on its
// worker after reading, until let go or told to stop (unless it ignores the stop), and then gives
// what it read before waiting.
struct HeldBoardReads {
    int asked = 0;
    bool hold = false;
    bool ignoreStop = false;
    std::atomic_bool waiting = false;
    std::atomic_bool stopped = false;
    QSemaphore letGo;
    const KDSPlaceOrderState::ListSource saved
        = KDSPlaceOrderState::setListSource([this](const QString &request) { return read(request); });

    HeldBoardReads() = default;
    ~HeldBoardReads() { KDSPlaceOrderState::setListSource(saved); }
    HeldBoardReads(const HeldBoardReads &) = delete;
    HeldBoardReads &operator=(const HeldBoardReads &) = delete;

    KDSPlaceOrderState::ListRead read(const QString &request)
    {
        ++asked;
        KDSPlaceOrderState::ListRead real = DBMultiKitchenOrder::listRead(request);
        if (!std::exchange(hold, false))
            return real;
        return [this, real](const std::atomic_bool &stop) -> std::optional<Json> {
            std::optional<Json> rows = real(stop);
            waiting = true;
            while (!letGo.tryAcquire(1, 5)) {
                if (stop && !ignoreStop) {
                    stopped = true;
                    return std::nullopt;
                }
            }
            return rows;
        };
    }
};

} // namespace KitchenFixtures
