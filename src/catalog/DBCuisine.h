#pragma once

#include "catalog/CuisinePojo.h"
#include "core/DbConnection.h"
#include "core/DbSchema.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// Owner of the category table, and the areas' way to the one shared database connection
// (DbConnection, which core code uses itself).
class DBCuisine
{
public:
    static constexpr const char *TABLE = DbSchema::Cuisine.name;
    static constexpr const char *CREATE_CUISINE = DbSchema::Cuisine.create;

    static constexpr const char *FILE_NAME = DbConnection::FILE_NAME;
    static constexpr int SCHEMA_VERSION = DbSchema::VERSION;
    static constexpr const char *OPEN_ERROR_KEY = DbConnection::OPEN_ERROR_KEY;

    static QSqlDatabase database() { return DbConnection::database(); }
    static bool isOpen() { return DbConnection::isOpen(); }
    static QString lastError() { return DbConnection::lastError(); }
    static void resetConnection() { DbConnection::resetConnection(); }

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
    // The names of several categories at once, by id; categories not stored are absent.
    static QHash<QString, QString> getCategorynms(const QStringList &catIds);
    // Names of the categories of a comma list, in stored order, joined with ","; "" when none.
    static QString getCategorynmList(const QString &catIds);
    static int getCuisineCount();
    // Categories, dishes, payment types and dine-in tables together: 0 when no master data is stored.
    static int getDataCounts();
    // The dine-in tables sit above the catalog, so their count is installed at start-up
    // (AppWiring::install); without it they count as none.
    static void setTableCount(std::function<int()> count);
};
