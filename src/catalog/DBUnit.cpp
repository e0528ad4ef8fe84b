#include "catalog/DBUnit.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"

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

qint64 DBUnit::addUnit(const UnitPojo &unit)
{
    return CatalogSql::insert(TABLE, unit.toMap());
}

UnitPojo DBUnit::getUnitInfo(const QString &purchaseId, const QString &useId)
{
    const auto rows = CatalogSql::select(
        QStringLiteral("SELECT * FROM %1 WHERE purchase_id = ? AND use_id = ? ORDER BY id LIMIT 1").arg(TABLE),
        {purchaseId, useId});
    return rows.isEmpty() ? UnitPojo() : UnitPojo::fromMap(rows.first());
}

QString DBUnit::getSortName(const QString &purchaseId, const QString &useId)
{
    // A used unit, when given, decides alone.
    const QVariant name = useId.isEmpty()
        ? CatalogSql::scalar(
            QStringLiteral("SELECT purchase_sortname FROM %1 WHERE purchase_id = ? ORDER BY id LIMIT 1").arg(TABLE),
            {purchaseId})
        : CatalogSql::scalar(
            QStringLiteral("SELECT use_sortname FROM %1 WHERE use_id = ? ORDER BY id LIMIT 1").arg(TABLE), {useId});
    return name.toString();
}
