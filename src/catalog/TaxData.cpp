#include "catalog/TaxData.h"

namespace {

// The service and local forms differ only in two key names and in the computed tax that only the
// local form carries.
struct TaxForm {
    const char *text;
    const char *value;
    bool local;
};
constexpr TaxForm kServiceTaxForm {"text", "value", false};
constexpr TaxForm kLocalTaxForm {"txt", "val", true};

std::optional<TaxData> readTax(const Json &obj, const TaxForm &form, QString *error)
{
    JsonText::Reader r(obj);
    TaxData t;
    t.id = r.form("id");
    t.text = r.form(form.text);
    t.value = r.form(form.value);
    t.taxAmount = r.form("tax_amount");
    // The computed tax starts at "0" for a tax that has not been worked out yet.
    if (form.local)
        t.taxValue = r.form("tax_value", QStringLiteral("0"));
    return r.finish(std::move(t), "tax", error);
}

Json writeTax(const TaxData &t, const TaxForm &form)
{
    Json o = Json::object();
    o["id"] = JsonText::toStd(t.id);
    o[form.text] = JsonText::toStd(t.text);
    o[form.value] = JsonText::toStd(t.value);
    o["tax_amount"] = JsonText::toStd(t.taxAmount);
    if (form.local)
        o["tax_value"] = JsonText::toStd(t.taxValue);
    return o;
}

} // namespace

std::optional<TaxData> TaxData::fromJson(const Json &obj, QString *error)
{
    return readTax(obj, kServiceTaxForm, error);
}

std::optional<TaxData> TaxData::fromLocalJson(const Json &obj, QString *error)
{
    return readTax(obj, kLocalTaxForm, error);
}

Json TaxData::toJson() const
{
    return writeTax(*this, kServiceTaxForm);
}

Json TaxData::toLocalJson() const
{
    return writeTax(*this, kLocalTaxForm);
}
