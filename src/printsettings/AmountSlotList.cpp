#include "printsettings/AmountSlotList.h"

#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "lineedit/WeightHelper.h"

AmountSlotList::AmountSlotList()
{
    m_slots = WeightHelper().aList();
}

bool AmountSlotList::add(const QString &typed)
{
    bool number = false;
    typed.toDouble(&number);
    if (typed.isEmpty() || !number)
        return false;
    const QString slot = PrintFormat::setFormat(typed);
    if (m_slots.contains(slot))
        return false;
    m_slots.append(slot);
    return true;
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
