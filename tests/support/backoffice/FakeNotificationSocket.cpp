/*
 * Runs a loopback WebSocket server that sorts incoming connections by their token query. A
 * matching client joins the list that pushes and drops work through; others are counted, reported
 * and closed. Clients leave the list through their own disconnected signal, whichever side ended
 * the connection. Connections and disconnections arrive as Qt signals, so the owning thread needs
 * a running event loop.
 */
#include "FakeNotificationSocket.h"

#include <QHostAddress>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

FakeNotificationSocket::FakeNotificationSocket(const QString &token, quint16 port, QObject *parent)
    : QObject(parent)
    , m_token(token)
    , m_server(new QWebSocketServer(QStringLiteral("orders"), QWebSocketServer::NonSecureMode, this))
{
    m_server->listen(QHostAddress::LocalHost, port);
    connect(m_server, &QWebSocketServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied until it
        // gives null.
        while (QWebSocket *client = m_server->nextPendingConnection()) {
            if (QUrlQuery(client->requestUrl()).queryItemValue(QStringLiteral("token")) != m_token) {
                ++m_refused;
                if (onConnection)
                    onConnection(false);
                // A refused client never enters m_clients and gets no disconnected handler, so it
                // is released here.
                client->close(QWebSocketProtocol::CloseCodePolicyViolated);
                client->deleteLater();
                continue;
            }
            m_clients.append(client);
            ++m_accepted;
            if (onConnection)
                onConnection(true);
            connect(client, &QWebSocket::disconnected, this, [this, client] {
                m_clients.removeAll(client);
                client->deleteLater();
            });
        }
    });
}

FakeNotificationSocket::~FakeNotificationSocket() = default;

bool FakeNotificationSocket::listening() const
{
    return m_server->isListening();
}

quint16 FakeNotificationSocket::port() const
{
    return m_server->serverPort();
}

QString FakeNotificationSocket::hostAndPort() const
{
    return QStringLiteral("127.0.0.1:") + QString::number(m_server->serverPort());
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
