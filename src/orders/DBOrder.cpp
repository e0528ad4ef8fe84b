/*
 * Stores paid orders in a local table and steps each through its send states, so an upload can
 * take them one at a time. addOrder writes a row, getPending finds the next one in state "no",
 * claim moves it to "queue", and the status writes then settle it or put it back. SQL written here
 * for the order table passes through the sql helper, which fills in the table name; the dine-in
 * queries at the end read other tables. The one shared variable records a failed read by
 * getPending, so that a failure and an empty outbox stay apart.
 */
#include "orders/DBOrder.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "core/DbConnection.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"

namespace {

// LocalOrderPojo::fromRow reads these by position, so their order and number must stay in step
// with it.
const QString COLUMNS = QStringLiteral("id, orderdata, issend, ordertime, user_id");

QString sql(const QString &text)
{
    return text.arg(QLatin1String(DBOrder::TABLE));
}

QList<QVariantMap> select(const QString &text, const QVariantList &values = {})
{
    return CatalogSql::select(sql(text), values);
}

int execute(const QString &text, const QVariantList &values = {})
{
    return CatalogSql::execute(sql(text), values);
}

std::optional<LocalOrderPojo> first(const QList<QVariantMap> &rows)
{
    if (rows.isEmpty())
        return std::nullopt;
    return LocalOrderPojo::fromMap(rows.first());
}

// Meant for a query of one row and one column: the first value of the first row is taken, and an
// empty result counts as 0.
int count(const QString &text)
{
    const QList<QVariantMap> rows = select(text);
    return rows.isEmpty() ? 0 : rows.first().first().toInt();
}

// The connection on which the last look for the next order to send failed; 0 while it did not.
quint64 s_outboxUnreadableOn = 0;

} // namespace

qint64 DBOrder::addOrder(const LocalOrderPojo &row)
{
    // The bound keys follow the INSERT's column list one for one, so both lists must change
    // together. The id is left for the database to assign.
    const QVariantMap m = row.toMap();
    QSqlQuery q(DBCuisine::database());
    q.prepare(sql(QStringLiteral("INSERT INTO %1 (orderdata, issend, ordertime, user_id) VALUES (?, ?, ?, ?)")));
    for (const char *key : {"orderdata", "issend", "ordertime", "user_id"})
        q.addBindValue(m.value(QLatin1String(key)));
    if (!q.exec())
        return -1;
    return q.lastInsertId().toLongLong();
}

std::optional<LocalOrderPojo> DBOrder::getPending(const QString &orderId, QString *error)
{
    // Asked once per order an upload drains: a kept statement, its row read by position.
    static const QString nextSql
        = sql(QStringLiteral("SELECT ") + COLUMNS + QStringLiteral(" FROM %1 WHERE issend = ? ORDER BY id LIMIT 1"));
    static const QString byIdSql
        = sql(QStringLiteral("SELECT ") + COLUMNS + QStringLiteral(" FROM %1 WHERE id = ? AND issend = ?"));
    std::optional<LocalOrderPojo> found;
    const auto read = [&found](const QSqlQuery &q) {
        if (!found)
            found = LocalOrderPojo::fromRow(q);
    };
    const bool ran = orderId.isEmpty() ? CatalogSql::eachRow(nextSql, {SEND_NO}, read, true)
                                       : CatalogSql::eachRow(byIdSql, {orderId, SEND_NO}, read, true);
    // Either kind of read updates the mark. Finding no row is still a successful read, so the
    // result can be empty without an error.
    s_outboxUnreadableOn = ran ? 0 : DbConnection::generation();
    if (!ran) {
        if (error)
            *error = QStringLiteral("the waiting orders could not be read");
        return std::nullopt;
    }
    return found;
}

// A failure on an earlier connection no longer counts: with 3 stored and the generation now 4,
// this is false until a read fails on 4.
bool DBOrder::pendingUnreadable()
{
    return s_outboxUnreadableOn != 0 && s_outboxUnreadableOn == DbConnection::generation();
}

// By default only a row in "no" can be taken; a refused one moves only when the caller lists
// SEND_REFUSED in `from`.
bool DBOrder::claim(const QString &id, const QStringList &from)
{
    return ROWS.claim(id, from);
}

// Names no state the row must be in, so unlike claim it cannot decide between two callers.
bool DBOrder::setSendStatus(const QString &id, const QString &status)
{
    return ROWS.setStatus(id, status);
}

bool DBOrder::updateStatusqueue(const QString &id)
{
    return setSendStatus(id, SEND_QUEUE);
}

// Back in "no", the row is found by getPending again.
bool DBOrder::updateStatusfail(const QString &id)
{
    return setSendStatus(id, SEND_NO);
}

bool DBOrder::updateStatus(const QString &id)
{
    return setSendStatus(id, SEND_YES);
}

// getPending asks for "no" only and would pass over a row left in "queue". A post still running
// must be listed in inFlight, or its row can be claimed and sent a second time.
void DBOrder::updatestatustoallfail(const QStringList &inFlight)
{
    ROWS.resetQueued(inFlight);
}

