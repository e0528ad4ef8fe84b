/*
 * Loads the service's orders page by page into one list and keeps the selection beside it. open()
 * asks the first page after a short delay; from then on reloads, filter changes and further pages
 * go through loadData(), which sets m_busy before it waits and sends changed() once the rows are
 * in. m_reply decides which body the view shows, m_orders holds the rows, and m_ordersVersion
 * tells whether they changed. The selection runs apart from this, with its own delay and counter.
 */
#include "online/OnlineOrderListScreenState.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "online/DeliveryOrderHelper.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QDebug>
#include <utility>

namespace {

QString onlineListSuccess(const Json &reply)
{
    return reply.is_object() && reply.contains("success") && !reply["success"].is_null()
               ? JsonText::text(reply["success"])
               : QString();
}

} // namespace

OnlineOrderListScreenState::OnlineOrderListScreenState(WaiterService *server, QObject *parent)
    : QObject(parent)
    , m_server(server)
    , m_date(Platform::clock().now().date())
{ }

OnlineOrderListScreenState::OnlineOrderListScreenState(Kind kind, WaiterService *server, QObject *parent)
    : OnlineOrderListScreenState(server, parent)
{
    m_kind = kind;
}

void OnlineOrderListScreenState::refreshOpenLists()
{
    if (deliveryOrderGlobalKey)
        deliveryOrderGlobalKey->onRefresh();
    if (onlineOrderGlobalKey)
        onlineOrderGlobalKey->onRefresh();
}

int OnlineOrderListScreenState::reselectDelay() const
{
    return m_kind == Kind::Delivery ? DELIVERY_RESELECT_DELAY_MS : RESELECT_DELAY_MS;
}

// Only the state that the global pointer still names takes the hooks down; if a newer list has
// installed its own, they stay.
OnlineOrderListScreenState::~OnlineOrderListScreenState()
{
    if (onlineOrderGlobalKey == this)
        DeliveryOrderHelper::setOnlineOrderList({});
}

// The hooks can outlive this state, so each holds a QPointer and does nothing once that is null.
void OnlineOrderListScreenState::installHooks()
{
    onlineOrderGlobalKey = this;
    QPointer<OnlineOrderListScreenState> self(this);
    OnlineOrderListHooks hooks;
    // Hands over the stored minutes with no fallback to "10", which is why loadData() fills them
    // in for UrbanPiper rows.
    hooks.prepTime = [self](const QString &orderId) -> OptText {
        if (!self)
            return std::nullopt;
        const Order_DetailPojo *o = self->orderOf(orderId);
        return o ? o->prepTime : std::nullopt;
    };
    hooks.refreshBesideDetail = [self] {
        if (self && self->m_selected)
            self->reloadInPlace();
    };
    hooks.hideDetail = [self] {
        if (self)
            self->hideDetail();
    };
    DeliveryOrderHelper::setOnlineOrderList(std::move(hooks));
}

void OnlineOrderListScreenState::open()
{
    m_advance = KeyConst::retriveString(SettingKey::AdvanceOrder);
    if (m_kind == Kind::Delivery) {
        // The order actions reach the delivery list only through the refresh its detail holds.
        deliveryOrderGlobalKey = this;
        m_outletType = KeyConst::retriveString(SettingKey::OutletType);
        emit changed();
        firstLoad();
        return;
    }
    installHooks();
    const QString perRow = KeyConst::retriveString(SettingKey::TblRow);
    if (!perRow.isEmpty())
        m_cardsPerRow = perRow.toInt();
    emit changed();
    firstLoad();
}

QCoro::Task<void> OnlineOrderListScreenState::firstLoad()
{
    QPointer<OnlineOrderListScreenState> self(this);
    co_await Platform::clock().delay(FIRST_LOAD_DELAY_MS);
    if (self)
        self->loadData();
}

QString OnlineOrderListScreenState::dateText() const
{
    return m_date.toString(QStringLiteral("dd MMMM yyyy"));
}

OnlineOrderListScreenState::Body OnlineOrderListScreenState::body() const
{
    if (!m_reply)
        return Body::Loading;
    const QString success = onlineListSuccess(*m_reply);
    if (success == u"101")
        return Body::NoNetwork;
    if (success == u"102")
        return Body::Failed;
    return Body::List;
}

