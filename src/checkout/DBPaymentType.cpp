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
