#include "core/DbReadConnection.h"

#include <QAtomicInt>
#include <QSqlError>

DbReadConnection::DbReadConnection(const QString &path)
{
    static QAtomicInt serial;
    m_name = QStringLiteral("tavikorn-read-%1").arg(serial.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
    db.setDatabaseName(path);
    if (!db.open()) {
        m_error = db.lastError().text();
        if (m_error.isEmpty())
            m_error = QStringLiteral("the file could not be opened");
    }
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
