#include "core/DbTransaction.h"

#include "core/DbConnection.h"

#include <QDebug>
#include <QList>
#include <QPair>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Serial numbers of the running transactions, outermost first. An object whose serial is no longer
// at its level was ended by an outer rollback or by a reset of the connection.
QList<quint64> s_stack;
quint64 s_nextSerial = 1;
int s_nextListenerId = 1;
QList<QPair<int, std::function<void()>>> s_listeners;

QString savepointName(int level)
{
    return QStringLiteral("tx_%1").arg(level);
}

// The same few statements run around nearly every other one: they are kept on the connection.
// With `endedIsFine`, a statement refused only because no transaction is running any more is not
// logged: a commit the disk refused has been undone by the database itself.
bool execKept(const QString &sql, bool endedIsFine = false)
{
    QSqlQuery *q = DbConnection::isOpen() ? DbConnection::prepared(sql) : nullptr;
    if (!q)
        return false;
    const bool ran = q->exec();
    if (!ran && !(endedIsFine && q->lastError().databaseText().contains(QLatin1String("no transaction is active"))))
        qWarning().noquote() << "transaction statement failed:" << sql << q->lastError().text();
    q->finish();
    return ran;
}

} // namespace

DbTransaction::DbTransaction(Sync sync)
    : m_db(DbConnection::database())
{
    if (!DbConnection::isOpen())
        return;
    const int level = s_stack.size() + 1;
    // The setting cannot change inside a transaction. The connection runs in WAL, where a commit
    // without its own sync never harms the file.
    if (level == 1 && sync == Sync::Deferred)
        m_deferred = execKept(QStringLiteral("PRAGMA synchronous=NORMAL"));
    if (!execKept(level == 1 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT ") + savepointName(level))) {
        restoreSync();
        return;
    }
    m_level = level;
    m_serial = s_nextSerial++;
    s_stack.append(m_serial);
}

bool DbTransaction::isCurrent() const
{
    return m_level > 0 && s_stack.size() >= m_level && s_stack[m_level - 1] == m_serial;
}

DbTransaction::~DbTransaction()
{
    if (isActive())
        rollback();
    // Ended by an outer rollback or a reset.
    restoreSync();
}

bool DbTransaction::commit()
{
    if (!isActive())
        return false;
    if (m_level != s_stack.size()) {
        qWarning() << "transaction committed while a nested one is still running; rolled back";
        rollback();
        return false;
    }
    if (!execKept(m_level == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepointName(m_level))) {
        undo(true);
        return false;
    }
    m_done = true;
    s_stack.removeLast();
    restoreSync();
    return true;
}

void DbTransaction::restoreSync()
{
    if (!m_deferred)
        return;
    m_deferred = false;
    // After a reset the connection is another one, opened with its own setting.
    if (m_db.isOpen())
        execKept(QStringLiteral("PRAGMA synchronous=FULL"));
}

void DbTransaction::rollback()
{
    undo(false);
}

void DbTransaction::undo(bool afterFailedCommit)
{
    if (!isActive())
        return;
    m_done = true;
    // Rolling back below the top takes the nested ones with it.
    if (m_level == 1) {
        execKept(QStringLiteral("ROLLBACK"), afterFailedCommit);
    } else {
        execKept(QStringLiteral("ROLLBACK TO ") + savepointName(m_level));
        execKept(QStringLiteral("RELEASE ") + savepointName(m_level));
    }
    s_stack.resize(m_level - 1);
    restoreSync();
    notifyRollback();
}

bool DbTransaction::inTransaction()
{
    return !s_stack.isEmpty();
}

int DbTransaction::onRollback(std::function<void()> listener)
{
    const int id = s_nextListenerId++;
    s_listeners.append({id, std::move(listener)});
    return id;
}

void DbTransaction::removeRollbackListener(int id)
{
    s_listeners.removeIf([id](const auto &entry) { return entry.first == id; });
}

void DbTransaction::connectionClosed()
{
    s_stack.clear();
    notifyRollback();
}

void DbTransaction::notifyRollback()
{
    // A listener may add or remove listeners.
    const auto listeners = s_listeners;
    for (const auto &entry : listeners)
        entry.second();
}

DbStatementScope::DbStatementScope()
{
    if (!DbTransaction::inTransaction())
        m_own.emplace();
}

QSqlDatabase DbStatementScope::database() const
{
    return m_own ? m_own->database() : DbConnection::database();
}

bool DbStatementScope::commit()
{
    return m_own ? m_own->commit() : DbConnection::isOpen();
}
