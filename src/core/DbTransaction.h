#pragma once

#include <QSqlDatabase>
#include <functional>
#include <optional>

// A transaction on the shared connection for as long as the object lives: commit() makes the writes
// stand, anything else (an early return, a failed statement) rolls them back when it goes out of scope.
//
// A transaction opened while another is running does not open a second one: it becomes a savepoint
// of the outer transaction, so its rollback undoes only its own writes and its commit leaves them to
// the outer transaction's fate. Transactions end in reverse order of their creation.
class DbTransaction
{
public:
    // When an outer transaction's commit reaches the disk.
    enum class Sync {
        // Before commit() returns (the connection's synchronous FULL).
        Full,
        // With the next full commit or checkpoint, whichever comes first, for writes whose loss
        // with the power changes nothing. The log keeps commits in order, so such a commit can be
        // lost only together with every later one, and never after a full commit that followed
        // it. A nested transaction takes the outer one's.
        Deferred,
    };

    explicit DbTransaction(Sync sync = Sync::Full);
    ~DbTransaction();
    DbTransaction(const DbTransaction &) = delete;
    DbTransaction &operator=(const DbTransaction &) = delete;

    // False when the transaction could not begin (no database, or the begin failed) or has ended.
    bool isActive() const { return !m_done && isCurrent(); }
    // The connection the statements of this transaction run on.
    QSqlDatabase database() const { return m_db; }

    // True when the writes stand (for a nested one: were released into the outer transaction).
    // A failed commit rolls back.
    bool commit();
    void rollback();

    // True while any transaction is running on the shared connection.
    static bool inTransaction();

    // Called after every rollback, outer or nested, and when the connection is reset: whoever caches
    // what it wrote must forget it, as the database no longer holds it. Returns an id for removal.
    static int onRollback(std::function<void()> listener);
    static void removeRollbackListener(int id);

    // The shared connection was closed: whatever was running on it is gone.
    static void connectionClosed();

private:
    static void notifyRollback();
    // The rollback; after a refused commit the database may have ended the transaction itself.
    void undo(bool afterFailedCommit);
    bool isCurrent() const;
    void restoreSync();

    QSqlDatabase m_db;
    int m_level = 0; // 1 for the outer transaction, 2.. for savepoints, 0 when it never began
    quint64 m_serial = 0;
    bool m_done = false;
    // The connection's synchronous setting is lowered until this outer transaction ends.
    bool m_deferred = false;
};

// One statement, or reads only, on the shared connection: in a transaction of its own when none
// runs; inside a running one, in that one without a savepoint of its own. Reads leave nothing to
// undo, and SQLite undoes a statement that fails by itself, so a savepoint there would only cost two
// more statements (the handheld's lines make hundreds of such steps in one transaction).
class DbStatementScope
{
public:
    DbStatementScope();
    DbStatementScope(const DbStatementScope &) = delete;
    DbStatementScope &operator=(const DbStatementScope &) = delete;

    QSqlDatabase database() const;
    // As DbTransaction::commit for the transaction of its own; true inside a running one (whose
    // commit decides).
    bool commit();

private:
    std::optional<DbTransaction> m_own;
};
