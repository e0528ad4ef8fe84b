#include "catalog/DBModifier.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"

QList<ModifierCat> DBModifier::getModifierList(const QString &dishId)
{
    QList<ModifierCat> out;
    static const QString sql
        = QStringLiteral("SELECT * FROM %1 WHERE dish_id = ? ORDER BY id").arg(QLatin1String(TABLE));
    // Asked for every dish with options a screen or a handheld line shows: the statement is kept.
    for (const QVariantMap &row : CatalogSql::select(sql, {dishId}, true))
        out.append(ModifierCat::fromMap(row));
    return out;
}

QHash<QString, QList<ModifierCat>> DBModifier::getModifierLists(const QStringList &dishIds)
{
    return CatalogSql::readIn<ModifierCat>(TABLE, "dish_id", dishIds, ModifierCat::fromMap);
}
