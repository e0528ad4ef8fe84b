#pragma once

#include "core/Json.h"
#include "lan/MessageSplitter.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class QTcpSocket;

// The kitchen-display client: a remote kitchen display joins the local order server of the
// outlet's counter terminal and keeps the four kitchen lists the server sends. Created idle at
// start-up; the join form starts it. Joined from the first message of the server until it leaves
// (closeSocket, "exit", a refusal) or the connection ends. Every message goes out alone, after the
// earlier ones and SEND_DELAY_MS; whole messages are cut out of what arrives (MessageSplitter).
// changed() is emitted whenever something shown may have changed.
class KitchenService : public QObject
{
    Q_OBJECT
public:
    static constexpr int CONNECT_TIMEOUT_MS = 10000;
    static constexpr int SEND_DELAY_MS = 200;
    static constexpr int LIST_GAP_MS = 1000; // between the list requests of one refresh
    static constexpr int LEAVE_WAIT_MS = 1000; // between "Disconnect" and closing
    static inline const QString NEW_ORDER_SOUND = QStringLiteral("audio/neworder.mp3");
    static inline const QString ROLE = QStringLiteral("Kitchen Manager");

    // Joins on installation.ini's lan/port, as the server listens.
    explicit KitchenService(QObject *parent = nullptr);
    explicit KitchenService(quint16 port, QObject *parent = nullptr);
    ~KitchenService() override;

    bool joined() const { return m_joined; }
    QString serverIp() const { return m_serverIp; }
    void setServerIp(const QString &ip) { m_serverIp = ip; }
    QString userId() const { return m_userId; }
    QString userName() const { return m_userName; }
    QString ownIp() const { return m_ownIp; }
    QString lastSent() const { return m_lastSent; }
    QString lastReceived() const { return m_lastReceived; }
    // The kitchen lists as the server last sent them: JSON lists of orders with their "items".
    const Json &orderList() const { return m_orderList; }
    const Json &processList() const { return m_processList; }
    const Json &historyList() const { return m_historyList; }
    const Json &pendingList() const { return m_pendingList; }
    bool connected() const;

    // The signed-in kitchen user (waiterid, username) and the terminal's Wi-Fi address.
    void initState();
    // Connects to serverIp within CONNECT_TIMEOUT_MS; while not joined it then sends the join
    // text and stores the address as kserver_ip. A failed attempt changes nothing.
    QCoro::Task<void> connectToServer();
    // Writes one message once the earlier ones have gone and SEND_DELAY_MS more; dropped without a
    // connection.
    QCoro::Task<void> sendMessage(QString text);
    // Asks for the lists of the board in use (multikitchen_view), then the history.
    QCoro::Task<void> refreshData();
    // "Disconnect", LEAVE_WAIT_MS later the connection closes; no longer joined.
    QCoro::Task<void> closeSocket();
    // As the application ends: leaves the server without waiting.
    void dispose();

signals:
    void changed();
    // Something happened on a connection: the waits look at their condition again.
    void socketActivity();

private:
    QTcpSocket *makeSocket();
    void take(QTcpSocket *socket);
    void read();
    void connectionLost();
    void receive(const QByteArray &message);
    void sendChatMessage(const QString &text);
    void setData(const QString &text);
    void storeLastTime();
    Json *listOf(const QString &replyKey);
    // Resumes once `done` holds, looking again on each socketActivity; false when the client went.
    QCoro::Task<bool> waitFor(std::function<bool()> done);

    quint16 m_port;
    QPointer<QTcpSocket> m_socket;
    MessageSplitter m_splitter {MessageSplitter::ClientBound};
    bool m_joined = false;
    QString m_serverIp;
    QString m_userId;
    QString m_userName;
    QString m_ownIp;
    QString m_lastSent;
    QString m_lastReceived;
    Json m_orderList = Json::array();
    Json m_processList = Json::array();
    Json m_historyList = Json::array();
    Json m_pendingList = Json::array();
};
