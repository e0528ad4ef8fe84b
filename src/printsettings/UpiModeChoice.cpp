/*
 * Holds at most one chosen payment mode by its index, found from the stored id, changed by tap()
 * and written only by save().
 */
#include "printsettings/UpiModeChoice.h"

#include "catalog/DBPaymentType.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

UpiModeChoice::UpiModeChoice()
    : m_modes(DBPaymentType::getPaymenttype())
{
    const QString stored = KeyConst::retriveString(SettingKey::UpiPaymentMode);
    // With nothing stored the search is skipped, since a mode without an id reads as empty text
    // and would match.
    if (stored.isEmpty())
        return;
    for (int i = 0; i < m_modes.size(); ++i)
        if (m_modes.at(i).id.value_or(QString()) == stored) {
            m_selected = i;
            break;
        }
}

void UpiModeChoice::tap(int index)
{
    if (index < 0 || index >= m_modes.size())
        return;
    m_selected = m_selected == index ? -1 : index;
}

std::optional<QString> UpiModeChoice::save() const
{
    if (m_selected < 0)
        return std::nullopt;
    const PaymentMode &mode = m_modes.at(m_selected);
    KeyConst::saveString(SettingKey::UpiPaymentMode, mode.id.value_or(QString()));
    return mode.type.value_or(QString());
}
