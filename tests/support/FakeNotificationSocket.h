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
    // Sends the text to every connected client.
    void push(const QString &text);

private:
    QString m_token;
    QWebSocketServer *m_server;
    QList<QWebSocket *> m_clients;
    int m_refused = 0;
};
