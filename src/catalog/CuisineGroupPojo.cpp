#include "catalog/CuisineGroupPojo.h"

std::optional<CuisineGroupPojo> CuisineGroupPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CuisineGroupPojo g;
    g.groupId = r.form("id");
    g.groupName = r.text("name");
    g.catIds = r.form("category_id");
    return r.finish(std::move(g), QStringLiteral("category group ") + *g.groupId, error);
}

CuisineGroupPojo CuisineGroupPojo::fromMap(const QVariantMap &row)
{
    CuisineGroupPojo g;
    g.groupId = RecordText::fromColumn(row, QStringLiteral("group_id"));
    g.groupName = RecordText::fromColumn(row, QStringLiteral("group_name"));
    g.catIds = RecordText::fromColumn(row, QStringLiteral("cat_id"));
    return g;
}

QVariantMap CuisineGroupPojo::toMap() const
{
    return {{QStringLiteral("group_id"), RecordText::column(groupId)},
        {QStringLiteral("group_name"), RecordText::column(groupName)},
        {QStringLiteral("cat_id"), RecordText::column(catIds)}};
}

Json CuisineGroupPojo::toJson() const
{
    Json j = Json::object();
    j["id"] = JsonText::of(groupId);
    j["name"] = JsonText::of(groupName);
    j["category_id"] = JsonText::of(catIds);
    return j;
}
