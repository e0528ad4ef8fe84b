#include "catalog/DBModifier.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"

QList<ModifierCat> DBModifier::getModifierList(const QString &dishId)
{
    QList<ModifierCat> out;
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE dish_id = ? ORDER BY id").arg(QLatin1String(TABLE));
    for (const QVariantMap &row : CatalogSql::select(sql, {dishId}))
        out.append(ModifierCat::fromMap(row));
    return out;
}
