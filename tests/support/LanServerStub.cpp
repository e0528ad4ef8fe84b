#include "LanServerStub.h"

#include "FullBacklog.h"

#include <QTcpServer>
#include <QTcpSocket>

struct LanServerStub::Connection {
    QTcpSocket *socket = nullptr;
    MessageSplitter splitter {MessageSplitter::ServerBound};
    QByteArrayList chunks;
    QStringList messages;
    bool open = true;
};

LanServerStub::LanServerStub(Mode mode, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
{ }

LanServerStub::~LanServerStub()
{
    qDeleteAll(m_fillers);
}

bool LanServerStub::start(const QHostAddress &address, quint16 port)
{
    m_address = address;
    m_server = std::make_unique<QTcpServer>();
    connect(m_server.get(), &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection())
            take(socket);
    });
    if (!FullBacklog::listen(*m_server, address, port, m_mode == Mode::HungConnect, m_fillers))
        return false;
    m_port = m_server->serverPort();
    return true;
}

void LanServerStub::answer(const QString &message, const QByteArrayList &chunks)
{
    m_answers[message] = chunks;
}

LanServerStub::Connection &LanServerStub::at(int connection) const
{
    Q_ASSERT(!m_connections.isEmpty());
    return *m_connections.at(connection < 0 ? m_connections.size() - 1 : connection);
}

void LanServerStub::write(const QByteArray &chunk, int connection)
{
    QTcpSocket *socket = at(connection).socket;
    socket->write(chunk);
    socket->flush();
}

void LanServerStub::drop(int connection)
{
    Connection &c = at(connection);
    c.open = false;
    c.socket->abort();
}

bool LanServerStub::isOpen(int connection) const
{
    return at(connection).open;
}

const QByteArrayList &LanServerStub::chunks(int connection) const
{
    return at(connection).chunks;
}

const QStringList &LanServerStub::messages(int connection) const
{
    return at(connection).messages;
}

void LanServerStub::take(QTcpSocket *socket)
{
    auto c = std::make_shared<Connection>();
    c->socket = socket;
    socket->setParent(this);
    c->socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const int index = int(m_connections.size());
    m_connections << c;
    connect(socket, &QTcpSocket::readyRead, this, [this, c, socket, index] {
        const QByteArray chunk = socket->readAll();
        c->chunks << chunk;
        for (const QByteArray &bytes : c->splitter.feed(chunk)) {
            const QString message = QString::fromUtf8(bytes);
            c->messages << message;
            for (const QByteArray &reply : m_answers.value(message))
                write(reply, index);
            emit messageReceived(index, message);
        }
    });
    connect(socket, &QTcpSocket::disconnected, this, [c] { c->open = false; });
}
