/*
 * Keeps the chosen category ids in memory, read from a JSON list in the settings and written back
 * the same way. choose() edits the chosen list only. saveAll() writes every category's id and
 * leaves that list as it was, while saveSelected() writes the list itself.
 */
#include "printsettings/ShownCategoryChoice.h"

#include "catalog/DBCuisine.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <QDebug>

namespace {

QString idOf(const CuisinePojo &c)
{
    return c.cuisineId.value_or(QString());
}

void store(const QStringList &ids)
{
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(JsonText::toStd(id));
    KeyConst::saveString(SettingKey::ShowCategory, JsonText::dump(list));
}

} // namespace

ShownCategoryChoice::ShownCategoryChoice()
    : m_categories(DBCuisine::getCuisines(false))
{
    const QString stored = KeyConst::retriveString(SettingKey::ShowCategory);
    // Empty text starts with every category chosen and logs nothing. "[]" is a readable list, so
    // it starts with none chosen.
    const std::optional<Json> list = stored.isEmpty() ? std::nullopt : JsonText::parse(stored);
    if (list && list->is_array()) {
        for (const Json &v : *list)
            m_selected.append(JsonText::text(v));
        return;
    }
    // The order screen shows every category for text it cannot read; the choice starts from that.
    if (!stored.isEmpty())
        qWarning().noquote() << "show_category is not a JSON list; every category starts chosen";
    for (const CuisinePojo &c : m_categories)
        m_selected.append(idOf(c));
}

void ShownCategoryChoice::choose(const QString &id, bool selected)
{
    // An id already chosen is not added again, because offersAll() compares the size of this list
    // with the number of categories.
    if (selected && !m_selected.contains(id))
        m_selected.append(id);
    else if (!selected)
        m_selected.removeAll(id);
}

void ShownCategoryChoice::saveAll() const
{
    QStringList ids;
    for (const CuisinePojo &c : m_categories)
        ids.append(idOf(c));
    store(ids);
}

void ShownCategoryChoice::saveSelected() const
{
    store(m_selected);
}
