#include "catalog/DBItemComment.h"

#include "catalog/CatalogSql.h"

bool DBItemComment::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBItemComment::addCMT(const ItemCmtPojo &comment)
{
    return CatalogSql::insert(TABLE, comment.toMap());
}

QList<ItemCmtPojo> DBItemComment::getList(const QStringList &selectedIds)
{
    QList<ItemCmtPojo> list;
    for (const QVariantMap &row : CatalogSql::select(QStringLiteral("SELECT * FROM %1 ORDER BY id ASC").arg(TABLE))) {
        ItemCmtPojo c = ItemCmtPojo::fromMap(row);
        c.selected = c.id && selectedIds.contains(*c.id);
        list.append(c);
    }
    return list;
}

QString DBItemComment::getComments(const QString &commaIds)
{
    const QStringList ids = CatalogSql::splitIds(commaIds);
    if (ids.isEmpty())
        return {};
    QStringList texts;
    const auto rows = CatalogSql::select(QStringLiteral("SELECT comment FROM %1 WHERE id IN (%2) ORDER BY id ASC")
                                             .arg(TABLE, CatalogSql::placeholders(ids.size())),
        CatalogSql::values(ids));
    for (const QVariantMap &row : rows)
        texts << row.value(QStringLiteral("comment")).toString();
    return texts.join(QLatin1Char(','));
}

int DBItemComment::getCount()
{
    return CatalogSql::count(TABLE);
}
