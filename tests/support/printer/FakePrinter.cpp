/*
 * Plays a printer over real sockets for tests. start() either binds a port that refuses
 * connections or listens through a small QTcpServer subclass, which hands each incoming descriptor
 * to take(). There the connection is parked unread or wrapped in a socket whose signals gather its
 * bytes; in normal mode a closed connection becomes a job. The sockets work through the event
 * loop, so a test has to let it run before it looks for jobs.
 */
#include "FakePrinter.h"

#include "FullBacklog.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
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
    // These descriptors were never wrapped in a socket object, so nothing else closes them.
    for (qintptr fd : std::as_const(m_unread))
        ::close(int(fd));
    if (m_refusing >= 0)
        ::close(m_refusing);
    // The fillers are created without a parent, so they are deleted here.
    qDeleteAll(m_fillers);
}

// Binds a socket that never listens: a connect to its port is refused, and while it is held no
// other listener (another test program's printer, say) can take the port and answer.
static int holdRefusingPort(const QHostAddress &address, quint16 port, quint16 *bound)
{
    sockaddr_storage addr {};
    socklen_t len = 0;
    const bool v6 = address.protocol() == QAbstractSocket::IPv6Protocol;
    if (v6) {
        auto *a = reinterpret_cast<sockaddr_in6 *>(&addr);
        a->sin6_family = AF_INET6;
        a->sin6_port = htons(port);
        const Q_IPV6ADDR ip = address.toIPv6Address();
        std::memcpy(&a->sin6_addr, &ip, sizeof ip);
        len = sizeof *a;
    } else {
        auto *a = reinterpret_cast<sockaddr_in *>(&addr);
        a->sin_family = AF_INET;
        a->sin_port = htons(port);
        a->sin_addr.s_addr = htonl(address.toIPv4Address());
        len = sizeof *a;
    }
    const int fd = ::socket(addr.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // With port 0 the system picks the port at bind, and getsockname reads it back into addr.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), len) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        ::close(fd);
        return -1;
    }
    *bound = ntohs(
        v6 ? reinterpret_cast<sockaddr_in6 *>(&addr)->sin6_port : reinterpret_cast<sockaddr_in *>(&addr)->sin_port);
    return fd;
}

bool FakePrinter::start(const QHostAddress &address, quint16 port)
{
    m_address = address;
    // Refusing needs no server: m_server stays null and only the bound descriptor is kept.
    if (m_mode == Mode::Refuse) {
        m_refusing = holdRefusingPort(address, port, &m_port);
        return m_refusing >= 0;
    }
    m_server = std::make_unique<Server>(this);
    if (!FullBacklog::listen(*m_server, address, port, m_mode == Mode::HungConnect, m_fillers))
        return false;
    m_port = m_server->serverPort();
    switch (m_mode) {
    // The option goes on the listening socket because accepted connections inherit it.
    case Mode::NeverRead: {
        // A small receive buffer, so a sender's data piles up at the sender soon.
        const int bytes = 4096;
        ::setsockopt(int(m_server->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
        break;
    }
    case Mode::Refuse:
    case Mode::HungConnect:
    case Mode::Normal:
    case Mode::DropAfter:
        break;
    }
    return true;
}

void FakePrinter::take(qintptr descriptor)
{
    // Counted before the mode is looked at, so parked connections count too.
    ++m_accepted;
    if (m_mode == Mode::NeverRead) {
        m_unread << descriptor;
        return;
    }
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(descriptor);
    // One buffer per connection, shared by both handlers and freed with the last of them. With a
    // limit of 100 and two chunks of 60 bytes, the first leaves 60 and the second 120, so the line
    // drops at 120 and not at exactly 100.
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
