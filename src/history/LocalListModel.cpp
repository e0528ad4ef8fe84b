/*
 * Shows the loaded rows through m_shown, the indexes of those that pass the search. Keys are added
 * to m_keys in the order of m_rows, so the positions it returns serve as indexes. setRows()
 * rebuilds all three; append() extends them without a reset.
 */
#include "history/LocalListModel.h"

#include "history/OrderListModel.h"

int LocalListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant LocalListModel::data(const QModelIndex &index, int role) const
{
    const LocalListRow *r = row(index.row());
    if (!r)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return r->number;
    case OrderListModel::TitleRole:
        return r->title;
    case OrderListModel::AmountRole:
        return r->amount;
    case OrderListModel::KindRole:
        return r->kind;
    case OrderListModel::CustomerRole:
        return r->customer;
    case OrderListModel::TimeRole:
        return r->time;
    case OrderListModel::CancelledRole:
        return r->cancelled;
    case SentRole:
        return r->sent;
    default:
        return {};
    }
}

void LocalListModel::setRows(QList<LocalListRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_keys.clear();
    m_keys.reserve(m_rows.size(), 16 * m_rows.size());
    for (const LocalListRow &r : std::as_const(m_rows))
        m_keys.add(r.number, r.token);
    // Inside the reset, as the old indexes may point past the end of the new rows.
    refilter();
    endResetModel();
}

void LocalListModel::append(QList<LocalListRow> rows)
{
    if (rows.isEmpty())
        return;
    QList<int> added;
    for (int i = 0; i < rows.size(); ++i) {
        m_keys.add(rows.at(i).number, rows.at(i).token);
        // The index the row will have once appended: with 50 rows loaded, i = 2 gives 52.
        if (matches(rows.at(i), m_search))
            added << int(m_rows.size()) + i;
    }
    m_rows.append(std::move(rows));
    if (added.isEmpty())
        return;
    // The last index is inclusive: 10 shown and 3 added announce 10 to 12.
    beginInsertRows({}, int(m_shown.size()), int(m_shown.size() + added.size()) - 1);
    m_shown.append(added);
    endInsertRows();
}

const LocalListRow *LocalListModel::row(int shown) const
{
    return shown >= 0 && shown < m_shown.size() ? &m_rows.at(m_shown.at(shown)) : nullptr;
}

bool LocalListModel::matches(const LocalListRow &row, const QString &search)
{
    // append() filters by this and refilter() by m_keys, so both must agree on what matches.
    return search.isEmpty() || row.number.contains(search) || (!row.token.isEmpty() && row.token.contains(search));
}

void LocalListModel::refilter()
{
    m_shown = m_keys.matching(m_search);
}
