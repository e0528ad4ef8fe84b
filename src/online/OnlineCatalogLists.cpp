/*
 * Joins each fetched list to its model and search filter, and runs the fetches as coroutines. A
 * fetch marks its reply holder as started, reports the change, awaits the service, then passes a
 * taken list to the model and reports again.
 */
#include "online/OnlineCatalogLists.h"

#include "catalog/dataAPI.h"

#include <QObject>
#include <QPointer>

OnlineCatalogLists::OnlineCatalogLists()
    : itemFilter(OnlineCategoryModel::SearchRole)
    , variationFilter(OnlineVariationModel::SearchRole)
{
    itemFilter.setSourceModel(&categories);
    variationFilter.setSourceModel(&variations);
}

QCoro::Task<bool> OnlineCatalogLists::fetchItems(QObject *owner, std::function<void()> changed)
{
    QPointer<QObject> alive(owner);
    items.start();
    changed();
    Json reply = co_await dataAPI::getItems();
    // `owner` holds these lists, so once it is gone neither a member nor `changed` may be touched.
    if (!alive)
        co_return false;
    // When take() returns false the model keeps the rows it had, yet `changed` still runs.
    if (items.take(std::move(reply)))
        categories.setCategories(items.list);
    changed();
    co_return true;
}

QCoro::Task<bool> OnlineCatalogLists::fetchVariations(QObject *owner, std::function<void()> changed)
{
    QPointer<QObject> alive(owner);
    vars.start();
    changed();
    Json reply = co_await dataAPI::onlineVariation();
    if (!alive)
        co_return false;
    if (vars.take(std::move(reply)))
        variations.setVariations(vars.list);
    changed();
    co_return true;
}
