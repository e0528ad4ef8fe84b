#include "lan/WaiterService.h"

#include <QMetaObject>

WaiterService::WaiterService(QObject *parent)
    : QObject(parent)
{ }

void WaiterService::setRunning(bool running, const QString &address)
{
    m_running = running;
    m_address = address;
    emit changed();
}

void WaiterService::setDevices(const QList<Waiter> &devices)
{
    m_devices = devices;
    emit changed();
}

void WaiterService::refreshData()
{
    emit refreshRequested();
}

void WaiterService::updateData(bool kitchenDisplay)
{
    if (kitchenDisplay)
        return; // the kitchen display reloads itself once it lands
    if (QObject *screen = dineInGlobalKey.data())
        QMetaObject::invokeMethod(screen, "getData");
}

// Nothing listens yet, so no device has joined to be told.
void WaiterService::refreshKDS() { }

void WaiterService::replyMsg(const QString &) { }
