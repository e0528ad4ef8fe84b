#pragma once

#include "core/DbHealth.h"

#include <QFuture>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>

// The one shared connection to the local database.
//
// It is opened on first use: the file "Dbrestaurant" in the application-support folder, created
// or brought up to the current schema by DbSchema::prepare. Everything runs on the event-loop
// thread; the areas reach it as DBCuisine::database().
class DbConnection
{
public:
    static constexpr const char *FILE_NAME = "Dbrestaurant";
    // Translation key of the message the start-up shows when the file cannot be opened.
    static constexpr const char *OPEN_ERROR_KEY = "db_open_error";

    // The shared connection, opened on first use. When the open fails, an invalid connection (every
    // query on it fails) and isOpen() false; nothing is stored and the next call tries again, unless
    // the file was found damaged.
    static QSqlDatabase database();
    static bool isOpen();
    // Why the last open failed, for the log; empty after a successful open.
    static QString lastError();

    // The file is damaged: found so when it was opened, or by the start-up check (keepDamaged).
    static bool damaged();
    // The start-up check of the file (DbHealth), started off the event loop by the first call after
    // an open, or after an open that found the file damaged; the same future after that. A future
    // of nothing while the file could not be opened for any other reason.
    static QFuture<DbHealth::Report> startupCheck();
    // The check found the file damaged: the shared connection is opened again read-only, so nothing
    // more is written into the file (a sale fails as on a full disk), not even when it closes.
    static void keepDamaged();

    // Counts the opens of the process: what was learnt of the rows on one connection holds only
    // while that connection stands.
    static quint64 generation();

    // Closes and forgets the connection, so the next call opens the file of the current data folder.
    // Tests call it between cases; the application never does.
    static void resetConnection();

    // The statement prepared once on the shared connection and kept until the connection closes,
    // for a statement run many times in a row (each settings write): binding and running it again
    // skips the SQL parser. Null when it cannot be prepared. Only for statements whose rows are read
    // to the end (or none) before the next use.
    static QSqlQuery *prepared(const QString &sql);

    // The file the shared connection opens, for a read-only connection of its own (DbReadConnection).
    static QString filePath();

    // The log's commits made so far brought to the disk off the event loop, for a commit made
    // with DbTransaction::Sync::Deferred whose caller must know it is stored: the future gives
    // true once a flush of the log file that started after this call has ended, false when it
    // failed (logged). Calls made while a flush runs share the next one; one runs at a time.
    static QFuture<bool> flushLog();
    // The flush of the log file at `path`, started on the event loop. Tests replace it; none (and
    // resetConnection) puts back the real one, an fsync on a worker.
    using LogFlush = std::function<QFuture<bool>(const QString &path)>;
    static void setLogFlush(LogFlush flush);

private:
    static bool open(QString &error);
};
