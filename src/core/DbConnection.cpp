#include "core/DbConnection.h"

#include "core/AppPaths.h"
#include "core/DbSchema.h"
#include "core/DbTransaction.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <map>

namespace {

const QString kConnection = QStringLiteral("tavikorn");

bool s_open = false;
QString s_lastError;

// The kept statements by their text; nodes stay put, so the pointers handed out stay valid.
std::map<QString, QSqlQuery> &keptStatements()
{
    static std::map<QString, QSqlQuery> kept;
    return kept;
}

// The file holds the settings, the staff's PIN hashes and every order: for its owner only. SQLite
// gives the journals the mode of the database file, so a new file is made owner-only before it is
// opened, and an older one (with journals left from its last run) loses every other reader's rights.
bool keepOwnerOnly(const QString &path, QString &error)
{
    constexpr QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            error = QStringLiteral("%1: %2").arg(path, file.errorString());
            return false;
        }
    }
    for (const QString &file : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")}) {
        if (!QFileInfo::exists(file))
            continue;
        // Only the other users' rights go: a file its owner cannot write stays so.
        const QFileDevice::Permissions now = QFile::permissions(file);
        if ((now & others) && !QFile::setPermissions(file, now & ~others))
            qWarning().noquote() << "other users keep their rights to" << file;
    }
    return true;
}

} // namespace

QSqlDatabase DbConnection::database()
{
    if (s_open)
        return QSqlDatabase::database(kConnection, false);
    QString error;
    if (open(error)) {
        s_open = true;
        s_lastError.clear();
        return QSqlDatabase::database(kConnection, false);
    }
    s_lastError = error;
    qWarning().noquote() << "local database could not be opened:" << error;
    return QSqlDatabase();
}

bool DbConnection::isOpen()
{
    return s_open;
}

QString DbConnection::lastError()
{
    return s_lastError;
}

void DbConnection::resetConnection()
{
    if (!s_open)
        return;
    s_open = false;
    // A statement left on the connection would keep it in use past its removal.
    keptStatements().clear();
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
    DbTransaction::connectionClosed();
}

QSqlQuery *DbConnection::prepared(const QString &sql)
{
    auto &kept = keptStatements();
    if (auto it = kept.find(sql); it != kept.end())
        return &it->second;
    QSqlDatabase db = database();
    if (!db.isOpen())
        return nullptr;
    QSqlQuery q(db);
    // Rows are read once, in order: none are kept in the query.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        qWarning().noquote() << "statement not prepared:" << sql << q.lastError().text();
        return nullptr;
    }
    return &kept.emplace(sql, std::move(q)).first->second;
}

bool DbConnection::open(QString &error)
{
    const QString dir = AppPaths::dataDir();
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        error = QStringLiteral("the data folder %1 is missing and cannot be created").arg(dir);
        return false;
    }
    const QString path = QDir(dir).filePath(QString::fromLatin1(FILE_NAME));
    if (!keepOwnerOnly(path, error))
        return false;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        if (!db.open())
            error = QStringLiteral("%1: %2").arg(path, db.lastError().text());
        else if (!DbSchema::prepare(db, error))
            error = QStringLiteral("%1: %2").arg(path, error);
        else
            ok = true;
        if (!ok)
            db.close();
    }
    if (!ok)
        QSqlDatabase::removeDatabase(kConnection);
    return ok;
}
