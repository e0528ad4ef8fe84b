/*
 * Keeps parked carts in one database table, with the cart data and the parking time stored as the
 * text the caller passes. Inserting and deleting go through write(), which wraps one statement in
 * a transaction, while getOrders() reads without one. Failures are logged in run() and reported by
 * return value, so callers have to check it.
 */
#include "orderentry/DBQueue.h"

#include "catalog/DBCuisine.h"
#include "core/DbTransaction.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// A table name cannot be bound as a parameter, so it is joined into the SQL; the values are bound.
QString table()
{
    return QLatin1String(DBQueue::TABLE);
}

bool run(QSqlQuery &q, const char *what)
{
    if (q.exec())
        return true;
    qWarning().noquote() << "held carts:" << what << q.lastError().text();
    return false;
}

// One statement in a transaction of its own.
bool write(const QString &sql, const QVariantList &values, const char *what, qint64 *newId = nullptr)
{
    DbTransaction tx;
    QSqlQuery q(DBCuisine::database());
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!run(q, what))
        return false;
    // The id is read from the query that did the insert, before the commit, whose result still
    // decides success.
    if (newId)
        *newId = q.lastInsertId().toLongLong();
    return tx.commit();
}

} // namespace

qint64 DBQueue::addToQueue(const QString &queuedata, const QString &queuetime)
{
    qint64 id = -1;
    // The id may already be set when the commit fails, hence the explicit -1.
    if (!write(u"INSERT INTO "_qs + table() + u"(queuedata, queuetime) VALUES(?, ?)"_qs, {queuedata, queuetime},
            "insert", &id))
        return -1;
    return id;
}

QList<QVariantMap> DBQueue::getOrders()
{
    QList<QVariantMap> rows;
    QSqlQuery q(DBCuisine::database());
    q.prepare(u"SELECT id, queuedata, queuetime FROM "_qs + table() + u" ORDER BY id DESC"_qs);
    // A failed query gives an empty list, the same as an empty table; only the log tells them
    // apart.
    if (!run(q, "list"))
        return rows;
    while (q.next()) {
        rows.append(
            {{QStringLiteral("id"), q.value(0).toLongLong()}, {QStringLiteral("queuedata"), q.value(1).toString()},
                {QStringLiteral("queuetime"), q.value(2).toString()}});
    }
    return rows;
}

bool DBQueue::deleteById(const QString &id)
{
    // The number of deleted rows is not looked at, so an id without a row is not reported as a
    // failure.
    return write(u"DELETE FROM "_qs + table() + u" WHERE id = ?"_qs, {id}, "delete");
}

bool DBQueue::deleteQueue()
{
    return deleteQueue(Platform::clock().now());
}

bool DBQueue::deleteQueue(const QDateTime &now)
{
    // Text order is time order for this format, so a text comparison is enough.
    const QString limit = now.addSecs(-KEEP_HOURS * 3600).toString(QLatin1String(TIME_FORMAT));
    // At 14:30:00 the limit is 09:30:00 of the same day, and a cart parked at exactly that second
    // goes too. This relies on queuetime having been written in TIME_FORMAT.
    return write(u"DELETE FROM "_qs + table() + u" WHERE queuetime <= ?"_qs, {limit}, "purge");
}

bool DBQueue::deleteAll()
{
    return write(u"DELETE FROM "_qs + table(), {}, "delete all");
}
