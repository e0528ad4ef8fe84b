/*
 * Pages a category's dishes out of the catalog and offers them as a list model. fetchDishData()
 * drops the rows and reads page 1; loadMore() appends later pages until one comes back empty. The
 * reads run inline, so a call that reads returns only with its page in.
 */
#include "orderentry/MenuCuisineDishState.h"

#include "catalog/DBDishes.h"

MenuCuisineDishState::MenuCuisineDishState(const QString &cuisineId, QObject *parent)
    : QAbstractListModel(parent)
    , m_cuisineId(cuisineId)
{ }

int MenuCuisineDishState::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dishes ? 0 : int(m_dishes->size());
}

QVariant MenuCuisineDishState::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole)
        return {};
    return m_dishes->at(index.row()).dishname.value_or(QString());
}

QList<DishPojo> MenuCuisineDishState::readPage(int page)
{
    QList<DishPojo> rows = DBDishes::getDishes(m_cuisineId, PAGE_SIZE, page);
    emit pageRead(page, int(rows.size()));
    return rows;
}

void MenuCuisineDishState::fetchDishData()
{
    beginResetModel();
    m_dishes.reset();
    m_page = 1;
    m_hasMore = true;
    endResetModel();
    emit changed();
    QList<DishPojo> first = readPage(m_page);
    beginResetModel();
    m_dishes = std::move(first);
    endResetModel();
    emit changed();
}

void MenuCuisineDishState::loadMore(int remainingPx)
{
    if (!m_dishes || !m_hasMore || m_loadingMore || remainingPx >= LOAD_MORE_PX)
        return;
    // Set before changed goes out, so a slot that calls loadMore() again is turned away.
    m_loadingMore = true;
    emit changed();
    ++m_page;
    const QList<DishPojo> next = readPage(m_page);
    // Only an empty page ends the paging; a short one of 40 rows still allows another read.
    if (next.isEmpty()) {
        m_hasMore = false;
    } else {
        const int from = int(m_dishes->size());
        // Both ends are inclusive: 100 rows held and 40 new ones give 100 to 139.
        beginInsertRows({}, from, from + int(next.size()) - 1);
        m_dishes->append(next);
        endInsertRows();
    }
    m_loadingMore = false;
    emit changed();
}
