#include "catalog/DBCuisineGroup.h"

#include "catalog/CatalogSql.h"
#include "core/AppLocalizations.h"

bool DBCuisineGroup::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBCuisineGroup::addCuisineGroup(const CuisineGroupPojo &group)
{
    return CatalogSql::insert(TABLE, group.toMap());
}

QList<CuisineGroupPojo> DBCuisineGroup::getCuiGroups()
{
    // The first tab filters nothing.
    CuisineGroupPojo all;
    all.groupId = QStringLiteral("0");
    all.groupName = AppLocalizations::of().translate(QStringLiteral("txt_all"));
    all.catIds = QString();
    QList<CuisineGroupPojo> groups {all};
    for (const QVariantMap &row : CatalogSql::select(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(TABLE)))
        groups.append(CuisineGroupPojo::fromMap(row));
    return groups;
}
