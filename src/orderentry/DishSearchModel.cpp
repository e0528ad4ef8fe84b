#include "orderentry/DishSearchModel.h"

#include "catalog/DBDishes.h"

#include <algorithm>

int DishSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DishSearchModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    return dish(index.row()).dishname.value_or(QString());
}

void DishSearchModel::filterDish(const QString &text)
{
    beginResetModel();
    m_rows.clear();
    m_pages.clear();
    if (text.size() >= MIN_CHARS)
        m_rows = DBDishes::filterItemRows(text);
    endResetModel();
}

const DishPojo &DishSearchModel::dish(int row) const
{
    const int page = row / PAGE;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        QList<DishPojo> dishes = DBDishes::dishesOfRows(m_rows.mid(qsizetype(page) * PAGE, PAGE));
        // Only a catalog replaced since the search reads short; its rows show empty.
        dishes.resize(std::min<qsizetype>(PAGE, m_rows.size() - qsizetype(page) * PAGE));
        it = m_pages.insert(page, std::move(dishes));
    }
    return it->at(row % PAGE);
}
