#pragma once

#include "core/DbSchema.h"

#include <QString>
#include <QStringList>

struct TablePojo;

// Dining tables; the row id is the service's table id.
class DBTable
{
public:
    static constexpr const char *TABLE = DbSchema::Table.name;
    static constexpr const char *CREATE_TABLE = DbSchema::Table.create;

    static inline const QString STATUS_ACTIVE = QStringLiteral("active");
    static inline const QString STATUS_INACTIVE = QStringLiteral("inactive");

    static int getDataCounts();
    // table_name of the first row with that table_id; "" when there is none.
    static QString getTableName(const QString &tableId);
    // The same, read inside the caller's transaction (the look-up joins it).
    static QString getTableName1(const QString &tableId) { return getTableName(tableId); }
    // The look-up as a sub-select on the table id held by `tableIdExpr` (a column of the outer
    // query), for lists that name each row's table in one statement.
    static QString tableNameSelect(const QString &tableIdExpr);
    // Every listed table but the main one becomes occupied and merged into the main table. False
    // when the write failed.
    [[nodiscard]] static bool mergeInto(const QStringList &tableIds, const QString &mainTableId);
    // Merges one downloaded table: a known table_id gets only its section (unset writes NULL), so
    // its name, status and merge state stay; an unknown one is added free. False on failure.
    static bool Exists(const TablePojo &table);
};
