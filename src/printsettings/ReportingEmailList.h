#pragma once

#include <QStringList>

// The addresses that get the outlet's reports (`emails`), as the dialog edits them: kept exactly
// as stored and as typed, so what the service is sent is what staff saw listed.
class ReportingEmailList
{
public:
    ReportingEmailList();

    const QStringList &entries() const { return m_entries; }
    // After each change of the field: an address finished with a blank (it holds "." and "@") and
    // not listed yet is appended as typed; true when it was, and the field is then emptied.
    bool typed(const QString &text);
    void remove(int index);
    QString joined() const { return m_entries.join(u','); }
    // After the service took the list: stores it as `emails`.
    void saved() const;

private:
    QStringList m_entries;
};
