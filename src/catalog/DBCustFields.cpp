#include "catalog/DBCustFields.h"

#include "catalog/CatalogSql.h"
#include "catalog/FieldPojo.h"
#include "core/AppConst.h"

QList<FieldPojo> DBCustFields::getList()
{
    QList<FieldPojo> fields;
    for (const QVariantMap &row :
        CatalogSql::select(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(QLatin1String(TABLE)))) {
        QString why;
        std::optional<FieldPojo> field = FieldPojo::fromMap(row, &why);
        if (!field) {
            AppConst::printLogString(
                QStringLiteral("custom field %1 left out: %2").arg(row.value("id").toString(), why));
            continue;
        }
        field->prepareInput();
        fields.append(std::move(*field));
    }
    return fields;
}

bool DBCustFields::deleteAll()
{
    return CatalogSql::deleteAll(TABLE);
}

qint64 DBCustFields::addField(const FieldPojo &field)
{
    return CatalogSql::insert(TABLE, field.toMap());
}
