#include "online/WebSocketService.h"

#include "core/AppConst.h"
#include "core/InstallationSettings.h"
#include "online/OnlineOrderListScreenState.h"
#include "platform/Notifier.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"

#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>

namespace {
int s_live = 0;
}

WebSocketService::WebSocketService(QObject *parent)
    : QObject(parent)
    , m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this))
{
    ++s_live;
    connect(m_socket, &QWebSocket::textMessageReceived, this, [this](const QString &message) {
        AppConst::printLogString(u"order socket: "_qs + message);
        Platform::notifier().notify(QStringLiteral("New Order"), message);
        Platform::sound().play(QStringLiteral("new_order"));
        if (onlineOrderGlobalKey)
            onlineOrderGlobalKey->onRefresh();
        emit newOrder(message);
    });
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
        [](QAbstractSocket::SocketError) { AppConst::printLog(QVariant(u"error on connecting to websocket."_qs)); });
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
    m_socket->abort();
}

bool WebSocketService::isOpen() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

int WebSocketService::liveCount()
{
    return s_live;
}
