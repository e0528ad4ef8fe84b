#include "kitchen/DBMultiKitchenOrder.h"

#include "core/AppConst.h"
#include "core/DbConnection.h"
#include "core/DbReadConnection.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <string>
#include <vector>

namespace {

// The listed order's columns, in the order the displays read them; "id" first.
const std::vector<std::string> &kdsListedKeys()
{
    static const std::vector<std::string> keys {"id", "rest_id", "rest_uniq_id", "table_nm", "table_id", "user_id",
        "user_name", "order_no", "order_id", "token_number", "cust_name", "order_time", "order_type", "status",
        "order_status"};
    return keys;
}

// One select over both tables, an order's rows together and in row order: the order columns, then
// the line columns (all NULL for an order without a chosen line). `lineFilter` chooses the lines;
// an inner join keeps only the orders that have one. The values are bound in the filters' order.
QString kdsListSql(const char *lineFilter, const QString &orderFilter, bool inner, const char *lineOrder)
{
    QString orderColumns;
    for (const std::string &key : kdsListedKeys())
        orderColumns
            += (orderColumns.isEmpty() ? QStringLiteral("o.") : QStringLiteral(", o.")) + QString::fromStdString(key);
    return QStringLiteral("SELECT %1, %2 FROM %3 o %4 JOIN %5 d ON d.order_id = CAST(o.id AS TEXT) AND %6%7 "
                          "ORDER BY o.id, %8")
        .arg(orderColumns, DBMultiKitchenOrderDetail::lineColumns(QStringLiteral("d")),
            QLatin1String(DBMultiKitchenOrder::TABLE), inner ? QStringLiteral("INNER") : QStringLiteral("LEFT"),
            QLatin1String(DBMultiKitchenOrderDetail::TABLE), QLatin1String(lineFilter),
            orderFilter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + orderFilter, QLatin1String(lineOrder));
}

// The orders this outlet stored (a store of another outlet's is emptied at sign-out).
QString kdsOutletFilter()
{
    return QStringLiteral("o.rest_id = ? AND o.rest_uniq_id = ?");
}

// The line filter's values, then the outlet's.
QVariantList kdsOutlet(QVariantList lineValues)
{
    return lineValues
        << KeyConst::retriveString(SettingKey::RestId) << KeyConst::retriveString(SettingKey::RestUniqId);
}

// This outlet's orders the kitchen still works on: one with a line not served (new, preparing or
// prepared) stays however long ago it came, so a table that ordered before midnight stays on the
// board until its dishes are out. Besides those only today's by the clock: stored since midnight,
// or a table order of before that got a line since (its new lines join its first row).
QString kdsWorkFilter()
{
    return kdsOutletFilter()
        + QStringLiteral(
            " AND (EXISTS (SELECT 1 FROM %1 u WHERE u.order_id = CAST(o.id AS TEXT) AND u.status IN (?, ?, ?)) "
            "OR o.created_at >= ? OR EXISTS (SELECT 1 FROM %1 t WHERE t.order_id = CAST(o.id AS TEXT) "
            "AND t.created_at >= ?))")
              .arg(QLatin1String(DBMultiKitchenOrderDetail::TABLE));
}

// The line filter's values, then the outlet's, the unserved statuses and the day's.
QVariantList kdsWork(QVariantList lineValues)
{
    const QString midnight = DBMultiKitchenOrderDetail::storedAt(Platform::clock().now().date().startOfDay());
    return kdsOutlet(std::move(lineValues))
        << DBMultiKitchenOrderDetail::STATUS_NEW << DBMultiKitchenOrderDetail::STATUS_PREPARING
        << DBMultiKitchenOrderDetail::STATUS_PREPARED << midnight << midnight;
}

struct KdsQuery {
    QString sql;
    QVariantList values;
};

// The rows of one of the lists on `db`; none when the read failed (`*error` says why) or `stop`
// was set part-way.
std::optional<Json> kdsList(
    QSqlDatabase db, const KdsQuery &query, const std::atomic_bool *stop = nullptr, QString *error = nullptr)
{
    const std::vector<std::string> &keys = kdsListedKeys();
    const int lineFirst = int(keys.size());
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool read = q.prepare(query.sql);
    for (int i = 0; read && i < query.values.size(); ++i)
        q.bindValue(i, query.values.at(i));
    read = read && q.exec();
    Json out = Json::array();
    Json *items = nullptr; // those of the order being read
    qint64 current = -1;
    while (read && q.next()) {
        if (stop && stop->load(std::memory_order_relaxed))
            return std::nullopt;
        const qint64 id = q.value(0).toLongLong();
        if (!items || id != current) {
            current = id;
            Json o = JsonText::object(keys.size() + 1);
            o[keys[0]] = id;
            for (size_t i = 1; i < keys.size(); ++i) {
                const QVariant v = q.value(int(i));
                o[keys[i]] = v.isNull() ? Json() : Json(JsonText::toStd(v.toString()));
            }
            o["items"] = Json::array();
            out.push_back(std::move(o));
            items = &out.back()["items"];
        }
        if (!q.isNull(lineFirst))
            items->push_back(DBMultiKitchenOrderDetail::lineRow(q, lineFirst));
    }
    // A statement that fails part-way through its rows ends next() with an error of its own.
    if (!read || q.lastError().isValid()) {
        if (error)
            *error = q.lastError().text();
        return std::nullopt;
    }
    return out;
}

// On the shared connection, the failure logged.
std::optional<Json> kdsListHere(const KdsQuery &query)
{
    QString error;
    std::optional<Json> list = kdsList(DbConnection::database(), query, nullptr, &error);
    if (!list)
        AppConst::printLogString(QStringLiteral("kitchen list: ") + error);
    return list;
}

KdsQuery kdsNew()
{
    static const QString sql
        = kdsListSql("d.status = ?", QStringLiteral("o.status = ? AND ") + kdsWorkFilter(), false, "d.id");
    return {sql, kdsWork({DBMultiKitchenOrderDetail::STATUS_NEW, DBMultiKitchenOrder::NOT_SERVED})};
}

KdsQuery kdsInProcess()
{
    // Only orders with a line in hand, however old. Preparing ("1") before prepared ("4"): the
    // texts sort so.
    static const QString sql = kdsListSql("d.status IN (?, ?)", kdsOutletFilter(), true, "d.status, d.id");
    return {sql, kdsOutlet({DBMultiKitchenOrderDetail::STATUS_PREPARING, DBMultiKitchenOrderDetail::STATUS_PREPARED})};
}

KdsQuery kdsHistory()
{
    // The latest served orders only: every push carries this list to every display.
    static const QString sql = kdsListSql("d.status = ?",
        kdsOutletFilter()
            + QStringLiteral(" AND o.id IN (SELECT CAST(order_id AS INTEGER) FROM %1 WHERE status = ? "
                             "GROUP BY order_id ORDER BY MAX(id) DESC LIMIT ?)")
                  .arg(QLatin1String(DBMultiKitchenOrderDetail::TABLE)),
        true, "d.id");
    return {sql,
        kdsOutlet({DBMultiKitchenOrderDetail::STATUS_SERVED})
            + QVariantList {DBMultiKitchenOrderDetail::STATUS_SERVED, DBMultiKitchenOrder::HISTORY_ORDERS}};
}

KdsQuery kdsPending()
{
    // Only orders with a line still to cook, however old.
    static const QString sql = kdsListSql("d.status IN (?, ?)", kdsOutletFilter(), true, "d.id");
    return {sql, kdsOutlet({DBMultiKitchenOrderDetail::STATUS_NEW, DBMultiKitchenOrderDetail::STATUS_PREPARING})};
}

std::optional<KdsQuery> kdsQuery(const QString &request)
{
    if (request == QLatin1StringView("k_getOrders"))
        return kdsNew();
    if (request == QLatin1StringView("k_getProcessOrders"))
        return kdsInProcess();
    if (request == QLatin1StringView("k_getHistoryOrders"))
        return kdsHistory();
    if (request == QLatin1StringView("k_getPendingOrders"))
        return kdsPending();
    return std::nullopt;
}

} // namespace

std::optional<Json> DBMultiKitchenOrder::getData()
{
    return kdsListHere(kdsNew());
}

std::optional<Json> DBMultiKitchenOrder::getInProcess()
{
    return kdsListHere(kdsInProcess());
}

std::optional<Json> DBMultiKitchenOrder::getHistory()
{
    return kdsListHere(kdsHistory());
}

std::optional<Json> DBMultiKitchenOrder::getPending()
{
    return kdsListHere(kdsPending());
}

std::optional<Json> DBMultiKitchenOrder::list(const QString &request)
{
    const std::optional<KdsQuery> query = kdsQuery(request);
    return query ? kdsListHere(*query) : std::nullopt;
}

DBMultiKitchenOrder::ListRead DBMultiKitchenOrder::listRead(const QString &request)
{
    std::optional<KdsQuery> query = kdsQuery(request);
    if (!query)
        return {};
    return [query = std::move(*query), path = DbConnection::filePath()](
               const std::atomic_bool &stop) -> std::optional<Json> {
        const DbReadConnection connection(path);
        return connection.isOpen() ? kdsList(connection.database(), query, &stop) : std::nullopt;
    };
}
