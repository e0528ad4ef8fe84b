/*
 * Turns one JSON object into a table record: anything but an object is refused up front, with the
 * reason written only if the caller passed an error string, and the reader's finish gives the
 * final answer.
 */
#include "dinein/TablePojo.h"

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
    if (!r.isNull("pin"))
        t.pin = r.form("pin");
    return r.finish(std::move(t), QStringLiteral("table ") + t.id, error);
}
