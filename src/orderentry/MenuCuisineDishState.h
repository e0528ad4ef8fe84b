#pragma once

#include "catalog/DishPojo.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <optional>

// The dishes of one category for the menu's dish area, read from the catalog in pages as the
// cashier scrolls. Lives for one category selection.
class MenuCuisineDishState : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int PAGE_SIZE = 100;
    // The next page is read once less than this much content is left below the visible part.
    static constexpr int LOAD_MORE_PX = 300;

    explicit MenuCuisineDishState(const QString &cuisineId, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Page 1 becomes the dish list.
    void fetchDishData();
    // The scroll listener: the next page, when there may be one, none is loading and less than
    // LOAD_MORE_PX of content is left below the visible part.
    void loadMore(int remainingPx);

    const QString &cuisineId() const { return m_cuisineId; }
    // Absent while the first page loads.
    const std::optional<QList<DishPojo>> &dishes() const { return m_dishes; }
    const DishPojo &dish(int row) const { return m_dishes->at(row); }
    int page() const { return m_page; }
    bool hasMore() const { return m_hasMore; }
    bool loadingMore() const { return m_loadingMore; }

signals:
    // The dish list was replaced or its loading state changed.
    void changed();
    // A page was asked of the catalog.
    void pageRead(int page, int count);

private:
    QList<DishPojo> readPage(int page);

    QString m_cuisineId;
    std::optional<QList<DishPojo>> m_dishes;
    int m_page = 1;
    bool m_hasMore = true;
    bool m_loadingMore = false;
};
