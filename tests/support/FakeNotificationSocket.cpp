#include "FakeNotificationSocket.h"

#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

FakeNotificationSocket::FakeNotificationSocket(const QString &token, QObject *parent)
    : QObject(parent)
    , m_token(token)
    , m_server(new QWebSocketServer(QStringLiteral("orders"), QWebSocketServer::NonSecureMode, this))
{
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket *client = m_server->nextPendingConnection()) {
            if (QUrlQuery(client->requestUrl()).queryItemValue(QStringLiteral("token")) != m_token) {
                ++m_refused;
                client->close(QWebSocketProtocol::CloseCodePolicyViolated);
                client->deleteLater();
                continue;
            }
            m_clients.append(client);
            ++m_accepted;
            connect(client, &QWebSocket::disconnected, this, [this, client] {
                m_clients.removeAll(client);
                client->deleteLater();
            });
        }
    });
}

FakeNotificationSocket::~FakeNotificationSocket() = default;

QString FakeNotificationSocket::hostAndPort() const
{
    return u"127.0.0.1:"_qs + QString::number(m_server->serverPort());
}

int FakeNotificationSocket::openConnections() const
{
    return int(m_clients.size());
}

void FakeNotificationSocket::push(const QString &text)
{
    for (QWebSocket *client : std::as_const(m_clients))
        client->sendTextMessage(text);
}

void FakeNotificationSocket::drop()
{
    // Each abort takes its client off the list.
    const QList<QWebSocket *> clients = m_clients;
    for (QWebSocket *client : clients)
        client->abort();
}
