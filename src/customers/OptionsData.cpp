/*
 * Writes one field choice as a JSON object holding option_text.
 */
#include "customers/OptionsData.h"

Json OptionsData::toJson() const
{
    Json j = Json::object();
    j["option_text"] = JsonText::of(optionText);
    return j;
}
