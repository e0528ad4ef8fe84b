#include "orders/OutboxRows.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "core/DbTransaction.h"
#include "orders/DBOrder.h"

namespace {

// `keep` for the writes every drained row runs, whose texts come in a few fixed shapes.
int run(const OutboxRows &rows, const QString &text, const QVariantList &values, bool keep = false)
{
    return CatalogSql::execute(text.arg(QLatin1String(rows.table), QLatin1String(rows.column)), values, keep);
}

} // namespace

bool OutboxRows::claim(const QString &id, const QStringList &from) const
{
    if (from.isEmpty())
        return false;
    QVariantList values {DBOrder::SEND_QUEUE, id};
    for (const QString &s : from)
        values << s;
    // A claim lost with the power changes nothing, as every "queue" row goes back to "no" when
    // the upload starts; its write reaches the disk with the reply's state instead of on its own.
    DbTransaction tx(DbTransaction::Sync::Deferred);
    const bool moved = run(*this,
                           QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ? AND %2 IN (")
                               + CatalogSql::placeholders(from.size()) + QStringLiteral(")"),
                           values, true)
        == 1;
    return tx.commit() && moved;
}

bool OutboxRows::setStatus(const QString &id, const QString &status) const
{
    return run(*this, QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?"), {status, id}, true) >= 0;
}

void OutboxRows::resetQueued(const QStringList &inFlight) const
{
    QVariantList values {DBOrder::SEND_NO, DBOrder::SEND_QUEUE};
    QString text = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?");
    if (!inFlight.isEmpty()) {
        text += QStringLiteral(" AND id NOT IN (") + CatalogSql::placeholders(inFlight.size()) + QStringLiteral(")");
        for (const QString &id : inFlight)
            values << id;
    }
    run(*this, text, values);
}
