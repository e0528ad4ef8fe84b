#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QWebSocket;
class QWebSocketServer;

// The service's order-notification socket on loopback: accepts only connections whose `token`
// query matches, and pushes messages on command.
class FakeNotificationSocket : public QObject
{
    Q_OBJECT
public:
    explicit FakeNotificationSocket(const QString &token, QObject *parent = nullptr);
    ~FakeNotificationSocket() override;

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

private:
    QString m_token;
    QWebSocketServer *m_server;
    QList<QWebSocket *> m_clients;
    int m_refused = 0;
    int m_accepted = 0;
};