// m_reply is kept, so a list already shown does not go back to Loading unless the caller resets it
// first. The emptied list sends no changed() of its own; that follows from loadData(). m_noMore
// has to fall before that call, which would otherwise return at once.
void OnlineOrderListScreenState::onRefresh()
{
    if (m_busy)
        return;
    m_refillTo = 0;
    m_refillRows.clear();
    m_noMore = false;
    m_page = 1;
    m_orders.clear();
    ++m_ordersVersion;
    loadData();
}

// With page 3 reached, m_refillTo becomes 3 and pages 1, 2 and 3 are asked in turn while m_orders
// still serves the view.
void OnlineOrderListScreenState::reloadInPlace()
{
    if (m_busy)
        return;
    m_refillTo = m_page;
    m_refillRows.clear();
    m_noMore = false;
    m_page = 1;
    loadData();
}

QCoro::Task<void> OnlineOrderListScreenState::loadData()
{
    if (m_busy || m_noMore)
        co_return;
    // Set before the wait, so that a second call meanwhile returns above and no reload changes
    // m_refillTo under this one.
    m_busy = true;
    QPointer<OnlineOrderListScreenState> self(this);
    const QString page = QString::number(m_page);
    Json reply;
    if (m_filter == Filter::Advance) {
        const QString day = m_dateWise ? m_date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
        reply = co_await orderAPI::advanceOrderList(day, page);
    } else {
        const QString status = m_filter == Filter::History ? QStringLiteral("3") : QStringLiteral("0");
        reply = co_await orderAPI::OrderList(status, page);
    }
    // A reply after the screen went changes nothing.
    if (!self)
        co_return;
    m_busy = false;
    const bool refilling = m_refillTo > 0;
    QList<Order_DetailPojo> &rows = refilling ? m_refillRows : m_orders;
    if (m_page == 1 && !refilling) {
        m_orders.clear();
        ++m_ordersVersion;
    }
    // An object in place of an array ends the paging. It is kept for body() on page 1 only, so a
    // failure on page 4 leaves the rows in view instead of replacing them with a panel.
    if (reply.is_object()) {
        if (m_page == 1)
            m_reply = reply;
        m_noMore = true;
    } else if (reply.is_array()) {
        // An empty object carries no "success", so body() gives List even when the page has no
        // rows.
        m_reply = Json::object();
        if (reply.empty())
            m_noMore = true;
        for (const Json &row : reply) {
            QString why;
            std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(row, &why);
            if (!o) {
                qWarning("online order list: a row does not read (%s)", qPrintable(why));
                continue;
            }
            // What an UrbanPiper card starts at is what its acceptance sends, touched or not.
            if (m_kind == Kind::Online && o->order_type == DeliveryOrderHelper::URBAN_PIPER
                && !JsonText::filled(o->prepTime))
                o->prepTime = START_MINUTES;
            rows << *o;
            if (!refilling)
                ++m_ordersVersion;
        }
    }
    if (refilling) {
        // m_busy is already false here, so the nested call passes the guard and sets it again;
        // changed() waits for the last page. An early end of the list stops the refill with the
        // rows gathered so far.
        if (!m_noMore && m_page < m_refillTo) {
            ++m_page;
            loadData();
            co_return;
        }
        m_refillTo = 0;
        m_orders = std::exchange(m_refillRows, {});
        ++m_ordersVersion;
    }
    emit changed();
}

void OnlineOrderListScreenState::loadMore()
{
    if (m_busy || m_noMore)
        return;
    ++m_page;
    loadData();
}

void OnlineOrderListScreenState::chipClick(Filter filter)
{
    if (filter == m_filter || m_busy)
        return;
    // The reply is dropped and changed() sent before the reload, so the view shows Loading while
    // the new filter's first page is on its way.
    m_filter = filter;
    m_page = 1;
    m_reply.reset();
    m_noMore = false;
    emit changed();
    onRefresh();
}

void OnlineOrderListScreenState::setDateWise(bool on)
{
    // While a page is on its way the change would not be asked: keep what is shown.
    if (on == m_dateWise || m_busy)
        return;
    m_dateWise = on;
    m_reply.reset();
    emit changed();
    onRefresh();
}

