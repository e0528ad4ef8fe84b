#pragma once

#include <QObject>
#include <QString>

class QWebSocket;

// The order-notification socket: every message announces a new online order.
class WebSocketService : public QObject
{
    Q_OBJECT
public:
    explicit WebSocketService(QObject *parent = nullptr);
    ~WebSocketService() override;

    // On while a new-order alert is open.
    bool isAlertOpen = false;

    // Connects to the notification host (port 8080 unless the host names one) with the token.
    void channelconnect(const QString &token);
    void close();
    bool isOpen() const;

    // Sockets of this kind that exist right now (the home screen must not leak them).
    static int liveCount();

signals:
    void newOrder(const QString &message);

private:
    QWebSocket *m_socket;
};
