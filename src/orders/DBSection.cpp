/*
 * Empties, fills and lists the section table, one CatalogSql call per operation; a refill that
 * must be all or nothing needs a transaction opened by the caller.
 */
#include "orders/DBSection.h"

#include "catalog/CatalogSql.h"
#include "orders/SectionPojo.h"

bool DBSection::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBSection::addSection(const SectionPojo &section)
{
    return CatalogSql::insert(TABLE, section.toMap());
}

QList<SectionPojo> DBSection::getSections()
{
    QList<SectionPojo> sections;
    for (const QVariantMap &row : CatalogSql::select(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(TABLE)))
        sections.append(SectionPojo::fromMap(row));
    return sections;
}
