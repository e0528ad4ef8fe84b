#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QWebSocket;
class QWebSocketServer;

// The service's order-notification socket on loopback: accepts only connections whose `token`
// query matches, and pushes messages on command. The demo back-office runs one beside it.
class FakeNotificationSocket : public QObject
{
public:
    // Port 0 takes a free one.
    explicit FakeNotificationSocket(const QString &token, quint16 port = 0, QObject *parent = nullptr);
    ~FakeNotificationSocket() override;

    // False when the port could not be taken.
    bool listening() const;
    quint16 port() const;
    // "127.0.0.1:<port>", as the installation's notification host takes it.
    QString hostAndPort() const;
    // Clients connected with the right token right now.
    int openConnections() const;
    // Connections refused for a wrong or missing token.
    int refused() const { return m_refused; }
    // Connections taken with the right token since the start.
    int accepted() const { return m_accepted; }
    // Sends the text to every connected client.
    void push(const QString &text);
    // Cuts every connection without a closing handshake, as a restart or a lost network does.
    void drop();
    // Told of each connection as it is taken (true) or refused (false).
    std::function<void(bool taken)> onConnection;

private:
    QString m_token;
    QWebSocketServer *m_server;
    QList<QWebSocket *> m_clients;
    int m_refused = 0;
    int m_accepted = 0;
};
