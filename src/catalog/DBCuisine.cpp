#include "catalog/DBCuisine.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "catalog/DBPaymentType.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

bool DBCuisine::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBCuisine::addCuisine(const CuisinePojo &cuisine)
{
    return CatalogSql::insert(TABLE, cuisine.toMap());
}

QList<CuisinePojo> DBCuisine::getCuisines(bool allowBestSelling, const QString &catIds)
{
    const bool alpha = KeyConst::retriveVal(SettingKey::CategoriesAlphabetical);
    const QString filter = catIds.trimmed();
    const bool filtered = !filter.isEmpty() && filter != QLatin1String("0");
    const QStringList ids = CatalogSql::splitIds(filter);
    if (filtered && ids.isEmpty())
        return {};

    DbTransaction tx;
    QString sql = QStringLiteral("SELECT * FROM %1").arg(TABLE);
    if (filtered)
        sql += QStringLiteral(" WHERE cuisine_id IN (%1)").arg(CatalogSql::placeholders(ids.size()));
    sql += alpha ? QStringLiteral(" ORDER BY cuisine_name COLLATE NOCASE ASC, id ASC") : QStringLiteral(" ORDER BY id");
    const QList<QVariantMap> rows = CatalogSql::select(sql, filtered ? CatalogSql::values(ids) : QVariantList());

    QList<CuisinePojo> list;
    if (rows.isEmpty())
        return list;
    if (!filtered && allowBestSelling) {
        const int best
            = CatalogSql::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE best_selling = ?").arg(DBDishes::TABLE),
                {QStringLiteral("true")})
                  .toInt();
        if (best > 0) {
            CuisinePojo bestSellers;
            bestSellers.cuisineId = QStringLiteral("-2");
            bestSellers.cuisineName = QStringLiteral("Best Selling Item");
            bestSellers.cuisineImage = QString();
            list.append(bestSellers);
        }
    }
    for (const QVariantMap &row : rows)
        list.append(CuisinePojo::fromMap(row));
    tx.commit();
    return list;
}

QString DBCuisine::getCategorynm(const QString &catId)
{
    return getCategorynms({catId}).value(catId);
}

QHash<QString, QString> DBCuisine::getCategorynms(const QStringList &catIds)
{
    return CatalogSql::firstValuesIn(TABLE, "cuisine_id", catIds, "cuisine_name");
}

QString DBCuisine::getCategorynmList(const QString &catIds)
{
    const QStringList ids = CatalogSql::splitIds(catIds);
    if (ids.isEmpty())
        return {};
    QStringList names;
    const auto rows
        = CatalogSql::select(QStringLiteral("SELECT cuisine_name FROM %1 WHERE cuisine_id IN (%2) ORDER BY id")
                                 .arg(TABLE, CatalogSql::placeholders(ids.size())),
            CatalogSql::values(ids));
    for (const QVariantMap &row : rows)
        names << row.value(QStringLiteral("cuisine_name")).toString();
    return names.join(QLatin1Char(','));
}

int DBCuisine::getCuisineCount()
{
    return CatalogSql::count(TABLE);
}

namespace {
std::function<int()> &installedTableCount()
{
    static std::function<int()> count;
    return count;
}
} // namespace

void DBCuisine::setTableCount(std::function<int()> count)
{
    installedTableCount() = std::move(count);
}

int DBCuisine::getDataCounts()
{
    const int tables = installedTableCount() ? installedTableCount()() : 0;
    return getCuisineCount() + DBDishes::getDishCount() + DBPaymentType::getTypeCount() + tables;
}
