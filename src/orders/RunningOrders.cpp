/*
 * Builds the lists of running orders from the database, complete with the figures of their lines.
 * tables and sittings divide the unsent running orders by whether they have a table, then pass the
 * entries to addLineFigures, which asks lineFigures once for the whole list instead of once per
 * order; tables also names the merged tables. Both lists hold a transaction while lineFigures
 * opens its own, so DbTransaction has to work nested. A failed query for the lines shows up as
 * zero figures, not as an error.
 */
#include "orders/RunningOrders.h"

#include "catalog/CatalogSql.h"
#include "core/DbTransaction.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBOrder.h"
#include "orders/DBTable.h"

#include <QSqlQuery>
#include <array>

namespace RunningOrders {
namespace {

// The table_id of an order without a table: sittings selects it and tables excludes it.
const QString kNoTable = QStringLiteral("0");
const QString kMerged = QStringLiteral("yes");

bool isMerged(const Entry &e)
{
    return e.order.value(QStringLiteral("is_merged")).toString() == kMerged;
}

void addLineFigures(QList<Entry> &entries)
{
    // Holds one id per entry at the same index, which the loop below relies on. An order without
    // lines is absent from the figures, and value() then gives the zero figures.
    QStringList ids;
    ids.reserve(entries.size());
    for (const Entry &e : entries)
        ids << e.order.value(QStringLiteral("id")).toString();
    const QHash<QString, LineFigures> figures = lineFigures(ids);
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i].lines = figures.value(ids[i]);
}

// The absorbed tables of each merged order, named in table order.
void nameMergedTables(QList<Entry> &entries)
{
    // Collects the table_id of merged orders only; without any, the query is skipped.
    QStringList mainIds;
    for (const Entry &e : entries)
        if (isMerged(e))
            mainIds << e.tableId.toString();
    if (mainIds.isEmpty())
        return;
    const auto absorbed
        = CatalogSql::selectIn(DBTable::TABLE, "merge_tbl_id", mainIds, QStringLiteral("merge_tbl_id, table_name"));
    for (Entry &e : entries) {
        // An order that is not merged gets the end iterator, so one test covers it and a merged
        // order with no absorbed tables found. mergedTables stays unset for both.
        const auto it = isMerged(e) ? absorbed.constFind(e.tableId.toString()) : absorbed.constEnd();
        if (it == absorbed.constEnd())
            continue;
        QStringList names;
        for (const QVariantMap &row : *it)
            names << row.value(QStringLiteral("table_name")).toString();
        e.mergedTables = names.join(QLatin1Char(','));
    }
}

} // namespace

QList<Entry> tables(const OptText &sectionId)
{
    // The table's columns are renamed because o.* brings a table_id of its own and each row is a
    // map keyed by column name. The join uses t.id, while running_table_id carries t.table_id, the
    // value that merge_tbl_id is matched against.
    QString sql = QStringLiteral("SELECT t.table_id AS running_table_id, t.table_name AS running_table_name, "
                                 "t.section_id AS running_section_id, o.* FROM %1 t JOIN %2 o ON o.table_id = t.id "
                                 "WHERE o.table_id IS NOT ? AND o.send_status = ? AND o.order_status = ? "
                                 "AND t.table_status = ?")
                      .arg(QLatin1String(DBTable::TABLE), QLatin1String(DBOfflineOrder::TABLE));
    // Bound in the order of the question marks; the section's value goes last because its
    // condition is appended last.
    QVariantList values {kNoTable, DBOrder::SEND_NO, DBOfflineOrder::STATUS_RUNNING, DBTable::STATUS_ACTIVE};
    if (sectionId) {
        sql += QStringLiteral(" AND t.section_id = ?");
        values << *sectionId;
    }
    sql += QStringLiteral(" ORDER BY t.id, o.id");

    // One transaction, so the orders, their lines and the merges are read as one state.
    DbTransaction tx;
    QList<Entry> entries;
    for (QVariantMap &row : CatalogSql::select(sql, values)) {
        Entry e;
        // take removes the table's columns from the row, so the order keeps only its own. The
        // takes must come before the row is moved.
        e.tableId = row.take(QStringLiteral("running_table_id"));
        e.tableName = row.take(QStringLiteral("running_table_name"));
        e.sectionId = row.take(QStringLiteral("running_section_id"));
        e.order = std::move(row);
        entries.append(std::move(e));
    }
    addLineFigures(entries);
    nameMergedTables(entries);
    tx.commit();
    return entries;
}

