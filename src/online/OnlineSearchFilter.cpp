/*
 * Thins the top-level rows of a model to those whose text in one role contains the search; an
 * empty search shows them all.
 */
#include "online/OnlineSearchFilter.h"

OnlineSearchFilter::OnlineSearchFilter(int searchRole, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_role(searchRole)
{ }

void OnlineSearchFilter::setSearch(const QString &text)
{
    const QString needle = text.toLower();
    if (needle == m_needle)
        return;
    m_needle = needle;
    invalidateFilter();
}

bool OnlineSearchFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // The search never thins a shown category.
    if (sourceParent.isValid() || m_needle.isEmpty())
        return true;
    const QModelIndex at = sourceModel()->index(sourceRow, 0, sourceParent);
    // Case counts here, so the role has to hold lowercase text to meet the lowercased needle.
    return sourceModel()->data(at, m_role).toString().contains(m_needle);
}
