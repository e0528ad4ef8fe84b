/*
 * Keeps one TCP connection to the order server, sends text commands over it and turns the replies
 * into the four lists the board shows. Arriving bytes go through read, which cuts them into
 * messages, then receive, sendChatMessage and setData; a greeting is answered with the connection
 * record, an accepted connection with refreshData, and a list reply replaces its list. Sending,
 * connecting and closing are coroutines that wait on socketActivity, so a change of m_socket must
 * be followed by that signal. The service can be destroyed while one of them sleeps, so they check
 * for that before touching members again.
 */
#include "kitchen/KitchenService.h"

#include "core/AppConst.h"
#include "core/InstallationSettings.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "lan/LanLog.h"
#include "lan/LanProtocol.h"
#include "lan/LanReplies.h"
#include "platform/Clock.h"
#include "platform/DeviceInfo.h"
#include "platform/NetworkInfo.h"
#include "platform/Platform.h"
#include "platform/SoundPlayer.h"

#include <QSet>
#include <QTcpSocket>
#include <coroutine>

namespace {

// Resumes its coroutine on the next socketActivity, from the event loop. The activity comes in
// bursts: the connection's context goes with the awaiter, so the rest of a burst is dropped
// rather than resuming a coroutine that has moved on.
class KitchenActivity
{
public:
    explicit KitchenActivity(KitchenService *service)
        : m_service(service)
    { }
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // Queued, so the coroutine does not resume inside the socket call that emitted the
        // activity. The disconnect precedes resume() because the awaiter is destroyed once the
        // coroutine moves on.
        m_connection = QObject::connect(
            m_service, &KitchenService::socketActivity, m_context.get(),
            [this, waiting] {
                QObject::disconnect(m_connection);
                waiting.resume();
            },
            Qt::QueuedConnection);
    }
    void await_resume() const noexcept { }

private:
    KitchenService *m_service;
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
    QMetaObject::Connection m_connection;
};

} // namespace

KitchenService::KitchenService(QObject *parent)
    : KitchenService(InstallationSettings::instance().lanPort, parent)
{ }

KitchenService::KitchenService(quint16 port, QObject *parent)
    : QObject(parent)
    , m_port(port)
{ }

KitchenService::~KitchenService()
{
    // The application ends and no queued write goes out now: the server hears the leave at once.
    if (m_joined && connected()) {
        // Written straight to the socket, since sendMessage needs the event loop for its delay.
        // After dispose m_joined is still true here if closeSocket has not finished, as it clears
        // the flag only at its end.
        m_socket->write(LanProtocol::disconnectRequest(m_ownIp, AppConst::getDeviceId()).toUtf8());
        m_socket->flush();
    }
}

bool KitchenService::connected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void KitchenService::initState()
{
    m_userId = KeyConst::retriveString(SettingKey::WaiterId);
    m_userName = KeyConst::retriveString(SettingKey::UserName);
    m_ownIp = Platform::networkInfo().wifiAddress();
}

// State changes and errors wake the waits for connecting and closing, bytesWritten wakes
// sendMessage, which waits for an empty write buffer. All three have the service as receiver, so
// one disconnect(this) silences the socket.
QTcpSocket *KitchenService::makeSocket()
{
    auto *socket = new QTcpSocket(this);
    const auto wake = [this] { emit socketActivity(); };
    connect(socket, &QAbstractSocket::stateChanged, this, wake);
    connect(socket, &QAbstractSocket::errorOccurred, this, wake);
    connect(socket, &QIODevice::bytesWritten, this, wake);
    return socket;
}

