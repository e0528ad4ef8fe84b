/*
 * Holds one web socket to the order-notification host and turns each text or binary frame into the
 * same chain: a masked log line, a system notification, the sound with a refresh of the order
 * lists, the pending count, then the newOrder signal. channelconnect starts the connection and
 * returns at once; success or failure arrives later through the socket's signals. Three flags on
 * the object decide whether a failed connect or a closed connection is logged, and hold each of
 * these messages to one line per object.
 */
#include "online/WebSocketService.h"

#include "core/AppConst.h"
#include "core/InstallationSettings.h"
#include "core/LogMask.h"
#include "online/OnlineOrderListScreenState.h"
#include "orders/PendingCountService.h"
#include "platform/Notifier.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"

#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <exception>

namespace {
// Raised in the constructor and lowered in the destructor, so it counts objects, connected or not.
int s_live = 0;
}

WebSocketService::WebSocketService(QObject *parent)
    : QObject(parent)
    , m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this))
{
    ++s_live;
    connect(m_socket, &QWebSocket::textMessageReceived, this, &WebSocketService::onMessage);
    // Binary frames are decoded as UTF-8 so that both frame kinds run the same steps.
    connect(m_socket, &QWebSocket::binaryMessageReceived, this,
        [this](const QByteArray &message) { onMessage(QString::fromUtf8(message)); });
    // Never set back, so from the first successful connection on, errors stay unlogged and the end
    // of the connection is logged instead.
    connect(m_socket, &QWebSocket::connected, this, [this] { m_wasOpen = true; });
    // Errors of an open socket are not reported: its end is.
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
        [this](QAbstractSocket::SocketError) {
            if (m_wasOpen || m_failureLogged)
                return;
            m_failureLogged = true;
            AppConst::printLogString(u"error on connecting to websocket."_qs);
        });
    connect(m_socket, &QWebSocket::disconnected, this, [this] {
        // A connection that was never established has no closing to report; its failure is logged
        // by the error handler above.
        if (!m_wasOpen || m_closedLogged)
            return;
        m_closedLogged = true;
        AppConst::printLogString(u"Web socket is closed"_qs);
    });
}

WebSocketService::~WebSocketService()
{
    --s_live;
}

void WebSocketService::channelconnect(const QString &token)
{
    // The installation may name a port ("host:port"); the service listens on 8080.
    const QString host = InstallationSettings::instance().notificationHost;
    QUrl url(u"ws://"_qs + host);
    // QUrl gives -1 when the address names no port: "host" gets 8080, while "host:9000" keeps
    // 9000.
    if (url.port() < 0)
        url.setPort(8080);
    url.setPath(QStringLiteral("/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("token"), token);
    url.setQuery(query);
    m_socket->open(url);
}

void WebSocketService::close()
{
    // abort() drops the connection immediately, without the closing handshake that
    // QWebSocket::close() would perform.
    m_socket->abort();
}

bool WebSocketService::isOpen() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void WebSocketService::onMessage(const QString &message)
{
    // The message is only a signal; what it holds is never read.
    AppConst::printLogString(u"order socket: "_qs + LogMask::maskedText(message.left(500)));
    Platform::notifier().notify(QStringLiteral("Tavikorn New "), QStringLiteral("New Order"));
    playSound();
    // The task is not awaited, so newOrder can go out before the counts have come back.
    getonlinecount();
    emit newOrder(message);
}

void WebSocketService::playSound()
{
    // The refresh sits inside the try as well, so an exception from it is also logged and the
    // sound is started again.
    try {
        Platform::sound().play(SOUND);
        OnlineOrderListScreenState::refreshOpenLists();
    } catch (const std::exception &e) {
        AppConst::printLogString(QStringLiteral("play sound error ") + QString::fromUtf8(e.what()));
        Platform::sound().play(SOUND);
    }
}

QCoro::Task<void> WebSocketService::getonlinecount()
{
    PendingCountService::CountCaller caller;
    caller.owner = this;
    // The address is passed, not the value, so the count steps work on this object's own flag and
    // it must outlive their use of it.
    caller.alertOpen = &isAlertOpen;
    caller.cartNotice = QStringLiteral("New Online Order");
    caller.reloadTables = true;
    return PendingCountService::countSteps(std::move(caller));
}

int WebSocketService::liveCount()
{
    return s_live;
}
