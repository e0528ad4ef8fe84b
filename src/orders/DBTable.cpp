/*
 * Reads and writes the dining tables, ties them to their running orders and builds the lists for
 * screens and handhelds. claimFree occupies a table, mergeTables joins others to its order,
 * changeTable moves the order, and releaseTables frees the table with those merged into it.
 * Operations of several writes open a DbTransaction and commit last, so returning early undoes
 * them. Lists of running orders start from RunningOrders entries, which become ActiveTablePojo
 * records or Json maps; plain table lists are selected by a WHERE text handed to tablesWhere or
 * tableRowsWhere.
 */
#include "orders/DBTable.h"

#include "catalog/CatalogSql.h"
#include "catalog/RecordText.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/PrintFormat.h"
#include "orders/ActiveTablePojo.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/RunningOrders.h"
#include "orders/TablePojo.h"

#include <QSqlQuery>

namespace {

// arg fills the lowest-numbered marker, so a text that also holds %2 keeps it for a second arg
// call, as in updateStatusList.
QString tableSql(const char *text)
{
    return QString::fromLatin1(text).arg(QLatin1String(DBTable::TABLE));
}

// `where` is appended as it stands: it brings its own leading space and WHERE, with one question
// mark per entry of `values` in the same order. An empty one selects every table.
QList<TablePojo> tablesWhere(const QString &where, const QVariantList &values)
{
    QList<TablePojo> tables;
    for (const QVariantMap &row :
        CatalogSql::select(tableSql("SELECT * FROM %1") + where + QStringLiteral(" ORDER BY id"), values))
        tables.append(TablePojo::fromMap(row));
    return tables;
}

// The tables a merge into table ? may take: not that table, no main table of a merge, and merged
// into none (an absorbed table brings no order of its own). NULLs are kept out of the sub-select:
// NOT IN over a list holding NULL is never true.
QString mergeableWhere()
{
    // Holds a single question mark, the main table's id. With tables 1 to 4 and 2 merged into 1,
    // asking for 4 leaves only 3: 1 is a main table, 2 is absorbed and 4 is itself. The empty
    // string counts as not merged because removeMerge writes it.
    return tableSql(" WHERE table_id IS NOT ? AND table_id NOT IN (SELECT merge_tbl_id FROM %1 WHERE merge_tbl_id "
                    "IS NOT NULL) AND (merge_tbl_id IS NULL OR merge_tbl_id = '')");
}

// Table rows with their columns as the create statement orders them.
QList<Json> tableRowsWhere(const QString &where, const QVariantList &values)
{
    static const QStringList columns = DbSchema::columns(DbSchema::Table);
    QList<Json> out;
    for (const QVariantMap &row :
        CatalogSql::select(tableSql("SELECT * FROM %1") + where + QStringLiteral(" ORDER BY id"), values)) {
        Json m = Json::object();
        // A QVariantMap sorts its keys by name, so the schema's list has to set the column order.
        // Each column gets a key even when the row has no value for it.
        for (const QString &c : columns)
            m[JsonText::toStd(c)] = JsonText::fromVariant(row.value(c));
        out.append(std::move(m));
    }
    return out;
}

// Text such as " 12 " gives 12; an empty text, "12.5" or a number beyond 64 bits gives no value,
// which keeps a missing number apart from a real 0.
std::optional<qint64> wholeNumber(const QVariant &v)
{
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The card's record of a running order; the table's part is filled by the caller.
ActiveTablePojo runningRecord(const RunningOrders::Entry &e)
{
    ActiveTablePojo t;
    t.orderId = e.order.value(QStringLiteral("id")).toString();
    t.token = RecordText::fromColumn(e.order, "token_number");
    t.staffName = RecordText::fromColumn(e.order, "user_name");
    t.startTime = RecordText::fromColumn(e.order, "start_time");
    t.amount = JsonText::number(e.lines.amount);
    t.lineCount = e.lines.lineCount;
    // An order without lines leaves statusCounts at its default.
    if (e.lines.lineCount > 0)
        t.statusCounts = e.lines.statusCounts;
    return t;
}

ActiveTablePojo tableRecord(const RunningOrders::Entry &e)
{
    ActiveTablePojo t = runningRecord(e);
    t.tableId = wholeNumber(e.tableId);
    t.tableName = e.tableName.toString();
    t.orderNo = e.order.value(QStringLiteral("order_no")).toString();
    // The cashier's name, when there is one, replaces the user_name that runningRecord put in.
    if (const OptText cashier = RecordText::fromColumn(e.order, "cashier_name"))
        t.staffName = cashier;
    t.people = RecordText::fromColumn(e.order, "no_people");
    // An empty receipt_cnt leaves the count unset rather than 0.
    if (const QString receipts = e.order.value(QStringLiteral("receipt_cnt")).toString(); !receipts.isEmpty())
        t.receiptCount = wholeNumber(receipts);
    t.mergedTables = e.mergedTables;
    return t;
}

ActiveTablePojo sittingRecord(const RunningOrders::Entry &e)
{
    ActiveTablePojo t = runningRecord(e);
    // A sitting shows its order id as its number; getCustomArray does the same, so cards and
    // handhelds agree.
    t.orderNo = t.orderId;
    t.sitting = RecordText::fromColumn(e.order, "extra2");
    t.custName = RecordText::fromColumn(e.order, "cust_name");
    t.custPhone = RecordText::fromColumn(e.order, "cust_phone");
    return t;
}

// A handheld map's key and the order column it passes on as stored.
struct OrderKey {
    const char *key;
    const char *column;
};

// Each key is written even when the order lacks the column, so a handheld can count on finding it.
void putOrderColumns(Json &m, const QVariantMap &order, std::initializer_list<OrderKey> keys)
{
    for (const OrderKey &k : keys)
        m[k.key] = JsonText::fromVariant(order.value(QLatin1String(k.column)));
}

// The amount goes out as formatted text, not as a number.
void putAmountAndCount(Json &m, const RunningOrders::LineFigures &lines)
{
    // Money leaves the terminal in the outlet's places, never as 40.300000000000004.
    m["amount"] = JsonText::toStd(PrintFormat::money(lines.amount));
    m["item_count"] = lines.lineCount;
}

} // namespace

int DBTable::getDataCounts()
{
    return CatalogSql::count(TABLE);
}

qint64 DBTable::addTable(const TablePojo &table)
{
    return CatalogSql::insert(TABLE, table.toMap());
}

bool DBTable::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

bool DBTable::replaceAll(const QList<TablePojo> &tables)
{
    // Covers the delete and all inserts: a failed insert returns before the commit and the old
    // rows stay. An empty list is valid and leaves no tables.
    DbTransaction tx;
    if (!deleteAll())
        return false;
    for (const TablePojo &t : tables) {
        if (addTable(t) < 0)
            return false;
    }
    return tx.commit();
}

QString DBTable::tableNameSelect(const QString &tableIdExpr)
{
    // tableIdExpr becomes part of the SQL text, so it must be a column or a question mark, never a
    // value. LIMIT 1 with the order by id settles which name is used if a table_id occurs twice.
    return QStringLiteral("(SELECT table_name FROM %1 WHERE table_id = %2 ORDER BY id LIMIT 1)")
        .arg(QLatin1String(TABLE), tableIdExpr);
}

QString DBTable::getTableName(const QString &tableId)
{
    // The sub-select yields NULL when no table matches, which toString turns into an empty string.
    return CatalogSql::scalar(QStringLiteral("SELECT ") + tableNameSelect(QStringLiteral("?")), {tableId}, true)
        .toString();
}

QString DBTable::getTableStatus(const QString &tableId)
{
    return CatalogSql::scalar(tableSql("SELECT table_status FROM %1 WHERE table_id = ? ORDER BY id LIMIT 1"), {tableId})
        .toString();
}

bool DBTable::mergeInto(const QStringList &tableIds, const QString &mainTableId)
{
    if (tableIds.isEmpty())
        return true;
    // The values are bound in the order status, main id, listed ids, main id. With tables 3, 4, 5
    // and main table 3, tables 4 and 5 become active and point to 3, while 3 itself is left as it
    // was.
    const QString sql = QStringLiteral(
        "UPDATE %1 SET table_status = ?, merge_tbl_id = ? WHERE table_id IN (%2) AND table_id IS NOT ?")
                            .arg(QLatin1String(TABLE), CatalogSql::placeholders(tableIds.size()));
    // Zero changed rows is still success; only a negative result is a failure.
    return CatalogSql::execute(sql,
               QVariantList {STATUS_ACTIVE, mainTableId} + CatalogSql::values(tableIds) + QVariantList {mainTableId})
        >= 0;
}

// `error` must point to a string, since it is written without a null check.
bool DBTable::mergeTables(const Json &list, QString *error)
{
    // Exists opens its own transaction inside this one, so what it commits becomes final only with
    // the commit at the end. One bad element therefore undoes the whole list.
    DbTransaction tx;
    for (const Json &e : list) {
        std::optional<TablePojo> table = TablePojo::fromJson(e, error);
        if (!table)
            return false;
        if (!Exists(*table)) {
            *error = QStringLiteral("table %1 not stored").arg(table->id);
            return false;
        }
    }
    if (tx.commit())
        return true;
    *error = QStringLiteral("not committed");
    return false;
}

bool DBTable::Exists(const TablePojo &table)
{
    // The section is the only column written for a known table, so a fresh download does not free
    // an occupied table or dissolve a merge.
    const QVariant section = RecordText::column(table.sectionId);
    DbTransaction tx;
    QSqlQuery q(tx.database());
    if (!CatalogSql::run(q, tableSql("SELECT COUNT(*) FROM %1 WHERE table_id = ?"), {table.id}) || !q.next())
        return false;
    const bool known = q.value(0).toLongLong() != 0;
    // Ends the read before the write and the commit that follow on the same connection.
    q.finish();
    if (known) {
        if (!CatalogSql::run(q, tableSql("UPDATE %1 SET section_id = ? WHERE table_id = ?"), {section, table.id}))
            return false;
    } else if (addTable(table) < 0) {
        return false;
    }
    return tx.commit();
}

// Has three answers: CHANGE_REFUSED before anything is written, a translated error when a write or
// the commit failed, and CHANGE_DONE. If table 6 is merged into 5 and the order moves from 5 to 8,
// then 5 is free, 8 is active and 6 points to 8.
QString DBTable::changeTable(const QString &oldTableId, const QString &newTableId, const QString &orderId)
{
    DbTransaction tx;
    // An unknown table has the status "", which is not "inactive" either, so it is refused just
    // like an occupied one. The check runs inside the transaction that then takes the table.
    if (getTableStatus(newTableId) != STATUS_INACTIVE)
        return CHANGE_REFUSED;
    // A main table takes its absorbed tables along, so the release at the order's end finds them.
    const bool moved = updateStatus(oldTableId, STATUS_INACTIVE) && updateStatus(newTableId, STATUS_ACTIVE)
        && DBOfflineOrder::updateTableId(orderId, newTableId)
        && CatalogSql::execute(
               tableSql("UPDATE %1 SET merge_tbl_id = ? WHERE merge_tbl_id = ?"), {newTableId, oldTableId})
            >= 0;
    if (!moved || !tx.commit())
        return tr_("api_catch_error_msg");
    return CHANGE_DONE;
}

bool DBTable::mergeTables(const QString &tableIds, const QString &mainTableId, const QString &mainOrderId,
    const std::function<bool(const QStringList &mergedOrderIds)> &alongside)
{
    DbTransaction tx;
    // Read before addMerged changes anything, because getOrderTbl finds only orders that are still
    // running on active tables.
    const QString orders = getOrderTbl(tableIds);
    QStringList merged = CatalogSql::splitIds(orders);
    // `alongside` must not see the main order as one that goes. With orders "10,11" and main order
    // 10 it is given just 11, while addMerged receives the full "10,11".
    merged.removeAll(mainOrderId);
    // Called even when no other order is left, then with an empty list.
    if (alongside && !alongside(merged))
        return false;
    return DBOfflineOrder::addMerged(tableIds, mainTableId, mainOrderId, orders) && tx.commit();
}

bool DBTable::releaseTables(const QString &tableId, const OptText &isMerged)
{
    DbTransaction tx;
    // An unset isMerged compares unequal to "yes", so only the table itself is freed.
    if (isMerged == QStringLiteral("yes")) {
        // The ids are all read before the loop, since removeMerge clears the very column
        // getMergeTbl searches by.
        for (const QString &absorbed : getMergeTbl(tableId))
            if (!removeMerge(absorbed))
                return false;
    }
    return updateStatus(tableId, STATUS_INACTIVE) && tx.commit();
}

bool DBTable::updateStatus(const QString &tableId, const QString &status)
{
    // Matches on id where claimFree and removeMerge match on table_id; both reach the same row
    // because a row's id is the service's table id.
    return CatalogSql::execute(tableSql("UPDATE %1 SET table_status = ? WHERE id = ?"), {status, tableId}) >= 0;
}

bool DBTable::claimFree(const QString &tableId)
{
    // Holds the look for a running order and the status write together.
    DbTransaction tx;
    // A table whose busy flag was lost still holds its running order.
    if (DBOfflineOrder::getOrderByTbl(tableId))
        return false;
    // The test for "inactive" is part of the UPDATE, so of two callers only the first changes a
    // row. Zero rows means the table was taken or does not exist, hence > 0 here where other
    // writes accept >= 0.
    return CatalogSql::execute(tableSql("UPDATE %1 SET table_status = ? WHERE table_id = ? AND table_status = ?"),
               {STATUS_ACTIVE, tableId, STATUS_INACTIVE})
        > 0
        && tx.commit();
}

bool DBTable::updateStatusList(const QString &tableIds)
{
    // A list without ids is a success with nothing written.
    const QStringList ids = CatalogSql::splitIds(tableIds);
    if (ids.isEmpty())
        return true;
    // Only the status is set; merge_tbl_id stays, unlike in mergeInto.
    const QString sql
        = tableSql("UPDATE %1 SET table_status = ? WHERE table_id IN (%2)").arg(CatalogSql::placeholders(ids.size()));
    return CatalogSql::execute(sql, QVariantList {STATUS_ACTIVE} + CatalogSql::values(ids)) >= 0;
}

bool DBTable::removeMerge(const QString &tableId)
{
    // Both columns change in one statement, so the table is never free while still pointing to a
    // main table.
    return CatalogSql::execute(tableSql("UPDATE %1 SET table_status = ?, merge_tbl_id = ? WHERE table_id = ?"),
               {STATUS_INACTIVE, QStringLiteral(""), tableId})
        >= 0;
}

QList<TablePojo> DBTable::getInActiveTables(const std::optional<SectionPojo> &section)
{
    if (section)
        return tablesWhere(
            QStringLiteral(" WHERE table_status = ? AND section_id = ?"), {STATUS_INACTIVE, section->id});
    return tablesWhere(QStringLiteral(" WHERE table_status = ?"), {STATUS_INACTIVE});
}

QList<ActiveTablePojo> DBTable::getActiveTables(const std::optional<SectionPojo> &section)
{
    QList<ActiveTablePojo> out;
    // Driven by running orders, not by table_status, so an occupied table without an order does
    // not appear here although getActiveTbls names it.
    for (const RunningOrders::Entry &e : RunningOrders::tables(section ? OptText(section->id) : std::nullopt))
        out.append(tableRecord(e));
    return out;
}

QList<ActiveTablePojo> DBTable::getCustomTables()
{
    QList<ActiveTablePojo> out;
    for (const RunningOrders::Entry &e : RunningOrders::sittings())
        out.append(sittingRecord(e));
    return out;
}

QList<TablePojo> DBTable::getAllTables(const OptText &tblId)
{
    // IS NOT also keeps a row whose table_id is NULL, which <> would drop.
    if (tblId)
        return tablesWhere(QStringLiteral(" WHERE table_id IS NOT ?"), {*tblId});
    return tablesWhere(QString(), {});
}

QList<TablePojo> DBTable::getTableMerge(const QString &mainTableId)
{
    return tablesWhere(mergeableWhere(), {mainTableId});
}

QString DBTable::getActiveTbls()
{
    QStringList names;
    for (const QVariantMap &row :
        CatalogSql::select(tableSql("SELECT table_name FROM %1 WHERE table_status = ? ORDER BY id"), {STATUS_ACTIVE}))
        names << row.value(QStringLiteral("table_name")).toString();
    return names.join(QLatin1Char(','));
}

int DBTable::getActiveTblCount()
{
    // Counts by the status flag, so tables merged into another are included.
    return CatalogSql::scalar(tableSql("SELECT COUNT(*) FROM %1 WHERE table_status = ?"), {STATUS_ACTIVE}).toInt();
}

int DBTable::getSittingCount()
{
    // An order without a table carries table_id "0"; it counts while it is unsent and running.
    return CatalogSql::scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE table_id = ? AND send_status = ? AND order_status = ?")
            .arg(QLatin1String(DBOfflineOrder::TABLE)),
        {QStringLiteral("0"), DBOrder::SEND_NO, DBOfflineOrder::STATUS_RUNNING})
        .toInt();
}

