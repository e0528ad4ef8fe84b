#include "dinein/DBWaiter.h"

#include "catalog/CatalogSql.h"
#include "core/DBCuisine.h"
#include "dinein/Waiter.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {
const QString SALESMAN = QStringLiteral("Salesman");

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

qint64 DBWaiter::addwaiter(const Waiter &waiter)
{
    return CatalogSql::insert(TABLE, waiter.toMap());
}
