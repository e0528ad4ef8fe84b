/*
 * Runs the fetches and the switches behind the three tabs as coroutines on one object. The fetches
 * form a ring, items to platforms to variations and back to items, which follow() stops at a list
 * that is already filled or running. A switch sends the opposite of the stored status, and writes
 * it into the local list only after the service accepts it. After an await the code first has to
 * learn whether the object still lives, since its screen can close while a request is out.
 */
#include "online/OnlineItemScreenState.h"

#include "catalog/dataAPI.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "online/weraFoodAPI.h"

#include <QPointer>
#include <QStringList>

OnlineItemScreenState::OnlineItemScreenState(QObject *parent)
    : QObject(parent)
{
}

void OnlineItemScreenState::open()
{
    // The task is not awaited. It runs at once up to its first suspension, so changed() is emitted
    // before open() returns, and dropping the task does not cancel it.
    fetchItem();
}

void OnlineItemScreenState::setTab(Tab tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit changed();
}

const OnlineListReply &OnlineItemScreenState::reply(Tab tab) const
{
    switch (tab) {
    case Tab::Platform:
        return m_platforms;
    case Tab::Item:
        return m_lists.items;
    case Tab::Variation:
        break;
    }
    return m_lists.vars;
}

void OnlineItemScreenState::retry(Tab tab)
{
    // A repeated tap while the list is on its way starts no second request.
    if (reply(tab).running)
        return;
    if (tab == Tab::Platform)
        fetchPlatform();
    else if (tab == Tab::Item)
        fetchItem();
    else
        fetchVar();
}

void OnlineItemScreenState::follow(Tab tab)
{
    const OnlineListReply &r = reply(tab);
    // With items and platforms filled, the step from variations back to items ends here. If the
    // items had come back unfilled, they would be asked for once more.
    if (!r.filled() && !r.running)
        retry(tab);
}

QCoro::Task<void> OnlineItemScreenState::fetchItem()
{
    // Kept in a member, so the platform fetch that follows and the later switches use the same
    // endpoints until the items are fetched again.
    m_aggregator = KeyConst::retriveVal(SettingKey::WeraFoodOrder);
    // The bare `this` holds, because fetchItems() checks its owner after the await and before it
    // calls this again.
    const std::function<void()> redraw = [this] { emit changed(); };
    const bool alive = co_await m_lists.fetchItems(this, redraw);
    if (alive)
        follow(Tab::Platform);
}

QCoro::Task<void> OnlineItemScreenState::fetchPlatform()
{
    QPointer<OnlineItemScreenState> self(this);
    m_platforms.start();
    emit changed();
    Json reply;
    if (m_aggregator)
        reply = co_await weraFoodAPI::wf_getPlatforms();
    else
        reply = co_await dataAPI::getPlatforms();
    if (!self)
        co_return;
    // The result of take() is not looked at: the chain goes on to the variations either way.
    m_platforms.take(std::move(reply));
    emit changed();
    follow(Tab::Variation);
}

QCoro::Task<void> OnlineItemScreenState::fetchVar()
{
    const std::function<void()> redraw = [this] { emit changed(); };
    const bool alive = co_await m_lists.fetchVariations(this, redraw);
    if (alive)
        follow(Tab::Item);
}

QString OnlineItemScreenState::nextPlatformStatus(const Json &platform)
{
    return JsonText::get(platform, "status", QString()) == u"enable" ? QStringLiteral("disable")
                                                                     : QStringLiteral("enable");
}

QString OnlineItemScreenState::activePlatforms(const Json &platforms, int row, const QString &newStatus)
{
    QStringList on;
    if (!platforms.is_array())
        return {};
    for (size_t i = 0; i < platforms.size(); ++i) {
        const Json &p = platforms[i];
        // With the ids 1, 2 and 3, of which 1 and 3 are on, turning on row 1 gives "1,2,3" and
        // turning off row 0 gives "3".
        const QString status = int(i) == row ? newStatus : JsonText::get(p, "status", QString());
        if (status == u"enable")
            on.append(JsonText::get(p, "id", QString()));
    }
    return on.join(u',');
}

QCoro::Task<void> OnlineItemScreenState::switchPlatform(int row)
{
    if (row < 0 || size_t(row) >= m_platforms.list.size())
        co_return;
    QPointer<OnlineItemScreenState> self(this);
    // A copy and not a reference, because the list may be replaced during the await; the copy is
    // then what the row is compared with.
    const Json platform = m_platforms.list[size_t(row)];
    const QString status = nextPlatformStatus(platform);
    Json reply;
    if (m_aggregator) {
        // This endpoint is sent the ids of all platforms that stay on, while the other one gets a
        // single platform and its status.
        const QString active = activePlatforms(m_platforms.list, row, status);
        reply = co_await weraFoodAPI::wf_updatePlatformStatus(active);
    } else {
        reply = co_await dataAPI::updatePlatformStatus(JsonText::get(platform, "kitchen", QString()), status);
    }
    if (!self || !OnlineReplyText::accepted(reply))
        co_return;
    // A fetch may have replaced the list while the switch was on its way.
    if (size_t(row) >= m_platforms.list.size() || m_platforms.list[size_t(row)] != platform || !platform.is_object())
        co_return;
    m_platforms.list[size_t(row)]["status"] = JsonText::toStd(status);
    emit changed();
}

QCoro::Task<void> OnlineItemScreenState::switchItem(int categoryRow, int itemRow)
{
    OnlineCategoryModel &categories = m_lists.categories;
    const Json *item = categories.item(categories.index(itemRow, 0, categories.index(categoryRow, 0)));
    if (!item)
        co_return;
    QPointer<OnlineItemScreenState> self(this);
    // Id and status are read before the await, because `item` points into the model's list, which
    // a fetch may replace meanwhile.
    const QString id = JsonText::get(*item, "item_id", QString());
    const QString status
        = JsonText::get(*item, "urban_piper_status", QString()) == u"enable" ? u"disable"_qs : u"enable"_qs;
    Json reply;
    if (m_aggregator)
        reply = co_await weraFoodAPI::wf_update_online_items_status(id, status);
    else
        reply = co_await dataAPI::update_online_items_status(id, status);
    if (!self || !OnlineReplyText::accepted(reply))
        co_return;
    if (m_lists.categories.setItemStatus(categoryRow, itemRow, id, status))
        emit changed();
}

QCoro::Task<void> OnlineItemScreenState::switchVariation(int row)
{
    const Json *variation = m_lists.variations.variation(row);
    if (!variation)
        co_return;
    QPointer<OnlineItemScreenState> self(this);
    // Variations go by "preid" and "active" or "inactive", where items use "item_id" and "enable"
    // or "disable".
    const QString id = JsonText::get(*variation, "preid", QString());
    const QString status = JsonText::get(*variation, "status", QString()) == u"active" ? u"inactive"_qs : u"active"_qs;
    Json reply;
    if (m_aggregator)
        reply = co_await weraFoodAPI::wf_updateVarStatus(id, status);
    else
        reply = co_await dataAPI::updateVarStatus(id, status);
    if (!self || !OnlineReplyText::accepted(reply))
        co_return;
    if (m_lists.variations.setStatus(row, id, status))
        emit changed();
}