QString DBTable::getOrderTbl(const QString &tableIds)
{
    const QStringList ids = CatalogSql::splitIds(tableIds);
    if (ids.isEmpty())
        return QString();
    // The first condition keeps out orders without a table, stored under "0". For the list "3,4"
    // with 3 free and order 11 running on 4, the result is "11". An absorbed table adds nothing,
    // having no order of its own.
    const QString sql
        = QStringLiteral("SELECT o.id FROM %1 t JOIN %2 o ON o.table_id = t.id WHERE o.table_id IS NOT ? "
                         "AND o.send_status = ? AND o.order_status = ? AND t.table_status = ? "
                         "AND t.table_id IN (%3) ORDER BY o.id")
              .arg(QLatin1String(TABLE), QLatin1String(DBOfflineOrder::TABLE), CatalogSql::placeholders(ids.size()));
    QStringList orders;
    // The four fixed values come first and the table ids last, matching the order of the question
    // marks.
    for (const QVariantMap &row : CatalogSql::select(sql,
             QVariantList {QStringLiteral("0"), DBOrder::SEND_NO, DBOfflineOrder::STATUS_RUNNING, STATUS_ACTIVE}
                 + CatalogSql::values(ids)))
        orders << row.value(QStringLiteral("id")).toString();
    return orders.join(QLatin1Char(','));
}

