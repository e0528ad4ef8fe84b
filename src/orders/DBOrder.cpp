#include "orders/DBOrder.h"

#include "core/DBCuisine.h"

#include <QSqlQuery>
#include <QSqlRecord>

std::optional<LocalOrderPojo> DBOrder::getLastOrder(const QString &userId)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT id, orderdata, issend, ordertime, user_id FROM %1 WHERE user_id = ? "
                             "ORDER BY id DESC LIMIT 1")
                  .arg(QLatin1String(TABLE)));
    q.addBindValue(userId);
    if (!q.exec() || !q.next())
        return std::nullopt;
    QVariantMap row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i), q.value(i));
    return LocalOrderPojo::fromMap(row);
}
