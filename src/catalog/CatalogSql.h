#pragma once

#include "core/DbSchema.h"
#include "core/Json.h"

#include <QAnyStringView>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Statement helpers of the catalog access classes. Table and column names come only from the
// classes' constants; every value is bound.
namespace CatalogSql {

// Where `column` stands among the names, looking first at `next` (the column most often asked after
// another is the next one), which then moves past it; -1 when none has that name.
qsizetype findColumn(const QStringList &names, QAnyStringView column, qsizetype &next);

// One row of a select: its values in the statement's column order, found by name through the names
// the statement gave once for all its rows. The column asked after another is most often the next
// one, and is looked at first: a row read field by field costs no map and no text made per field.
class Row
{
public:
    Row() = default;
    Row(std::shared_ptr<const QStringList> names, QVariantList values)
        : m_names(std::move(names))
        , m_values(std::move(values))
    { }
    // The column's value; invalid when the row has no such column.
    QVariant value(QAnyStringView column) const;
    bool contains(QAnyStringView column) const { return indexOf(column) >= 0; }
    // The same row as a map, for a reader that takes one.
    QVariantMap toMap() const;

private:
    qsizetype indexOf(QAnyStringView column) const;

    std::shared_ptr<const QStringList> m_names;
    QVariantList m_values;
    mutable qsizetype m_next = 0; // the column most likely asked next
};

// Prepares and runs a statement on the shared connection with positional values; false (logged)
// on failure.
bool run(QSqlQuery &q, const QString &sql, const QVariantList &values = {});
// Every row of a select, column name to value, in the statement's order; empty on failure (and
// `*failed` set, when given). With `keep`, as eachRow.
QList<QVariantMap> select(
    const QString &sql, const QVariantList &values = {}, bool keep = false, bool *failed = nullptr);
// The same rows as Rows: the column names once for all of them.
QList<Row> selectRows(const QString &sql, const QVariantList &values = {}, bool keep = false, bool *failed = nullptr);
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
// selectIn's rows as Rows.
QHash<QString, QList<Row>> selectRowsIn(const char *table, const char *column, const QStringList &keys,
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
// selectIn with every row read by read(const Row &row) -> T, or read(const QVariantMap &row) -> T.
template <typename T, typename F>
QHash<QString, QList<T>> readIn(
    const char *table, const char *column, const QStringList &keys, F read, bool keep = false)
{
    QHash<QString, QList<T>> out;
    const auto groups = [&] {
        if constexpr (std::is_invocable_v<F, const Row &>)
            return selectRowsIn(table, column, keys, QStringLiteral("*"), keep);
        else
            return selectIn(table, column, keys, QStringLiteral("*"), keep);
    }();
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        QList<T> &list = out[it.key()];
        list.reserve(it.value().size());
        for (const auto &row : it.value())
            list.append(read(row));
    }
    return out;
}
// The rows whose `column` holds one of the keys, as selectIn finds them (kept), each a JSON map of
// the listed columns under their keys (key, column; each value as JsonText::fromVariant makes it),
// one JSON list per key's text. For the maps sent as they are read: no row is held between.
QHash<QString, Json> jsonListsIn(const char *table, const char *column, const QStringList &keys,
    std::initializer_list<std::pair<const char *, const char *>> fields);
// Inserts one row in a transaction of its own; the new row id, or -1 when the insert failed.
qint64 insert(const char *table, const QVariantMap &row);
// The same for a row given as a JSON object of column values (each bound as JsonText::toVariant
// makes it), through one statement per table prepared once over every column but the row id and
// bound by name: a column the row leaves out is NULL, not its default. -1 also when the row names
// a column the table does not have. For the rows every handheld request adds.
qint64 insertRow(const DbSchema::TableDef &table, const Json &row);
// Rows of one table held compactly until they are written: each value (NULL, a text or a whole
// number) in column order in blocks of text, so a download kept for a later transaction costs
// little more than its stored text, however many rows it has.
class RowBuffer
{
public:
    explicit RowBuffer(const DbSchema::TableDef &table);

    // Keeps the row's value of every column but the row id; a column the row leaves out is NULL.
    // A value that is neither a text nor a whole number (a truth value is 0 or 1) is kept as its
    // text.
    void append(const QVariantMap &row);
    // The same, a column at a time (in any order; a column set again takes the later value),
    // then endRow() keeps the row. Cheapest in the columns' own order.
    void set(QLatin1StringView column, const QVariant &value);
    void endRow();
    // The rows of another buffer of the same table, after these.
    void append(const RowBuffer &later);
    qsizetype rows() const { return m_rows; }
    const DbSchema::TableDef &table() const { return *m_table; }
    // The columns, in the order of each row's values.
    const QStringList &columns() const { return m_columns; }
    // Calls row(values) for each row in turn, until it returns false; the texts among the values
    // point into the buffer. False when row() stopped.
    bool forEach(const std::function<bool(const QVariantList &values)> &row) const;

private:
    void put(const QVariant &value);
    char16_t *room(qsizetype units);
    // The units of a value that starts at `at`.
    static qsizetype valueUnits(const char16_t *at);
    qsizetype indexOf(QAnyStringView column);

    const DbSchema::TableDef *m_table;
    QStringList m_columns;
    QVariantList m_row; // the row being set
    qsizetype m_guess = 0; // the column most likely set next
    std::vector<std::u16string> m_blocks;
    qsizetype m_rows = 0;
};

// One insert statement prepared once and run for every row of a bulk write, inside the caller's
// transaction. It names every column but the row id; a column the row map leaves out stays NULL.
// Values are bound by name: Qt makes a placeholder name for each value bound by position.
class RowInserter
{
public:
    RowInserter(QSqlDatabase db, const DbSchema::TableDef &table);
    // False, with the database's reason in `error`, when the row was refused.
    bool insert(const QVariantMap &row, QString &error);
    // Every row of the buffer (of the same table), in order; false at the first refused.
    bool insertAll(const RowBuffer &rows, QString &error);

private:
    bool exec(QString &error);

    QSqlQuery m_query;
    QStringList m_columns;
    QStringList m_names; // the placeholder of each column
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
