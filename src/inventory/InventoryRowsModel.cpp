/*
 * Serves name and detail pairs to a view and swaps the whole list inside one model reset, so
 * indexes taken before setRows must not be used after it.
 */
#include "inventory/InventoryRowsModel.h"

void InventoryRowsModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int InventoryRowsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a row has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InventoryRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.detail.isEmpty() ? row.name : row.name + u' ' + row.detail;
    case NameRole:
        return row.name;
    case DetailRole:
        return row.detail;
    default:
        return {};
    }
}
