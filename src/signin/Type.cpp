#include "signin/Type.h"

Type Type::fromJson(const Json &j)
{
    JsonText::requireObject(j, "business type");
    return Type {JsonText::get(j, "id"), JsonText::get(j, "type")};
}

Json Type::toJson() const
{
    return Json {{"id", JsonText::toStd(id)}, {"type", JsonText::toStd(type)}};
}
