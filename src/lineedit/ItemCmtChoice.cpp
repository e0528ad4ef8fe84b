/*
 * Keeps a list of comments, flips the selected mark of the first one with a given id, and joins
 * the selected texts by commas in list order.
 */
#include "lineedit/ItemCmtChoice.h"

#include <QStringList>

ItemCmtChoice::ItemCmtChoice(QList<ItemCmtPojo> list)
    : m_list(std::move(list))
{ }

void ItemCmtChoice::toggle(const QString &id)
{
    for (ItemCmtPojo &c : m_list) {
        if (c.id.value_or(QString()) == id) {
            c.selected = !c.selected;
            return;
        }
    }
}

QString ItemCmtChoice::selcmt() const
{
    QStringList texts;
    for (const ItemCmtPojo &c : m_list)
        if (c.selected)
            texts.append(c.comment.value_or(QString()));
    return texts.join(u',');
}
