#include "core/DbReadConnection.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>

DbReadConnection::DbReadConnection(const QString &path, Mode mode)
{
    static QAtomicInt serial;
    m_name = QStringLiteral("tavikorn-read-%1").arg(serial.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    if (mode == Mode::ReadOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
    db.setDatabaseName(path);
    if (!db.open()) {
        m_error = db.lastError().text();
        if (m_error.isEmpty())
            m_error = QStringLiteral("the file could not be opened");
        return;
    }
    // Thrown away once read: a power cut only loses the staging.
    QSqlQuery q(db);
    if (mode == Mode::Scratch
        && (!q.exec(QStringLiteral("PRAGMA journal_mode=OFF")) || !q.exec(QStringLiteral("PRAGMA synchronous=OFF"))))
        m_error = q.lastError().text();
}

DbReadConnection::~DbReadConnection()
{
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase DbReadConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}
