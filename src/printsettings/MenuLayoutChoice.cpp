/*
 * Keeps the stored layout name and writes a new one when a different layout is picked.
 */
#include "printsettings/MenuLayoutChoice.h"

#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"

// m_current copies m_initial, so m_initial must stay declared before it in the class.
MenuLayoutChoice::MenuLayoutChoice(PlaceOrderProvider &provider)
    : m_provider(provider)
    , m_initial(KeyConst::retriveString(SettingKey::MenuUi))
    , m_current(m_initial)
{ }

const QList<MenuLayoutOption> &MenuLayoutChoice::options()
{
    // Holds caption keys, not translated texts, so the shared list does not depend on the
    // language.
    static const QList<MenuLayoutOption> all {
        {"menu_type1", QStringLiteral("vertical"), QStringLiteral("type1.jpg"), QStringLiteral("type1_land.jpg")},
        {"menu_type2", QStringLiteral("horizontal"), QStringLiteral("type2.jpg"), QStringLiteral("type2_land.jpg")},
        {"menu_type3", QStringLiteral("barcode"), QStringLiteral("type3.jpg"), QStringLiteral("type3_land.jpg")},
    };
    return all;
}

bool MenuLayoutChoice::choose(const QString &value)
{
    if (value == m_current)
        return false;
    // Stored before getConfig() runs, so that a fresh read can find the new layout.
    KeyConst::saveString(SettingKey::MenuUi, value);
    // The first layout ever chosen: the order screen's cached settings were read without one.
    if (m_initial.isEmpty())
        m_provider.getConfig();
    m_current = value;
    return true;
}
