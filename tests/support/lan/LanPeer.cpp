/*
 * Drives one TCP socket from the test's side. Arriving bytes go through a single read path, which
 * keeps the raw chunk, feeds it to the splitter and announces each message that comes out. Pausing
 * blocks that path, and a flag tells a local drop from a close by the other side.
 */
#include "LanPeer.h"

#include <QTcpSocket>

LanPeer::LanPeer(qsizetype bound, QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_splitter(bound)
{
    connect(m_socket, &QTcpSocket::readyRead, this, &LanPeer::read);
    // abort() emits disconnected before it returns, so drop() sets m_dropping first; otherwise a
    // local drop would count as closed by the other side.
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (!m_dropping)
            m_closedByOtherSide = true;
    });
}

LanPeer::~LanPeer() = default;

bool LanPeer::connectTo(quint16 port, const QHostAddress &host, int timeoutMs, const QHostAddress &from)
{
    if (!from.isNull() && !m_socket->bind(from))
        return false;
    m_socket->connectToHost(host, port);
    if (!m_socket->waitForConnected(timeoutMs)) {
        m_socket->abort();
        return false;
    }
    // Each write leaves at once as its own segment, not held back to be joined with the next.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return true;
}

bool LanPeer::connected() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void LanPeer::write(const QByteArray &chunk)
{
    m_socket->write(chunk);
    m_socket->flush();
}

void LanPeer::drop()
{
    m_dropping = true;
    m_socket->abort();
}

void LanPeer::pauseReading()
{
    m_paused = true;
    // Qt stops taking from the network once this much waits unread.
    m_socket->setReadBufferSize(4096);
}

void LanPeer::resumeReading()
{
    m_paused = false;
    m_socket->setReadBufferSize(0);
    // Bytes already in the socket's buffer may bring no new readyRead, so they are taken here,
    // after m_paused is cleared.
    read();
}

void LanPeer::read()
{
    if (m_paused)
        return;
    const QByteArray chunk = m_socket->readAll();
    if (chunk.isEmpty())
        return;
    if (m_keeping)
        m_chunks << chunk;
    for (const QByteArray &message : m_splitter.feed(chunk)) {
        const QString text = QString::fromUtf8(message);
        if (m_keeping)
            m_messages << text;
        emit messageReceived(text);
    }
}

QString LanPeer::request(const char *key, Json top, const std::optional<Json> &msg)
{
    Json j = JsonText::object(top.size() + 2);
    j["key"] = key;
    // The document goes in as a string, so {"a":1} travels as escaped text inside the request.
    if (msg)
        j["msg"] = msg->dump();
    for (auto it = top.begin(); it != top.end(); ++it)
        j[it.key()] = it.value();
    return JsonText::dump(j);
}