int DBOrder::getPendingcount()
{
    // IS NOT also counts a row whose issend is NULL, which <> would skip.
    const QVariant n = CatalogSql::scalar(sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE issend IS NOT 'yes'")));
    return n.isValid() ? n.toInt() : -1;
}

int DBOrder::getStuckCount()
{
    const QList<QVariantMap> rows
        = select(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE issend IN (?, ?)"), {SEND_REFUSED, SEND_ERROR});
    return rows.isEmpty() ? 0 : rows.first().first().toInt();
}

int DBOrder::getCount()
{
    return count(QStringLiteral("SELECT COUNT(*) FROM %1"));
}

// No send state is checked, so waiting orders go along with the sent ones.
void DBOrder::deleteAll()
{
    execute(QStringLiteral("DELETE FROM %1"));
}

// Newest means the highest id, not the latest ordertime.
std::optional<LocalOrderPojo> DBOrder::getLastOrder(const QString &userId)
{
    return first(select(
        QStringLiteral("SELECT ") + COLUMNS + QStringLiteral(" FROM %1 WHERE user_id = ? ORDER BY id DESC LIMIT 1"),
        {userId}));
}

LocalOrderPojo DBOrder::getByOrderId(const QString &id)
{
    return first(select(QStringLiteral("SELECT ") + COLUMNS + QStringLiteral(" FROM %1 WHERE id = ?"), {id}))
        .value_or(LocalOrderPojo());
}

QList<LocalOrderPojo> DBOrder::getOrders(int page, bool *failed)
{
    // Read by position: a page is hundreds of rows, a map each would cost as much as the read.
    static const QString pageSql = sql(QStringLiteral("SELECT ") + COLUMNS
        + QStringLiteral(" FROM %1 WHERE orderdata IS NOT '{}' ORDER BY id DESC LIMIT ? OFFSET ?"));
    QList<LocalOrderPojo> out;
    out.reserve(PAGE_SIZE);
    // Page 3 skips 2 * 500 = 1000 rows; page 0 or below reads the same rows as page 1.
    const bool read = CatalogSql::eachRow(pageSql, {PAGE_SIZE, qMax(0, page - 1) * PAGE_SIZE},
        [&out](const QSqlQuery &q) { out << LocalOrderPojo::fromRow(q); });
    // Rows may have arrived before the read broke off; they are dropped so that part of a page is
    // not taken for a whole one.
    if (!read)
        out.clear();
    if (failed)
        *failed = !read;
    return out;
}

// Replaces the JSON in any send state, unlike updateOrderStatus.
void DBOrder::updateOrder(const LocalOrderPojo &row)
{
    execute(QStringLiteral("UPDATE %1 SET orderdata = ? WHERE id = ?"), {row.orderdata, row.id});
}

bool DBOrder::updateOrderStatus(const QString &orderJson, const QString &id)
{
    // The state is tested inside the UPDATE, so an order claimed in the meantime matches no row
    // and keeps its text.
    return execute(QStringLiteral("UPDATE %1 SET orderdata = ? WHERE id = ? AND issend = ?"), {orderJson, id, SEND_NO})
        == 1;
}

LocalOrderPojo DBOrder::getInfo(const QString &orderNo)
{
    // CASE keeps json_extract away from a row whose text is not JSON (it would fail the query).
    const QString field
        = QStringLiteral("CAST(CASE WHEN json_valid(orderdata) THEN json_extract(orderdata, '$.%1') END AS TEXT) = ?");
    // The cast to TEXT lets a JSON number 15 and a JSON string "15" both match a bound "15". Each
    // field is filled in before the parts are joined, which leaves %1 for the table name alone.
    return first(select(QStringLiteral("SELECT ") + COLUMNS + QStringLiteral(" FROM %1 WHERE ")
                         + field.arg(QStringLiteral("order_no")) + QStringLiteral(" AND ")
                         + field.arg(QStringLiteral("restaurant_id")) + QStringLiteral(" ORDER BY id DESC LIMIT 1"),
                     {orderNo, KeyConst::retriveString(SettingKey::RestId)}))
        .value_or(LocalOrderPojo());
}

QList<QVariantMap> DBOrder::deviceSummary(const QString &from, const QString &to)
{
    // datetime() brings the bounds and ordertime to one form. A bare date as `to` means 00:00:00
    // and leaves out the rest of that day; a bound it cannot parse becomes NULL and matches
    // nothing.
    return select(QStringLiteral("SELECT ") + COLUMNS
            + QStringLiteral(" FROM %1 WHERE datetime(ordertime) IS NOT NULL AND datetime(ordertime) "
                             "BETWEEN datetime(?) AND datetime(?) ORDER BY id"),
        {from, to});
}

QList<QVariantMap> DBOrder::dineinSummary(
    const QString &from, const QString &to, const QString &restId, const QString &restUniqId)
{
    // Goes to CatalogSql directly, because the local select helper would put in the order table's
    // name.
    return CatalogSql::select(
        QStringLiteral("SELECT * FROM %1 WHERE datetime(end_time) BETWEEN datetime(?) AND datetime(?) "
                       "AND order_status IN ('2', '3') AND restaurantid = ? AND runiqueid = ? ORDER BY id")
            .arg(QLatin1String(DBOfflineOrder::TABLE)),
        {from, to, restId, restUniqId});
}

QList<QVariantMap> DBOrder::dineinItems(const QString &orderIds)
{
    const QStringList ids = CatalogSql::splitIds(orderIds);
    if (ids.isEmpty())
        return {};
    // One row per dish across all listed orders: two lines of a dish with prices 10 and 15 and
    // quantities 1 and 2 give p = 25 and q = 3. IS NOT keeps lines whose status is NULL.
    return CatalogSql::select(
        QStringLiteral("SELECT SUM(price) AS p, SUM(qty) AS q, SUM(disamount) AS dis, dish_id FROM %1 "
                       "WHERE order_id IN (%2) AND status IS NOT '3' GROUP BY dish_id ORDER BY dish_id")
            .arg(QLatin1String(DBOfflineOrderDetail::TABLE), CatalogSql::placeholders(ids.size())),
        CatalogSql::values(ids));
}