QCoro::Task<void> KitchenService::connectToServer()
{
    if (m_serverIp.isEmpty()) {
        emit changed();
        co_return;
    }
    emit changed();
    QPointer<KitchenService> self(this);
    // The new socket stays apart from m_socket until it has connected, so a failed attempt leaves
    // a held connection in place.
    QPointer<QTcpSocket> socket = makeSocket();
    bool timedOut = false;
    const std::unique_ptr<ClockTimer> timer = Platform::clock().createTimer();
    connect(timer.get(), &ClockTimer::timeout, this, [this, &timedOut] {
        timedOut = true;
        emit socketActivity();
    });
    timer->start(CONNECT_TIMEOUT_MS, false);
    socket->connectToHost(m_serverIp, m_port);
    // The attempt is over when it has connected, failed or run out of time. connectToHost must
    // come before this test: a fresh socket is in UnconnectedState, which would count as a
    // failure.
    const auto answered = [&socket, &timedOut] {
        return timedOut || !socket || socket->state() == QAbstractSocket::ConnectedState
            || socket->state() == QAbstractSocket::UnconnectedState;
    };
    if (!co_await waitFor(answered) || !self)
        co_return;
    timer->stop();
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) {
        AppConst::printLogString(timedOut ? QStringLiteral("TimeOUt")
                                          : QStringLiteral("kitchen display: no connection to %1: %2")
                                                .arg(m_serverIp, socket ? socket->errorString() : QString()));
        if (socket) {
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
        emit changed();
        co_return;
    }
    take(socket);
    if (!m_joined) {
        sendMessage(LanProtocol::joinText(m_userName));
        KeyConst::saveString(SettingKey::KitchenServerIp, m_serverIp);
    }
    emit changed();
}

// The new connection replaces the one held; that one is closed, so that the server does not go
// on sending to a connection nobody reads.
void KitchenService::take(QTcpSocket *socket)
{
    if (QTcpSocket *old = m_socket) {
        // Detached before closing: m_socket still points to the old socket here, so its
        // disconnected signal would run connectionLost in the middle of the exchange.
        old->disconnect(this);
        connect(old, &QAbstractSocket::disconnected, old, &QObject::deleteLater);
        old->disconnectFromHost();
        if (old->state() == QAbstractSocket::UnconnectedState)
            old->deleteLater();
    }
    m_socket = socket;
    // A message cut off on the old connection must not be joined to the first bytes of the new
    // one.
    m_splitter = MessageSplitter(MessageSplitter::ClientBound);
    connect(socket, &QIODevice::readyRead, this, [this, socket] {
        if (socket == m_socket)
            read();
    });
    // A broken line can raise both errorOccurred and disconnected; connectionLost clears m_socket
    // on the first, so the second does nothing.
    const auto lost = [this, socket] {
        if (socket == m_socket)
            connectionLost();
    };
    connect(socket, &QAbstractSocket::disconnected, this, lost);
    connect(socket, &QAbstractSocket::errorOccurred, this, lost);
    emit socketActivity();
    emit changed();
}

namespace {

// The list a message is the reply of ("k_getOrders_res", ...), read from its opening alone; ""
// for any other message. The server writes the key first.
QString kitchenListKey(const QByteArray &message)
{
    // The match is byte for byte: a message with a space after the brace or colon gives no key,
    // and read then keeps it. For {"key":"k_getOrders_res" the opening takes 8 bytes, the closing
    // quote is at index 23, and the 15 bytes between are the key.
    static const QByteArray opening = QByteArrayLiteral(R"({"key":")");
    if (!message.startsWith(opening))
        return QString();
    const qsizetype end = message.indexOf('"', opening.size());
    if (end < 0 || end - opening.size() > 40)
        return QString();
    const QByteArray key = message.mid(opening.size(), end - opening.size());
    return key.startsWith("k_get") && key.endsWith("_res") ? QString::fromLatin1(key) : QString();
}

// The model the server greets the display by ("Join : " and it): a desktop whose system names
// none (a Linux without a build id) goes by its computer name.
QString kitchenDisplayModel()
{
    const QString model = AppConst::getDeviceId(true);
    return model.isEmpty() ? Platform::deviceInfo().computerName() : model;
}

} // namespace

