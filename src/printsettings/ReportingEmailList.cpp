/*
 * Edits the address list in memory: the constructor splits the stored comma text, and nothing
 * returns to the settings until saved() writes the joined entries.
 */
#include "printsettings/ReportingEmailList.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"

ReportingEmailList::ReportingEmailList()
    : m_entries(KeyConst::retriveString(SettingKey::ReportEmails).split(u','))
{ }

bool ReportingEmailList::typed(const QString &text)
{
    if (!text.endsWith(u' ') || !text.contains(u'.') || !text.contains(u'@') || m_entries.contains(text))
        return false;
    m_entries.append(text);
    return true;
}

void ReportingEmailList::remove(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_entries.removeAt(index);
}

void ReportingEmailList::saved() const
{
    KeyConst::saveString(SettingKey::ReportEmails, joined());
}
