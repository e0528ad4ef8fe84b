/*
 * Carries a unit pair between JSON and a column map, which name the same seven fields differently.
 * A field added to the struct has to be added to all four conversions, or it is lost on one of the
 * ways.
 */
#include "catalog/UnitPojo.h"

std::optional<UnitPojo> UnitPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    UnitPojo u;
    u.purchaseId = r.form("purchased_unit_id");
    u.purchaseName = r.text("purchased_unit_name");
    u.purchaseSortName = r.text("purchased_unit_display_name");
    u.useId = r.form("used_unit_id");
    u.useName = r.text("used_unit_name");
    u.useSortName = r.text("used_unit_display_name");
    // The key used_unit carries the formula, not an id or a name of the used unit.
    u.unitFormula = r.text("used_unit");
    return r.finish(std::move(u), QStringLiteral("unit %1/%2").arg(*u.purchaseId, *u.useId), error);
}

UnitPojo UnitPojo::fromMap(const QVariantMap &row)
{
    UnitPojo u;
    // The columns say purchase_ and use_ where the JSON says purchased_unit_ and used_unit_, so
    // the key lists cannot be swapped.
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
    // The keys must stay those fromMap reads, so that a pair written here reads back.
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
    // The optionals are handed over whole, not dereferenced, because a field may be unset.
    j["purchased_unit_id"] = JsonText::of(purchaseId);
    j["purchased_unit_name"] = JsonText::of(purchaseName);
    j["purchased_unit_display_name"] = JsonText::of(purchaseSortName);
    j["used_unit_id"] = JsonText::of(useId);
    j["used_unit_name"] = JsonText::of(useName);
    j["used_unit_display_name"] = JsonText::of(useSortName);
    j["used_unit"] = JsonText::of(unitFormula);
    return j;
}