void KitchenService::read()
{
    const QByteArray bytes = m_socket->readAll();
    QList<QByteArray> messages = m_splitter.feed(bytes);
    // A display that fell behind reads only the latest copy of each list that came: the ones a
    // later copy replaces are not even decoded.
    QSet<QString> later;
    // Going from the end, the first copy met of a list is the latest, and a removal does not shift
    // the entries still to be visited. Of orders, alert, orders, the first goes and the other two
    // stay in their order.
    for (qsizetype i = messages.size() - 1; i >= 0; --i) {
        const QString list = kitchenListKey(messages.at(i));
        if (list.isEmpty())
            continue;
        if (later.contains(list))
            messages.removeAt(i);
        else
            later.insert(list);
    }
    QPointer<KitchenService> self(this);
    for (const QByteArray &message : std::as_const(messages)) {
        receive(message);
        if (!self)
            return;
    }
    if (!messages.isEmpty()) {
        storeLastTime();
        emit changed();
    }
    // Tested again because handling a message can end the connection. abort() makes the socket
    // emit disconnected, so connectionLost does the clearing up.
    if (m_socket && m_splitter.overflowed()) {
        AppConst::printLogString(QStringLiteral("kitchen display: a message from the order server was too long"));
        m_socket->abort();
    }
}

// The server went away or the line broke: what the display sends would be lost, so it shows the
// join form again.
void KitchenService::connectionLost()
{
    QTcpSocket *socket = m_socket;
    AppConst::printLogString(
        QStringLiteral("kitchen display: the connection to the order server ended: ") + socket->errorString());
    // Cleared before the signals below: a sendMessage waiting for its buffer then finds no socket,
    // stops waiting and drops its text.
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    m_joined = false;
    emit socketActivity();
    emit changed();
}

// Cuts off an echo, marks the client as joined and passes the rest on. After k_getOrders was sent,
// an incoming k_getOrders becomes an empty text, which has no effect in setData. An echo or a
// refusal also sets m_joined; closeSocket clears it again.
void KitchenService::receive(const QByteArray &message)
{
    QString text = QString::fromUtf8(message);
    LanLog::write(QStringLiteral("----------Client Receive----------"), text);
    // The server echoes what it is sent: the client's own last text is no news.
    if (text.startsWith(m_lastSent))
        text.remove(0, m_lastSent.size());
    else if (text.startsWith(m_lastReceived))
        text.remove(0, m_lastReceived.size());
    m_lastReceived = text;
    if (m_socket)
        m_socket->flush();
    m_joined = true;
    sendChatMessage(text == LanProtocol::Exit ? QStringLiteral("exitServer") : text);
}

