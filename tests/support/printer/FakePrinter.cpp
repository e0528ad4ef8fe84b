#include "FakePrinter.h"

#include "FullBacklog.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <sys/socket.h>
#include <unistd.h>

class FakePrinter::Server : public QTcpServer
{
public:
    explicit Server(FakePrinter *owner)
        : m_owner(owner)
    { }

protected:
    void incomingConnection(qintptr descriptor) override { m_owner->take(descriptor); }

private:
    FakePrinter *m_owner;
};

FakePrinter::FakePrinter(Mode mode, qint64 dropAfter, QObject *parent)
    : QObject(parent)
    , m_mode(mode)
    , m_dropAfter(dropAfter)
{ }

FakePrinter::~FakePrinter()
{
    for (qintptr fd : std::as_const(m_unread))
        ::close(int(fd));
    qDeleteAll(m_fillers);
}

bool FakePrinter::start(const QHostAddress &address, quint16 port)
{
    m_address = address;
    m_server = std::make_unique<Server>(this);
    if (!FullBacklog::listen(*m_server, address, port, m_mode == Mode::HungConnect, m_fillers))
        return false;
    m_port = m_server->serverPort();
    switch (m_mode) {
    case Mode::Refuse:
        // Nothing listens on the port any more: a connect is refused.
        m_server->close();
        break;
    case Mode::NeverRead: {
        // A small receive buffer, so a sender's data piles up at the sender soon.
        const int bytes = 4096;
        ::setsockopt(int(m_server->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
        break;
    }
    case Mode::HungConnect:
    case Mode::Normal:
    case Mode::DropAfter:
        break;
    }
    return true;
}

void FakePrinter::take(qintptr descriptor)
{
    ++m_accepted;
    if (m_mode == Mode::NeverRead) {
        m_unread << descriptor;
        return;
    }
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    auto job = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, job] {
        const QByteArray chunk = socket->readAll();
        *job += chunk;
        m_received += chunk.size();
        if (m_mode == Mode::DropAfter && job->size() >= m_dropAfter)
            socket->abort();
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, job] {
        *job += socket->readAll();
        socket->deleteLater();
        if (m_mode != Mode::Normal)
            return;
        m_jobs << *job;
        emit jobEnded(*job);
    });
}
