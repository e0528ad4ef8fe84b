#pragma once

#include <QSqlDatabase>
#include <QString>

// A read-only connection of its own to the database file, for reads off the event loop: made,
// used and dropped on one thread; it never writes into the file, nor folds the journal into it when
// it closes. Closed and removed when it goes; copies of database() must be gone by then.
class DbReadConnection
{
public:
    explicit DbReadConnection(const QString &path);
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
