#include "BackOfficeFixture.h"
#include "FakeClock.h"
#include "FakeNotificationSocket.h"
#include "FakeOrderScreen.h"
#include "LogCapture.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "online/OnlineOrderListScreenState.h"
#include "online/WebSocketService.h"
#include "platform/SoundPlayer.h"

#include <QScopeGuard>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using Reply = FakeBackOffice::Reply;

namespace {
const char *const kSocketToken = "tok-7f3a9";
} // namespace

// The order-notification socket against a loopback notification server: what every message sets
// off, the count steps it shares with the poll under an alert flag of its own, and a dropped line.
class TestWebSocketService : public QObject, private BackOfficeFixture
{
    Q_OBJECT
    std::unique_ptr<FakeNotificationSocket> server;
    std::unique_ptr<FakeOrderScreen> screen;
    std::unique_ptr<RecordingUiHook> hook;

    void reply(const char *body) { bo->setReply("get_online_order_count", Reply::json(Json::parse(body))); }
    std::unique_ptr<WebSocketService> connected()
    {
        auto socket = std::make_unique<WebSocketService>();
        socket->channelconnect(QString::fromLatin1(kSocketToken));
        if (!QTest::qWaitFor([&] { return server->openConnections() == 1 && socket->isOpen(); }))
            return nullptr;
        return socket;
    }
    static int linesWith(const LogCapture &log, const QString &part)
    {
        int n = 0;
        for (const QString &line : log.captured())
            n += line.contains(part) ? 1 : 0;
        return n;
    }

private slots:
    void init()
    {
        server = std::make_unique<FakeNotificationSocket>(QString::fromLatin1(kSocketToken));
        QVERIFY(start({"backoffice/notification_host=" + server->hostAndPort()}));
        screen = std::make_unique<FakeOrderScreen>();
        PendingCountService::setOrderScreen(screen.get());
        hook = std::make_unique<RecordingUiHook>();
        UiHook::install(hook.get());
        bo->setReply("get_orders_list_new", Reply::json(Json::array()));
    }
    void cleanup()
    {
        UiHook::install(nullptr);
        screen.reset();
        server.reset();
        reset();
    }

    // The message is only a signal: whatever it holds, it notifies, rings, reloads the open
    // lists and asks the count.
    void everyMessageAnnounces_data()
    {
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "";
        QTest::newRow("not JSON") << "{new order";
        QTest::newRow("JSON") << R"({"order_id":"9301","type":"customer_app"})";
    }
    void everyMessageAnnounces()
    {
        QFETCH(QString, message);
        reply(R"({"pending_order_count":0})");
        OnlineOrderListScreenState delivery(OnlineOrderListScreenState::Kind::Delivery, nullptr);
        OnlineOrderListScreenState online;
        delivery.open();
        online.open();
        env->clock->advance(OnlineOrderListScreenState::FIRST_LOAD_DELAY_MS);
        QTRY_COMPARE(bo->count("get_orders_list_new"), 2);
        QTRY_VERIFY(!delivery.isBusy() && !online.isBusy());
        const std::unique_ptr<WebSocketService> socket = connected();
        QVERIFY(socket);
        server->push(message);
        QTRY_COMPARE(bo->count("get_online_order_count"), 1);
        QCOMPARE(env->notifier->shown, (QList<QPair<QString, QString>> {{"Tavikorn New ", "New Order"}}));
        QCOMPARE(env->sound->played, QStringList {"audio/neworder.mp3"});
        QTRY_COMPARE(bo->count("get_orders_list_new"), 4);
        QCOMPARE(bo->last("get_orders_list_new")->qfield("page_no"), u"1"_qs);
        // A count of 0 clears the badge and opens nothing.
        QTRY_COMPARE(screen->badge, 0);
        QCOMPARE(screen->alerts, 0);
    }

