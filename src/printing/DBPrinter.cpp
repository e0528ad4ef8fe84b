/*
 * Stores the kitchen printers and works out which of them serves a category. A row's categories
 * are one comma list, or a marker for all of them. Ticket routing and the list of unserved
 * categories use the same SQL match, so a change to that match affects both.
 */
#include "printing/DBPrinter.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"

namespace {

// The row's comma list holds the id (a bound value or a column) as a whole item. A plain
// substring test: "%" and "_" in an id are only characters.
QString printerServes(const QString &id)
{
    // Commas around both sides make the match whole: the list "12,3" becomes ",12,3,", where ",3,"
    // is found but ",2," is not. A NULL list gives NULL, so that row serves nothing. The argument
    // becomes SQL text, so it must be a placeholder or a column name, with the value bound
    // separately.
    return QStringLiteral("instr(',' || category_id || ',', ',' || %1 || ',') > 0").arg(id);
}

KitchenPrinterPojo withCategoryNames(KitchenPrinterPojo p)
{
    // The marker for all categories and an empty list are settled first, as neither holds ids to
    // look up.
    const QString ids = p.categoryIds.value_or(QString());
    if (ids == KitchenPrinterPojo::allCategories)
        p.categoryNames = tr_("txt_all");
    else if (ids.isEmpty())
        p.categoryNames = QString();
    else
        p.categoryNames = DBCuisine::getCategorynmList(ids);
    return p;
}

} // namespace

bool DBPrinter::isAllCat()
{
    DbTransaction tx;
    const int count = CatalogSql::scalar(
        QStringLiteral("SELECT COUNT(*) AS cnt FROM %1 WHERE category_id = ?").arg(QLatin1String(TABLE)),
        {KitchenPrinterPojo::allCategories})
                          .toInt();
    tx.commit();
    return count >= 1;
}

std::optional<KitchenPrinterPojo> DBPrinter::getCatPrinters(const QString &catId)
{
    // No category has such an id, and both would match pieces of the stored lists.
    if (catId.isEmpty() || catId.contains(QLatin1Char(',')))
        return std::nullopt;
    DbTransaction tx;
    // Several rows may serve the same category; the lowest row id wins.
    const QList<QVariantMap> rows
        = CatalogSql::select(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY id LIMIT 1")
                                 .arg(QLatin1String(TABLE), printerServes(QStringLiteral("?"))),
            {catId});
    if (rows.isEmpty())
        return std::nullopt;
    KitchenPrinterPojo p = KitchenPrinterPojo::fromMap(rows.first());
    // A row without a list compares unequal here and keeps its names as read. Ids and names are
    // collected in one pass, with an empty entry for a missing value, so both lists keep the same
    // positions.
    if (p.categoryIds == KitchenPrinterPojo::allCategories) {
        QStringList ids;
        QStringList names;
        for (const CuisinePojo &c : DBCuisine::getCuisines(false)) {
            ids << c.cuisineId.value_or(QString());
            names << c.cuisineName.value_or(QString());
        }
        // Only the returned copy is expanded; the stored row keeps its marker.
        p.categoryIds = ids.join(QLatin1Char(','));
        p.categoryNames = names.join(QLatin1Char(','));
    } else if (!p.categoryIds.value_or(QString()).isEmpty()) {
        p.categoryNames = DBCuisine::getCategorynmList(*p.categoryIds);
    }
    tx.commit();
    return p;
}

QList<KitchenPrinterPojo> DBPrinter::getPrinters()
{
    DbTransaction tx;
    const QList<QVariantMap> rows
        = CatalogSql::select(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(TABLE)));
    QList<KitchenPrinterPojo> plain;
    QList<KitchenPrinterPojo> named;
    for (const QVariantMap &row : rows) {
        const KitchenPrinterPojo p = withCategoryNames(KitchenPrinterPojo::fromMap(row));
        const QString ids = p.categoryIds.value_or(QString());
        (ids.isEmpty() || ids == KitchenPrinterPojo::allCategories ? plain : named).append(p);
    }
    tx.commit();
    return plain + named;
}

QList<CuisinePojo> DBPrinter::getCusines()
{
    // One serving row is enough to drop a category. The marker row drops none of the ordinary
    // ones, since ",-1," does not contain their ids, so they are still listed beside it.
    const QString sql
        = QStringLiteral("SELECT c.* FROM %1 c WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE %3) ORDER BY c.id")
              .arg(
                  QLatin1String(DBCuisine::TABLE), QLatin1String(TABLE), printerServes(QStringLiteral("c.cuisine_id")));
    DbTransaction tx;
    QList<CuisinePojo> out;
    for (const QVariantMap &row : CatalogSql::select(sql))
        out << CuisinePojo::fromMap(row);
    tx.commit();
    return out;
}

qint64 DBPrinter::addPrinter(const KitchenPrinterPojo &printer)
{
    return CatalogSql::insert(TABLE, printer.toMap());
}

bool DBPrinter::updatePrinterCategory(const KitchenPrinterPojo &printer)
{
    if (!printer.id)
        return false;
    const QVariantMap row = printer.toMap();
    QStringList sets;
    QVariantList values;
    // Column names and values are added in the same pass, so each placeholder meets its own value;
    // the id is bound last, for the WHERE.
    for (auto it = row.begin(); it != row.end(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        values << it.value();
    }
    values << *printer.id;
    return CatalogSql::execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                                   .arg(QLatin1String(TABLE), sets.join(QStringLiteral(", "))),
               values)
        == 1;
}

bool DBPrinter::deletePrinter(const QString &id)
{
    // Deleting an id that no row has also counts as success, because zero rows is accepted.
    return CatalogSql::execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(TABLE)), {id}) >= 0;
}

bool DBPrinter::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

int DBPrinter::getPrinterCount()
{
    return CatalogSql::count(TABLE);
}
