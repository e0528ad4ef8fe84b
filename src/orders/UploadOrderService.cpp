#include "orders/UploadOrderService.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QWidget>

UploadOrderService::UploadOrderService(QWidget *context, QObject *parent)
    : QObject(parent)
    , m_timer(Platform::clock().createTimer())
    , m_context(context)
{
    connect(m_timer.get(), &ClockTimer::timeout, this, &UploadOrderService::tick);
    m_timer->start(INTERVAL_MS, true);
}

UploadOrderService::~UploadOrderService() = default;

void UploadOrderService::tick() {}

QCoro::Task<void> UploadOrderService::getData(QString) { co_return; }

QCoro::Task<void> UploadOrderService::getOfflineData() { co_return; }

void UploadOrderService::stopService()
{
    m_stopped = true;
    m_busy = false;
    if (m_timer->isActive())
        m_timer->stop();
}
