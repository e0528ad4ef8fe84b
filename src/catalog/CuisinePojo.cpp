#include "catalog/CuisinePojo.h"

std::optional<CuisinePojo> CuisinePojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    CuisinePojo c;
    c.cuisineId = r.form("cuisine_id");
    c.cuisineName = r.text("cuisine_name");
    c.cuisineImage = r.text("cuisine_image");
    c.itemPricing = r.text("item_pricing");
    c.taxId = r.text("tax_id");
    c.itemCount = r.formIfPresent("item_count").value_or(QStringLiteral("0"));
    return r.finish(std::move(c), QStringLiteral("category ") + *c.cuisineId, error);
}

CuisinePojo CuisinePojo::fromMap(const QVariantMap &row)
{
    CuisinePojo c;
    c.cuisineId = RecordText::fromColumn(row, QStringLiteral("cuisine_id"));
    c.cuisineName = RecordText::fromColumn(row, QStringLiteral("cuisine_name"));
    c.cuisineImage = RecordText::fromColumn(row, QStringLiteral("cuisine_image"));
    return c;
}

QVariantMap CuisinePojo::toMap() const
{
    return {{QStringLiteral("cuisine_id"), RecordText::column(cuisineId)},
        {QStringLiteral("cuisine_name"), RecordText::column(cuisineName)},
        {QStringLiteral("cuisine_image"), RecordText::column(cuisineImage)}};
}

Json CuisinePojo::toJson() const
{
    Json j = Json::object();
    j["cuisine_id"] = JsonText::of(cuisineId);
    j["cuisine_name"] = JsonText::of(cuisineName);
    j["cuisine_image"] = JsonText::of(cuisineImage);
    j["item_pricing"] = JsonText::of(itemPricing);
    j["tax_id"] = JsonText::of(taxId);
    j["item_count"] = JsonText::of(itemCount);
    return j;
}
