#pragma once

#include "core/DbSchema.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

// Statement helpers of the catalog access classes. Table and column names come only from the
// classes' constants; every value is bound.
namespace CatalogSql {

// Prepares and runs a statement on the shared connection with positional values; false (logged)
// on failure.
bool run(QSqlQuery &q, const QString &sql, const QVariantList &values = {});
// Every row of a select, column name to value, in the statement's order; empty on failure (and
// `*failed` set, when given). With `keep`, as eachRow.
QList<QVariantMap> select(
    const QString &sql, const QVariantList &values = {}, bool keep = false, bool *failed = nullptr);
// Runs a select and calls row(q) with the query on each of its rows in turn, for readers that take
// the columns by position (q.record() names them); false (logged) when the statement fails, also
// part-way through its rows (the rows read so far have been handed to row()). With
// `keep`, the statement is prepared once and kept for the next call with the same text (for the
// look-ups of every scan); row() must then not run that same statement.
bool eachRow(const QString &sql, const QVariantList &values, const std::function<void(const QSqlQuery &)> &row,
    bool keep = false);
// Runs a write in a transaction of its own (inside a running one, in that one: a failed statement
// leaves nothing, DbStatementScope); the number of rows it changed, or -1 when it failed. With `keep`, the statement is
// prepared once and kept for the next call with the same text (for writes repeated on every row of a drain).
int execute(const QString &sql, const QVariantList &values = {}, bool keep = false);
// The first column of the first row; invalid when there is none. With `keep`, as eachRow.
QVariant scalar(const QString &sql, const QVariantList &values = {}, bool keep = false);
// The rows whose `column` holds one of the keys (each asked once), grouped by that column's text,
// each group in table order. `columns` is what is read; it must hold `column`. Up to KEPT_KEYS keys
// (or with `keep`) the statement is kept, as eachRow, its keys padded as keptKeys pads them.
QHash<QString, QList<QVariantMap>> selectIn(const char *table, const char *column, const QStringList &keys,
    const QString &columns = QStringLiteral("*"), bool keep = false);
// Up to this many keys an IN (...) select is kept prepared.
inline constexpr qsizetype KEPT_KEYS = 64;
// The keys of a kept IN (...) select: up to KEPT_KEYS, padded to a power of two by repeating the
// last, so that a few statements serve every number of keys (a key asked twice finds its rows
// once); more are left as they are.
QStringList keptKeys(const QStringList &keys);
// The `valueColumn` text of the first row per key, as selectIn finds them; keys of no row are absent.
QHash<QString, QString> firstValuesIn(
    const char *table, const char *column, const QStringList &keys, const char *valueColumn);
// selectIn with every row read by read(const QVariantMap &row) -> T.
template <typename T, typename F>
QHash<QString, QList<T>> readIn(
    const char *table, const char *column, const QStringList &keys, F read, bool keep = false)
{
    QHash<QString, QList<T>> out;
    const QHash<QString, QList<QVariantMap>> groups = selectIn(table, column, keys, QStringLiteral("*"), keep);
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QList<T> &list = out[it.key()];
        for (const QVariantMap &row : it.value())
            list.append(read(row));
    }
    return out;
}
// Inserts one row in a transaction of its own; the new row id, or -1 when the insert failed. With
// `keep`, the statement is prepared once and kept for the next row of the same columns (for the
// rows every handheld request adds).
qint64 insert(const char *table, const QVariantMap &row, bool keep = false);
// One insert statement prepared once and run for every row of a bulk write, inside the caller's
// transaction. It names every column but the row id; a column the row map leaves out stays NULL.
class RowInserter
{
public:
    RowInserter(QSqlDatabase db, const DbSchema::TableDef &table);
    // False, with the database's reason in `error`, when the row was refused.
    bool insert(const QVariantMap &row, QString &error);

private:
    QSqlQuery m_query;
    QStringList m_columns;
    bool m_prepared = false;
};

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
