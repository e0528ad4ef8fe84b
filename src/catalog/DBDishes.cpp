#include "catalog/DBDishes.h"
#include "catalog/DishSearchIndex.h"

#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/DishPojo.h"
#include "core/DbTransaction.h"
#include "core/OutletHelper.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>

namespace {

bool execAll(QSqlDatabase db, const QStringList &statements, QString &error)
{
    QSqlQuery q(db);
    for (const QString &s : statements)
        if (!q.exec(s)) {
            error = q.lastError().text();
            return false;
        }
    return true;
}

QStringList deleteStatements()
{
    QStringList out;
    for (const char *t : {DBDishes::TABLE, DBCombo::TABLE, DBModifier::TABLE, DBPreference::TABLE})
        out << QStringLiteral("DELETE FROM %1").arg(QLatin1String(t));
    return out;
}

bool failed(QString *error, const QString &why)
{
    qWarning().noquote() << "catalog download not stored:" << why;
    if (error)
        *error = why;
    return false;
}

} // namespace

bool DBDishes::addDishes(const Json &dishes, QString *error)
{
    if (!dishes.is_array())
        return failed(error, QStringLiteral("the dish list is not a list"));
    // Read once per download: the outlet cannot change while it is written.
    const bool talve = isTalveOutlet();

    DishSearchIndex::invalidate();
    DbTransaction tx;
    if (!tx.isActive())
        return failed(error, QStringLiteral("the database is not available"));
    QSqlDatabase db = tx.database();
    QString why;
    if (!execAll(db, deleteStatements(), why))
        return failed(error, why);

    CatalogSql::RowInserter dishRows(db, DbSchema::Dishes);
    CatalogSql::RowInserter preRows(db, DbSchema::Preference);
    CatalogSql::RowInserter modifierRows(db, DbSchema::Modifier);
    CatalogSql::RowInserter comboRows(db, DbSchema::Combo);

    int index = 0;
    for (const Json &obj : dishes) {
        ++index;
        if (!obj.is_object())
            return failed(error, QStringLiteral("dish %1 is not an object").arg(index));
        const std::optional<DishPojo> read = DishPojo::fromJson(obj, &why);
        if (!read)
            return failed(error, QStringLiteral("item %1 of the download: %2").arg(index).arg(why));
        const DishPojo &dish = *read;
        const QString dishId = dish.dishid.value_or(QString());
        if (!dishRows.insert(dish.toMap(talve), why))
            return failed(error, why);
        if (dish.preflag == QLatin1String("true") && !dish.pre.isEmpty()) {
            for (const Pre &p : dish.pre)
                if (!preRows.insert(p.toMap(dishId), why))
                    return failed(error, why);
            for (const ModifierCat &m : dish.modifierCat)
                if (!modifierRows.insert(m.toMap(dishId), why))
                    return failed(error, why);
        }
        if (dish.comboFlag == QLatin1String("true"))
            for (const ComboItem &c : dish.comboItem)
                if (!comboRows.insert(c.toMap(dishId), why))
                    return failed(error, why);
        if (dish.packageFlag == QLatin1String("true"))
            for (const ComboItem &c : dish.packageItem)
                if (!comboRows.insert(c.toMap(dishId), why))
                    return failed(error, why);
    }
    const bool committed = tx.commit();
    DishSearchIndex::invalidate();
    if (!committed)
        return failed(error, QStringLiteral("the transaction could not be committed"));
    return true;
}

bool DBDishes::deleteAll()
{
    DishSearchIndex::invalidate();
    DbTransaction tx;
    QString why;
    if (!tx.isActive() || !execAll(tx.database(), deleteStatements(), why)) {
        qWarning().noquote() << "catalog not emptied:" << why;
        return false;
    }
    return tx.commit();
}

bool DBDishes::updateStock(const QString &dishId, const QString &stock)
{
    DbTransaction tx;
    if (!tx.isActive())
        return false;
    QSqlQuery q(tx.database());
    q.prepare(QStringLiteral("UPDATE %1 SET currrentstock = ? WHERE dishid = ?").arg(QLatin1String(TABLE)));
    q.addBindValue(stock);
    q.addBindValue(dishId);
    if (!q.exec()) {
        qWarning().noquote() << "stock not updated:" << q.lastError().text();
        return false;
    }
    return tx.commit();
}

int DBDishes::getDishCount()
{
    QSqlQuery q(DBCuisine::database());
    if (!q.exec(QStringLiteral("SELECT COUNT(*) as cnt FROM %1").arg(QLatin1String(TABLE))) || !q.next())
        return 0;
    return q.value(0).toInt();
}

bool DBDishes::isTalveOutlet()
{
    OutletHelper outlet;
    outlet.loadIds();
    return outlet.isTalve();
}
