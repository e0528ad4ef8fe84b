#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>

// Statement helpers of the catalog access classes. Table and column names come only from the
// classes' constants; every value is bound.
namespace CatalogSql {

// Prepares and runs a statement on the shared connection with positional values; false (logged)
// on failure.
bool run(QSqlQuery &q, const QString &sql, const QVariantList &values = {});
// Every row of a select, column name to value, in the statement's order; empty on failure.
QList<QVariantMap> select(const QString &sql, const QVariantList &values = {});
// Runs a select and calls row(q) with the query on each of its rows in turn, for readers that take
// the columns by position (q.record() names them); false (logged) when the statement fails. With
// `keep`, the statement is prepared once and kept for the next call with the same text (for the
// look-ups of every scan); row() must then not run that same statement.
bool eachRow(const QString &sql, const QVariantList &values, const std::function<void(const QSqlQuery &)> &row,
    bool keep = false);
// Runs a write in a transaction of its own (a savepoint inside a running one); the number of rows
// it changed, or -1 when it failed.
int execute(const QString &sql, const QVariantList &values = {});
// The first column of the first row; invalid when there is none.
QVariant scalar(const QString &sql, const QVariantList &values = {});
// Inserts one row in a transaction of its own; the new row id, or -1 when the insert failed.
qint64 insert(const char *table, const QVariantMap &row);
// "Delete from " + table in a transaction of its own; false when it failed.
bool deleteAll(const char *table);
// SELECT COUNT(*) of the table; 0 when the count is missing.
int count(const char *table);

// "?,?,?" for n values.
QString placeholders(qsizetype n);
// The ids of a comma list, blanks around each dropped, empty pieces skipped.
QStringList splitIds(const QString &commaList);
// Values of a list for binding.
QVariantList values(const QStringList &list);

} // namespace CatalogSql
