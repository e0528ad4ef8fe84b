#include "catalog/DBDishes.h"
#include "catalog/DishSearchIndex.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/DishDownload.h"
#include "catalog/DishPojo.h"
#include "core/DbConnection.h"
#include "core/DbReadConnection.h"
#include "core/DbTransaction.h"
#include "core/OutletHelper.h"
#include "platform/WorkerThread.h"

#include <QDebug>
#include <QFile>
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

// The download's tables, in the order they are written.
const DbSchema::TableDef *const kDownloadTables[]
    = {&DbSchema::Dishes, &DbSchema::Preference, &DbSchema::Modifier, &DbSchema::Combo};
const QString kStaged = QStringLiteral("staged");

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
    if (!execAll(db, deleteStatements(), why) || !writeRows(db, download, why))
        return failed(error, why);
    const bool committed = tx.commit();
    DishSearchIndex::invalidate();
    if (!committed)
        return failed(error, QStringLiteral("the transaction could not be committed"));
    return true;
}

bool DBDishes::writeRows(QSqlDatabase db, const DishDownload &download, QString &why)
{
    for (const CatalogSql::RowBuffer *rows :
        {&download.m_rows.dishes, &download.m_rows.preferences, &download.m_rows.modifiers, &download.m_rows.combos}) {
        CatalogSql::RowInserter inserter(db, rows->table());
        if (!inserter.insertAll(*rows, why))
            return false;
    }
    return true;
}

QFuture<QString> DBDishes::stage(std::shared_ptr<const DishDownload> download, const QString &path)
{
    return WorkerThread::start([download = std::move(download), path]() -> QString {
        if (!download->ok())
            return download->error();
        QFile::remove(path);
        const DbReadConnection connection(path, DbReadConnection::Mode::Scratch);
        if (!connection.isOpen())
            return connection.error();
        QSqlDatabase db = connection.database();
        QStringList creates;
        for (const DbSchema::TableDef *t : kDownloadTables)
            creates << QString::fromLatin1(t->create);
        QString why;
        if (!db.transaction() || !execAll(db, creates, why) || !writeRows(db, *download, why) || !db.commit())
            return why.isEmpty() ? db.lastError().text() : why;
        return {};
    });
}

DBDishes::Staging::Staging(const QString &path, bool attach)
    : m_path(path)
{
    if (!attach)
        return;
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kStaged));
    q.addBindValue(path);
    m_attached = q.exec();
    if (!m_attached)
        qWarning().noquote() << "staged catalog not attached:" << q.lastError().text();
}

DBDishes::Staging::~Staging()
{
    if (m_attached)
        QSqlQuery(DBCuisine::database()).exec(QStringLiteral("DETACH DATABASE %1").arg(kStaged));
    QFile::remove(m_path);
}

bool DBDishes::replaceStaged(QString *error)
{
    DishSearchIndex::invalidate();
    DbTransaction tx;
    if (!tx.isActive())
        return failed(error, QStringLiteral("the database is not available"));
    QStringList copies = deleteStatements();
    for (const DbSchema::TableDef *t : kDownloadTables) {
        QStringList columns = DbSchema::columns(*t);
        columns.removeOne(QStringLiteral("id"));
        const QString list = columns.join(u',');
        copies << QStringLiteral("INSERT INTO main.%1(%2) SELECT %2 FROM %3.%1 ORDER BY rowid")
                      .arg(QLatin1String(t->name), list, kStaged);
    }
    QString why;
    if (!execAll(tx.database(), copies, why))
        return failed(error, why);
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