QList<Entry> sittings()
{
    const QString sql
        = QStringLiteral("SELECT * FROM %1 WHERE table_id = ? AND send_status = ? AND order_status = ? ORDER BY id")
              .arg(QLatin1String(DBOfflineOrder::TABLE));
    DbTransaction tx;
    QList<Entry> entries;
    for (QVariantMap &row : CatalogSql::select(sql, {kNoTable, DBOrder::SEND_NO, DBOfflineOrder::STATUS_RUNNING})) {
        // The table fields stay invalid, so there is no table to look merged names up by and
        // nameMergedTables is not called.
        Entry e;
        e.order = std::move(row);
        entries.append(std::move(e));
    }
    addLineFigures(entries);
    tx.commit();
    return entries;
}

// Sums the lines per order in one grouped query. A new line of 100 less 10, a served one of 40 and
// a cancelled one of 70 give amount 130, lineCount 2, pendingCount 1, and a count of 1 each for
// new and served.
QHash<QString, LineFigures> lineFigures(const QStringList &orderIds)
{
    QHash<QString, LineFigures> out;
    // Duplicates are removed from a copy, so the caller's list keeps its length and order.
    QStringList ids = orderIds;
    ids.removeDuplicates();
    if (ids.isEmpty())
        return out;
    using Line = DBOfflineOrderDetail;
    // The kitchen statuses in the order the cards list them.
    const std::array<QString, 4> kitchen {
        Line::STATUS_NEW, Line::STATUS_PREPARING, Line::STATUS_PREPARED, Line::STATUS_SERVED};
    // IS NOT keeps lines whose status is null, which a plain <> would drop. TOTAL gives 0 instead
    // of null when all lines of an order are cancelled.
    const QString sql = QStringLiteral("SELECT order_id, TOTAL(CASE WHEN status IS NOT ? THEN price END), "
                                       "TOTAL(CASE WHEN status IS NOT ? THEN disamount END), SUM(status IS NOT ?), "
                                       "SUM(status IN (?, ?, ?)), SUM(status = ?), SUM(status = ?), SUM(status = ?), "
                                       "SUM(status = ?) FROM %1 WHERE order_id IN (%2) GROUP BY order_id")
                            .arg(QLatin1String(Line::TABLE), CatalogSql::placeholders(ids.size()));
    // Matches the question marks from left to right: three times cancelled, the three pending
    // statuses, the four kitchen statuses, then the order ids. The SELECT and this list must
    // change together.
    QVariantList values {Line::STATUS_CANCELLED, Line::STATUS_CANCELLED, Line::STATUS_CANCELLED, Line::STATUS_NEW,
        Line::STATUS_PREPARING, Line::STATUS_PREPARED};
    for (const QString &status : kitchen)
        values << status;
    values += CatalogSql::values(ids);

    DbTransaction tx;
    QSqlQuery q(tx.database());
    q.setForwardOnly(true);
    // A failed query returns the empty result, which addLineFigures turns into zero figures.
    if (!CatalogSql::run(q, sql, values))
        return out;
    while (q.next()) {
        LineFigures f;
        f.amount = q.value(1).toDouble() - q.value(2).toDouble();
        f.lineCount = q.value(3).toInt();
        f.pendingCount = q.value(4).toInt();
        // Columns 5 to 8 follow the kitchen array, so index 2 reads column 7, the prepared lines.
        // A status without lines adds no entry.
        for (int i = 0; i < int(kitchen.size()); ++i)
            if (const int cnt = q.value(5 + i).toInt(); cnt > 0)
                f.statusCounts << QVariantMap {{QStringLiteral("cnt"), cnt}, {QStringLiteral("status"), kitchen[i]}};
        out.insert(q.value(0).toString(), std::move(f));
    }
    tx.commit();
    return out;
}

} // namespace RunningOrders
