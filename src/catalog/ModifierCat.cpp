/*
 * Converts a modifier category between JSON and a table row. The upper limit is optional and the
 * lower one a plain int, so an unset upper limit is written as null, while a missing minimum
 * counts as 0. The count of picks is in neither form.
 */
#include "catalog/ModifierCat.h"

#include <climits>

std::optional<ModifierCat> ModifierCat::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    ModifierCat m;
    m.catId = r.form("cat_id");
    m.catName = r.text("cat_name");
    // The service may leave the limit out: that is "no limit", not a broken category.
    if (r.isNull("modifier_selection")) {
        m.modifierSelection = 0;
    } else {
        bool ok = false;
        // The limit is read as text first, so a text such as "3" is accepted and gives 3, while
        // "3.5" fails.
        const int v = r.form("modifier_selection").toInt(&ok);
        if (ok)
            m.modifierSelection = v;
        else
            r.fail(QStringLiteral("modifier_selection is not a whole number"));
    }
    if (r.has("min_selection")) {
        const Json &v = r.object().at("min_selection");
        // Unlike the upper limit, this one must be a JSON integer. The range is tested before the
        // cast: 3000000000 is an integer but does not fit an int, so it is reported, not wrapped.
        if (v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX)
            m.minSelection = int(v.get<std::int64_t>());
        else
            r.fail(QStringLiteral("min_selection is not a whole number"));
    }
    return r.finish(std::move(m), "modifier category", error);
}

ModifierCat ModifierCat::fromMap(const QVariantMap &row)
{
    ModifierCat m;
    m.catId = RecordText::fromColumn(row, "cat_id");
    m.catName = RecordText::fromColumn(row, "cat_name");
    const QVariant sel = row.value(QStringLiteral("modifier_selection"));
    // A NULL limit stays unset here; toInt would make it 0, which means no limit.
    if (!sel.isNull())
        m.modifierSelection = sel.toInt();
    m.minSelection = row.value(QStringLiteral("min_selection")).toInt();
    return m;
}

Json ModifierCat::toJson() const
{
    Json o = Json::object();
    o["cat_id"] = JsonText::of(catId);
    o["cat_name"] = JsonText::of(catName);
    o["modifier_selection"] = modifierSelection ? Json(*modifierSelection) : Json(nullptr);
    o["min_selection"] = minSelection;
    return o;
}

// The category does not hold its dish, so the caller supplies the id that ties the row to it.
QVariantMap ModifierCat::toMap(const QString &dishId) const
{
    return {{QStringLiteral("cat_id"), RecordText::column(catId)},
        {QStringLiteral("cat_name"), RecordText::column(catName)},
        {QStringLiteral("modifier_selection"), modifierSelection ? QVariant(*modifierSelection) : QVariant()},
        {QStringLiteral("min_selection"), minSelection}, {QStringLiteral("dish_id"), dishId}};
}
