#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

class QWebSocket;

// The order-notification socket: every message, whatever it holds, announces a change to the
// online orders. The service notifies, rings, refreshes the open order lists and runs the count
// steps of the poll with an alert flag of its own. Nothing reopens a dropped socket.
class WebSocketService : public QObject
{
    Q_OBJECT
public:
    static inline const QString SOUND = QStringLiteral("audio/neworder.mp3");

    explicit WebSocketService(QObject *parent = nullptr);
    ~WebSocketService() override;

    // On while this socket's new-order alert is open.
    bool isAlertOpen = false;

    // Connects to the notification host (port 8080 unless the host names one) with the token.
    void channelconnect(const QString &token);
    void close();
    bool isOpen() const;

    // Plays the new-order sound, then refreshes the delivery list and the online list when open.
    void playSound();
    QCoro::Task<void> getonlinecount();

    // Sockets of this kind that exist right now (the home screen must not leak them).
    static int liveCount();

signals:
    void newOrder(const QString &message);

private:
    void onMessage(const QString &message);

    QWebSocket *m_socket;
    bool m_wasOpen = false;
    bool m_failureLogged = false;
    bool m_closedLogged = false;
};
