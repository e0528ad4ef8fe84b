#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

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
    // query on it fails) and isOpen() false; nothing is stored and the next call tries again.
    static QSqlDatabase database();
    static bool isOpen();
    // Why the last open failed, for the log; empty after a successful open.
    static QString lastError();

    // Closes and forgets the connection, so the next call opens the file of the current data folder.
    // Tests call it between cases; the application never does.
    static void resetConnection();

    // The statement prepared once on the shared connection and kept until the connection closes,
    // for a statement run many times in a row (each settings write): binding and running it again
    // skips the SQL parser. Null when it cannot be prepared. Only for statements whose rows are read
    // to the end (or none) before the next use.
    static QSqlQuery *prepared(const QString &sql);

private:
    static bool open(QString &error);
};
