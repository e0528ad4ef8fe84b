/*
 * Moves a preset comment between JSON and a database row. The row form carries only id and
 * comment, so sortBy and status are kept by the JSON form alone.
 */
#include "catalog/ItemCmtPojo.h"

std::optional<ItemCmtPojo> ItemCmtPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    ItemCmtPojo c;
    c.id = r.form("id");
    c.comment = r.text("comment");
    c.sortBy = r.form("sort_by");
    c.status = r.text("status");
    // form yields a plain text, so the id is set by now and can be dereferenced for the error
    // label.
    return r.finish(std::move(c), QStringLiteral("comment ") + *c.id, error);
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
    j["id"] = JsonText::of(id);
    j["comment"] = JsonText::of(comment);
    j["sort_by"] = JsonText::of(sortBy);
    j["status"] = JsonText::of(status);
    return j;
}
