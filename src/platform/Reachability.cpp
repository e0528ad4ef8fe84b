#include "platform/Reachability.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

LinkSource::~LinkSource() = default;
Reachability::~Reachability() = default;

namespace {

// Reads QNetworkInformation when a backend is available; otherwise the up interfaces of type
// Ethernet or Wi-Fi.
class SystemLinkSource : public LinkSource
{
public:
    QList<LinkKind> activeLinks() const override
    {
        if (QNetworkInformation *info = backend()) {
            if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
                return {};
            switch (info->transportMedium()) {
            case QNetworkInformation::TransportMedium::Ethernet:
                return {LinkKind::Ethernet};
            case QNetworkInformation::TransportMedium::WiFi:
                return {LinkKind::WiFi};
            case QNetworkInformation::TransportMedium::Cellular:
                return {LinkKind::Mobile};
            case QNetworkInformation::TransportMedium::Bluetooth:
                return {LinkKind::Bluetooth};
            case QNetworkInformation::TransportMedium::Unknown:
                break; // the backend cannot tell: look at the interfaces
            }
        }
        QList<LinkKind> links;
        const auto ifaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface &iface : ifaces) {
            const auto flags = iface.flags();
            if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
                || flags.testFlag(QNetworkInterface::IsLoopBack))
                continue;
            switch (iface.type()) {
            case QNetworkInterface::Ethernet:
                links << LinkKind::Ethernet;
                break;
            case QNetworkInterface::Wifi:
                links << LinkKind::WiFi;
                break;
            case QNetworkInterface::Virtual:
            case QNetworkInterface::Ppp:
                links << LinkKind::Vpn;
                break;
            default:
                links << LinkKind::Other;
                break;
            }
        }
        return links;
    }

private:
    static QNetworkInformation *backend()
    {
        static bool tried = false;
        if (!tried) {
            tried = true;
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability
                                                       | QNetworkInformation::Feature::TransportMedium);
        }
        return QNetworkInformation::instance();
    }
};

} // namespace

DesktopReachability::DesktopReachability(std::unique_ptr<LinkSource> source)
    : m_source(source ? std::move(source) : std::make_unique<SystemLinkSource>())
{
}

bool DesktopReachability::counts(LinkKind kind)
{
    return kind == LinkKind::Ethernet || kind == LinkKind::WiFi || kind == LinkKind::Mobile;
}

bool DesktopReachability::isConnected() const
{
    const auto links = m_source->activeLinks();
    for (LinkKind k : links)
        if (counts(k))
            return true;
    return false;
}
