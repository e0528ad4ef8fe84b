#include "orderentry/DishSearchModel.h"

#include "catalog/DBDishes.h"

int DishSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant DishSearchModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_results.size() || role != Qt::DisplayRole)
        return {};
    return m_results.at(index.row()).dishname.value_or(QString());
}

void DishSearchModel::filterDish(const QString &text)
{
    beginResetModel();
    m_results.clear();
    if (text.size() >= MIN_CHARS)
        m_results = DBDishes::filterItems(text);
    endResetModel();
}
