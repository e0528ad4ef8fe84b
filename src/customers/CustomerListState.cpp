/*
 * Loads customers page by page or by search, and turns the latest reply into the body the screen
 * shows. Requests run as coroutines that remember the generation they started in and give up after
 * the wait if it has moved on or the object is gone. The other methods reset the paging state,
 * emit changed() so the screen follows, then start the next request. Rows live in the model, while
 * the stored reply only decides between loading, error and list.
 */
#include "customers/CustomerListState.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "signin/authenticationAPI.h"

#include <QPointer>

CustomerListState::CustomerListState(QObject *parent)
    : QObject(parent)
{ }

void CustomerListState::open()
{
    // An empty or unreadable rate becomes 0, which turns the points line off. Both settings are
    // read before changed() so that the screen's first update already uses them.
    QString rate = KeyConst::retriveString(SettingKey::AmountPoint);
    m_pointsRate = PrintFormat::parseNumber(rate.isEmpty() ? QStringLiteral("0") : rate).value_or(0);
    m_canteen = KeyConst::retriveVal(SettingKey::Canteen);
    emit changed();
    getData();
}

CustomerListState::Body CustomerListState::body() const
{
    if (!m_reply)
        return Body::Loading;
    if (api_service::isNoNetwork(*m_reply))
        return Body::NoNetwork;
    if (api_service::isFailure(*m_reply))
        return Body::Failed;
    return Body::List;
}

void CustomerListState::getData()
{
    if (!m_searchText.isEmpty() && m_type == typeAll)
        runSearch(m_searchText);
    else
        loadData();
}

// Leaves m_reply alone: callers that want the loading page reset it themselves, while refresh()
// keeps the present body. The caller must start the next load.
void CustomerListState::restart()
{
    // The reply of the load under way belongs to what was asked before: it is dropped, and it no
    // longer holds the busy mark.
    ++m_generation;
    m_busy = false;
    m_end = false;
    m_page = 1;
    m_showingSearch = false;
    m_model.setCustomers({});
}

QCoro::Task<void> CustomerListState::loadData()
{
    if (m_busy || m_end)
        co_return;
    m_busy = true;
    // Generation and page are copied before the wait, since both members may change during it.
    const int generation = m_generation;
    const int page = m_page;
    QPointer<CustomerListState> self(this);
    const Json reply = co_await authenticationAPI::getCustomerList(QString::number(page), m_type);
    // A stale reply must not touch m_busy, which may by now belong to a newer load.
    if (!self || generation != m_generation)
        co_return;
    m_busy = false;
    QList<CustomerPojo> rows = page == 1 ? QList<CustomerPojo>() : m_model.customers();
    if (reply.is_array()) {
        m_reply = Json::object();
        if (reply.empty())
            m_end = true;
        // A record that can't be read is logged and skipped, so one bad row doesn't cost the whole
        // page.
        for (const Json &element : reply) {
            QString error;
            if (std::optional<CustomerPojo> c = CustomerPojo::fromJson(element, &error))
                rows.append(std::move(*c));
            else
                AppConst::printLog(QVariant(QStringLiteral("customer_list: row left out: ") + error));
        }
    } else {
        // A map (the layer's 101 and 102 among them) or any other value ends the paging.
        if (page == 1)
            m_reply = reply.is_object() ? reply : Json::object();
        // When a later page fails, m_reply keeps its earlier value, so the rows already loaded
        // stay on screen.
        m_end = true;
    }
    m_loaded = true;
    m_model.setCustomers(rows);
    emit changed();
}

QCoro::Task<void> CustomerListState::runSearch(QString text)
{
    // Searches don't set m_busy; a newer search or restart overrides this one through the
    // generation alone.
    const int generation = m_generation;
    QPointer<CustomerListState> self(this);
    QList<CustomerPojo> found = co_await authenticationAPI::searchCustomer(text, false);
    if (!self || generation != m_generation)
        co_return;
    m_model.setCustomers(found);
    m_reply = Json::object();
    m_page = 1;
    m_loaded = true;
    m_showingSearch = true;
    emit changed();
}

void CustomerListState::chooseType(const QString &type)
{
    if (type == m_type)
        return;
    m_type = type;
    restart();
    m_reply.reset();
    emit changed();
    getData();
}

void CustomerListState::search()
{
    if (m_searchText.isEmpty())
        return;
    // Drops the load under way without a full restart(). m_loaded is untouched, so the search
    // field stays visible while the results are fetched.
    ++m_generation;
    m_busy = false;
    m_reply.reset();
    m_model.setCustomers({});
    emit changed();
    getData();
}

void CustomerListState::loadMore()
{
    if (!pagingOn() || m_busy || m_end || m_showingSearch || !m_reply)
        return;
    ++m_page;
    loadData();
}

void CustomerListState::refresh()
{
    if (!pagingOn() || m_busy)
        return;
    // Read first, because restart() clears m_showingSearch and the text is emptied right after.
    const bool hadSearch = m_showingSearch || !m_searchText.isEmpty();
    restart();
    m_searchText.clear();
    if (hadSearch)
        emit searchCleared();
    emit changed();
    loadData();
}

void CustomerListState::reload()
{
    restart();
    m_reply.reset();
    // Hides the search field until rows arrive. The search text is kept, so getData() repeats a
    // search under the full list.
    m_loaded = false;
    emit changed();
    getData();
}

QString CustomerListState::dueText(const CustomerPojo &c, const QString &currency) const
{
    if (m_type != typeDue || !c.due_amt)
        return {};
    // A due of "0.00", a negative one or text that is no number gives no line.
    const std::optional<double> due = PrintFormat::parseNumber(*c.due_amt);
    if (!due || !(*due > 0))
        return {};
    return tr_("amount_due") + QStringLiteral(":") + currency + PrintFormat::setFormat(*c.due_amt);
}

QString CustomerListState::pointsText(const CustomerPojo &c) const
{
    if (m_pointsRate == 0)
        return {};
    return tr_("txt_current_point") + QStringLiteral(":") + c.points.value_or(QString());
}

// A customer with card data opens the detail screen with the whole record; others open the order
// history with just id and name, empty where missing.
CustomerListState::Route CustomerListState::routeFor(const CustomerPojo &c)
{
    if (c.cardData && !c.cardData->isEmpty())
        return {QStringLiteral("CustomerDetail"), QVariant::fromValue(c)};
    QVariantMap history;
    history.insert(QStringLiteral("custId"), c.id.value_or(QString()));
    history.insert(QStringLiteral("custName"), c.name.value_or(QString()));
    return {QStringLiteral("CustomerOrderList"), history};
}
