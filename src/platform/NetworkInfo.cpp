#include "platform/NetworkInfo.h"

#include <QNetworkInterface>

NetworkInfo::~NetworkInfo() = default;

QString DesktopNetworkInfo::wifiAddress() const
{
    // A desktop terminal is often wired: prefer Wi-Fi, then take an Ethernet address.
    QString ethernet;
    const auto ifaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : ifaces) {
        if (!iface.flags().testFlag(QNetworkInterface::IsUp) || iface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : iface.addressEntries()) {
            if (e.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            if (iface.type() == QNetworkInterface::Wifi)
                return e.ip().toString();
            if (iface.type() == QNetworkInterface::Ethernet && ethernet.isEmpty())
                ethernet = e.ip().toString();
        }
    }
    return ethernet;
}
