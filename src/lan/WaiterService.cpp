#include "lan/WaiterService.h"

#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbConnection.h"
#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "lan/LanConnection.h"
#include "lan/LanLog.h"
#include "platform/Clock.h"
#include "platform/NetworkInfo.h"
#include "platform/Platform.h"

#include <QFutureWatcher>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {
std::function<void()> &lanDineInReload()
{
    static std::function<void()> reload;
    return reload;
}

std::function<void()> &lanKitchenDisplayReload()
{
    static std::function<void()> reload;
    return reload;
}

WaiterService::KitchenStore &lanKitchenStore()
{
    static WaiterService::KitchenStore store;
    return store;
}
} // namespace

WaiterService::WaiterService(QObject *parent)
    : WaiterService(InstallationSettings::instance().lanPort, parent)
{ }

WaiterService::WaiterService(quint16 port, QObject *parent)
    : QObject(parent)
    , m_port(port)
    , m_tableLists(3, LIST_GAP_MS, [this](int list) { pushTableList(list); })
    , m_kitchenLists(4, LIST_GAP_MS, [this](int list) { pushKitchenList(list); })
{ }

WaiterService::~WaiterService()
{
    if (m_server)
        dispose();
    endKitchenReads();
}

quint16 WaiterService::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QList<Waiter> WaiterService::devices() const
{
    QList<Waiter> records;
    records.reserve(m_devices.size());
    for (const Device &d : m_devices)
        records << d.record;
    return records;
}

void WaiterService::initState(bool start)
{
    if (m_server)
        return; // listening already, on the address it read then
    m_address = Platform::networkInfo().wifiAddress();
    if (m_address.isEmpty())
        AppConst::printLogString(QStringLiteral("wifi not connected"));
    m_restId = KeyConst::retriveString(SettingKey::RestId);
    m_restUniqId = KeyConst::retriveString(SettingKey::RestUniqId);
    if (!start)
        return;
    if (m_address.isEmpty())
        m_address = KeyConst::retriveString(SettingKey::CaptainIp);
    startServer();
}

void WaiterService::startServer()
{
    if (m_server)
        return;
    if (m_address.isEmpty()) {
        AppConst::printLogString(QStringLiteral("ip empty"));
        emit changed();
        return;
    }
    auto *server = new QTcpServer(this);
    if (!server->listen(QHostAddress(m_address), m_port)) {
        AppConst::printLogString(QStringLiteral("startServer error ") + server->errorString());
        // Staff must see it: handhelds and kitchen displays cannot reach a server that is not there.
        m_listenError = tr_("server_listen_failed").arg(QString::number(m_port), server->errorString());
        delete server;
        emit changed();
        return;
    }
    m_listenError.clear();
    m_server = server;
    connect(server, &QTcpServer::newConnection, this, &WaiterService::acceptConnections);
    emit changed();
    connectToServer();
}

void WaiterService::acceptConnections()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (!makeRoomFor(socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *connection = new LanConnection(socket, this);
        m_connections << connection;
        connect(connection, &LanConnection::joinOverdue, this, [this, connection] {
            if (!isSelf(connection))
                connection->close();
        });
        connect(connection, &LanConnection::received, this,
            [this, connection](const QByteArray &message) { receive(connection, message); });
        connect(connection, &LanConnection::ended, this, [this, connection] { forget(connection); });
    }
}

bool WaiterService::isSelf(const LanConnection *connection) const
{
    // The server's own check of its address never joins.
    return m_self && m_self->localPort() == connection->peerPort() && connection->address() == m_address;
}

// A device connects to join: the connections that have not joined may not keep the others out.
// One address holds few of them; when they fill their share, the oldest goes for the newcomer.
bool WaiterService::makeRoomFor(const QTcpSocket *socket)
{
    bool v4 = false;
    const quint32 ipv4 = socket->peerAddress().toIPv4Address(&v4);
    const QString address = v4 ? QHostAddress(ipv4).toString() : socket->peerAddress().toString();
    QList<LanConnection *> strangers;
    int fromAddress = 0;
    for (LanConnection *c : std::as_const(m_connections)) {
        if (c->joined() || !c->open() || isSelf(c))
            continue;
        strangers << c;
        if (c->address() == address)
            ++fromAddress;
    }
    if (fromAddress >= MAX_STRANGERS_PER_ADDRESS)
        return false;
    if (strangers.size() >= MAX_STRANGERS) {
        // The oldest that has said nothing, else the oldest.
        const auto silent = std::find_if(
            strangers.cbegin(), strangers.cend(), [](const LanConnection *c) { return !c->heardFrom(); });
        (silent != strangers.cend() ? *silent : strangers.first())->drop();
    }
    return m_connections.size() < MAX_CONNECTIONS;
}