    void countActs_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("cart");
        QTest::addColumn<bool>("top");
        QTest::addColumn<int>("badge");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<bool>("snackbar");
        QTest::newRow("orders waiting") << R"({"pending_order_count":3})" << 0 << true << 3 << true << false;
        QTest::newRow("lines in the cart") << R"({"pending_order_count":3})" << 1 << true << 3 << false << true;
        QTest::newRow("order screen covered") << R"({"pending_order_count":3})" << 0 << false << 3 << false << false;
        QTest::newRow("taken orders clear the badge")
            << R"({"pending_order_count":0,"pending_pelmofinedine_items":false})" << 0 << true << 0 << false << false;
        QTest::newRow("flag as the text false")
            << R"({"pending_order_count":0,"pending_pelmofinedine_items":"false"})" << 0 << true << 0 << false << false;
        QTest::newRow("flag as the number 1")
            << R"({"pending_order_count":0,"pending_pelmofinedine_items":1})" << 0 << true << 0 << false << false;
    }
    void countActs()
    {
        QFETCH(QString, body);
        QFETCH(int, cart);
        QFETCH(bool, top);
        QFETCH(int, badge);
        QFETCH(bool, alert);
        QFETCH(bool, snackbar);
        reply(qPrintable(body));
        screen->badge = 2;
        screen->cart = cart;
        screen->top = top;
        const std::unique_ptr<WebSocketService> socket = connected();
        QVERIFY(socket);
        server->push(QStringLiteral("new"));
        QTRY_COMPARE(screen->badge, badge);
        QCOMPARE(screen->alerts, alert ? 1 : 0);
        QCOMPARE(hook->messages.contains("New Online Order"), snackbar);
        QCOMPARE(socket->isAlertOpen, alert);
        if (!alert)
            return;
        QCOMPARE(screen->alertArgs.first(), qMakePair(3, false));
        emit screen->answered("yes");
        QTRY_COMPARE(screen->deliveries, 1);
        QVERIFY(!socket->isAlertOpen);
        QCOMPARE(screen->tableReloads, 0);
    }

    // A waiting table order alone opens the alert; the open cloud tables reload once it closed.
    void tableOrderReloadsTablesAfterTheAlert()
    {
        reply(R"({"pending_order_count":0,"pending_pelmofinedine_items":"true"})");
        const std::unique_ptr<WebSocketService> socket = connected();
        QVERIFY(socket);
        server->push(QStringLiteral("new"));
        QTRY_COMPARE(screen->alerts, 1);
        QCOMPARE(screen->alertArgs.first(), qMakePair(0, true));
        QCOMPARE(screen->tableReloads, 0);
        emit screen->answered("pelmo_order");
        QTRY_COMPARE(screen->tableReloads, 1);
        QCOMPARE(screen->tableReloadsAtAnswer, QList<int> {0});
        QCOMPARE(screen->dineins, 1);
    }

    void secondMessageWhileTheAlertIsOpen()
    {
        reply(R"({"pending_order_count":1})");
        const std::unique_ptr<WebSocketService> socket = connected();
        QVERIFY(socket);
        server->push(QStringLiteral("first"));
        QTRY_COMPARE(screen->alerts, 1);
        reply(R"({"pending_order_count":4})");
        server->push(QStringLiteral("second"));
        QTRY_COMPARE(screen->badge, 4);
        QCOMPARE(env->notifier->shown.size(), 2);
        QCOMPARE(env->sound->played.size(), 2);
        QCOMPARE(screen->alerts, 1);
        QVERIFY(socket->isAlertOpen);
        emit screen->answered("no");
        QTRY_VERIFY(!socket->isAlertOpen);
        QCOMPARE(screen->deliveries, 0);
    }

    // The counter's chime on the real player, where this machine may have no sound device or media
    // backend: each message still counts and the terminal stays up; a chime that cannot play is
    // logged once.
    void realChimeNeverEndsTheTerminal()
    {
        reply(R"({"pending_order_count":0})");
        Platform::setSound(std::make_unique<DesktopSoundPlayer>());
        LogCapture log;
        const std::unique_ptr<WebSocketService> socket = connected();
        QVERIFY(socket);
        server->push(QStringLiteral("first"));
        QTRY_COMPARE(bo->count("get_online_order_count"), 1);
        server->push(QStringLiteral("second"));
        QTRY_COMPARE(bo->count("get_online_order_count"), 2);
        QVERIFY(socket->isOpen());
        QVERIFY(linesWith(log, QStringLiteral("sound skipped")) <= 1);
    }

    // The poll and the socket keep a flag each: an alert of one does not hold back the other's.
    void pollAndSocketAlertApart()
    {
        reply(R"({"pending_order_count":2})");
        PendingCountService poll;
        auto polled = poll.getonlinecount();
        QTRY_COMPARE(screen->alerts, 1);
        QVERIFY(poll.isAlertOpen());
        const std::unique_ptr<WebSocketService> socket = connected();
        QVERIFY(socket);
        server->push(QStringLiteral("new"));
        QTRY_COMPARE(screen->alerts, 2);
        QVERIFY(socket->isAlertOpen);
        emit screen->answered("no");
        QTRY_VERIFY(!socket->isAlertOpen && !poll.isAlertOpen());
        // The socket's sound comes with the message; the poll's with its count.
        QCOMPARE(env->notifier->shown,
            (QList<QPair<QString, QString>> {
                {"Tavikorn New Order", "New Order Received"}, {"Tavikorn New ", "New Order"}}));
    }

    // A restart of the server or a lost network: one line in the log, and the socket stays
    // closed. The token reaches no log line on the way.
    void droppedSocketLogsOnceAndStaysClosed()
    {
        LogCapture log;
        const std::unique_ptr<WebSocketService> socket = connected();
        QVERIFY(socket);
        server->push(QStringLiteral("new"));
        QTRY_COMPARE(env->sound->played.size(), 1);
        server->drop();
        QTRY_COMPARE(linesWith(log, "Web socket is closed"), 1);
        QVERIFY(!socket->isOpen());
        socket->close();
        QCOMPARE(linesWith(log, "Web socket is closed"), 1);
        QCOMPARE(server->accepted(), 1);
        QCOMPARE(server->openConnections(), 0);
        QCOMPARE(linesWith(log, QString::fromLatin1(kSocketToken)), 0);
    }

    void failedConnectLogsWithoutTheToken()
    {
        // A port held bound but never listened on: a connect is refused, and no other test's
        // server can take the port meanwhile (a freed port can be reused under parallel load).
        const int held = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(held >= 0);
        const auto closeHeld = qScopeGuard([held] { ::close(held); });
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(held, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        QCOMPARE(::getsockname(held, reinterpret_cast<sockaddr *>(&addr), &len), 0);
        const quint16 port = ntohs(addr.sin_port);
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl(),
            "backoffice/notification_host=127.0.0.1:" + QString::number(port)});
        LogCapture log;
        WebSocketService socket;
        socket.channelconnect(QString::fromLatin1(kSocketToken));
        QTRY_COMPARE(linesWith(log, "error on connecting to websocket."), 1);
        QCOMPARE(linesWith(log, QString::fromLatin1(kSocketToken)), 0);
        QCOMPARE(linesWith(log, "Web socket is closed"), 0);
    }
};

TAVIKORN_TEST_MAIN(TestWebSocketService)
#include "tst_websocketservice.moc"
