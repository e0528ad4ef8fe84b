#pragma once

#include "lan/MessageSplitter.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class ClockTimer;
class QTcpSocket;

// One device's connection to the order server: its bytes cut into whole messages, and how far the
// device has come. A connection is connected, then joined (it sent a join text), then accepted
// (its connection record named this outlet); the server handles only the join and the record of
// a connection that is not accepted.
class LanConnection : public QObject
{
    Q_OBJECT
public:
    // What a device that has not joined may leave unfinished, and how long it may take to join.
    static constexpr qsizetype UNJOINED_BOUND = 64 * 1024;
    static constexpr int JOIN_TIMEOUT_MS = 30000;
    // A join text has no end mark: its name is whole once the device has sent nothing more for
    // this long (the network may split it; the device waits for its answer).
    static constexpr int JOIN_QUIET_MS = 300;

    // Takes `socket` over: it is deleted with the connection.
    LanConnection(QTcpSocket *socket, QObject *parent);
    ~LanConnection() override;

    // The device's IPv4 address, without the port.
    QString address() const { return m_address; }
    bool joined() const { return m_joined; }
    bool accepted() const { return m_accepted; }
    // The "device_id" of the accepted record; "" until accepted.
    QString deviceId() const { return m_deviceId; }
    // Not closed by the server and not ended by the device.
    bool open() const { return !m_closing; }

    quint16 peerPort() const;
    void setJoined();
    void accept(const QString &deviceId);
    void refuse();

    // One message in one write, sent at once.
    void write(const QByteArray &message);
    // Ends the connection once what was written has gone; nothing more is read.
    void close();

signals:
    // Each whole message, in the order it arrived.
    void received(const QByteArray &message);
    // The connection ended, from either side; the owner deletes it later.
    void ended();
    // JOIN_TIMEOUT_MS went by without a join text: the owner closes it unless it keeps it.
    void joinOverdue();

private:
    void read();
    void takeJoin();

    QTcpSocket *m_socket;
    MessageSplitter m_splitter {MessageSplitter::ServerBound, MessageSplitter::JoinText::Assembled};
    std::unique_ptr<ClockTimer> m_joinTimer;
    std::unique_ptr<ClockTimer> m_quietTimer;
    QString m_address;
    QString m_deviceId;
    bool m_joined = false;
    bool m_accepted = false;
    bool m_closing = false;
    bool m_ended = false;
};