void KitchenService::storeLastTime()
{
    KeyConst::saveString(
        SettingKey::ServerLastTime, Platform::clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
}

// Sorts a received text. Only a greeting with this user's own name is answered with the record
// that identifies the display; one for another user goes on to setData, which ignores plain text
// other than the alert.
void KitchenService::sendChatMessage(const QString &text)
{
    if (text == m_userName + LanProtocol::JoinedSuffix) {
        const LanProtocol::ConnectionRecord record {.rest_id = KeyConst::retriveString(SettingKey::RestId),
            .rest_uniq_id = KeyConst::retriveString(SettingKey::RestUniqId),
            .device_model = kitchenDisplayModel(),
            .device_id = AppConst::getDeviceId(),
            .user_id = m_userId,
            .user_name = m_userName,
            .user_role = ROLE,
            .user_ip = m_ownIp};
        sendMessage(record.write());
    } else if (text == QLatin1StringView("exitServer")) {
        closeSocket();
    } else {
        setData(text);
    }
}

Json *KitchenService::listOf(const QString &replyKey)
{
    if (replyKey == QLatin1StringView("k_getOrders_res"))
        return &m_orderList;
    if (replyKey == QLatin1StringView("k_getProcessOrders_res"))
        return &m_processList;
    if (replyKey == QLatin1StringView("k_getHistoryOrders_res"))
        return &m_historyList;
    if (replyKey == QLatin1StringView("k_getPendingOrders_res"))
        return &m_pendingList;
    return nullptr;
}

void KitchenService::setData(const QString &text)
{
    if (text == LanProtocol::KitchenAlert) {
        Platform::sound().play(NEW_ORDER_SOUND);
        return;
    }
    if (!text.startsWith(u'{'))
        return;
    const std::optional<Json> object = JsonText::parse(text);
    if (!object || !object->is_object()) {
        AppConst::printLogString(QStringLiteral("error set data: ") + LanLog::kind(text));
        return;
    }
    if (!object->contains("key"))
        return;
    const QString key = JsonText::get(*object, "key", QString(), true);
    if (key == QLatin1StringView("connection")) {
        // Refusals go to their sender alone; one naming another device is not this one's.
        const OptText clientIp = JsonText::Reader(*object).text("client_ip");
        if (clientIp && *clientIp != m_ownIp)
            return;
        if (JsonText::get(*object, "success") == QLatin1StringView("0"))
            closeSocket();
        else
            refreshData();
        return;
    }
    Json *list = listOf(key);
    if (!list)
        return;
    *list = Json::array();
    // The list has just been emptied, so a reply that cannot be read leaves no orders on show
    // instead of the old ones.
    QString error;
    if (std::optional<LanProtocol::KitchenList> read = LanProtocol::KitchenList::read(*object, &error))
        *list = std::move(read->orders);
    else
        AppConst::printLogString(QStringLiteral("error set data: ") + error);
}

// The condition is tested before the first suspension, so one that already holds costs no wait.
// Each turn needs a new KitchenActivity, which serves a single resume; no activity is lost between
// turns, as control does not return to the event loop. After false the caller must not touch the
// service.
QCoro::Task<bool> KitchenService::waitFor(std::function<bool()> done)
{
    QPointer<KitchenService> self(this);
    while (!done()) {
        co_await KitchenActivity(this);
        if (!self)
            co_return false;
    }
    co_return true;
}

QCoro::Task<void> KitchenService::sendMessage(QString text)
{
    LanLog::write(QStringLiteral("=====Send from client===="), text);
    QPointer<KitchenService> self(this);
    if (m_socket) {
        const auto flushed = [this] { return !m_socket || m_socket->bytesToWrite() == 0; };
        if (!co_await waitFor(flushed))
            co_return;
        co_await Platform::clock().delay(SEND_DELAY_MS);
        if (!self)
            co_return;
        // Asked again after the two waits: the connection may have ended, or another may have
        // taken its place and gets the text.
        if (connected()) {
            m_socket->write(text.toUtf8());
            m_lastSent = text;
            m_socket->flush();
        }
    }
    emit changed();
}

// The sends are not awaited, so the pauses alone space the requests. In the status view they start
// at about 0, 1000 and 2000 ms, and each is written at least 200 ms (SEND_DELAY_MS) later. The
// view comes from the stored setting, not from the board.
QCoro::Task<void> KitchenService::refreshData()
{
    QPointer<KitchenService> self(this);
    if (KeyConst::retriveString(SettingKey::MultiKitchenView) == KitchenView::StatusView) {
        sendMessage(QStringLiteral("k_getOrders"));
        co_await Platform::clock().delay(LIST_GAP_MS);
        if (!self)
            co_return;
        sendMessage(QStringLiteral("k_getProcessOrders"));
    } else {
        sendMessage(QStringLiteral("k_getPendingOrders"));
    }
    co_await Platform::clock().delay(LIST_GAP_MS);
    if (!self)
        co_return;
    sendMessage(QStringLiteral("k_getHistoryOrders"));
}

// The leave message is not awaited: its own delay is 200 ms, and the pause of 1000 ms gives it
// time to go out before the connection closes.
QCoro::Task<void> KitchenService::closeSocket()
{
    sendMessage(LanProtocol::disconnectRequest(m_ownIp, AppConst::getDeviceId()));
    QPointer<KitchenService> self(this);
    co_await Platform::clock().delay(LEAVE_WAIT_MS);
    if (!self)
        co_return;
    // Closing can run connectionLost, which clears m_socket and has the socket deleted. The wait
    // therefore watches this pointer, and a deleted socket counts as closed.
    if (QPointer<QTcpSocket> socket = m_socket.data()) {
        socket->disconnectFromHost();
        const auto closed = [socket] { return !socket || socket->state() == QAbstractSocket::UnconnectedState; };
        if (!co_await waitFor(closed))
            co_return;
    }
    m_joined = false;
    emit changed();
}

void KitchenService::dispose()
{
    AppConst::printLogString(QStringLiteral("===---call dispose----==="));
    closeSocket();
}
