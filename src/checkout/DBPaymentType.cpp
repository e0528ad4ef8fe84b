/*
 * Runs the payment type table's statements through CatalogSql and looks up a type's name by its
 * id.
 */
#include "checkout/DBPaymentType.h"

#include "catalog/CatalogSql.h"

bool DBPaymentType::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBPaymentType::addType(const PaymentMode &mode)
{
    return CatalogSql::insert(TABLE, mode.toMap());
}

int DBPaymentType::getTypeCount()
{
    return CatalogSql::count(TABLE);
}

// idExpr becomes part of the SQL, so pass a column or placeholder, not a value. Among duplicates
// the lowest id wins.
QString DBPaymentType::nameSelect(const QString &idExpr)
{
    return QStringLiteral("(SELECT type FROM %1 WHERE payment_type_id = %2 ORDER BY id LIMIT 1)")
        .arg(QLatin1String(TABLE), idExpr);
}

QString DBPaymentType::getName(const QString &paymentTypeId)
{
    return CatalogSql::scalar(QStringLiteral("SELECT ") + nameSelect(QStringLiteral("?")), {paymentTypeId}).toString();
}
