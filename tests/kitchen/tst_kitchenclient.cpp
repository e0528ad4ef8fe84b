// A remote kitchen display joins a scripted order server: the join text, its connection record on
// its own joined notice, the lists it asks for and keeps, the alert, leaving on "exit" or a
// refusal meant for it, and the join form again once the line is gone.
#include "FakeClock.h"
#include "LanServerStub.h"
#include "LogCapture.h"
#include "PlatformFakes.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/KitchenService.h"
#include "lan/LanProtocol.h"
#include "lan/LanReplies.h"

#include <QFile>
#include <QSignalSpy>

namespace {

// The expected record is compared as text, so the order of its keys counts as well as the values.
// The user, restaurant and address values are the ones init() stores.
const QString ownRecord = QStringLiteral(
    R"({"device_model":"test-model","device_id":"test-device-id","rest_id":"15","rest_uniq_id":"u15",)"
    R"("user_id":"7","user_name":"Ravi","key":"connection","user_role":"Kitchen Manager","user_ip":"127.0.0.1"})");
// The farewell that closeSocket(), "exit", a refusal and the client's destruction all have to
// send, again compared as exact text.
const QString leave = QStringLiteral(R"({"key":"Disconnect","ip":"127.0.0.1","device_id":"test-device-id"})");

// The second order has no items, so an order with an empty item list has to survive the trip
// through a reply too.
Json twoOrders()
{
    return Json::array({{{"id", 1}, {"order_no", "A-1"}, {"items", Json::array({{{"id", 1}, {"dnm", "Tea"}}})}},
        {{"id", 2}, {"order_no", "A-2"}, {"items", Json::array()}}});
}

// Wraps the orders as the reply to the given request. The result is bytes, so that tests can glue
// replies together or cut them anywhere before the stub writes them.
QByteArray listText(const char *request, const Json &orders)
{
    return LanProtocol::listReply(QString::fromLatin1(request), orders).toUtf8();
}

} // namespace

