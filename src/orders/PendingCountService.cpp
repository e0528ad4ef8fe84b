#include "orders/PendingCountService.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace {
PendingCountService::OrderScreen *g_orderScreen = nullptr;
}

PendingCountService::OrderScreen::~OrderScreen()
{
    if (g_orderScreen == this)
        g_orderScreen = nullptr;
}

void PendingCountService::setOrderScreen(OrderScreen *screen) { g_orderScreen = screen; }

PendingCountService::OrderScreen *PendingCountService::orderScreen() { return g_orderScreen; }

PendingCountService::PendingCountService(QObject *parent)
    : QObject(parent)
    , m_timer(Platform::clock().createTimer())
{
    m_timer->start(INTERVAL_MS, true);
}

PendingCountService::~PendingCountService() = default;

QCoro::Task<void> PendingCountService::getonlinecount() { co_return; }

void PendingCountService::playSound() {}

void PendingCountService::stopService()
{
    m_stopped = true;
    if (m_timer->isActive())
        m_timer->stop();
}
