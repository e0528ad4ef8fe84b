/*
 * Fetches the two online lists and sends single price changes to one of two services, chosen by
 * `m_aggregator`. Each fetch starts the other one if that list has neither a reply nor a fetch
 * under way, so open() need only start the items. An edit goes from a row to editDialog(), which
 * asks, saves, and fetches the edited tab again once the service has accepted.
 */
#include "online/OnlineMenuScreenState.h"

#include "catalog/dataAPI.h"
#include "core/ApiResponse.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "online/weraFoodAPI.h"

#include <QPointer>

OnlineMenuScreenState::OnlineMenuScreenState(QObject *parent)
    : QObject(parent)
{
}

void OnlineMenuScreenState::open()
{
    fetchItem();
}

void OnlineMenuScreenState::setTab(Tab tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit changed();
}

QString OnlineMenuScreenState::priceLabel(const QVariant &price) const
{
    // An invalid value means no price, and the currency must not stand alone. With the currency
    // "$", the price "12.50" becomes "$12.50".
    if (!price.isValid())
        return {};
    return m_currency + price.toString();
}

void OnlineMenuScreenState::retry(Tab tab)
{
    // A second tap on retry during a fetch starts no second one.
    if (reply(tab).running)
        return;
    if (tab == Tab::Item)
        fetchItem();
    else
        fetchVar();
}

QCoro::Task<void> OnlineMenuScreenState::fetchItem()
{
    // Both settings are read here and not in fetchVar(), so a fetch of the variations alone keeps
    // the values of the last item fetch.
    m_currency = KeyConst::retriveString(SettingKey::Currency);
    m_aggregator = KeyConst::retriveVal(SettingKey::WeraFoodOrder);
    const std::function<void()> redraw = [this] { emit changed(); };
    const bool alive = co_await m_lists.fetchItems(this, redraw);
    // `alive` is tested before the members are read. The other two tests end the chain: once the
    // variations are filled, a new item fetch leaves them alone.
    if (alive && !m_lists.vars.filled() && !m_lists.vars.running)
        fetchVar();
}

QCoro::Task<void> OnlineMenuScreenState::fetchVar()
{
    const std::function<void()> redraw = [this] { emit changed(); };
    const bool alive = co_await m_lists.fetchVariations(this, redraw);
    if (alive && !m_lists.items.filled() && !m_lists.items.running)
        fetchItem();
}

QCoro::Task<void> OnlineMenuScreenState::editItem(int categoryRow, int itemRow)
{
    // Items sit one level down: the inner index is the category, the outer one the item under it.
    const QModelIndex at = m_lists.categories.index(itemRow, 0, m_lists.categories.index(categoryRow, 0));
    if (!m_lists.categories.item(at))
        co_return;
    const QString title = at.data(Qt::DisplayRole).toString();
    const QString current = at.data(OnlineCategoryModel::PriceRole).toString();
    const QString id = at.data(OnlineCategoryModel::IdRole).toString();
    co_await editDialog(title, current, id);
}

QCoro::Task<void> OnlineMenuScreenState::editVariation(int row)
{
    const QModelIndex at = m_lists.variations.index(row);
    if (!m_lists.variations.variation(row))
        co_return;
    const QString title = at.data(OnlineVariationModel::GroupRole).toString() + u'\n' + at.data().toString();
    const QString current = at.data(OnlineVariationModel::PriceRole).toString();
    const QString id = at.data(OnlineVariationModel::IdRole).toString();
    co_await editDialog(title, current, id);
}

// The texts are taken by value, so they live in the coroutine while it waits for the dialog and
// the service.
QCoro::Task<void> OnlineMenuScreenState::editDialog(QString title, QString current, QString id)
{
    if (!m_ask)
        co_return;
    QPointer<OnlineMenuScreenState> self(this);
    const std::optional<QString> price = co_await m_ask(title, current);
    if (!self || !price)
        co_return;
    // Kept in a local, so that a change of tab while the service answers does not alter which list
    // is fetched again.
    const Tab tab = m_tab;
    Json reply;
    if (tab == Tab::Item && m_aggregator)
        reply = co_await weraFoodAPI::wf_updateOnlineItem(id, *price);
    else if (tab == Tab::Item)
        reply = co_await dataAPI::updateOnlineItem(id, *price);
    else if (m_aggregator)
        reply = co_await weraFoodAPI::wf_updateOnlineVar(id, *price);
    else
        reply = co_await dataAPI::updateOnlineVar(id, *price);
    // The screen may have closed during the save, and the fetches below use members.
    if (!self)
        co_return;
    const QString message = OnlineReplyText::message(reply);
    if (!message.isEmpty())
        ApiResponse::showMsg(message);
    // After a refusal its message has been shown and the rows stay as they are.
    if (!OnlineReplyText::accepted(reply))
        co_return;
    if (tab == Tab::Item)
        fetchItem();
    else
        fetchVar();
}
