/*
 * Keeps the items already read for each category and fetches others on request. Reading the
 * categories empties this store and raises m_generation; an item read notes that number before it
 * waits and drops its reply if the number has changed since.
 */
#include "itemmaster/ItemListState.h"

#include "core/UiHook.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QPointer>

QCoro::Task<Json> ItemListState::readCategories()
{
    QPointer<ItemListState> self(this);
    ++m_generation;
    m_items.clear();
    Json reply = co_await cuisineDishAPI::getCuisines();
    if (!reply.is_array())
        co_return reply;
    co_return withoutFirstCombo(std::move(reply));
}

Json ItemListState::withoutFirstCombo(Json categories)
{
    for (auto it = categories.begin(); it != categories.end(); ++it) {
        if (it->is_object() && JsonText::get(*it, "type", QString()) == u"combo") {
            // Erasing invalidates the iterator, so the loop must end here. Types combo, food,
            // combo become food, combo.
            categories.erase(it);
            break;
        }
    }
    return categories;
}

std::optional<Json> ItemListState::items(const QString &cuisineId) const
{
    const auto it = m_items.constFind(cuisineId);
    if (it == m_items.constEnd())
        return std::nullopt;
    return *it;
}

QCoro::Task<void> ItemListState::getDishByCuisine(QString cuisineId)
{
    QPointer<ItemListState> self(this);
    const int generation = m_generation;
    UiHook::current().showProgress();
    const Json reply = co_await cuisineDishAPI::getDishCuisine(cuisineId);
    // Hidden before the checks below, so the spinner also ends for replies that are dropped.
    UiHook::current().hideProgress();
    // The categories were read again meanwhile: these items belong to a list that is gone.
    if (!self || generation != m_generation || !reply.is_array())
        co_return;
    if (reply.empty()) {
        // An empty reply names no category, so the asked id is used; items already stored stay.
        if (!m_items.contains(cuisineId)) {
            m_items.insert(cuisineId, Json::array());
            emit itemsLoaded(cuisineId);
        }
        co_return;
    }
    const QString owner = JsonText::get(reply.front(), "cusineid", QString());
    m_items.insert(owner, reply);
    emit itemsLoaded(owner);
}
