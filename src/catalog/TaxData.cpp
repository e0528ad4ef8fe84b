#include "catalog/TaxData.h"

TaxData TaxData::fromJson(const Json &obj, QString *)
{
    TaxData t;
    t.id = CatalogReader::text(obj, "id");
    t.text = CatalogReader::text(obj, "text");
    t.value = CatalogReader::text(obj, "value");
    t.taxAmount = CatalogReader::text(obj, "tax_amount");
    return t;
}

TaxData TaxData::fromLocalJson(const Json &obj)
{
    TaxData t;
    t.id = CatalogReader::text(obj, "id");
    t.text = CatalogReader::text(obj, "txt");
    t.value = CatalogReader::text(obj, "val");
    t.taxAmount = CatalogReader::text(obj, "tax_amount");
    t.taxValue = CatalogReader::text(obj, "tax_value", QStringLiteral("0"));
    return t;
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
