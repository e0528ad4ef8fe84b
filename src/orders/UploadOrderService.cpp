#include "orders/UploadOrderService.h"

#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/checkconnection.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/LoyaltyPosts.h"
#include "orders/orderAPI.h"
#include "orders/tableAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QTimer>

// Holds the busy count for as long as a step runs, whichever way it ends.
struct UploadOrderService::Running {
    explicit Running(UploadOrderService *s)
        : service(s)
    {
        ++service->m_running;
    }
    ~Running()
    {
        if (!service)
            return;
        --service->m_running;
        if (!continued)
            emit service->chainEnded();
    }
    QPointer<UploadOrderService> service;
    bool continued = false;
};

UploadOrderService::UploadOrderService(QWidget *, QObject *parent)
    : QObject(parent)
    , m_timer(Platform::clock().createTimer())
{
    AppConst::printLogString(QStringLiteral("---Start service---") + Platform::clock().now().toString(Qt::ISODate));
    connect(m_timer.get(), &ClockTimer::timeout, this, &UploadOrderService::tick);
    m_timer->start(INTERVAL_MS, true);
}

UploadOrderService::~UploadOrderService() = default;

void UploadOrderService::tick()
{
    if (!isBusy())
        getData();
}

void UploadOrderService::startNext()
{
    // Queued, so a chain never nests and a stopped or deleted service starts nothing.
    QTimer::singleShot(0, this, [this] {
        if (!m_stopped)
            getData();
    });
}

QCoro::Task<void> UploadOrderService::getData(QString orderId)
{
    if (m_stopped)
        co_return;
    QPointer<UploadOrderService> self(this);
    Running running(this);
    if (!checkconnection::isConnection())
        co_return;
    if (!m_claimsReleased) {
        // Rows a crashed run left in "queue" are nobody's post: back in line by age, before the
        // first step rather than once the outbox has run dry.
        DBOrder::updatestatustoallfail(orderAPI::inFlight().values());
        DBOfflineOrder::updatestatustoallfail(tableAPI::inFlight().values());
        LoyaltyPosts::releaseClaims();
        m_claimsReleased = true;
    }

    std::optional<LocalOrderPojo> row;
    std::optional<SendOrderPojo> order;
    QString readError;
    while ((row = DBOrder::getPending(orderId, &readError))) {
        QString error = QStringLiteral("stored order is not JSON");
        const std::optional<Json> json = JsonText::parse(row->orderdata);
        if (json)
            order = SendOrderPojo::fromJson(*json, &error);
        if (order)
            break;
        // An unreadable order would otherwise block every later one.
        AppConst::printLogString(QStringLiteral("order %1 cannot be read, not uploaded: %2").arg(row->id, error));
        // Left as it is, the row would come first again and again.
        if (!DBOrder::setSendStatus(row->id, DBOrder::SEND_ERROR)) {
            AppConst::printLogString(QStringLiteral("order %1 not set aside: its state was not saved").arg(row->id));
            co_return;
        }
        orderId.clear();
    }

    if (!readError.isEmpty()) {
        // Not "nothing to send": the orders behind the failed read wait, and the device orders say so.
        AppConst::printLogString(QStringLiteral("upload stopped: %1").arg(readError));
        co_return;
    }
    if (row) {
        const OptText brand = order->brandId;
        const QString brandId = brand && !brand->isEmpty() && *brand != QLatin1String("null") ? *brand : QString();
        const Json reply = co_await orderAPI::sendOrder(std::move(*order), row->id, brandId);
        if (!self || m_stopped)
            co_return;
        // A reply with both keys would post the same order again at once: wait for the next tick.
        if (reply.is_object() && reply.contains("status") && !reply.contains("success")) {
            running.continued = true;
            startNext();
        }
        co_return;
    }

    DBOrder::updatestatustoallfail(orderAPI::inFlight().values());
    if (KeyConst::retriveString(SettingKey::BusinessType) == BusinessType::TableService) {
        if (DBOfflineOrder::getPending().isEmpty() && DBOfflineOrder::getFailcount() > 0)
            DBOfflineOrder::updatestatustoallfail(tableAPI::inFlight().values());
        if (co_await tableStep()) {
            running.continued = true;
            co_return;
        }
        if (!self || m_stopped)
            co_return;
    }
    // The loyalty posts come after every order: each waits for its own to be on the service.
    running.continued = co_await loyaltyStep();
}

QCoro::Task<bool> UploadOrderService::loyaltyStep()
{
    QPointer<UploadOrderService> self(this);
    const bool answered = co_await LoyaltyPosts::sendNext();
    if (!self || m_stopped || !answered)
        co_return false;
    startNext();
    co_return true;
}

QCoro::Task<void> UploadOrderService::getOfflineData()
{
    if (m_stopped)
        co_return;
    Running running(this);
    running.continued = co_await tableStep();
}

QCoro::Task<bool> UploadOrderService::tableStep()
{
    QPointer<UploadOrderService> self(this);
    std::optional<SendOrderPojo> order;
    QString error;
    for (;;) {
        error.clear();
        order = DBOfflineOrder::getSendData(QString(), true, &error);
        if (order || error.isEmpty())
            break;
        // getSendData names no row on failure: mark the first waiting one, which it read.
        const QList<QVariantMap> pending = DBOfflineOrder::getPending();
        if (pending.isEmpty()) {
            AppConst::printLogString(QStringLiteral("table orders not uploaded: %1").arg(error));
            break;
        }
        const QString id = pending.first().value(QStringLiteral("id")).toString();
        AppConst::printLogString(QStringLiteral("table order %1 cannot be read, not uploaded: %2").arg(id, error));
        if (!DBOfflineOrder::setSendStatus(id, DBOrder::SEND_ERROR)) {
            AppConst::printLogString(QStringLiteral("table order %1 not set aside: its state was not saved").arg(id));
            co_return false;
        }
    }
    if (!order)
        co_return false;
    const std::optional<Json> reply = co_await tableAPI::sendOfflineOrder(
        *order, order->orderId.value_or(QString()), order->brandId.value_or(QString()));
    if (!self || m_stopped)
        co_return false;
    if (!reply || !reply->contains("status") || reply->contains("success"))
        co_return false;
    startNext();
    co_return true;
}

void UploadOrderService::stopService()
{
    m_stopped = true;
    if (m_timer->isActive())
        m_timer->stop();
}
