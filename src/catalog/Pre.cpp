#include "catalog/Pre.h"

Pre Pre::fromJson(const Json &obj, QString *error)
{
    CatalogReader r(error);
    Pre p;
    p.preid = CatalogReader::text(obj, "preid");
    p.pretype = CatalogReader::text(obj, "pretype");
    p.prenm = r.string(obj, "prenm");
    p.preprice = CatalogReader::text(obj, "preprice");
    p.type = CatalogReader::textIfPresent(obj, "type");
    return p;
}

Pre Pre::fromMap(const QVariantMap &row)
{
    Pre p;
    p.preid = rowText(row.value(QStringLiteral("pre_id")));
    p.prenm = rowText(row.value(QStringLiteral("pre_name")));
    p.preprice = rowText(row.value(QStringLiteral("pre_price")));
    p.pretype = rowText(row.value(QStringLiteral("pre_type")));
    const auto type = row.find(QStringLiteral("type"));
    p.type = type == row.end() ? Text(QStringLiteral("Multi")) : rowText(*type);
    return p;
}

Json Pre::toJson() const
{
    Json o = Json::object();
    o["preid"] = jsonOf(preid);
    o["pretype"] = jsonOf(pretype);
    o["prenm"] = jsonOf(prenm);
    o["preprice"] = jsonOf(preprice);
    o["type"] = jsonOf(type);
    return o;
}

QVariantMap Pre::toMap(const QString &dishId) const
{
    return {{QStringLiteral("pre_id"), rowValue(preid)}, {QStringLiteral("pre_name"), rowValue(prenm)},
        {QStringLiteral("pre_price"), rowValue(preprice)}, {QStringLiteral("pre_type"), rowValue(pretype)},
        {QStringLiteral("dish_id"), dishId}, {QStringLiteral("type"), storedType()}};
}