QStringList DBTable::getMergeTbl(const QString &mainTableId)
{
    QStringList ids;
    for (const QVariantMap &row :
        CatalogSql::select(tableSql("SELECT table_id FROM %1 WHERE merge_tbl_id = ? ORDER BY id"), {mainTableId}))
        ids << row.value(QStringLiteral("table_id")).toString();
    return ids;
}

QList<Json> DBTable::getActiveArray()
{
    QList<Json> out;
    for (const RunningOrders::Entry &e : RunningOrders::tables()) {
        Json m = Json::object();
        const std::optional<qint64> tableId = wholeNumber(e.tableId);
        // A table id that is not a whole number is sent as null, so the key is there either way.
        m["table_id"] = tableId ? Json(*tableId) : Json(nullptr);
        m["table_name"] = JsonText::fromVariant(e.tableName);
        m["section_id"] = JsonText::fromVariant(e.sectionId);
        m["order_id"] = JsonText::toStd(e.order.value(QStringLiteral("id")).toString());
        putOrderColumns(m, e.order,
            {{"order_no", "order_no"}, {"token", "token_number"}, {"usernm", "user_name"}, {"userid", "user_id"},
                {"order_time", "start_time"}, {"np", "no_people"}, {"offer_id", "offerid"},
                {"discount", "order_discount"}, {"bill_amt_dis", "billdiscountamt"},
                {"service_charge", "service_charge"}});
        putAmountAndCount(m, e.lines);
        // Present only for a table with others merged into it; the other keys of this map are
        // always set.
        if (e.mergedTables)
            m["merge_tbl"] = JsonText::toStd(*e.mergedTables);
        m["pending_count"] = e.lines.pendingCount;
        out.append(std::move(m));
    }
    return out;
}