void OnlineOrderListScreenState::setDate(const QDate &date)
{
    if (!date.isValid() || date == m_date || m_busy)
        return;
    m_date = date;
    m_page = 1;
    m_reply.reset();
    m_noMore = false;
    emit changed();
    onRefresh();
}

QDateTime OnlineOrderListScreenState::lastSelectableMoment()
{
    // At 18:59 the sum is 23:59 of the same day; at 19:00 it is 00:00 of the next.
    return Platform::clock().now().addSecs(5 * 3600);
}

void OnlineOrderListScreenState::retry()
{
    m_reply.reset();
    emit changed();
    onRefresh();
}

void OnlineOrderListScreenState::tapOrder(const QString &orderId)
{
    m_selected.reset();
    emit selectionChanged();
    reselect(orderId);
}

// Each call takes a new number and acts only if it is still the latest after the wait. With taps
// on A (1) and B (2) inside the delay, A wakes, finds 2 and stops, and B is selected. orderId
// comes by value because a reference might not outlive the wait.
QCoro::Task<void> OnlineOrderListScreenState::reselect(QString orderId)
{
    QPointer<OnlineOrderListScreenState> self(this);
    const int generation = ++m_selectGeneration;
    co_await Platform::clock().delay(reselectDelay());
    // A later tap or a hidden pane meanwhile wins.
    if (!self || generation != self->m_selectGeneration)
        co_return;
    self->m_selected = orderId;
    emit self->selectionChanged();
}

void OnlineOrderListScreenState::hideDetail()
{
    // Raised even with nothing selected, since a tap may still be waiting out its delay while the
    // pane is empty.
    ++m_selectGeneration;
    if (!m_selected)
        return;
    m_selected.reset();
    emit selectionChanged();
}

void OnlineOrderListScreenState::detailClosed()
{
    m_reply.reset();
    m_page = 1;
    emit changed();
    onRefresh();
}

// The pointer leads into m_orders and holds only until the list changes, so do not keep it across
// a wait or a reload.
Order_DetailPojo *OnlineOrderListScreenState::orderOf(const QString &orderId)
{
    for (Order_DetailPojo &o : m_orders)
        if (o.order_id == orderId)
            return &o;
    return nullptr;
}

const Order_DetailPojo *OnlineOrderListScreenState::orderOf(const QString &orderId) const
{
    for (const Order_DetailPojo &o : m_orders)
        if (o.order_id == orderId)
            return &o;
    return nullptr;
}

std::optional<Order_DetailPojo> OnlineOrderListScreenState::selectedOrder() const
{
    const Order_DetailPojo *o = m_selected ? orderOf(*m_selected) : nullptr;
    if (!o)
        return std::nullopt;
    return *o;
}

QString OnlineOrderListScreenState::prepTime(const QString &orderId) const
{
    const Order_DetailPojo *o = orderOf(orderId);
    return o && JsonText::filled(o->prepTime) ? *o->prepTime : START_MINUTES;
}

// Changes the row in place and leaves m_ordersVersion alone, so a view can update the one card. An
// id the list does not hold is ignored.
void OnlineOrderListScreenState::setPrepTime(const QString &orderId, const QString &minutes)
{
    Order_DetailPojo *o = orderOf(orderId);
    if (!o)
        return;
    // An empty text falls back to the starting minutes, which the acceptance then sends.
    o->prepTime = minutes.isEmpty() ? START_MINUTES : minutes;
    emit prepTimeChanged(orderId);
}

// Minutes that do not read as a whole number are left as they are.
void OnlineOrderListScreenState::plus(const QString &orderId)
{
    bool ok = false;
    const int n = prepTime(orderId).toInt(&ok);
    if (ok)
        setPrepTime(orderId, QString::number(n + 5));
}

// The result has to stay above zero: 10 goes to 5 and 7 to 2, but 5 stays, since 5 - 5 is not
// greater than 0.
void OnlineOrderListScreenState::minus(const QString &orderId)
{
    bool ok = false;
    const int n = prepTime(orderId).toInt(&ok);
    if (ok && n - 5 > 0)
        setPrepTime(orderId, QString::number(n - 5));
}
