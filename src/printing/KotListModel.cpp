/*
 * Shows the KOT log from a snapshot of headings: load() swaps the snapshot between the model reset
 * calls, data() serves the rows from it, and entry() goes back to the log with a row's id for the
 * whole ticket.
 */
#include "printing/KotListModel.h"

void KotListModel::load()
{
    beginResetModel();
    m_rows = DBKP::getHeadings();
    endResetModel();
}

int KotListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant KotListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const DBKP::Heading &h = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return QString(h.orderNo + QLatin1Char('\n') + h.orderTime);
    case IdRole:
        return h.id;
    case OrderNoRole:
        return h.orderNo;
    case OrderTimeRole:
        return h.orderTime;
    default:
        return {};
    }
}

std::optional<KOPojo> KotListModel::entry(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return DBKP::getEntry(m_rows.at(row).id);
}