QList<Json> DBTable::getCustomArray()
{
    QList<Json> out;
    for (const RunningOrders::Entry &e : RunningOrders::sittings()) {
        Json m = Json::object();
        const std::string id = JsonText::toStd(e.order.value(QStringLiteral("id")).toString());
        m["order_id"] = id;
        // A sitting has no separate number here, so both keys carry the order id as text.
        m["order_no"] = id;
        putOrderColumns(m, e.order,
            {{"token", "token_number"}, {"usernm", "user_name"}, {"userid", "user_id"}, {"order_time", "start_time"},
                {"sitting", "extra2"}, {"cust_nm", "cust_name"}, {"cust_ph", "cust_phone"}, {"offer_id", "offerid"},
                {"discount", "order_discount"}, {"bill_amt_dis", "billdiscountamt"},
                {"service_charge", "service_charge"}});
        putAmountAndCount(m, e.lines);
        m["pending_count"] = e.lines.pendingCount;
        out.append(std::move(m));
    }
    return out;
}

QList<Json> DBTable::getTblMergeArray(const QString &tableId)
{
    // Shares its condition with getTableMerge, so the screen and the handhelds offer the same
    // tables; a change to the rule belongs in mergeableWhere.
    const QString sql = QStringLiteral("SELECT table_id, table_name, table_status FROM %1").arg(QLatin1String(TABLE))
        + mergeableWhere() + QStringLiteral(" ORDER BY id");
    QList<Json> out;
    for (const QVariantMap &row : CatalogSql::select(sql, {tableId}))
        out.append(Json {{"id", JsonText::fromVariant(row.value(QStringLiteral("table_id")))},
            {"name", JsonText::fromVariant(row.value(QStringLiteral("table_name")))},
            {"status", JsonText::fromVariant(row.value(QStringLiteral("table_status")))}});
    return out;
}

QList<Json> DBTable::getAllTableArray()
{
    return tableRowsWhere(QString(), {});
}

QList<Json> DBTable::getInActiveArray()
{
    // Goes by the status flag alone; claimFree can still turn down a table listed here if it holds
    // a running order.
    return tableRowsWhere(QStringLiteral(" WHERE table_status = ?"), {STATUS_INACTIVE});
}
