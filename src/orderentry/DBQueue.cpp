#include "orderentry/DBQueue.h"

#include "core/DBCuisine.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

bool DBQueue::deleteAll()
{
    QSqlQuery q(DBCuisine::database());
    if (q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(TABLE)))
        return true;
    qWarning().noquote() << "held carts not deleted:" << q.lastError().text();
    return false;
}
