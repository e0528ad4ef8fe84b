/*
 * Reads a table from the service's JSON, writes it back, and converts it to and from a database
 * row. A new row does not take over the status from the JSON but starts as inactive, while fromMap
 * reads whatever status the row holds.
 */
#include "orders/TablePojo.h"

#include "catalog/RecordText.h"
#include "orders/DBTable.h"

std::optional<TablePojo> TablePojo::fromJson(const Json &obj, QString *error)
{
    if (!obj.is_object()) {
        if (error)
            *error = QStringLiteral("table: not an object");
        return std::nullopt;
    }
    JsonText::Reader r(obj);
    TablePojo t;
    t.id = r.form("id");
    t.indexOrdering = r.formIfPresent("index_ordering");
    t.name = r.text("name");
    t.status = r.text("status");
    t.sectionId = r.formIfPresent("section_id");
    // A null pin is skipped so that the field stays unset instead of being read as text.
    if (!r.isNull("pin"))
        t.pin = r.form("pin");
    return r.finish(std::move(t), QStringLiteral("table ") + t.id, error);
}

Json TablePojo::toJson() const
{
    return Json {{"id", JsonText::toStd(id)}, {"index_ordering", JsonText::of(indexOrdering)},
        {"name", JsonText::of(name)}, {"status", JsonText::of(status)}, {"section_id", JsonText::of(sectionId)},
        {"pin", JsonText::of(pin)}};
}

QVariantMap TablePojo::toMap() const
{
    QVariantMap row {{QStringLiteral("id"), id}, {QStringLiteral("table_id"), id},
        {QStringLiteral("table_name"), RecordText::column(name)},
        {QStringLiteral("table_status"), DBTable::STATUS_INACTIVE}};
    // Without a section the key is left out of the row altogether, not added with an empty value.
    if (sectionId)
        row.insert(QStringLiteral("section_id"), *sectionId);
    return row;
}

TablePojo TablePojo::fromMap(const QVariantMap &row)
{
    TablePojo t;
    t.id = row.value(QStringLiteral("table_id")).toString();
    t.name = RecordText::fromColumn(row, "table_name");
    t.status = RecordText::fromColumn(row, "table_status");
    return t;
}
