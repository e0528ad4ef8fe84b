#pragma once

#include "catalog/CuisinePojo.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Holder of the one shared database connection, and owner of the category table.
//
// The connection is opened on first use: the file "Dbrestaurant" in the application-support folder,
// created (user_version 0) or brought up to the current schema (1 to 22) inside one transaction that
// sets user_version last, so a half-done file is simply done again on the next open.
class DBCuisine
{
public:
    static constexpr const char *TABLE = "tblcusines";
    static constexpr const char *CREATE_CUISINE
        = "CREATE TABLE IF NOT EXISTS tblcusines(id INTEGER PRIMARY KEY "
          "AUTOINCREMENT, cuisine_name TEXT, cuisine_id TEXT, cuisine_image TEXT)";

    static constexpr const char *FILE_NAME = "Dbrestaurant";
    static constexpr int SCHEMA_VERSION = 23;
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

    // The category table.
    static bool deleteAll();
    // The new row id, -1 when the insert failed.
    static qint64 addCuisine(const CuisinePojo &cuisine);
    // The categories, by name when `isCatAlpha` is on, else in stored order. A `catIds` comma list
    // other than "" or "0" keeps only those categories. Without a filter, with `allowBestSelling`
    // and best sellers stored, a "Best Selling Item" entry (id "-2") comes first.
    static QList<CuisinePojo> getCuisines(bool allowBestSelling, const QString &catIds = QString());
    // Name of the first category with that id; "" when none.
    static QString getCategorynm(const QString &catId);
    // Names of the categories of a comma list, in stored order, joined with ","; "" when none.
    static QString getCategorynmList(const QString &catIds);
    static int getCuisineCount();
    // Categories, dishes, payment types and dine-in tables together: 0 when no master data is stored.
    static int getDataCounts();

private:
    static bool initDB(QString &error);
};
