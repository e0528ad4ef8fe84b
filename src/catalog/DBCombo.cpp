#include "catalog/DBCombo.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"

namespace {
const QString kSelect
    = QStringLiteral("SELECT * FROM %1 WHERE dish_id = ? ORDER BY id").arg(QLatin1String(DBCombo::TABLE));
}

QList<ComboItem> DBCombo::getcombo(const QString &dishId)
{
    QList<ComboItem> out;
    for (const QVariantMap &row : CatalogSql::select(kSelect, {dishId}))
        out.append(ComboItem::fromMap(row));
    return out;
}

QList<QVariantMap> DBCombo::getcomboArray(const QString &dishId)
{
    QList<QVariantMap> out;
    for (const QVariantMap &row : CatalogSql::select(kSelect, {dishId}))
        out.append({{QStringLiteral("item_id"), row.value(QStringLiteral("combo_id"))},
            {QStringLiteral("item_name"), row.value(QStringLiteral("combo_name"))},
            {QStringLiteral("qty"), row.value(QStringLiteral("combo_qty"))},
            {QStringLiteral("dish_id"), row.value(QStringLiteral("dish_id"))}});
    return out;
}
