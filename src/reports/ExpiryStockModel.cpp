/*
 * Serves the report's rows as two-line texts, cut into cells once in setRows() instead of at each
 * paint.
 */
#include "reports/ExpiryStockModel.h"

void ExpiryStockModel::setRows(const Json &rows)
{
    beginResetModel();
    m_rows.clear();
    if (rows.is_array()) {
        for (const Json &entry : rows)
            m_rows.append(ExpiryStockRow::cells(entry));
    }
    endResetModel();
}

int ExpiryStockModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ExpiryStockModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // The roles are consecutive: StockRole gives 1, while DisplayRole falls below 0 and gets
    // nothing.
    const int column = role - ItemRole;
    if (column < 0 || column > 2)
        return {};
    const ExpiryStockRow::Column &lines = m_rows.at(index.row()).at(size_t(column));
    return QString(lines[0] + u'\n' + lines[1]);
}
