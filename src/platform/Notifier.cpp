#include "platform/Notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QVariantMap>

Notifier::~Notifier() = default;

void DesktopNotifier::notify(const QString &title, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qInfo().noquote() << "notification:" << title << body;
        return;
    }
    QDBusMessage msg = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    msg << QStringLiteral("Tavikorn") << uint(0) << QString() << title << body << QStringList() << QVariantMap()
        << int(-1);
    bus.call(msg, QDBus::NoBlock);
}
