// The order server's life on loopback with the fake clock: where it listens, when it counts as
// running, how it stops, and what its log shows of the devices' messages.
#include "FakeClock.h"
#include "LanDeviceFixture.h"
#include "LanPeer.h"
#include "LogCapture.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/LogMask.h"
#include "lan/LanLog.h"
#include "lan/WaiterService.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <memory>
#include <vector>

using namespace LanDeviceFixture;

namespace {

// A handheld's requests that carry a customer's phone and a payment reference.
QString paymentRequest()
{
    // The values count: logLines_data() expects this text to be exactly 155 bytes, so a longer or
    // shorter one changes that row too.
    Json j = Json::object();
    j["key"] = "updatePaymentTrans";
    j["order_id"] = "88";
    j["trans_id"] = "T-55120";
    j["merchant_id"] = "M-9";
    j["qr_string"] = "upi://pay?pa=cafe@okbank&am=482.50";
    j["user_ip"] = "10.0.0.7";
    return JsonText::dump(j);
}

QString startRequest()
{
    // The order is dumped to text first and stored as a string, so its quotes are escaped in the
    // outer object. The inner 63 bytes gain 12 backslashes, which is part of the 107 bytes
    // logLines_data() expects.
    Json msg = Json::object();
    msg["table_id"] = "4";
    msg["cust_nm"] = "Meera Joshi";
    msg["cust_ph"] = "9820000008";
    Json j = Json::object();
    j["key"] = "startNewOrder";
    j["msg"] = msg.dump();
    return JsonText::dump(j);
}

} // namespace

