#include "core/DBSavePref.h"

#include "core/DbConnection.h"
#include "core/DbTransaction.h"

#include <QDebug>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Key to stored value; a cached nullopt means "no row".
QHash<QString, std::optional<QString>> &cache()
{
    static QHash<QString, std::optional<QString>> c;
    static const int listener = DbTransaction::onRollback([] { c.clear(); });
    Q_UNUSED(listener);
    return c;
}

const QString &sql(const char *pattern)
{
    // The patterns name the table through %1 only.
    static QHash<const char *, QString> built;
    auto it = built.find(pattern);
    if (it == built.end())
        it = built.insert(pattern, QString::fromLatin1(pattern).arg(QLatin1String(DBSavePref::TABLE)));
    return *it;
}

bool run(QSqlQuery &q, const char *what)
{
    if (q.exec())
        return true;
    qWarning().noquote() << "settings" << what << "failed:" << q.lastError().text();
    return false;
}

} // namespace

std::optional<QString> DBSavePref::getValue(const QString &key)
{
    auto &c = cache();
    if (auto it = c.constFind(key); it != c.cend())
        return *it;
    QSqlQuery *q = DbConnection::prepared(sql("SELECT sp_val FROM %1 WHERE sp_key = ?"));
    if (!q)
        return std::nullopt;
    q->bindValue(0, key);
    if (!run(*q, "read"))
        return std::nullopt;
    std::optional<QString> value;
    if (q->next() && !q->value(0).isNull())
        value = q->value(0).toString();
    // Done with its row: a kept select must not hold the read open.
    q->finish();
    c.insert(key, value);
    return value;
}

bool DBSavePref::keyExist(const QString &key)
{
    QSqlQuery q(DbConnection::database());
    q.prepare(sql("SELECT 1 FROM %1 WHERE sp_key = ?"));
    q.addBindValue(key);
    return run(q, "look-up") && q.next();
}

qint64 DBSavePref::addSP(const QString &key, const QString &value)
{
    QSqlQuery q(DbConnection::database());
    q.prepare(sql("INSERT INTO %1(sp_key, sp_val) VALUES(?, ?)"));
    q.addBindValue(key);
    q.addBindValue(value);
    if (!run(q, "insert"))
        return -1;
    cache().insert(key, value);
    return q.lastInsertId().toLongLong();
}

bool DBSavePref::updateSP(const QString &key, const QString &value)
{
    QSqlQuery q(DbConnection::database());
    q.prepare(sql("UPDATE %1 SET sp_val = ? WHERE sp_key = ?"));
    q.addBindValue(value);
    q.addBindValue(key);
    if (!run(q, "update"))
        return false;
    // No row updated means no row: the cached "absent" stays true.
    if (q.numRowsAffected() > 0)
        cache().insert(key, value);
    return true;
}

bool DBSavePref::upsert(const QString &key, const QString &value)
{
    // A sign-in or a sync writes a hundred or more settings in a row on this one statement.
    QSqlQuery *q = DbConnection::prepared(sql("INSERT INTO %1(sp_key, sp_val) VALUES(?, ?) ON CONFLICT(sp_key) DO "
                                              "UPDATE SET sp_val = excluded.sp_val"));
    if (!q)
        return false;
    q->bindValue(0, key);
    q->bindValue(1, value);
    if (!run(*q, "write"))
        return false;
    cache().insert(key, value);
    return true;
}

void DBSavePref::clearCache()
{
    cache().clear();
}
