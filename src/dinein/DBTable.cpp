#include "dinein/DBTable.h"

#include "catalog/CatalogSql.h"

int DBTable::getDataCounts()
{
    return CatalogSql::count(TABLE);
}
