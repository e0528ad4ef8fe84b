#include "catalog/DBCombo.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"

namespace {

QVariantMap comboArrayItem(const CatalogSql::Row &row)
{
    return {{QStringLiteral("item_id"), row.value(u"combo_id")},
        {QStringLiteral("item_name"), row.value(u"combo_name")}, {QStringLiteral("qty"), row.value(u"combo_qty")},
        {QStringLiteral("dish_id"), row.value(u"dish_id")}};
}

} // namespace

QList<ComboItem> DBCombo::getcombo(const QString &dishId)
{
    // Asked for every dish a screen or a handheld line shows: the one-key statement is kept.
    return CatalogSql::readIn<ComboItem>(TABLE, "dish_id", {dishId}, ComboItem::fromRow, true).value(dishId);
}

QHash<QString, QList<ComboItem>> DBCombo::getcombos(const QStringList &dishIds)
{
    return CatalogSql::readIn<ComboItem>(TABLE, "dish_id", dishIds, ComboItem::fromRow, true);
}

QList<QVariantMap> DBCombo::getcomboArray(const QString &dishId)
{
    return getcomboArrays({dishId}).value(dishId);
}

QHash<QString, QList<QVariantMap>> DBCombo::getcomboArrays(const QStringList &dishIds)
{
    return CatalogSql::readIn<QVariantMap>(TABLE, "dish_id", dishIds, comboArrayItem, true);
}

QHash<QString, Json> DBCombo::getcomboJsons(const QStringList &dishIds)
{
    return CatalogSql::jsonListsIn(TABLE, "dish_id", dishIds,
        {{"item_id", "combo_id"}, {"item_name", "combo_name"}, {"qty", "combo_qty"}, {"dish_id", "dish_id"}});
}
