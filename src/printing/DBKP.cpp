/*
 * Keeps printed kitchen tickets in a log table and reads them back by ascending row id. A list can
 * be filled from the headings alone, and the id in a heading then fetches the one ticket wanted,
 * so the ticket text is loaded only for that entry.
 */
#include "printing/DBKP.h"

#include "catalog/CatalogSql.h"
#include "core/AppConst.h"
#include "core/DbTransaction.h"

#include <QSqlQuery>

namespace {

KOPojo kotEntryOf(const QVariantMap &row)
{
    // Values are looked up by column name, so a query feeding this must select all three columns;
    // one left out would silently become an empty string.
    return {row.value(QStringLiteral("order_no")).toString(), row.value(QStringLiteral("order_time")).toString(),
        row.value(QStringLiteral("print_data")).toString()};
}

} // namespace

qint64 DBKP::addData(const QString &orderNo, const QString &orderTime, const QString &printData)
{
    const qint64 id = CatalogSql::insert(TABLE,
        {{QStringLiteral("order_no"), orderNo}, {QStringLiteral("order_time"), orderTime},
            {QStringLiteral("print_data"), printData}, {QStringLiteral("is_upload"), QStringLiteral("no")}});
    // A failed insert is logged here and the negative id still goes back to the caller.
    if (id < 0)
        AppConst::printLogString(QStringLiteral("KOT log: ticket of order %1 not stored").arg(orderNo));
    return id;
}

QList<KOPojo> DBKP::getList()
{
    QList<KOPojo> out;
    const QList<QVariantMap> rows = CatalogSql::select(
        QStringLiteral("SELECT order_no, order_time, print_data FROM %1 ORDER BY id").arg(QLatin1String(TABLE)));
    out.reserve(rows.size());
    for (const QVariantMap &row : rows)
        out << kotEntryOf(row);
    return out;
}

QList<DBKP::Heading> DBKP::getHeadings()
{
    // The log grows without end and the list reads it whole: rows go straight into headings,
    // without a column map per row.
    QList<Heading> out;
    DbTransaction tx;
    QSqlQuery q(tx.database());
    // Forward-only reading spares the driver from caching rows already passed.
    q.setForwardOnly(true);
    if (!CatalogSql::run(
            q, QStringLiteral("SELECT id, order_no, order_time FROM %1 ORDER BY id").arg(QLatin1String(TABLE))))
        return out;
    // Columns are read by position, so these indexes must follow the order of the SELECT.
    while (q.next())
        out << Heading {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
    // Ends the statement before the commit, so no read is still open on the connection.
    q.finish();
    tx.commit();
    return out;
}

std::optional<KOPojo> DBKP::getEntry(qint64 id)
{
    const QList<QVariantMap> rows = CatalogSql::select(
        QStringLiteral("SELECT order_no, order_time, print_data FROM %1 WHERE id = ?").arg(QLatin1String(TABLE)), {id});
    if (rows.isEmpty())
        return std::nullopt;
    return kotEntryOf(rows.first());
}
