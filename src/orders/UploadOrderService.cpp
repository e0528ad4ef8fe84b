#include "orders/UploadOrderService.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

UploadOrderService::UploadOrderService(QWidget *, QObject *parent)
    : QObject(parent)
    , m_timer(Platform::clock().createTimer())
{
    m_timer->start(INTERVAL_MS, true);
}

UploadOrderService::~UploadOrderService() = default;

void UploadOrderService::stopService()
{
    m_timer->stop();
}
