/*
 * Reads a section from a JSON object's id and name, and writes it to a map under the keys
 * section_id and section_name.
 */
#include "dinein/SectionPojo.h"

std::optional<SectionPojo> SectionPojo::fromJson(const Json &obj, QString *error)
{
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
    // A missing name keeps its key, with an invalid QVariant as value.
    return {{QStringLiteral("section_id"), id}, {QStringLiteral("section_name"), name ? QVariant(*name) : QVariant()}};
}