// Runs a WaiterService on a loopback port chosen by the system and talks to it through LanPeer
// connections. init() and cleanup() surround every row, so stored settings and the fake clock do
// not carry over. Two kinds of time are at work: sockets need the event loop, which the QTRY
// macros run, while the server's own delays pass only when a test calls advance(). Several tests
// rely on advancing the clock before the event loop has had a chance to run.
class TestOrderServerLife : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Owns the connections until cleanup(). Each peer sits behind its own pointer, so the raw
    // pointers handed out stay valid when the vector grows.
    std::vector<std::unique_ptr<LanPeer>> peers;

    // Returns null when the connection fails, which the tests also use to show that a port is
    // closed. The failed peer stays in the vector until cleanup().
    LanPeer *peerOn(quint16 port)
    {
        peers.push_back(std::make_unique<LanPeer>());
        return peers.back()->connectTo(port) ? peers.back().get() : nullptr;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        storeOutlet();
    }
    void cleanup()
    {
        // The connections go first, while the environment they were made in still exists.
        peers.clear();
        env.reset();
    }

    void startsWhereItHasAnAddress_data()
    {
        QTest::addColumn<QString>("wifi");
        QTest::addColumn<QString>("captainIp");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("listens");
        QTest::addColumn<QStringList>("logged");
        const QString none;
        QTest::newRow("its own address") << "127.0.0.1" << none << true << "127.0.0.1" << true << QStringList {};
        QTest::newRow("captain_ip without one")
            << none << "127.0.0.1" << true << "127.0.0.1" << true << QStringList {"wifi not connected"};
        // With both sources empty two lines are logged: the missing network first leads to
        // captain_ip, and only when that is empty too is there nothing to listen on.
        QTest::newRow("neither") << none << none << true << none << false
                                 << QStringList {"wifi not connected", "ip empty"};
        // The address comes from a block reserved for documentation, so no interface has it and
        // listening fails. It is still what address() reports.
        QTest::newRow("not this terminal's")
            << "192.0.2.10" << none << true << "192.0.2.10" << false << QStringList {"startServer error"};
        // The address is worked out even when no start is asked for; only listening is left out.
        QTest::newRow("not asked to start") << "127.0.0.1" << none << false << "127.0.0.1" << false << QStringList {};
    }
    void startsWhereItHasAnAddress()
    {
        QFETCH(QString, wifi);
        QFETCH(QString, captainIp);
        QFETCH(bool, start);
        QFETCH(QString, address);
        QFETCH(bool, listens);
        QFETCH(QStringList, logged);
        env->network->address = wifi;
        KeyConst::saveString(QStringLiteral("captain_ip"), captainIp);
        // Capturing starts before the server exists, so nothing it logs while starting is missed.
        LogCapture log;
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The number
        // really in use is then read from port().
        WaiterService server(quint16(0));
        server.initState(start);
        QCOMPARE(server.address(), address);
        for (const QString &line : logged)
            QVERIFY2(log.contains(line), qPrintable(log.captured().join('\n')));
        QCOMPARE(server.port() != 0, listens);
        // Listening comes at once, but running() turns true only after the server's connection to
        // itself is seen, which needs the event loop.
        if (listens)
            QTRY_VERIFY(server.running());
        else
            QVERIFY(!server.running());
    }

    void aPortInUseIsReported()
    {
        env->network->address = QStringLiteral("127.0.0.1");
        QTcpServer holder;
        // Takes a free port and keeps it for the whole test, so the server's attempt on the same
        // number must fail.
        QVERIFY(holder.listen(QHostAddress::LocalHost));
        LogCapture log;
        WaiterService server(holder.serverPort());
        server.initState(true);
        QVERIFY(log.contains(QStringLiteral("startServer error")));
        QVERIFY(!server.running());
        QCOMPARE(server.port(), quint16(0));
    }

    // Running once it reached itself; stopped when that took 10 s, which a listener learns.
    void runningOnceItReachedItself_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::newRow("reached") << true;
        QTest::newRow("not within 10 s") << false;
    }
    void runningOnceItReachedItself()
    {
        QFETCH(bool, reached);
        env->network->address = QStringLiteral("127.0.0.1");
        WaiterService server(quint16(0));
        QSignalSpy changes(&server, &WaiterService::changed);
        server.initState(true);
        // Kept because port() returns 0 once the server has stopped, and the last check needs the
        // old number.
        const quint16 port = server.port();
        QVERIFY(port != 0);
        QVERIFY(!server.running()); // the self-connection is not up yet
        if (reached) {
            QTRY_VERIFY(server.running());
            // Goes past both delays in one step. A timeout still pending after the successful
            // connection would stop the server here.
            env->clock->advance(WaiterService::SELF_CONNECT_MS + WaiterService::EXIT_WAIT_MS);
            QVERIFY(server.running());
            QVERIFY(peerOn(port));
            return;
        }
        // The clock runs out before the connection is seen.
        env->clock->advance(WaiterService::SELF_CONNECT_MS);
        QVERIFY(!server.running());
        // Counted after the timeout, so only a signal sent during the final stop can satisfy the
        // check below.
        const qsizetype before = changes.size();
        // A failed start ends through the same waiting time as a normal stop, so the port is
        // released only now and not at the timeout itself.
        env->clock->advance(WaiterService::EXIT_WAIT_MS);
        QCOMPARE(server.port(), quint16(0));
        QVERIFY(changes.size() > before);
        QVERIFY(!server.running());
        QVERIFY(!peerOn(port));
    }

    // "exit" reaches every accepted device; a second later every connection closes, what came
    // meanwhile unread is not handled, and the devices stay listed. dispose() does it at once.
    void stopping_data()
    {
        QTest::addColumn<bool>("dispose");
        QTest::newRow("closeSocket") << false;
        QTest::newRow("dispose") << true;
    }
    void stopping()
    {
        QFETCH(bool, dispose);
        env->network->address = QStringLiteral("127.0.0.1");
        QuietOrderServer server(quint16(0));
        server.initState(true);
        QTRY_VERIFY(server.running());
        const quint16 port = server.port();
        // Four stages of a connection: a and b are accepted devices, idle has only sent its join
        // text, and silent has sent nothing. Only the first two are to hear exit.
        LanPeer *a = peerOn(port);
        LanPeer *b = peerOn(port);
        LanPeer *idle = peerOn(port);
        LanPeer *silent = peerOn(port);
        QVERIFY(a && b && idle && silent);
        QVERIFY(accept(*a, QStringLiteral("A"), Record {.deviceId = QStringLiteral("a")}));
        QVERIFY(accept(*b, QStringLiteral("B"), Record {.deviceId = QStringLiteral("b")}));
        QVERIFY(join(*idle, QStringLiteral("Idle")));
        // Both notices must have arrived before the marks are taken, or they would show up later
        // among the messages expected to be just exit.
        QTRY_VERIFY(a->messages().contains(QStringLiteral("Idle Joined")));
        QTRY_VERIFY(b->messages().contains(QStringLiteral("Idle Joined")));
        const qsizetype aMark = a->messages().size();
        const qsizetype bMark = b->messages().size();

        if (dispose) {
            server.dispose();
        } else {
            server.closeSocket();
            QTRY_COMPARE(since(*a, aMark), QStringList({"exit"}));
            QTRY_COMPARE(since(*b, bMark), QStringList({"exit"}));
            // One millisecond short of the wait the server must still be running with its
            // connections open, which pins the delay from below; the advance by 1 further down
            // pins it from above.
            env->clock->advance(WaiterService::EXIT_WAIT_MS - 1);
            QVERIFY(server.running());
            QVERIFY(!a->closedByOtherSide() && !idle->closedByOtherSide() && !silent->closedByOtherSide());
            // No event loop runs between this and the clock step, so the server has not read the
            // request when it stops. An answer to it would appear after exit in the comparison
            // below.
            a->send(QStringLiteral("checkConnection")); // arrives as the server stops
            env->clock->advance(1);
        }
        QVERIFY(!server.running());
        QCOMPARE(server.port(), quint16(0));
        // The peers learn of the closing through the event loop, hence the wait. TCP delivers what
        // was sent before the close first, so the message lists are complete afterwards.
        for (LanPeer *p : {a, b, idle, silent})
            QTRY_VERIFY(p->closedByOtherSide());
        QCOMPARE(since(*a, aMark), QStringList({"exit"}));
        QCOMPARE(since(*b, bMark), QStringList({"exit"}));
        QVERIFY(!idle->messages().contains(QStringLiteral("exit")));
        QVERIFY(silent->messages().isEmpty());
        // Just a and b are listed, since idle and silent were not accepted.
        QCOMPARE(server.devices().size(), 2);
        QVERIFY(!peerOn(port));
    }

    // Release builds show a message's kind and size, never the customer's phone or the payment
    // reference; debug builds the text with credentials masked.
    void logLines_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("summary");
        QTest::newRow("payment reference") << paymentRequest() << QString("in updatePaymentTrans, 155 bytes");
        QTest::newRow("customer's phone") << startRequest() << QString("in startNewOrder, 107 bytes");
        // The prefix and its colon take 7 bytes and the name 16. The name is left out of the line
        // because a phone number can be typed into it.
        QTest::newRow("join") << LanProtocol::joinText("Meera 9820000008") << QString("in join, 23 bytes");
        QTest::newRow("joined notice") << QString("Meera 9820000008 Joined") << QString("in joined notice, 23 bytes");
        // The 13 bytes include the table id, but the kind is shown without it.
        QTest::newRow("plain request") << QString("getMergeTbl12") << QString("in getMergeTbl, 13 bytes");
        // The key is itself a phone number, so repeating it as the kind would put it in the log.
        // Only JSON and the size remain.
        QTest::newRow("odd key") << QString("{\"key\":\"9820000008\"}") << QString("in JSON, 20 bytes");
        QTest::newRow("plain text") << QString("call 9820000008") << QString("in text, 15 bytes");
    }
    void logLines()
    {
        QFETCH(QString, message);
        QFETCH(QString, summary);
        // The form is named here, so the release wording is tested in debug builds as well.
        QCOMPARE(LanLog::line(QStringLiteral("in"), message, LanLog::Form::Summary), summary);
    }
    // The text form masks credentials only: the message's kind, its "key", says which request
    // or reply it is, unless it is no plain name.
    void theTextFormMasksCredentials_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // The phone number stays readable in this form, while the password beside it is masked.
        QTest::newRow("connection record")
            << QString(R"({"key":"connection","password":"s3cret","cust_ph":"9820000008"})")
            << QStringList {R"("key":"connection")", "9820000008"} << QStringList {"s3cret"};
        // Both hidden values are easy to miss: api_key must not be spared because the plain "key"
        // is, and the pin sits inside msg, which is JSON held as text.
        QTest::newRow("request with a key of its own")
            << JsonText::dump(Json {{"key", "updatePaymentTrans"}, {"api_key", "k-77"}, {"msg", R"({"pin":"4321"})"}})
            << QStringList {R"("key":"updatePaymentTrans")"} << QStringList {"k-77", "4321"};
        QTest::newRow("odd key") << QString(R"({"key":"9820000008"})") << QStringList {} << QStringList {"9820000008"};
    }
    void theTextFormMasksCredentials()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        const QString text = LanLog::line(QStringLiteral("in"), message, LanLog::Form::Text);
        // Masking has to replace values within the message; the line must still begin with the
        // object itself.
        QVERIFY2(text.startsWith("in {"), qPrintable(text));
        for (const QString &s : shown)
            QVERIFY2(text.contains(s), qPrintable(text));
        for (const QString &h : hidden)
            QVERIFY2(!text.contains(h), qPrintable(text));
    }

    // The server logs what arrives and what it sends in its build's form.
    void theServerLogsInItsBuildsForm()
    {
        env->network->address = QStringLiteral("127.0.0.1");
        WaiterService server(quint16(0));
        server.initState(true);
        QTRY_VERIFY(server.running());
        LanPeer *a = peerOn(server.port());
        QVERIFY(a && accept(*a, QStringLiteral("A"), Record {}));
        // Starts after the device was accepted, so the messages exchanged for that are not in the
        // capture.
        LogCapture log;
        a->send(paymentRequest());
        // Sent second on the same connection, where order is kept. Once its reply arrives, the
        // payment request before it has been received too, so no separate wait is needed.
        a->send(QStringLiteral("checkConnection"));
        QTRY_VERIFY(a->messages().contains(CheckConnectionReply));
        // No form is passed, so the expected line takes the build's default just as the server
        // does, and the test holds in debug and release builds.
        QVERIFY(log.captured().contains(LanLog::line(QStringLiteral("------server receive---"), paymentRequest())));
        QVERIFY(log.captured().contains(
            LanLog::line(QStringLiteral("=====Send from Server New===="), CheckConnectionReply)));
    }
};

TAVIKORN_TEST_MAIN(TestOrderServerLife)
#include "tst_orderserverlife.moc"
