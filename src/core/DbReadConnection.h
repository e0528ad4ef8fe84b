#pragma once

#include <QSqlDatabase>
#include <QString>

// A read-only connection of its own to the database file, for reads off the event loop: made,
// used and dropped on one thread; it never writes into the file, nor folds the journal into it when
// it closes. Closed and removed when it goes; copies of database() must be gone by then.
// As a scratch connection it opens a file of its own instead (made if missing), which it may write
// without a journal: rows staged off the event loop for the shared connection to take in.
class DbReadConnection
{
public:
    enum class Mode { ReadOnly, Scratch };
    explicit DbReadConnection(const QString &path, Mode mode = Mode::ReadOnly);
    ~DbReadConnection();
    DbReadConnection(const DbReadConnection &) = delete;
    DbReadConnection &operator=(const DbReadConnection &) = delete;

    bool isOpen() const { return m_error.isEmpty(); }
    // Why the open failed; empty when it is open.
    const QString &error() const { return m_error; }
    QSqlDatabase database() const;

private:
    QString m_name;
    QString m_error;
};
