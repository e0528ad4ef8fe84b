#include "orders/DBOfflineOrder.h"

#include "core/DBCuisine.h"
#include "core/KeyConst.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QSqlQuery>

std::optional<QVariantMap> DBOfflineOrder::getLastOrder(const QString &userId)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT start_time, order_no FROM %1 WHERE user_id = ? AND restaurantid = ? "
                             "AND runiqueid = ? ORDER BY id DESC LIMIT 1")
                  .arg(QLatin1String(TABLE)));
    q.addBindValue(userId);
    q.addBindValue(KeyConst::retriveString(QStringLiteral("rest_id")));
    q.addBindValue(KeyConst::retriveString(QStringLiteral("rest_uniq_id")));
    if (!q.exec() || !q.next())
        return std::nullopt;
    return QVariantMap {{QStringLiteral("last_order_time"), q.value(0).toString()},
        {QStringLiteral("last_order_no"), q.value(1).toString()}};
}

QString DBOfflineOrder::getLastSitting(const QString &prefix)
{
    // instr() instead of LIKE: a prefix holding "%" or "_" must match literally.
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT extra2, start_time FROM %1 WHERE instr(extra2, ?) = 1 ORDER BY id DESC LIMIT 1")
                  .arg(QLatin1String(TABLE)));
    q.addBindValue(prefix);
    if (!q.exec() || !q.next())
        return QString();
    const QDateTime started = QDateTime::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!started.isValid() || started.date() != Platform::clock().now().date())
        return QString();
    return q.value(0).toString();
}
