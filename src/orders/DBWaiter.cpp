/*
 * Maintains the staff rows in one table: replaces them as a whole, counts them, and looks them up
 * by role. The two deletes split the table by role and share one helper, so a full replacement
 * runs both before it inserts. The look-ups get rows from CatalogSql and turn them into Waiter
 * objects.
 */
#include "orders/DBWaiter.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "core/DbTransaction.h"
#include "orders/Waiter.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString SALESMAN = QStringLiteral("Salesman");

// The condition must hold exactly one "?", which is bound to SALESMAN. It becomes part of the SQL
// text itself, so only fixed text belongs in it.
bool deleteWhere(const char *condition)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(DBWaiter::TABLE), QLatin1String(condition)));
    q.addBindValue(SALESMAN);
    if (q.exec())
        return true;
    qWarning().noquote() << "staff rows not deleted:" << q.lastError().text();
    return false;
}
} // namespace

// IS NOT keeps rows without a role in the first group, so the two deletes together empty the table.
bool DBWaiter::deleteAll()
{
    return deleteWhere("role IS NOT ?");
}

bool DBWaiter::deleteSalesman()
{
    return deleteWhere("role = ?");
}

bool DBWaiter::replaceAll(const QList<Waiter> &staff)
{
    DbTransaction tx;
    // Each step runs only while ok is true: after a failed insert no later row is written and
    // commit is not reached. An empty list commits an empty table.
    bool ok = tx.isActive() && deleteAll() && deleteSalesman();
    for (const Waiter &w : staff)
        ok = ok && addwaiter(w) >= 0;
    return ok && tx.commit();
}

qint64 DBWaiter::addwaiter(const Waiter &waiter)
{
    return CatalogSql::insert(TABLE, waiter.toMap());
}

int DBWaiter::getCounts()
{
    QSqlQuery q(DBCuisine::database());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) AS cnt FROM %1").arg(QLatin1String(TABLE))) || !q.next())
        return 0;
    return q.value(0).toInt();
}

QList<Waiter> DBWaiter::getWaiterList(const QString &kdkShow)
{
    QList<Waiter> list;
    const QList<QVariantMap> rows = CatalogSql::select(
        QStringLiteral("SELECT * FROM %1 WHERE kdk_show = ? AND role = ? ORDER BY id").arg(QLatin1String(TABLE)),
        {kdkShow, QStringLiteral("Cashier")});
    for (const QVariantMap &row : rows)
        list.append(Waiter::fromMap(row));
    return list;
}

// When two salesmen share a code, the one with the lower id is returned.
std::optional<Waiter> DBWaiter::getSalesman(const QString &empCode)
{
    const QList<QVariantMap> rows
        = CatalogSql::select(QStringLiteral("SELECT * FROM %1 WHERE role = ? AND emp_code = ? ORDER BY id LIMIT 1")
                                 .arg(QLatin1String(TABLE)),
            {SALESMAN, empCode});
    if (rows.isEmpty())
        return std::nullopt;
    return Waiter::fromMap(rows.first());
}
