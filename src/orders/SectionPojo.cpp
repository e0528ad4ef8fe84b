/*
 * Converts a dining section between the service's JSON, a database row and the struct; the JSON
 * keys id and name become section_id and section_name in the row.
 */
#include "orders/SectionPojo.h"

#include "catalog/RecordText.h"

std::optional<SectionPojo> SectionPojo::fromJson(const Json &obj, QString *error)
{
    // Checked before the reader is built, so a list or a bare text ends here with its own reason.
    if (!obj.is_object()) {
        if (error)
            *error = QStringLiteral("section: not an object");
        return std::nullopt;
    }
    JsonText::Reader r(obj);
    SectionPojo s;
    s.id = r.form("id");
    s.name = r.text("name");
    return r.finish(std::move(s), QStringLiteral("section ") + s.id, error);
}

QVariantMap SectionPojo::toMap() const
{
    return {{QStringLiteral("section_id"), id}, {QStringLiteral("section_name"), RecordText::column(name)}};
}

SectionPojo SectionPojo::fromMap(const QVariantMap &row)
{
    SectionPojo s;
    s.id = row.value(QStringLiteral("section_id")).toString();
    s.name = RecordText::fromColumn(row, "section_name");
    return s;
}