// The server's check that devices can reach it on its address.
void WaiterService::connectToServer()
{
    emit changed();
    m_self = new QTcpSocket(this);
    connect(m_self, &QTcpSocket::connected, this, &WaiterService::selfConnected);
    connect(m_self, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        AppConst::printLogString(QStringLiteral("listen error ") + m_self->errorString());
        if (!m_running && m_selfTimer) {
            // Refused at once: the server goes on listening, not running.
            m_selfTimer.reset();
            emit changed();
        }
    });
    connect(m_self, &QTcpSocket::disconnected, this, [this] {
        AppConst::printLogString(QStringLiteral("listen done"));
        if (m_running)
            closeSocket();
    });
    m_selfTimer = Platform::clock().createTimer();
    connect(m_selfTimer.get(), &ClockTimer::timeout, this, &WaiterService::selfTimedOut);
    m_selfTimer->start(SELF_CONNECT_MS, false);
    m_self->connectToHost(QHostAddress(m_address), m_server->serverPort());
}

void WaiterService::selfConnected()
{
    m_selfTimer.reset();
    if (m_stopping)
        return;
    m_running = true;
    emit changed();
}

void WaiterService::selfTimedOut()
{
    AppConst::printLogString(QStringLiteral("TimeOUt"));
    m_selfTimer.reset();
    if (m_self) {
        m_self->disconnect(this);
        m_self->abort();
    }
    closeSocket();
}

QCoro::Task<void> WaiterService::closeSocket()
{
    if (!m_server || m_stopping)
        co_return;
    m_stopping = true;
    replyMsg(LanProtocol::Exit);
    QPointer<WaiterService> self(this);
    co_await Platform::clock().delay(EXIT_WAIT_MS);
    if (self && m_stopping)
        stopNow(true);
}

void WaiterService::dispose()
{
    AppConst::printLogString(QStringLiteral("===---call dispose----==="));
    if (!m_server)
        return;
    if (!m_stopping)
        replyMsg(LanProtocol::Exit);
    stopNow(false);
}

void WaiterService::stopNow(bool notify)
{
    m_selfTimer.reset();
    ++m_cycle;
    m_tableLists.reset();
    m_kitchenLists.reset();
    endKitchenReads();
    m_kitchenTellWaiting = false;
    m_kitchenAlert = false;
    if (m_self) {
        m_self->disconnect(this);
        m_self->abort();
        m_self->deleteLater();
    }
    // Devices that stay after "exit" are not left talking to a stopped server. A close may end a
    // connection at once, which takes it off the list.
    // A reply still waiting for the disk is lost as on a dropped line; what came after it goes out.
    for (const HeldReply &h : std::exchange(m_held, {}))
        if (!h.stored || (h.stored->isFinished() && h.stored->result()))
            h.to->write(h.bytes, h.slot);
    const QList<LanConnection *> open = m_connections;
    for (LanConnection *c : open)
        c->close();
    m_server->close();
    m_server->deleteLater();
    m_server = nullptr;
    m_running = false;
    m_stopping = false;
    if (notify)
        emit changed();
}

void WaiterService::forget(LanConnection *connection)
{
    m_connections.removeOne(connection);
    m_joined.removeOne(connection);
    m_held.removeIf([connection](const HeldReply &h) { return h.to == connection; });
    connection->deleteLater();
}

QList<LanConnection *> WaiterService::acceptedConnections() const
{
    QList<LanConnection *> accepted;
    for (LanConnection *c : m_joined)
        if (c->accepted() && c->open())
            accepted << c;
    return accepted;
}

void WaiterService::replyMsg(const QString &text, const QString &clientIP)
{
    QList<LanConnection *> to = acceptedConnections();
    if (!clientIP.isEmpty()) {
        const auto first = std::find_if(
            to.cbegin(), to.cend(), [&clientIP](const LanConnection *c) { return c->address() == clientIP; });
        to = first == to.cend() ? QList<LanConnection *>() : QList<LanConnection *> {*first};
    }
    publish(text, to);
}

void WaiterService::send(LanConnection *to, const QString &text)
{
    publish(text, {to});
}

