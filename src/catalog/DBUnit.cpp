#include "catalog/DBUnit.h"

#include "core/DBCuisine.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

bool DBUnit::deleteAll()
{
    QSqlQuery q(DBCuisine::database());
    if (q.exec(QStringLiteral("DELETE FROM ") + QLatin1String(TABLE)))
        return true;
    qWarning().noquote() << "units not deleted:" << q.lastError().text();
    return false;
}
