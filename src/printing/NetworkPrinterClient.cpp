/*
 * Carries one print job over a TCP socket as a set of coroutines. The socket's signals and the two
 * timers do no job work themselves: they set m_connected or m_failed and call notify(), and
 * waitUntil() tests its condition again on each changed. A job calls connectTo(), then write() for
 * its bytes, then finish(). The first failure is final, since m_failed is not cleared again.
 */
#include "printing/NetworkPrinterClient.h"

#include "core/AppConst.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QTcpSocket>

NetworkPrinterClient::NetworkPrinterClient(
    EscPosGenerator::Paper paper, EscPosGenerator::Profile profile, QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket(this))
    , m_generator(paper, std::move(profile), 5)
{
    // The initialise bytes enter the socket before notify() can wake connectTo(), and write()
    // drops bytes until m_connected is set, so they precede all of the job's output.
    connect(m_socket, &QAbstractSocket::connected, this, [this] {
        m_connected = true;
        if (m_connectTimer)
            m_connectTimer->stop();
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_socket->write(m_generator.reset());
        notify();
    });
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] { fail(m_socket->errorString()); });
    connect(m_socket, &QAbstractSocket::bytesWritten, this, &NetworkPrinterClient::notify);
    connect(m_socket, &QAbstractSocket::disconnected, this, &NetworkPrinterClient::notify);
}

NetworkPrinterClient::~NetworkPrinterClient() = default;

void NetworkPrinterClient::notify()
{
    QMetaObject::invokeMethod(this, &NetworkPrinterClient::changed, Qt::QueuedConnection);
}

void NetworkPrinterClient::fail(const QString &why)
{
    // Setting m_failed before abort() matters: abort() can emit disconnected, and a second failure
    // must neither log again nor replace the first reason.
    if (m_failed)
        return;
    m_failed = true;
    AppConst::printLogString(QStringLiteral("network printer %1: %2").arg(m_peer, why));
    if (m_connectTimer)
        m_connectTimer->stop();
    if (m_deadline)
        m_deadline->stop();
    m_socket->abort();
    notify();
}

QCoro::Task<bool> NetworkPrinterClient::waitUntil(std::function<bool()> done)
{
    QPointer<NetworkPrinterClient> self(this);
    while (!done()) {
        // A change cannot slip between the test and these connects: control does not return to the
        // event loop between them, and changed is emitted from there.
        PrinterWakeUp wake;
        connect(this, &NetworkPrinterClient::changed, &wake, &PrinterWakeUp::done);
        // Queued: the job resumes after the client is gone, not inside its destruction.
        connect(this, &QObject::destroyed, &wake, &PrinterWakeUp::done, Qt::QueuedConnection);
        co_await qCoro(&wake, &PrinterWakeUp::done);
        // `done` captures the client's raw pointer, so it must not be called once the client is
        // gone.
        if (!self)
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> NetworkPrinterClient::connectTo(QString host, quint16 port, int connectTimeoutMs, int deadlineMs)
{
    m_peer = host + u':' + QString::number(port);
    m_deadline = Platform::clock().createTimer();
    connect(m_deadline.get(), &ClockTimer::timeout, this, [this] { fail(QStringLiteral("job deadline passed")); });
    // Runs through connecting, writing and closing without being restarted; finish() stops it on
    // success.
    m_deadline->start(deadlineMs, false);
    m_connectTimer = Platform::clock().createTimer();
    connect(m_connectTimer.get(), &ClockTimer::timeout, this, [this] {
        if (!m_connected)
            fail(QStringLiteral("no connection in time"));
    });
    m_connectTimer->start(connectTimeoutMs, false);
    m_socket->connectToHost(host, port);

    QPointer<NetworkPrinterClient> self(this);
    const auto answered = [this] { return m_connected || m_failed; };
    if (!co_await waitUntil(answered) || !self)
        co_return false;
    co_return isOpen();
}

bool NetworkPrinterClient::isOpen() const
{
    return m_connected && !m_failed;
}

void NetworkPrinterClient::write(const QByteArray &bytes)
{
    if (isOpen() && !bytes.isEmpty())
        m_socket->write(bytes);
}

QCoro::Task<bool> NetworkPrinterClient::finish()
{
    if (!isOpen())
        co_return false;
    QPointer<NetworkPrinterClient> self(this);
    // Zero here means the bytes went to the operating system, not that the paper is printed.
    const auto sent = [this] { return m_failed || m_socket->bytesToWrite() == 0; };
    const auto closed = [this] { return m_failed || m_socket->state() == QAbstractSocket::UnconnectedState; };
    if (!co_await waitUntil(sent) || !self || m_failed)
        co_return false;
    m_socket->disconnectFromHost();
    if (!co_await waitUntil(closed) || !self || m_failed)
        co_return false;
    m_deadline->stop();
    co_return true;
}
