#pragma once

#include "TestEnv.h"
#include "catalog/DBCuisine.h"
#include "core/AppPaths.h"
#include "core/DbConnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QVariantList>

// What the database file holds right now, read on a connection of its own: what the terminal would
// find if it were killed this instant and started again. Usable from any thread (a fake
// back-office handler, the moment a request arrives), given the path taken on the test's thread.
namespace DbFileProbe {

inline QString path()
{
    return AppPaths::filePath(QString::fromLatin1(DbConnection::FILE_NAME));
}

// The committed value of a setting; empty when there is none.
inline QString setting(const QString &file, const QString &key)
{
    const QString name = QStringLiteral("probe-%1").arg(quintptr(QThread::currentThreadId()));
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT sp_val FROM tblsavepref WHERE sp_key = ?"));
            q.addBindValue(key);
            if (q.exec() && q.next())
                value = q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

// The first column of each committed row the query finds, as text ("NULL" for null).
inline QStringList rows(const QString &file, const QString &sql, const QVariantList &values = {})
{
    const QString name = QStringLiteral("probe-rows-%1").arg(quintptr(QThread::currentThreadId()));
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            if (q.exec())
                while (q.next())
                    out << (q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// Points the terminal at a data folder that cannot exist, so the database cannot be opened.
inline void breakDatabase(const TestEnv &env, bool broken)
{
    DBCuisine::resetConnection();
    AppPaths::setDataDirOverride(broken ? QStringLiteral("/proc/tavikorn-no-such-folder") : env.dir());
}

} // namespace DbFileProbe
