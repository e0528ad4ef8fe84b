#include "catalog/CuisinePojo.h"

std::optional<CuisinePojo> CuisinePojo::fromJson(const Json &obj, QString *error)
{
    bool ok = true;
    CuisinePojo c;
    c.cuisineId = JsonText::get(obj, "cuisine_id");
    c.cuisineName = RecordText::string(obj, "cuisine_name", ok);
    c.cuisineImage = RecordText::string(obj, "cuisine_image", ok);
    c.itemPricing = RecordText::string(obj, "item_pricing", ok);
    c.taxId = RecordText::string(obj, "tax_id", ok);
    c.itemCount = JsonText::get(obj, "item_count", QStringLiteral("0"));
    if (!ok) {
        if (error)
            *error = QStringLiteral("category %1: a text member is not a string").arg(*c.cuisineId);
        return std::nullopt;
    }
    return c;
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
    j["cuisine_id"] = RecordText::json(cuisineId);
    j["cuisine_name"] = RecordText::json(cuisineName);
    j["cuisine_image"] = RecordText::json(cuisineImage);
    j["item_pricing"] = RecordText::json(itemPricing);
    j["tax_id"] = RecordText::json(taxId);
    j["item_count"] = RecordText::json(itemCount);
    return j;
}
