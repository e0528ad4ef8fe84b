/*
 * Turns what is typed for a variation group into the request that saves it. The constructor seeds
 * the fields from an existing group or leaves the defaults, and the setters then edit them in
 * place. send() has body() assemble the JSON from keptOptions() and bounds(); outside the single
 * type, bounds() counts those same rows, so no numeric limit exceeds the rows sent. Whether a
 * group was passed in decides between update and insert.
 */
#include "itemmaster/VarScreenState.h"

#include "catalog/dataAPI.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

VarScreenState::VarScreenState(std::optional<Json> group, QObject *parent)
    : QObject(parent)
    , m_group(std::move(group))
{
    if (!m_group || !m_group->is_object())
        return;
    const Json &g = *m_group;
    name = JsonText::get(g, "category_name", QString());
    if (g.contains("min_selection"))
        minSelection = JsonText::get(g, "min_selection", QString());
    maxSelection = JsonText::get(g, "modifier_selection", QString());
    // Without the key the default "Multi" stays.
    if (g.contains("pref_type"))
        m_type = JsonText::get(g, "pref_type", QString());
    // Entries that are not objects are dropped, because the setters write into a row by key.
    if (const auto it = g.find("pref_category_data"); it != g.end() && it->is_array())
        for (const Json &option : *it)
            if (option.is_object())
                m_options.push_back(option);
}

void VarScreenState::setType(const QString &type)
{
    m_type = type;
    emit changed();
}

void VarScreenState::addOption()
{
    // Neither this nor the other row edits emit changed(), so the caller refreshes its own rows.
    // keptOptions() leaves the blank row out until it has both texts.
    m_options.push_back({{"pref_name", ""}, {"pref_price", ""}});
}

void VarScreenState::removeOption(int row)
{
    // Later rows move down by one, so a row index taken before the removal may point at another
    // option afterwards. An index out of range is ignored.
    if (row >= 0 && row < int(m_options.size()))
        m_options.erase(m_options.begin() + row);
}

void VarScreenState::setOptionName(int row, const QString &text)
{
    if (row >= 0 && row < int(m_options.size()))
        m_options[row]["pref_name"] = JsonText::toStd(text);
}

void VarScreenState::setOptionPrice(int row, const QString &text)
{
    if (row >= 0 && row < int(m_options.size()))
        m_options[row]["pref_price"] = JsonText::toStd(cleanPrice(text));
}

QString VarScreenState::cleanPrice(const QString &text)
{
    if (text.startsWith(u'.'))
        return u'0' + text;
    if (text.endsWith(u'.'))
        return text.chopped(1);
    return text;
}

Json VarScreenState::keptOptions() const
{
    Json kept = Json::array();
    for (const Json &option : m_options)
        if (!JsonText::get(option, "pref_name", QString()).isEmpty()
            && !JsonText::get(option, "pref_price", QString()).isEmpty())
            kept.push_back(option);
    return kept;
}

VarScreenState::Bounds VarScreenState::bounds() const
{
    if (isSingle())
        return {QStringLiteral("1"), QStringLiteral("1")};
    Bounds b {minSelection.isEmpty() ? QStringLiteral("0") : minSelection,
        maxSelection.isEmpty() ? QStringLiteral("0") : maxSelection};
    // With 3 kept rows, min "1" and max "5" become "1" and "3"; with none, a positive limit
    // becomes "0". Text that does not parse as a number passes through as typed.
    const qsizetype kept = keptOptions().size();
    bool ok = false;
    if (const qlonglong max = b.max.toLongLong(&ok); ok && max > kept)
        b.max = QString::number(kept);
    if (const qlonglong min = b.min.toLongLong(&ok); ok && min > kept)
        b.min = QString::number(kept);
    return b;
}

Json VarScreenState::body(const QString &restaurantId) const
{
    const Bounds b = bounds();
    Json body = Json::object();
    body["modifier_selection"] = JsonText::toStd(b.max);
    body["min_selection"] = JsonText::toStd(b.min);
    body["category_name"] = JsonText::toStd(name);
    body["pref_type"] = JsonText::toStd(m_type);
    body["pref_category_data"] = keptOptions();
    body["restaurant_id"] = JsonText::toStd(restaurantId);
    if (m_group)
        body["id"] = JsonText::toStd(JsonText::get(*m_group, "id", QString()));
    return body;
}

QCoro::Task<Json> VarScreenState::send()
{
    // Built before the await, so edits made while the request runs do not reach it.
    Json request = body(KeyConst::retriveString(SettingKey::RestId));
    if (m_group)
        co_return co_await dataAPI::updateVariation(std::move(request));
    co_return co_await dataAPI::insertVariation(std::move(request));
}
