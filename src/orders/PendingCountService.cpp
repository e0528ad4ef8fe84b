#include "orders/PendingCountService.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

PendingCountService::PendingCountService(QObject *parent)
    : QObject(parent)
    , m_timer(Platform::clock().createTimer())
{
    m_timer->start(INTERVAL_MS, true);
}

PendingCountService::~PendingCountService() = default;

void PendingCountService::stopService()
{
    m_timer->stop();
}
