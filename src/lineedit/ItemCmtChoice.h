#pragma once

#include "catalog/ItemCmtPojo.h"

#include <QList>
#include <QString>

// The preset comments of the comment dialog and which of them are chosen. It works on its own
// copy, so toggles in a dialog closed without submit never reach the caller's entries.
class ItemCmtChoice
{
public:
    explicit ItemCmtChoice(QList<ItemCmtPojo> list);

    const QList<ItemCmtPojo> &list() const { return m_list; }
    // Flips the first entry with that id.
    void toggle(const QString &id);
    // The chosen comments in list order joined by ","; empty when none is chosen.
    QString selcmt() const;

private:
    QList<ItemCmtPojo> m_list;
};
