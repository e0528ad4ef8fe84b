#include "catalog/ModifierCat.h"

ModifierCat ModifierCat::fromJson(const Json &obj, QString *error)
{
    CatalogReader r(error);
    ModifierCat m;
    m.catId = CatalogReader::text(obj, "cat_id");
    m.catName = r.string(obj, "cat_name");
    // The service may leave the limit out: that is "no limit", not a broken category.
    if (JsonText::isNull(obj, "modifier_selection")) {
        m.modifierSelection = 0;
    } else {
        bool ok = false;
        const int v = JsonText::text(obj.at("modifier_selection")).toInt(&ok);
        if (ok)
            m.modifierSelection = v;
        else
            r.fail(QStringLiteral("modifier_selection is not a whole number"));
    }
    if (JsonText::has(obj, "min_selection")) {
        const Json &v = obj.at("min_selection");
        if (v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX)
            m.minSelection = int(v.get<std::int64_t>());
        else
            r.fail(QStringLiteral("min_selection is not a whole number"));
    }
    return m;
}

ModifierCat ModifierCat::fromMap(const QVariantMap &row)
{
    ModifierCat m;
    m.catId = rowText(row.value(QStringLiteral("cat_id")));
    m.catName = rowText(row.value(QStringLiteral("cat_name")));
    const QVariant sel = row.value(QStringLiteral("modifier_selection"));
    if (!sel.isNull())
        m.modifierSelection = sel.toInt();
    m.minSelection = row.value(QStringLiteral("min_selection")).toInt();
    return m;
}

Json ModifierCat::toJson() const
{
    Json o = Json::object();
    o["cat_id"] = jsonOf(catId);
    o["cat_name"] = jsonOf(catName);
    o["modifier_selection"] = modifierSelection ? Json(*modifierSelection) : Json(nullptr);
    o["min_selection"] = minSelection;
    return o;
}

QVariantMap ModifierCat::toMap(const QString &dishId) const
{
    return {{QStringLiteral("cat_id"), rowValue(catId)}, {QStringLiteral("cat_name"), rowValue(catName)},
        {QStringLiteral("modifier_selection"), modifierSelection ? QVariant(*modifierSelection) : QVariant()},
        {QStringLiteral("min_selection"), minSelection}, {QStringLiteral("dish_id"), dishId}};
}
