#pragma once

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

// Statement helpers of the catalog access classes. Table and column names come only from the
// classes' constants; every value is bound.
namespace CatalogSql {

// Prepares and runs a statement on the shared connection with positional values; false (logged)
// on failure.
bool run(QSqlQuery &q, const QString &sql, const QVariantList &values = {});
// Every row of a select, column name to value, in the statement's order; empty on failure.
QList<QVariantMap> select(const QString &sql, const QVariantList &values = {});
// Runs a write in a transaction of its own (a savepoint inside a running one); the number of rows
// it changed, or -1 when it failed.
int execute(const QString &sql, const QVariantList &values = {});
// The first column of the first row; invalid when there is none.
QVariant scalar(const QString &sql, const QVariantList &values = {});
// The rows whose `column` holds one of the keys (each asked once), grouped by that column's text,
// each group in table order. `columns` is what is read; it must hold `column`.
QHash<QString, QList<QVariantMap>> selectIn(
    const char *table, const char *column, const QStringList &keys, const QString &columns = QStringLiteral("*"));
// The `valueColumn` text of the first row per key, as selectIn finds them; keys of no row are absent.
QHash<QString, QString> firstValuesIn(
    const char *table, const char *column, const QStringList &keys, const char *valueColumn);
// selectIn with every row read by read(const QVariantMap &row) -> T.
template <typename T, typename F>
QHash<QString, QList<T>> readIn(const char *table, const char *column, const QStringList &keys, F read)
{
    QHash<QString, QList<T>> out;
    const QHash<QString, QList<QVariantMap>> groups = selectIn(table, column, keys);
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QList<T> &list = out[it.key()];
        for (const QVariantMap &row : it.value())
            list.append(read(row));
    }
    return out;
}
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
