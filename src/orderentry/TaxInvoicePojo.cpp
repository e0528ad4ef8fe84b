/*
 * Builds the JSON object of one tax entry, whose id key may be missing altogether.
 */
#include "orderentry/TaxInvoicePojo.h"

Json TaxInvoicePojo::toJson() const
{
    Json j = Json::object();
    if (tax_id)
        j["tax_id"] = JsonText::toStd(*tax_id);
    j["tax_name"] = JsonText::of(tax_name);
    j["tax_per"] = JsonText::of(tax_per);
    j["tax_value"] = JsonText::of(tax_value);
    return j;
}
