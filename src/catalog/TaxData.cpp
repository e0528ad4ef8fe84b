#include "catalog/TaxData.h"

std::optional<TaxData> TaxData::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    TaxData t;
    t.id = r.form("id");
    t.text = r.form("text");
    t.value = r.form("value");
    t.taxAmount = r.form("tax_amount");
    return r.finish(std::move(t), "tax", error);
}

std::optional<TaxData> TaxData::fromLocalJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    TaxData t;
    t.id = r.form("id");
    t.text = r.form("txt");
    t.value = r.form("val");
    t.taxAmount = r.form("tax_amount");
    // The computed tax starts at "0" for a tax that has not been worked out yet.
    t.taxValue = r.formIfPresent("tax_value").value_or(QStringLiteral("0"));
    return r.finish(std::move(t), "tax", error);
}

Json TaxData::toJson() const
{
    Json o = Json::object();
    o["id"] = JsonText::toStd(id);
    o["text"] = JsonText::toStd(text);
    o["value"] = JsonText::toStd(value);
    o["tax_amount"] = JsonText::toStd(taxAmount);
    return o;
}

Json TaxData::toLocalJson() const
{
    Json o = Json::object();
    o["id"] = JsonText::toStd(id);
    o["txt"] = JsonText::toStd(text);
    o["val"] = JsonText::toStd(value);
    o["tax_amount"] = JsonText::toStd(taxAmount);
    o["tax_value"] = JsonText::toStd(taxValue);
    return o;
}
