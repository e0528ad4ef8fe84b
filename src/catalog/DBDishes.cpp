#include "catalog/DBDishes.h"

#include "core/DbTransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

int DBDishes::getDishCount()
{
    DbTransaction tx;
    if (!tx.isActive())
        return 0;
    QSqlQuery q(tx.database());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(TABLE)) || !q.next()) {
        qWarning().noquote() << "dish count failed:" << q.lastError().text();
        return 0;
    }
    const int count = q.value(0).toInt();
    tx.commit();
    return count;
}
