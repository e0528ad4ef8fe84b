#pragma once

#include "online/OnlineCategoryModel.h"
#include "online/OnlineListReply.h"
#include "online/OnlineSearchFilter.h"
#include "online/OnlineVariationModel.h"

#include <QCoro/QCoroTask>
#include <functional>

class QObject;

// The item and variation lists that the online availability and price screens both show: each
// list's reply, the model over it and the search filter over the model.
struct OnlineCatalogLists {
    OnlineCatalogLists();

    OnlineListReply items;
    OnlineListReply vars;
    OnlineCategoryModel categories;
    OnlineSearchFilter itemFilter;
    OnlineVariationModel variations;
    OnlineSearchFilter variationFilter;

    // Fetch the items or the variations again: `changed` runs as the fetch starts and once its
    // reply is in. False when `owner`, which holds these lists, is gone by then.
    QCoro::Task<bool> fetchItems(QObject *owner, std::function<void()> changed);
    QCoro::Task<bool> fetchVariations(QObject *owner, std::function<void()> changed);
};
