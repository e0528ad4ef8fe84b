#include "catalog/DBDishes.h"
#include "catalog/DishSearchIndex.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/DishDownload.h"
#include "catalog/DishPojo.h"
#include "core/DbTransaction.h"
#include "core/OutletHelper.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {

bool execAll(QSqlDatabase db, const QStringList &statements, QString &error)
{
    QSqlQuery q(db);
    for (const QString &s : statements)
        if (!q.exec(s)) {
            error = q.lastError().text();
            return false;
        }
    return true;
}

QStringList deleteStatements()
{
    QStringList out;
    for (const char *t : {DBDishes::TABLE, DBCombo::TABLE, DBModifier::TABLE, DBPreference::TABLE})
        out << QStringLiteral("DELETE FROM %1").arg(QLatin1String(t));
    return out;
}

bool failed(QString *error, const QString &why)
{
    qWarning().noquote() << "catalog download not stored:" << why;
    if (error)
        *error = why;
    return false;
}

} // namespace

bool DBDishes::addDishes(const Json &dishes, QString *error)
{
    if (!dishes.is_array())
        return failed(error, QStringLiteral("the dish list is not a list"));
    DishDownload download;
    for (const Json &obj : dishes)
        download.add(obj);
    download.finish();
    return replaceAll(download, error);
}

bool DBDishes::replaceAll(const DishDownload &download, QString *error)
{
    if (!download.ok())
        return failed(error, download.error());
    DishSearchIndex::invalidate();
    DbTransaction tx;
    if (!tx.isActive())
        return failed(error, QStringLiteral("the database is not available"));
    QSqlDatabase db = tx.database();
    QString why;
    if (!execAll(db, deleteStatements(), why))
        return failed(error, why);
    for (const CatalogSql::RowBuffer *rows :
        {&download.m_rows.dishes, &download.m_rows.preferences, &download.m_rows.modifiers, &download.m_rows.combos}) {
        CatalogSql::RowInserter inserter(db, rows->table());
        if (!inserter.insertAll(*rows, why))
            return failed(error, why);
    }
    const bool committed = tx.commit();
    DishSearchIndex::invalidate();
    if (!committed)
        return failed(error, QStringLiteral("the transaction could not be committed"));
    return true;
}

bool DBDishes::deleteAll()
{
    DishSearchIndex::invalidate();
    DbTransaction tx;
    QString why;
    if (!tx.isActive() || !execAll(tx.database(), deleteStatements(), why)) {
        qWarning().noquote() << "catalog not emptied:" << why;
        return false;
    }
    return tx.commit();
}

bool DBDishes::updateStock(const QString &dishId, const QString &stock)
{
    DbTransaction tx;
    if (!tx.isActive())
        return false;
    QSqlQuery q(tx.database());
    q.prepare(QStringLiteral("UPDATE %1 SET currrentstock = ? WHERE dishid = ?").arg(QLatin1String(TABLE)));
    q.addBindValue(stock);
    q.addBindValue(dishId);
    if (!q.exec()) {
        qWarning().noquote() << "stock not updated:" << q.lastError().text();
        return false;
    }
    return tx.commit();
}

int DBDishes::getDishCount()
{
    QSqlQuery q(DBCuisine::database());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) as cnt FROM %1").arg(QLatin1String(TABLE))) || !q.next())
        return 0;
    return q.value(0).toInt();
}

bool DBDishes::isTalveOutlet()
{
    OutletHelper outlet;
    outlet.loadIds();
    return outlet.isTalve();
}
