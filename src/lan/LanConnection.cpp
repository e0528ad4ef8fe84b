#include "lan/LanConnection.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>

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
    m_joinTimer = Platform::clock().createTimer();
    connect(m_joinTimer.get(), &ClockTimer::timeout, this, [this] {
        // A join text begun in time is taken as it stands.
        QPointer<LanConnection> self(this);
        takeJoin();
        if (self && !m_joined && !m_closing)
            emit joinOverdue();
    });
    m_joinTimer->start(JOIN_TIMEOUT_MS, false);
    m_quietTimer = Platform::clock().createTimer();
    connect(m_quietTimer.get(), &ClockTimer::timeout, this, &LanConnection::takeJoin);
    connect(m_socket, &QTcpSocket::readyRead, this, &LanConnection::read);
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        m_closing = true;
        if (!m_ended) {
            m_ended = true;
            emit ended();
        }
    });
}

LanConnection::~LanConnection() = default;

quint16 LanConnection::peerPort() const
{
    return m_socket->peerPort();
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

void LanConnection::write(const QByteArray &message)
{
    if (m_closing)
        return;
    m_socket->write(message);
    m_socket->flush();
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
