/*
 * Holds the quick amounts as formatted strings, loaded through WeightHelper and written back as
 * one comma-joined setting.
 */
#include "printsettings/AmountSlotList.h"

#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "lineedit/WeightHelper.h"

AmountSlotList::AmountSlotList()
{
    m_slots = WeightHelper().aList();
}

AmountSlotList::Added AmountSlotList::add(const QString &typed)
{
    if (typed.isEmpty())
        return Added::Nothing;
    bool number = false;
    typed.toDouble(&number);
    if (!number)
        return Added::NotANumber;
    // Formatting comes before the duplicate test, so "5" and "5.0" count as the same slot when the
    // outlet's format writes them alike.
    const QString slot = PrintFormat::setFormat(typed);
    if (m_slots.contains(slot))
        return Added::AlreadyThere;
    m_slots.append(slot);
    return Added::Yes;
}

void AmountSlotList::remove(int index)
{
    if (index >= 0 && index < m_slots.size())
        m_slots.removeAt(index);
}

bool AmountSlotList::submit() const
{
    if (m_slots.isEmpty())
        return false;
    KeyConst::saveString(SettingKey::WeightAmount, m_slots.join(u','));
    return true;
}
