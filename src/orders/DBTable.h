#pragma once

#include "core/DbSchema.h"
#include "core/Json.h"
#include "orders/SectionPojo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct ActiveTablePojo;
struct TablePojo;

// Dining tables; the row id is the service's table id. Holds no state: each operation is one
// transaction on the shared connection (a savepoint of the caller's when one is open). Lists come
// in table order, sittings by order id.
class DBTable
{
public:
    static constexpr const char *TABLE = DbSchema::Table.name;
    static constexpr const char *CREATE_TABLE = DbSchema::Table.create;

    static inline const QString STATUS_ACTIVE = QStringLiteral("active");
    static inline const QString STATUS_INACTIVE = QStringLiteral("inactive");

    static int getDataCounts();
    // The new table, free; its row id, -1 when the insert failed.
    static qint64 addTable(const TablePojo &table);
    // False when the delete failed.
    [[nodiscard]] static bool deleteAll();
    // The list becomes the whole table, every table free: all or none (false keeps the old rows).
    [[nodiscard]] static bool replaceAll(const QList<TablePojo> &tables);
    // table_name of the first row with that table_id; "" when there is none.
    static QString getTableName(const QString &tableId);
    // The same, read inside the caller's transaction (the look-up joins it).
    static QString getTableName1(const QString &tableId) { return getTableName(tableId); }
    // The look-up as a sub-select on the table id held by `tableIdExpr` (a column of the outer
    // query), for lists that name each row's table in one statement.
    static QString tableNameSelect(const QString &tableIdExpr);
    // table_status of the first row with that table_id; "" when there is none.
    static QString getTableStatus(const QString &tableId);
    // Every listed table but the main one becomes occupied and merged into the main table. False
    // when the write failed.
    [[nodiscard]] static bool mergeInto(const QStringList &tableIds, const QString &mainTableId);
    // Merges one downloaded table: a known table_id gets only its section (unset writes NULL), so
    // its name, status and merge state stay; an unknown one is added free. False on failure.
    static bool Exists(const TablePojo &table);
    // A downloaded table list merged with Exists, all or none. False (with the reason) when an
    // element cannot be read or stored.
    static bool mergeTables(const Json &list, QString *error);

    // Moves the running order from table oldTableId to newTableId, which must be free; the tables
    // merged into the old one follow it. All or nothing; the message says which.
    static QString changeTable(const QString &oldTableId, const QString &newTableId, const QString &orderId);
    static inline const QString CHANGE_REFUSED = QStringLiteral("Table already active in other order.");
    static inline const QString CHANGE_DONE = QStringLiteral("Change Table updated successfully...");
    // The listed tables join the main table's order: their running orders' lines move to it and
    // those orders go. `alongside` (when set) is given the ids of those orders before they go and
    // writes what follows them (their kitchen cards) in the same transaction; false from it stops
    // the merge. All or nothing; false when nothing changed.
    [[nodiscard]] static bool mergeTables(const QString &tableIds, const QString &mainTableId,
        const QString &mainOrderId, const std::function<bool(const QStringList &mergedOrderIds)> &alongside = {});
    // The order of that table ended: the tables merged into it (when isMerged is "yes") and the
    // table itself are free again. All or nothing.
    [[nodiscard]] static bool releaseTables(const QString &tableId, const OptText &isMerged);

    // Status writes; false when the write failed (an id of no table changes nothing and stands).
    [[nodiscard]] static bool updateStatus(const QString &tableId, const QString &status);
    // Occupies the table only while it is free and holds no running order: false when it was taken
    // already, is no table, or the write failed. Two starts for one table never both get it.
    [[nodiscard]] static bool claimFree(const QString &tableId);
    // Every table of a comma list of table ids becomes occupied.
    [[nodiscard]] static bool updateStatusList(const QString &tableIds);
    // The table is free again and merged into none ("" rather than NULL, as a release leaves it).
    [[nodiscard]] static bool removeMerge(const QString &tableId);

    // Free tables, of the section when one is given (tables without a section are then left out).
    static QList<TablePojo> getInActiveTables(const std::optional<SectionPojo> &section = std::nullopt);
    // Occupied tables with their running order, of the section when one is given. A table merged
    // into another has no running order of its own and is not among them.
    static QList<ActiveTablePojo> getActiveTables(const std::optional<SectionPojo> &section = std::nullopt);
    // Running orders without a table.
    static QList<ActiveTablePojo> getCustomTables();
    // Every table, without the one of table_id tblId when given.
    static QList<TablePojo> getAllTables(const OptText &tblId = std::nullopt);
    // Tables the main table may absorb: not itself, no main table of a merge and merged into none,
    // the handhelds' list of getTblMergeArray.
    static QList<TablePojo> getTableMerge(const QString &mainTableId);
    // Names of the occupied tables (merged ones included), comma-joined; "" when none.
    static QString getActiveTbls();
    static int getActiveTblCount();
    static int getSittingCount();
    // Ids of the running orders on occupied tables of a comma list of table ids, comma-joined.
    static QString getOrderTbl(const QString &tableIds);
    // table_id of every table merged into that main table.
    static QStringList getMergeTbl(const QString &mainTableId);

    // The lists handhelds are sent, as maps of fixed keys (texts as stored, null when missing).
    // Running tables and sittings with their order's figures:
    static QList<Json> getActiveArray();
    static QList<Json> getCustomArray();
    // Tables that may be merged into table X: not X, no main table of a merge, merged into none.
    static QList<Json> getTblMergeArray(const QString &tableId);
    // Table rows as stored, every one or the free ones.
    static QList<Json> getAllTableArray();
    static QList<Json> getInActiveArray();
};
