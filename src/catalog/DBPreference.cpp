#include "catalog/DBPreference.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"

namespace {

const QString kSelect = QStringLiteral("SELECT * FROM %1 WHERE dish_id = ?").arg(QLatin1String(DBPreference::TABLE));

QVariantMap prefArrayItem(const CatalogSql::Row &row)
{
    return {{QStringLiteral("pre_id"), row.value(u"pre_id")}, {QStringLiteral("pre_nm"), row.value(u"pre_name")},
        {QStringLiteral("pre_price"), row.value(u"pre_price")}, {QStringLiteral("pre_type"), row.value(u"pre_type")},
        {QStringLiteral("type"), row.value(u"type")}};
}

} // namespace

QList<Pre> DBPreference::getPref(const QString &dishId)
{
    // Asked for every dish a screen or a handheld line shows: the one-key statement is kept.
    return CatalogSql::readIn<Pre>(TABLE, "dish_id", {dishId}, Pre::fromRow, true).value(dishId);
}

QHash<QString, QList<Pre>> DBPreference::getPrefs(const QStringList &dishIds)
{
    return CatalogSql::readIn<Pre>(TABLE, "dish_id", dishIds, Pre::fromRow, true);
}

QList<Pre> DBPreference::getModifier(const QString &dishId, const QString &preIds)
{
    const QStringList ids = CatalogSql::splitIds(preIds);
    QList<Pre> out;
    if (ids.isEmpty())
        return out;
    const QString sql
        = kSelect + QStringLiteral(" AND pre_id IN (%1) ORDER BY id").arg(CatalogSql::placeholders(ids.size()));
    for (const CatalogSql::Row &row : CatalogSql::selectRows(sql, QVariantList {dishId} + CatalogSql::values(ids)))
        out.append(Pre::fromRow(row));
    return out;
}

QList<QVariantMap> DBPreference::getPrefArray(const QString &dishId)
{
    return getPrefArrays({dishId}).value(dishId);
}

QHash<QString, QList<QVariantMap>> DBPreference::getPrefArrays(const QStringList &dishIds)
{
    return CatalogSql::readIn<QVariantMap>(TABLE, "dish_id", dishIds, prefArrayItem, true);
}

QHash<QString, Json> DBPreference::getPrefJsons(const QStringList &dishIds)
{
    return CatalogSql::jsonListsIn(TABLE, "dish_id", dishIds,
        {{"pre_id", "pre_id"}, {"pre_nm", "pre_name"}, {"pre_price", "pre_price"}, {"pre_type", "pre_type"},
            {"type", "type"}});
}