void WaiterService::sendStored(LanConnection *to, const QString &text)
{
    LanLog::write(QStringLiteral("=====Send from Server New===="), text);
    QFuture<bool> stored = DbConnection::flushLog();
    m_held.append({to, text.toUtf8(), QString(), stored});
    // A watcher of the server's own: a server that goes first takes it along, and nothing is called.
    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        sendHeld();
    });
    watcher->setFuture(stored);
}

void WaiterService::writeInOrder(LanConnection *to, const QByteArray &bytes, const QString &slot)
{
    const auto held = [to](const HeldReply &h) { return h.to == to; };
    if (std::none_of(m_held.cbegin(), m_held.cend(), held)) {
        to->write(bytes, slot);
        return;
    }
    // Behind a reply that waits: a list waiting there already is only replaced by its later copy.
    if (!slot.isEmpty()) {
        for (HeldReply &h : m_held) {
            if (h.to == to && h.slot == slot) {
                h.bytes = bytes;
                return;
            }
        }
    }
    m_held.append({to, bytes, slot, std::nullopt});
}

void WaiterService::sendHeld()
{
    QList<LanConnection *> waiting;
    QList<HeldReply> kept;
    QList<HeldReply> due;
    for (HeldReply &h : m_held) {
        if (waiting.contains(h.to) || (h.stored && !h.stored->isFinished())) {
            waiting << h.to;
            kept << std::move(h);
        } else if (!h.stored || h.stored->result()) {
            due << std::move(h);
        } else {
            // As on a lost reply: the handheld sends the request again.
            LanLog::write(
                QStringLiteral("=====Reply dropped: the write is not on the disk===="), QString::fromUtf8(h.bytes));
        }
    }
    m_held = std::move(kept);
    for (const HeldReply &h : due)
        h.to->write(h.bytes, h.slot);
}

void WaiterService::publishState(const QString &slot, const QString &text)
{
    publish(text, acceptedConnections(), slot);
}

void WaiterService::publish(const QString &text, const QList<LanConnection *> &to, const QString &slot)
{
    LanLog::write(QStringLiteral("=====Send from Server New===="), text);
    AppConst::printLogString(
        to.size() == 1 ? QStringLiteral("{{{ ----SEND TO ONE-----}}}") : QStringLiteral("{{{ SEND TO ALL}}}"));
    const QByteArray bytes = text.toUtf8();
    for (LanConnection *c : to)
        writeInOrder(c, bytes, slot);
}

qsizetype WaiterService::unsentBytes() const
{
    qsizetype unsent = 0;
    for (const LanConnection *c : m_connections)
        unsent += c->unsent();
    return unsent;
}

void WaiterService::updateData(bool kitchenDisplay)
{
    if (kitchenDisplay) {
        if (lanKitchenDisplayReload())
            lanKitchenDisplayReload()();
        return;
    }
    reloadDineIn();
    if (openCart().reload)
        openCart().reload();
}

// A screen reload rebuilds every table card: under a burst of handheld requests it runs once a
// gap, so the requests are not answered behind one reload after the other.
void WaiterService::reloadDineIn()
{
    if (!lanDineInReload() || m_dineInReloadWaiting)
        return;
    const qint64 now = Platform::clock().elapsedMs();
    if (m_dineInReloadedAt && now - *m_dineInReloadedAt < DINE_IN_RELOAD_GAP_MS) {
        m_dineInReloadWaiting = true;
        reloadDineInLater(this, int(*m_dineInReloadedAt + DINE_IN_RELOAD_GAP_MS - now));
        return;
    }
    m_dineInReloadedAt = now;
    lanDineInReload()();
}

QCoro::Task<void> WaiterService::reloadDineInLater(QPointer<WaiterService> server, int delayMs)
{
    co_await Platform::clock().delay(delayMs);
    if (!server)
        co_return;
    server->m_dineInReloadWaiting = false;
    server->reloadDineIn();
}

void WaiterService::setDineInReload(std::function<void()> reload)
{
    lanDineInReload() = std::move(reload);
}

void WaiterService::setKitchenDisplayReload(std::function<void()> reload)
{
    lanKitchenDisplayReload() = std::move(reload);
}

void WaiterService::setKitchenStore(KitchenStore store)
{
    lanKitchenStore() = std::move(store);
}

const WaiterService::KitchenStore &WaiterService::kitchenStore()
{
    return lanKitchenStore();
}
