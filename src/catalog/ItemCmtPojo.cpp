#include "catalog/ItemCmtPojo.h"

std::optional<ItemCmtPojo> ItemCmtPojo::fromJson(const Json &obj, QString *error)
{
    bool ok = true;
    ItemCmtPojo c;
    c.id = JsonText::get(obj, "id");
    c.comment = RecordText::string(obj, "comment", ok);
    c.sortBy = JsonText::get(obj, "sort_by");
    c.status = RecordText::string(obj, "status", ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("comment %1: a text member is not a string").arg(*c.id);
        return std::nullopt;
    }
    return c;
}

ItemCmtPojo ItemCmtPojo::fromMap(const QVariantMap &row)
{
    ItemCmtPojo c;
    c.id = RecordText::fromColumn(row, QStringLiteral("id"));
    c.comment = RecordText::fromColumn(row, QStringLiteral("comment"));
    return c;
}

QVariantMap ItemCmtPojo::toMap() const
{
    return {{QStringLiteral("id"), RecordText::column(id)}, {QStringLiteral("comment"), RecordText::column(comment)}};
}

Json ItemCmtPojo::toJson() const
{
    Json j = Json::object();
    j["id"] = RecordText::json(id);
    j["comment"] = RecordText::json(comment);
    j["sort_by"] = RecordText::json(sortBy);
    j["status"] = RecordText::json(status);
    return j;
}
