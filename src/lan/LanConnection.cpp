#include "lan/LanConnection.h"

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
    if (self && m_splitter.overflowed())
        close();
}
