/*
 * Reads a business type's id and type through the reader's form and writes both back as text.
 */
#include "signin/Type.h"

std::optional<Type> Type::fromJson(const Json &j, QString *error)
{
    JsonText::Reader r(j);
    Type t {r.form("id"), r.form("type")};
    return r.finish(std::move(t), "business type", error);
}

Json Type::toJson() const
{
    return Json {{"id", JsonText::toStd(id)}, {"type", JsonText::toStd(type)}};
}
