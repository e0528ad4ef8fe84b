/*
 * Reads and writes a single option as an object with one member, option_text; FieldPojo nests
 * these in its options_data.
 */
#include "catalog/OptionsData.h"

Json OptionsData::toJson() const
{
    Json j = Json::object();
    j["option_text"] = JsonText::of(optionText);
    return j;
}

std::optional<OptionsData> OptionsData::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    OptionsData d {r.text("option_text")};
    return r.finish(std::move(d), "option", error);
}
