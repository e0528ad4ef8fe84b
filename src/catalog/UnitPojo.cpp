#include "catalog/UnitPojo.h"

std::optional<UnitPojo> UnitPojo::fromJson(const Json &obj, QString *error)
{
    bool ok = true;
    UnitPojo u;
    u.purchaseId = JsonText::get(obj, "purchased_unit_id");
    u.purchaseName = RecordText::string(obj, "purchased_unit_name", ok);
    u.purchaseSortName = RecordText::string(obj, "purchased_unit_display_name", ok);
    u.useId = JsonText::get(obj, "used_unit_id");
    u.useName = RecordText::string(obj, "used_unit_name", ok);
    u.useSortName = RecordText::string(obj, "used_unit_display_name", ok);
    u.unitFormula = RecordText::string(obj, "used_unit", ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("unit %1/%2: a text member is not a string").arg(*u.purchaseId, *u.useId);
        return std::nullopt;
    }
    return u;
}

UnitPojo UnitPojo::fromMap(const QVariantMap &row)
{
    UnitPojo u;
    u.purchaseId = RecordText::fromColumn(row, QStringLiteral("purchase_id"));
    u.purchaseName = RecordText::fromColumn(row, QStringLiteral("purchase_name"));
    u.purchaseSortName = RecordText::fromColumn(row, QStringLiteral("purchase_sortname"));
    u.useId = RecordText::fromColumn(row, QStringLiteral("use_id"));
    u.useName = RecordText::fromColumn(row, QStringLiteral("use_name"));
    u.useSortName = RecordText::fromColumn(row, QStringLiteral("use_sortname"));
    u.unitFormula = RecordText::fromColumn(row, QStringLiteral("unit_formula"));
    return u;
}

QVariantMap UnitPojo::toMap() const
{
    return {{QStringLiteral("purchase_id"), RecordText::column(purchaseId)},
        {QStringLiteral("purchase_name"), RecordText::column(purchaseName)},
        {QStringLiteral("purchase_sortname"), RecordText::column(purchaseSortName)},
        {QStringLiteral("use_id"), RecordText::column(useId)},
        {QStringLiteral("use_name"), RecordText::column(useName)},
        {QStringLiteral("use_sortname"), RecordText::column(useSortName)},
        {QStringLiteral("unit_formula"), RecordText::column(unitFormula)}};
}

Json UnitPojo::toJson() const
{
    Json j = Json::object();
    j["purchased_unit_id"] = RecordText::json(purchaseId);
    j["purchased_unit_name"] = RecordText::json(purchaseName);
    j["purchased_unit_display_name"] = RecordText::json(purchaseSortName);
    j["used_unit_id"] = RecordText::json(useId);
    j["used_unit_name"] = RecordText::json(useName);
    j["used_unit_display_name"] = RecordText::json(useSortName);
    j["used_unit"] = RecordText::json(unitFormula);
    return j;
}
