#include "kitchen/KitchenScreenState.h"

#include "core/AppConst.h"
#include "core/api_service.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>

namespace {

bool kitchenServed(const Json &reply)
{
    return reply.is_object() && JsonText::get(reply, "success") == QLatin1String("1");
}

QString kitchenId(const OptText &id)
{
    return id.value_or(QString());
}

} // namespace

KitchenOrdersState::KitchenOrdersState(QObject *parent)
    : QObject(parent)
{ }

KitchenOrdersState::~KitchenOrdersState() = default;

KitchenOrdersState::Body KitchenOrdersState::body() const
{
    if (!replyHolder)
        return Body::Busy;
    if (api_service::isNoNetwork(*replyHolder))
        return Body::NoNetwork;
    if (api_service::isFailure(*replyHolder))
        return Body::Failed;
    return Body::Orders;
}

void KitchenOrdersState::redraw()
{
    if (!m_closed)
        emit changed();
}

void KitchenOrdersState::close()
{
    m_closed = true;
}

void KitchenOrdersState::take(const Json &reply)
{
    if (reply.is_object()) {
        replyHolder = reply;
    } else if (reply.is_array()) {
        replyHolder = Json::object();
        for (const Json &element : reply) {
            QString error;
            if (std::optional<KitchenOrderPojo> order = KitchenOrderPojo::fromJson(element, &error))
                orders << std::move(*order);
            else
                AppConst::printLogString(QStringLiteral("kitchen orders: an order was not read: ") + error);
        }
    }
    redraw();
}

QCoro::Task<void> KitchenOrdersState::getData()
{
    QPointer<KitchenOrdersState> self(this);
    orders.clear();
    const Json reply = co_await request();
    if (self && !m_closed)
        take(reply);
}

void KitchenOrdersState::tryAgain()
{
    replyHolder.reset();
    redraw();
    getData();
}

QCoro::Task<Json> KitchenOrderHistoryState::request()
{
    return orderAPI::orderHistory();
}

KitchenScreenState::KitchenScreenState(QObject *parent)
    : KitchenOrdersState(parent)
{ }

KitchenScreenState::~KitchenScreenState() = default;

QCoro::Task<Json> KitchenScreenState::request()
{
    return orderAPI::getKitchenOrder();
}

QCoro::Task<void> KitchenScreenState::open()
{
    QPointer<KitchenScreenState> self(this);
    co_await Platform::clock().delay(USER_CHECK_MS);
    if (!self || closed())
        co_return;
    if (checkUser)
        checkUser();
    if (!self || closed())
        co_return;
    getData();
    m_reload = Platform::clock().createTimer();
    connect(m_reload.get(), &ClockTimer::timeout, this, [this] { getData(); });
    const bool repeating = true;
    m_reload->start(RELOAD_MS, repeating);
}

void KitchenScreenState::close()
{
    KitchenOrdersState::close();
    if (m_reload && m_reload->isActive())
        m_reload->stop();
}

bool KitchenScreenState::reloading() const
{
    return m_reload && m_reload->isActive();
}

QCoro::Task<void> KitchenScreenState::getData()
{
    // The timer and the sync icon start no second request while one runs.
    if (busy || closed())
        co_return;
    QPointer<KitchenScreenState> self(this);
    busy = true;
    orders.clear();
    const Json reply = co_await request();
    if (!self)
        co_return;
    busy = false;
    if (!closed())
        take(reply);
}

void KitchenScreenState::tryAgain()
{
    busy = false;
    KitchenOrdersState::tryAgain();
}

void KitchenScreenState::sync()
{
    replyHolder.reset();
    redraw();
    getData();
}

void KitchenScreenState::setSearch(const QString &text)
{
    if (text == searchTxt)
        return;
    searchTxt = text;
    redraw();
}

QCoro::Task<void> KitchenScreenState::servClick(OrderDetailPojo line, KitchenOrderPojo order)
{
    QPointer<KitchenScreenState> self(this);
    const QStringList ids {kitchenId(line.orderdetailid)};
    const Json reply = co_await orderAPI::orderServed(ids, this);
    if (!self || !kitchenServed(reply))
        co_return;
    for (KitchenOrderPojo &o : orders) {
        if (kitchenId(o.orderId) != kitchenId(order.orderId))
            continue;
        for (qsizetype i = 0; i < o.lines.size(); ++i) {
            if (kitchenId(o.lines.at(i).orderdetailid) == kitchenId(line.orderdetailid)) {
                o.lines.removeAt(i);
                break;
            }
        }
        break;
    }
    redraw();
}

QCoro::Task<void> KitchenScreenState::allServClick(KitchenOrderPojo order)
{
    QPointer<KitchenScreenState> self(this);
    QStringList ids;
    for (const OrderDetailPojo &l : order.lines)
        if (!kitchenId(l.orderdetailid).isEmpty())
            ids << kitchenId(l.orderdetailid);
    const Json reply = co_await orderAPI::orderServed(ids, this);
    if (!self || !kitchenServed(reply))
        co_return;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        if (kitchenId(orders.at(i).orderId) == kitchenId(order.orderId)) {
            orders.removeAt(i);
            break;
        }
    }
    redraw();
}
