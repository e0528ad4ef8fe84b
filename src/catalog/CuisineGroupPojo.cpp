#include "catalog/CuisineGroupPojo.h"

std::optional<CuisineGroupPojo> CuisineGroupPojo::fromJson(const Json &obj, QString *error)
{
    bool ok = true;
    CuisineGroupPojo g;
    g.groupId = JsonText::get(obj, "id");
    g.groupName = RecordText::string(obj, "name", ok);
    g.catIds = JsonText::get(obj, "category_id");
    if (!ok) {
        if (error)
            *error = QStringLiteral("category group %1: name is not a string").arg(*g.groupId);
        return std::nullopt;
    }
    return g;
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
    j["id"] = RecordText::json(groupId);
    j["name"] = RecordText::json(groupName);
    j["category_id"] = RecordText::json(catIds);
    return j;
}
