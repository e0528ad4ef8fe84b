#include "catalog/DBModifier.h"

#include "catalog/CatalogRows.h"
#include "catalog/DBCuisine.h"

QList<ModifierCat> DBModifier::getModifierList(const QString &dishId)
{
    QList<ModifierCat> out;
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE dish_id = ? ORDER BY id").arg(QLatin1String(TABLE));
    for (const QVariantMap &row : CatalogRows::select(DBCuisine::database(), sql, {dishId}))
        out.append(ModifierCat::fromMap(row));
    return out;
}
