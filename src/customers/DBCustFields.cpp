#include "customers/DBCustFields.h"

#include "catalog/CatalogSql.h"
#include "customers/FieldPojo.h"

bool DBCustFields::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBCustFields::addField(const FieldPojo &field)
{
    return CatalogSql::insert(TABLE, field.toMap());
}
