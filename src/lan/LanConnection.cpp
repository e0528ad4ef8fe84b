#include "lan/LanConnection.h"

#include "core/AppConst.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <utility>

LanConnection::LanConnection(QTcpSocket *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
{
    m_socket->setParent(this);
    const QHostAddress peer = m_socket->peerAddress();
    bool v4 = false;
    const quint32 ipv4 = peer.toIPv4Address(&v4);
    m_address = v4 ? QHostAddress(ipv4).toString() : peer.toString();
    // Each reply leaves at once as its own segment: devices take one arrival as one message.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // First the wait for any byte, then, for a device that began, the rest of the wait to join.
    m_joinTimer = Platform::clock().createTimer();
    connect(m_joinTimer.get(), &ClockTimer::timeout, this, &LanConnection::joinTimeout);
    m_joinTimer->start(SILENT_MS, false);
    m_quietTimer = Platform::clock().createTimer();
    connect(m_quietTimer.get(), &ClockTimer::timeout, this, &LanConnection::takeJoin);
    connect(m_socket, &QTcpSocket::readyRead, this, &LanConnection::read);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &LanConnection::sendWaiting);
    connect(m_socket, &QTcpSocket::disconnected, this, &LanConnection::finish);
}

LanConnection::~LanConnection() = default;

quint16 LanConnection::peerPort() const
{
    return m_socket->peerPort();
}

void LanConnection::finish()
{
    m_closing = true;
    m_waiting.clear();
    m_waitingBytes = 0;
    if (!m_ended) {
        m_ended = true;
        emit ended();
    }
}

void LanConnection::joinTimeout()
{
    // A join text begun in time is taken as it stands.
    QPointer<LanConnection> self(this);
    takeJoin();
    if (!self || m_joined || m_closing)
        return;
    if (m_heardFrom && !m_joinWaitRest) {
        m_joinWaitRest = true;
        m_joinTimer->start(JOIN_TIMEOUT_MS - SILENT_MS, false);
        return;
    }
    emit joinOverdue();
}

qsizetype LanConnection::unsent() const
{
    qsizetype waiting = 0;
    for (const Waiting &w : m_waiting)
        waiting += w.bytes.size();
    return m_socket->bytesToWrite() + waiting;
}

void LanConnection::setJoined()
{
    m_joined = true;
    m_joinTimer->stop();
}

void LanConnection::accept(const QString &deviceId)
{
    m_accepted = true;
    m_deviceId = deviceId;
}

void LanConnection::refuse()
{
    m_accepted = false;
    m_deviceId.clear();
}

void LanConnection::write(const QByteArray &message, const QString &slot)
{
    if (m_closing)
        return;
    if (m_waiting.isEmpty() && m_socket->bytesToWrite() == 0) {
        m_socket->write(message);
        m_socket->flush();
        return;
    }
    // The device has not taken what was written: it gets the latest of each list once it has,
    // not every copy that was made meanwhile.
    if (!slot.isEmpty())
        m_waiting.removeIf([&slot](const Waiting &w) { return w.slot == slot; });
    else
        m_waitingBytes += message.size();
    m_waiting.append({slot, message});
    if (m_waitingBytes > MAX_BEHIND) {
        AppConst::printLogString(QStringLiteral("order server: dropped %1, too far behind").arg(m_address));
        drop();
    }
}

void LanConnection::sendWaiting()
{
    if (m_closing || m_waiting.isEmpty() || m_socket->bytesToWrite() > 0)
        return;
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    m_waitingBytes = 0;
    for (const Waiting &w : waiting)
        m_socket->write(w.bytes);
    m_socket->flush();
}

void LanConnection::drop()
{
    if (m_ended)
        return;
    m_closing = true;
    m_socket->abort();
    finish();
}

void LanConnection::close()
{
    if (m_closing)
        return;
    m_closing = true;
    m_socket->disconnectFromHost();
}

void LanConnection::read()
{
    const QByteArray chunk = m_socket->readAll();
    if (m_closing)
        return;
    m_heardFrom = m_heardFrom || !chunk.isEmpty();
    const QList<QByteArray> messages = m_splitter.feed(chunk);
    QPointer<LanConnection> self(this);
    for (const QByteArray &message : messages) {
        if (!self || m_closing)
            return;
        emit received(message);
    }
    if (!self)
        return;
    // Until it joins, a device is a stranger: it may not make the terminal hold much for it.
    if (m_splitter.overflowed() || (!m_joined && m_splitter.pending() > UNJOINED_BOUND)) {
        close();
        return;
    }
    if (m_splitter.holdsJoin())
        m_quietTimer->start(JOIN_QUIET_MS, false);
    else
        m_quietTimer->stop();
}

void LanConnection::takeJoin()
{
    m_quietTimer->stop();
    const QByteArray join = m_splitter.takeJoin();
    if (!join.isEmpty() && !m_closing)
        emit received(join);
}