// Each test gets a fresh environment, server stub and client from init(). The client's delays run
// on the fake clock and end only when a test advances it, while socket traffic needs the event
// loop and is waited for in real time.
class TestKitchenClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Members are destroyed in reverse order, so the client goes before the stub and the stub
    // before the environment, the same order cleanup() uses.
    std::unique_ptr<LanServerStub> stub;
    std::unique_ptr<KitchenService> client;

    // Lets messages that wait for their send delay go out. One delay is enough for several
    // messages started together; a larger count gives an unwanted message time to show up.
    void writes(int count = 1) { env->clock->advance(count * KitchenService::SEND_DELAY_MS); }

    // Waits until the stub's connection has heard `count` messages.
    bool heard(qsizetype count, int connection = -1)
    {
        // The wait ends at count or more, but the result demands exactly count, so one message too
        // many fails just as one too few does. The count covers the whole connection, including
        // the join text and the record.
        return QTest::qWaitFor([&] { return stub->messages(connection).size() >= count; }, 5000)
            && stub->messages(connection).size() == count;
    }

    // Connected and the join text sent; the server has said nothing yet.
    bool connectClient()
    {
        client->setServerIp(stub->host());
        client->connectToServer();
        if (!QTest::qWaitFor([this] { return client->connected(); }, 5000))
            return false;
        // The join text waits one send delay after the connection stands, so the clock moves only
        // now.
        writes();
        return heard(1) && stub->messages().first() == LanProtocol::joinText(QStringLiteral("Ravi"));
    }

    // Joined: the server's notice answered with the record.
    bool joinClient()
    {
        if (!connectClient())
            return false;
        stub->write("Ravi Joined");
        if (!QTest::qWaitFor([this] { return client->joined(); }, 5000))
            return false;
        writes();
        // Message 0 is the join text and message 1 the record. Tests that start from here
        // therefore find the next message at index 2 and expect heard(3) for it.
        return heard(2) && stub->messages().at(1) == ownRecord;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        // The address and the saved user have to be in place before initState(), which reads them
        // into the client.
        env->network->address = QStringLiteral("127.0.0.1");
        KeyConst::saveString(SettingKey::WaiterId, QStringLiteral("7"));
        KeyConst::saveString(SettingKey::UserName, QStringLiteral("Ravi"));
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
        KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
        stub = std::make_unique<LanServerStub>();
        QVERIFY(stub->start());
        // The client takes the stub's port in its constructor, so the stub must already be
        // listening.
        client = std::make_unique<KitchenService>(stub->port());
        client->initState();
    }
    void cleanup()
    {
        // The client goes first because its destruction still sends the disconnect, which needs
        // the stub and the environment alive.
        client.reset();
        stub.reset();
        env.reset();
    }

    void initStateReadsTheUserAndAddress()
    {
        QCOMPARE(client->userId(), QStringLiteral("7"));
        QCOMPARE(client->userName(), QStringLiteral("Ravi"));
        QCOMPARE(client->ownIp(), QStringLiteral("127.0.0.1"));
        // A second initState() with no network address must clear the earlier one instead of
        // keeping it.
        env->network->address.clear();
        client->initState();
        QCOMPARE(client->ownIp(), QString());
    }

    void anEmptyAddressOnlyNotifies()
    {
        QSignalSpy changed(client.get(), &KitchenService::changed);
        QCoro::Task<void> attempt = client->connectToServer();
        // No server address was set, so the task is already finished when the call returns and the
        // stub sees no connection.
        QVERIFY(attempt.isReady());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(stub->connections(), 0);
        QVERIFY(!client->joined());
    }

    void aHangingConnectGivesUpAfterTenSeconds()
    {
        LanServerStub hung(LanServerStub::Mode::HungConnect);
        QVERIFY(hung.start());
        KitchenService late(hung.port());
        late.initState();
        late.setServerIp(hung.host());
        QCoro::Task<void> attempt = late.connectToServer();
        // The two steps pin the limit to the millisecond: one short of the timeout the attempt is
        // still pending, and the last one ends it.
        env->clock->advance(KitchenService::CONNECT_TIMEOUT_MS - 1);
        QVERIFY(!attempt.isReady());
        env->clock->advance(1);
        QTRY_VERIFY(attempt.isReady());
        QVERIFY(!late.joined());
        QVERIFY(!late.connected());
        // The address is saved only for a connection that was made, so a failed attempt leaves the
        // setting empty.
        QCOMPARE(KeyConst::retriveString(SettingKey::KitchenServerIp), QString());
    }

    void aRefusedConnectChangesNothing()
    {
        const quint16 port = stub->port();
        // Noting the port and then destroying the stub gives a port that nothing listens on, so
        // the connection is refused. The reset in cleanup() then finds an empty pointer, which
        // does no harm.
        stub.reset();
        KitchenService refused(port);
        refused.setServerIp(QStringLiteral("127.0.0.1"));
        QCoro::Task<void> attempt = refused.connectToServer();
        QTRY_VERIFY(attempt.isReady());
        QVERIFY(!refused.connected());
        QVERIFY(!refused.joined());
    }

    // The record names the display by its model; a desktop whose system has none (the server
    // would greet it "Join : ") by its computer name.
    void joinsAndSendsItsRecordOnItsOwnNotice_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("named");
        QTest::newRow("the system's model") << QStringLiteral("test-model") << QStringLiteral("test-model");
        QTest::newRow("no model") << QString() << QStringLiteral("TEST-PC");
    }
    void joinsAndSendsItsRecordOnItsOwnNotice()
    {
        QFETCH(QString, model);
        QFETCH(QString, named);
        // Set after init() has already run initState(), so the record has to take the model when
        // it is built.
        env->device->modelText = model;
        QVERIFY(connectClient());
        QCOMPARE(KeyConst::retriveString(SettingKey::KitchenServerIp), stub->host());
        QVERIFY(!client->joined());
        // Another device's notice: the client is with the server now, but sends nothing.
        stub->write("Ravindra Joined");
        // "Ravindra" begins with "Ravi", so comparing only the start of the notice would take it
        // for the client's own.
        QTRY_VERIFY(client->joined());
        // A record wrongly started by the other notice would go out here and, with the proper one
        // below, make three messages where heard(2) allows two.
        writes(2);
        stub->write("Ravi Joined");
        QTRY_COMPARE(client->lastReceived(), QStringLiteral("Ravi Joined"));
        writes();
        QVERIFY(heard(2));
        // replace() changes the string it is called on, so it works on a copy of the shared
        // constant.
        QCOMPARE(stub->messages().at(1), QString(ownRecord).replace(QStringLiteral("test-model"), named));
    }

    void anAcceptedRecordAsksForTheLists_data()
    {
        // The saved view decides which lists are asked for and in what order: three for the status
        // view, two for the serve view.
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("status view") << QString(KitchenView::StatusView)
                                     << QStringList {"k_getOrders", "k_getProcessOrders", "k_getHistoryOrders"};
        QTest::newRow("serve view") << QString(KitchenView::ServeView)
                                    << QStringList {"k_getPendingOrders", "k_getHistoryOrders"};
    }
    void anAcceptedRecordAsksForTheLists()
    {
        QFETCH(QString, view);
        QFETCH(QStringList, asked);
        KeyConst::saveString(SettingKey::MultiKitchenView, view);
        QVERIFY(joinClient());
        stub->write(R"({"key":"connection","success":"1","msg":"Join : test-model","client_ip":"127.0.0.1"})");
        QTRY_VERIFY(client->lastReceived().contains("Join : test-model"));
        writes();
        // Only the first list is asked for after the send delay; each further one waits for
        // another gap.
        QVERIFY(heard(3));
        env->clock->advance(KitchenService::LIST_GAP_MS);
        env->clock->advance(KitchenService::LIST_GAP_MS);
        // The status view comes to 2 + 3 = 5 messages and the serve view to 2 + 2 = 4. The serve
        // view needs just one of the two gaps, so the second also shows that no third request
        // follows.
        QVERIFY(heard(2 + asked.size()));
        QCOMPARE(stub->messages().mid(2), asked);
    }

    void rejoiningAfterLeavingSendsTheJoinAgain()
    {
        QVERIFY(joinClient());
        // Leaving takes two steps: the disconnect goes out after the send delay, and the socket
        // closes only when the leave wait is over.
        client->closeSocket();
        writes();
        QVERIFY(heard(3));
        QCOMPARE(stub->messages().at(2), leave);
        env->clock->advance(KitchenService::LEAVE_WAIT_MS);
        QTRY_VERIFY(!stub->isOpen(0));
        QVERIFY(!client->joined());
        // Emptied so that the last comparison proves the new connection saved the address again,
        // not that the old value was still there.
        KeyConst::saveString(SettingKey::KitchenServerIp, QString());
        // Passes only if the new connection's first message is the join text, so having joined
        // before must not suppress it.
        QVERIFY(connectClient());
        QCOMPARE(stub->connections(), 2);
        QCOMPARE(KeyConst::retriveString(SettingKey::KitchenServerIp), stub->host());
    }

    // A new connection while joined sends no join; the one it replaces is closed.
    void connectingWhileJoinedSendsNoJoin()
    {
        QVERIFY(joinClient());
        client->connectToServer();
        QTRY_COMPARE(stub->connections(), 2);
        QTRY_VERIFY(!stub->isOpen(0));
        // Two send delays give an unwanted join text time to go out before the request that should
        // be the only message.
        writes(2);
        client->sendMessage(QStringLiteral("k_getOrders"));
        writes();
        // Counts on connection 1, the second one; the join text and the record went over
        // connection 0.
        QVERIFY(heard(1, 1));
        QCOMPARE(stub->messages(1), QStringList {"k_getOrders"});
        QVERIFY(client->joined());
    }

    // A reply whose msg is absent, empty or not a list empties the stored list, just as an empty
    // list does, so old orders do not stay on the screen.
    void aListReplyReplacesItsList_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("orders");
        QTest::newRow("two orders") << listText("k_getOrders", twoOrders()) << 2;
        QTest::newRow("an empty list") << listText("k_getOrders", Json::array()) << 0;
        QTest::newRow("without msg") << QByteArray(R"({"key":"k_getOrders_res"})") << 0;
        QTest::newRow("an empty msg") << QByteArray(R"({"key":"k_getOrders_res","msg":""})") << 0;
        QTest::newRow("msg not a list") << QByteArray(R"({"key":"k_getOrders_res","msg":"{}"})") << 0;
    }
    void aListReplyReplacesItsList()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, orders);
        QVERIFY(joinClient());
        // Starting from one order makes each outcome a visible change, from 1 to 2 or from 1 to 0.
        // The two history orders show that a reply touches only the list it names.
        stub->write(listText("k_getOrders", Json::array({twoOrders().at(0)})));
        QTRY_COMPARE(client->orderList().size(), size_t(1));
        stub->write(listText("k_getHistoryOrders", twoOrders()));
        QTRY_COMPARE(client->historyList().size(), size_t(2));
        QSignalSpy changed(client.get(), &KitchenService::changed);
        stub->write(reply);
        // Waiting for the message itself works for all rows, whatever the list becomes; the lists
        // are compared only after it was taken.
        QTRY_COMPARE(client->lastReceived(), QString::fromUtf8(reply));
        QCOMPARE(client->orderList().size(), size_t(orders));
        if (orders)
            QCOMPARE(client->orderList(), twoOrders());
        QCOMPARE(client->historyList(), twoOrders());
        QVERIFY(changed.count() >= 1);
    }

    void theListsArriveWholeHoweverTheyAreCut_data()
    {
        QTest::addColumn<QByteArrayList>("chunks");
        const QByteArray list = listText("k_getOrders", twoOrders());
        // The last piece runs to the end and so takes the remainder: 100 bytes would be cut into
        // 33, 33 and 34.
        const qsizetype third = list.size() / 3;
        // The echo is bare text with no separator before the reply, so the client has to find
        // where the JSON starts by itself.
        QTest::newRow("the echo glued to the reply") << QByteArrayList {"k_getOrders" + list};
        QTest::newRow("the echo, then the reply over three writes")
            << QByteArrayList {"k_getOrders", list.left(third), list.mid(third, third), list.mid(2 * third)};
    }
    void theListsArriveWholeHoweverTheyAreCut()
    {
        QFETCH(QByteArrayList, chunks);
        QVERIFY(joinClient());
        // The answer is scripted before the request is sent, so the stub has it ready when the
        // request arrives.
        stub->answer(QStringLiteral("k_getOrders"), chunks);
        client->sendMessage(QStringLiteral("k_getOrders"));
        writes();
        QTRY_COMPARE(client->orderList(), twoOrders());
        QCOMPARE(client->lastSent(), QStringLiteral("k_getOrders"));
        // The echo and the reply, each taken once: nothing more than their own notices.
        QTRY_COMPARE(client->lastReceived(), QString::fromUtf8(listText("k_getOrders", twoOrders())));
    }

    // A display that fell behind takes what waited for it at once: of each list only the latest
    // copy is read (an older one is not even decoded), and the screen is told once.
    void aDisplayBehindReadsOnlyTheLatestCopies()
    {
        QVERIFY(joinClient());
        LogCapture log;
        // Created after joining, so the notices from the join itself are not counted.
        QSignalSpy changed(client.get(), &KitchenService::changed);
        const QByteArray unreadable = R"({"key":"k_getOrders_res","msg":"{}"})";
        const QByteArray last = listText("k_getHistoryOrders", Json::array());
        // A single write makes all four wait together. The orders go from unreadable to two and
        // the history from two to empty, so reading the latest of each gives two orders and no
        // history.
        stub->write(
            unreadable + listText("k_getHistoryOrders", twoOrders()) + listText("k_getOrders", twoOrders()) + last);
        QTRY_COMPARE(client->lastReceived(), QString::fromUtf8(last));
        QCOMPARE(client->orderList(), twoOrders());
        QCOMPARE(client->historyList(), Json::array());
        QVERIFY(!log.contains(QStringLiteral("error set data")));
        QCOMPARE(changed.count(), 1);
    }

    void theAlertPlaysTheSoundOnce()
    {
        QVERIFY(joinClient());
        stub->write("k_add_item_alert");
        // The whole list of played sounds is compared, so a second play already made by then would
        // fail as well.
        QTRY_COMPARE(env->sound->played, QStringList {KitchenService::NEW_ORDER_SOUND});
        QCOMPARE(client->processList(), Json::array());
        // The player reads it from the resources; an MPEG audio frame opens it after its tag.
        QFile asset(QStringLiteral(":/assets/") + KitchenService::NEW_ORDER_SOUND);
        QVERIFY(asset.open(QIODevice::ReadOnly));
        const QByteArray bytes = asset.readAll();
        QVERIFY(bytes.size() > 1000);
        // A frame starts with eleven set bits: 0xFF, then the top three bits of the next byte, as
        // in 0xFB & 0xE0 = 0xE0. Without the casts a signed char holding 0xFF would be -1 and
        // never equal 0xFF.
        QVERIFY(bytes.startsWith("ID3") || (uchar(bytes[0]) == 0xFF && (uchar(bytes[1]) & 0xE0) == 0xE0));
    }

    void everyMessageStoresTheTimeOfTheServer()
    {
        env->clock->setNow(QDateTime(QDate(2026, 12, 16), QTime(18, 4, 5, 67)));
        QVERIFY(joinClient());
        // The clock starts at 05.067 and joining moves it on before the server's notice arrives,
        // so the stored time is 200 ms later than the start.
        QCOMPARE(KeyConst::retriveString(SettingKey::ServerLastTime), QStringLiteral("2026-12-16 18:04:05.267"));
    }

    // A display that quits tells the server it leaves.
    void quittingSendsTheDisconnect()
    {
        QVERIFY(joinClient());
        // Nothing advances the clock afterwards, so the disconnect sent on destruction must not
        // wait for the send delay.
        client.reset();
        QVERIFY(heard(3));
        QCOMPARE(stub->messages().at(2), leave);
    }

    void exitLeavesAfterTheDisconnect()
    {
        QVERIFY(joinClient());
        stub->write("exit");
        QTRY_COMPARE(client->lastReceived(), QStringLiteral("exit"));
        writes();
        QVERIFY(heard(3));
        QCOMPARE(stub->messages().at(2), leave);
        // The disconnect is out, but the client stays connected and joined until the leave wait
        // ends.
        QVERIFY(stub->isOpen());
        QVERIFY(client->joined());
        // One send delay has already passed in writes(), so this reaches exactly one leave wait
        // since "exit": the wait counts from the start of leaving, not from the moment the
        // disconnect was sent.
        env->clock->advance(KitchenService::LEAVE_WAIT_MS - KitchenService::SEND_DELAY_MS);
        QTRY_VERIFY(!stub->isOpen());
        QTRY_VERIFY(!client->joined());
    }

    // A refusal counts as meant for this device when client_ip is its own address or is absent;
    // another address is ignored.
    void aRefusalMeantForThisDeviceLeaves_data()
    {
        QTest::addColumn<QByteArray>("refusal");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("for this device") << QByteArray(R"({"key":"connection","success":"0","client_ip":"127.0.0.1"})")
                                         << true;
        QTest::newRow("from an older server, without client_ip")
            << QByteArray(R"({"key":"connection","success":"0"})") << true;
        QTest::newRow("for another device")
            << QByteArray(R"({"key":"connection","success":"0","client_ip":"10.0.0.99"})") << false;
    }
    void aRefusalMeantForThisDeviceLeaves()
    {
        QFETCH(QByteArray, refusal);
        QFETCH(bool, leaves);
        QVERIFY(joinClient());
        stub->write(refusal);
        QTRY_COMPARE(client->lastReceived(), QString::fromUtf8(refusal));
        writes();
        // Both outcomes get the full send delay and leave wait, so a client that stays has had
        // time to leave and did not.
        env->clock->advance(KitchenService::LEAVE_WAIT_MS);
        if (leaves) {
            QVERIFY(heard(3));
            QCOMPARE(stub->messages().at(2), leave);
            QTRY_VERIFY(!stub->isOpen());
            QTRY_VERIFY(!client->joined());
        } else {
            QVERIFY(heard(2));
            QVERIFY(stub->isOpen());
            QVERIFY(client->joined());
        }
    }

    // A server gone without "exit": the display is no longer joined, so the join form shows again
    // with the address it joined, and what it sends meanwhile goes nowhere.
    void aDroppedConnectionLeavesTheJoinedState()
    {
        QVERIFY(joinClient());
        QSignalSpy changed(client.get(), &KitchenService::changed);
        stub->drop();
        QTRY_VERIFY(!client->joined());
        QVERIFY(changed.count() >= 1);
        QVERIFY(!client->connected());
        QCOMPARE(KeyConst::retriveString(SettingKey::KitchenServerIp), stub->host());
        QCoro::Task<void> lost = client->sendMessage(QStringLiteral("k_getOrders"));
        // With no connection the send finishes at once without waiting for the clock, and the last
        // sent text remains the record from the join.
        QVERIFY(lost.isReady());
        QCOMPARE(client->lastSent(), ownRecord);
    }

    void writesGoOutInTheOrderStarted()
    {
        QVERIFY(joinClient());
        client->sendMessage(QStringLiteral("k_getOrders"));
        client->sendMessage(QStringLiteral("k_getProcessOrders"));
        client->sendMessage(QStringLiteral("k_getHistoryOrders"));
        // The three delays run side by side from the same moment, so one step releases all of
        // them, and they must still arrive in the order of the calls.
        writes();
        QVERIFY(heard(5));
        QCOMPARE(stub->messages().mid(2), (QStringList {"k_getOrders", "k_getProcessOrders", "k_getHistoryOrders"}));
    }
};

TAVIKORN_TEST_MAIN(TestKitchenClient)
#include "tst_kitchenclient.moc"
