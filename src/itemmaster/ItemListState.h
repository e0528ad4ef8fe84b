#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

// What the item list holds besides its categories: each category's items once read, by cuisine
// id. A reload of the categories forgets them all, and a read still on the way then is dropped.
class ItemListState : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The categories' read: every loaded item list is forgotten; of a list reply the first
    // "combo" category is left out (only the first); a failure map as it came.
    QCoro::Task<Json> readCategories();
    static Json withoutFirstCombo(Json categories);

    // The items of a category, none while they were not read.
    std::optional<Json> items(const QString &cuisineId) const;
    // Reads one category's items under the busy spinner. A non-empty list goes to the category
    // of its first item's "cusineid"; an empty one gives the asked category no items when it
    // had none; anything else stores nothing.
    QCoro::Task<void> getDishByCuisine(QString cuisineId);

signals:
    // The items of `cuisineId` are there.
    void itemsLoaded(const QString &cuisineId);

private:
    QHash<QString, Json> m_items;
    int m_generation = 0;
};
