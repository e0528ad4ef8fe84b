/*
 * Keeps the ticked group ids and the shown kind, and emits changed() after a change so that a view
 * can rebuild itself. Switching the kind filters the groups but leaves the ticks alone.
 */
#include "itemmaster/VariationDialogState.h"

// Anything but an array, such as a failure map, becomes an empty list, so the dialog opens without
// rows.
VariationDialogState::VariationDialogState(QStringList assigned, Json groups, QObject *parent)
    : QObject(parent)
    , m_selection(std::move(assigned))
    , m_groups(groups.is_array() ? std::move(groups) : Json::array())
{ }

void VariationDialogState::show(bool single)
{
    if (single == m_single)
        return;
    m_single = single;
    emit changed();
}

Json VariationDialogState::shownGroups() const
{
    // The comparison is exact, including case.
    const QString kind = m_single ? QStringLiteral("Single") : QStringLiteral("Multi");
    Json shown = Json::array();
    for (const Json &group : m_groups)
        if (group.is_object() && JsonText::get(group, "pref_type", QString()) == kind)
            shown.push_back(group);
    return shown;
}

bool VariationDialogState::isTicked(const Json &group) const
{
    return m_selection.contains(JsonText::get(group, "id", QString()));
}

void VariationDialogState::toggle(const Json &group)
{
    const QString id = JsonText::get(group, "id", QString());
    // removeAll() returns how many entries it removed; zero means the id was not ticked. From "4",
    // "7", "4", toggling 4 leaves "7", and toggling it again gives "7", "4".
    if (!m_selection.removeAll(id))
        m_selection.append(id);
    emit changed();
}
