/*
 * Empties the section table and adds single rows, both by way of CatalogSql.
 */
#include "dinein/DBSection.h"

#include "catalog/CatalogSql.h"
#include "dinein/SectionPojo.h"

bool DBSection::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBSection::addSection(const SectionPojo &section)
{
    return CatalogSql::insert(TABLE, section.toMap());
}
