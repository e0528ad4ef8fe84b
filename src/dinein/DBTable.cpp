/*
 * Looks up dining table names, marks tables as merged and takes in downloaded tables. Single
 * statements go straight to CatalogSql, while Exists() reads and writes inside one transaction.
 */
#include "dinein/DBTable.h"

#include "catalog/CatalogSql.h"
#include "core/DbTransaction.h"
#include "dinein/TablePojo.h"

int DBTable::getDataCounts()
{
    return CatalogSql::count(TABLE);
}

QString DBTable::tableNameSelect(const QString &tableIdExpr)
{
    // The expression is pasted into the SQL, so it must be a column or a placeholder, not a raw
    // value.
    return QStringLiteral("(SELECT table_name FROM %1 WHERE table_id = %2 ORDER BY id LIMIT 1)")
        .arg(QLatin1String(TABLE), tableIdExpr);
}

QString DBTable::getTableName(const QString &tableId)
{
    return CatalogSql::scalar(QStringLiteral("SELECT ") + tableNameSelect(QStringLiteral("?")), {tableId}).toString();
}

bool DBTable::mergeInto(const QStringList &tableIds, const QString &mainTableId)
{
    if (tableIds.isEmpty())
        return true;
    // For tables 4, 5 and 7 with main table 5, rows 4 and 7 become active with merge_tbl_id 5, and
    // row 5 stays as it is. The main id is bound twice, before and after the list.
    const QString sql = QStringLiteral(
        "UPDATE %1 SET table_status = ?, merge_tbl_id = ? WHERE table_id IN (%2) AND table_id IS NOT ?")
                            .arg(QLatin1String(TABLE), CatalogSql::placeholders(tableIds.size()));
    return CatalogSql::execute(sql,
               QVariantList {STATUS_ACTIVE, mainTableId} + CatalogSql::values(tableIds) + QVariantList {mainTableId})
        >= 0;
}

bool DBTable::Exists(const TablePojo &table)
{
    const QVariant section = table.sectionId ? QVariant(*table.sectionId) : QVariant();
    // The look-up and the write that depends on it share this transaction, committed only at the
    // end.
    DbTransaction tx;
    QSqlQuery q(tx.database());
    if (!CatalogSql::run(q, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE table_id = ?").arg(TABLE), {table.id})
        || !q.next())
        return false;
    const bool known = q.value(0).toLongLong() != 0;
    // Ends the SELECT before the same query object runs the update.
    q.finish();
    if (known) {
        if (!CatalogSql::run(
                q, QStringLiteral("UPDATE %1 SET section_id = ? WHERE table_id = ?").arg(TABLE), {section, table.id}))
            return false;
    } else {
        QVariantMap row {{QStringLiteral("id"), table.id}, {QStringLiteral("table_id"), table.id},
            {QStringLiteral("table_name"), table.name ? QVariant(*table.name) : QVariant()},
            {QStringLiteral("table_status"), QStringLiteral("inactive")}};
        if (table.sectionId)
            row.insert(QStringLiteral("section_id"), *table.sectionId);
        if (CatalogSql::insert(TABLE, row) < 0)
            return false;
    }
    return tx.commit();
}
