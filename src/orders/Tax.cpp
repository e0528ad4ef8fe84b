/*
 * Reads a tax line from JSON and writes it back; an unset tax_id is left out on writing, while the
 * other three keys are written in any case.
 */
#include "orders/Tax.h"

std::optional<Tax> Tax::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    Tax t;
    t.taxId = r.formIfPresent("tax_id");
    t.taxName = r.text("tax_name");
    t.taxPer = r.form("tax_per");
    t.taxValue = r.form("tax_value");
    return r.finish(std::move(t), "tax", error);
}

Json Tax::toJson() const
{
    Json j = JsonText::object(4);
    if (taxId)
        j["tax_id"] = JsonText::toStd(*taxId);
    j["tax_name"] = JsonText::of(taxName);
    j["tax_per"] = JsonText::of(taxPer);
    j["tax_value"] = JsonText::of(taxValue);
    return j;
}
