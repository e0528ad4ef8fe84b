#pragma once

#include "lan/MessageSplitter.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class ClockTimer;
class QTcpSocket;

// One device's connection to the order server: its bytes cut into whole messages, and how far the
// device has come. A connection is connected, then joined (it sent a join text), then accepted
// (its connection record named this outlet); the server handles only the join and the record of
// a connection that is not accepted. What the server writes goes out at once while the device keeps
// up; a device that falls behind is not left to pile up the server's memory (see write()).
class LanConnection : public QObject
{
    Q_OBJECT
public:
    // What a device that has not joined may leave unfinished, and how long it may take to join.
    static constexpr qsizetype UNJOINED_BOUND = 64 * 1024;
    static constexpr int JOIN_TIMEOUT_MS = 30000;
    // A device sends its join as soon as it is connected: one that has sent nothing this long is
    // not one (idle connections would keep the devices out).
    static constexpr int SILENT_MS = 5000;
    // What may wait for a device that is behind, besides the one copy of each of its lists: past
    // it the device is dropped, and joins again.
    static constexpr qsizetype MAX_BEHIND = 4 * 1024 * 1024;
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
    // The device has sent something since it connected.
    bool heardFrom() const { return m_heardFrom; }
    // What the device has not taken yet: written to the connection but not sent, and waiting.
    qsizetype unsent() const;

    quint16 peerPort() const;
    void setJoined();
    void accept(const QString &deviceId);
    void refuse();

    // One message in one write, sent at once while the device has taken what came before. A
    // device that has not waits, and its messages with it, in order, until it has; a message of a
    // `slot` (a list the device keeps: only its latest copy counts) takes the place of the one of
    // that slot still waiting. A device behind by more than MAX_BEHIND besides is dropped.
    void write(const QByteArray &message, const QString &slot = QString());
    // Ends the connection once what was written has gone; nothing more is read.
    void close();
    // Ends the connection at once, whatever was not sent.
    void drop();

signals:
    // Each whole message, in the order it arrived.
    void received(const QByteArray &message);
    // The connection ended, from either side; the owner deletes it later.
    void ended();
    // SILENT_MS went by without a byte, or JOIN_TIMEOUT_MS without a join text: the owner closes
    // it unless it keeps it.
    void joinOverdue();

private:
    void read();
    void takeJoin();
    void joinTimeout();
    void sendWaiting();
    void finish();

    struct Waiting {
        QString slot;
        QByteArray bytes;
    };

    QTcpSocket *m_socket;
    MessageSplitter m_splitter {MessageSplitter::ServerBound, MessageSplitter::JoinText::Assembled};
    std::unique_ptr<ClockTimer> m_joinTimer;
    std::unique_ptr<ClockTimer> m_quietTimer;
    QString m_address;
    QString m_deviceId;
    QList<Waiting> m_waiting;
    qsizetype m_waitingBytes = 0; // of the messages without a slot
    bool m_heardFrom = false;
    bool m_joinWaitRest = false;
    bool m_joined = false;
    bool m_accepted = false;
    bool m_closing = false;
    bool m_ended = false;
};
