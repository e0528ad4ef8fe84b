// The order server with handhelds and kitchen displays on loopback: who hears a join, a record's
// reply, a refusal, a reply and an echo; what a device that is not accepted can do; leaving. All
// peers share 127.0.0.1, so only the connection tells them apart. Absence is shown by order: a
// peer's later message proves that nothing was written to it before.
#include "FakeClock.h"
#include "LanDeviceFixture.h"
#include "LanPeer.h"
#include "PlatformFakes.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "lan/LanConnection.h"
#include "lan/LanProtocol.h"
#include "lan/WaiterService.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

using namespace LanDeviceFixture;

namespace {

QString jsonText(const Json &j)
{
    return JsonText::dump(j);
}

QString leaveRequest(const QString &deviceId, bool withIp)
{
    Json j = Json::object();
    j["key"] = "Disconnect";
    if (withIp)
        j["ip"] = "127.0.0.1";
    j["device_id"] = JsonText::toStd(deviceId);
    return jsonText(j);
}

const QString CheckConnectionJson = jsonText(Json {{"key", "check_connection"}, {"ip", "10.0.0.9"}});
const QString CheckConnectionResult = jsonText(Json {{"key", "checkConnectionResult"}, {"client_ip", "10.0.0.9"}});

QStringList names(const QList<Waiter> &devices)
{
    QStringList out;
    for (const Waiter &d : devices)
        out << d.userName;
    return out;
}

// A kitchen store whose lists are a version number; once held, its next read of the new-orders
// list waits on its worker until let go or told to stop.
struct HeldReads {
    int version = 0;
    int newOrderReads = 0;
    bool hold = false;
    std::atomic_bool waiting = false;
    std::atomic_bool stopped = false;
    std::atomic_bool ended = false;
    QSemaphore letGo;
    const WaiterService::KitchenStore saved = WaiterService::kitchenStore();

    HeldReads() { WaiterService::setKitchenStore(store()); }
    ~HeldReads() { WaiterService::setKitchenStore(saved); }
    HeldReads(const HeldReads &) = delete;
    HeldReads &operator=(const HeldReads &) = delete;

    WaiterService::KitchenStore store()
    {
        WaiterService::KitchenStore store;
        store.list = [this](const QString &request) -> WaiterService::ListRead {
            const bool newOrders = request == QLatin1StringView("k_getOrders");
            newOrderReads += newOrders ? 1 : 0;
            const bool held = newOrders && std::exchange(hold, false);
            return [this, held, v = version](const std::atomic_bool &stop) -> std::optional<Json> {
                if (held) {
                    waiting = true;
                    while (!letGo.tryAcquire(1, 5)) {
                        if (stop) {
                            stopped = true;
                            ended = true;
                            return std::nullopt;
                        }
                    }
                    ended = true;
                }
                return Json::array({Json {{"id", v}}});
            };
        };
        return store;
    }
};

// The versions of the new-orders lists among `messages`, in the order heard.
QList<int> newOrderVersions(const QStringList &messages)
{
    static const QRegularExpression version(QStringLiteral(R"re(\\"id\\":(\d+))re"));
    QList<int> out;
    for (const QString &m : messages)
        if (m.startsWith(QLatin1StringView(R"({"key":"k_getOrders_res")")))
            out << version.match(m).captured(1).toInt();
    return out;
}

} // namespace

class TestOrderServerPeers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<WaiterService> server;
    std::vector<std::unique_ptr<LanPeer>> peers;

    LanPeer *connected()
    {
        peers.push_back(std::make_unique<LanPeer>());
        return peers.back()->connectTo(server->port()) ? peers.back().get() : nullptr;
    }
    LanPeer *joined(const QString &name)
    {
        LanPeer *p = connected();
        return p && join(*p, name) ? p : nullptr;
    }
    LanPeer *accepted(const QString &name, const Record &record)
    {
        LanPeer *p = connected();
        return p && accept(*p, name, record) ? p : nullptr;
    }
    // A check answered: the server has handled what reached it before.
    static bool checked(LanPeer &peer)
    {
        const qsizetype from = peer.messages().size();
        peer.send(QStringLiteral("checkConnection"));
        return QTest::qWaitFor([&] { return peer.messages().size() >= from + 2; }, 5000);
    }
    // Once the lists sent before have reached the display (`from` counts its messages then), a
    // change starts a read of version 1 of the new-orders list, which waits.
    bool holdANewOrdersRead(HeldReads &reads, LanPeer &display, qsizetype &from)
    {
        if (!QTest::qWaitFor([&] { return !server->readingKitchenLists(); }, 5000) || !checked(display))
            return false;
        from = display.messages().size();
        reads.version = 1;
        reads.hold = true;
        server->refreshKDS();
        return QTest::qWaitFor([&] { return reads.waiting.load(); }, 5000);
    }
    LanPeer *kitchen()
    {
        return accepted(QStringLiteral("Kitchen"),
            Record {.deviceId = QStringLiteral("kds-1"),
                .userId = QStringLiteral("8"),
                .userName = QStringLiteral("Ravi"),
                .role = QStringLiteral("Kitchen Manager")});
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->network->address = QStringLiteral("127.0.0.1");
        storeOutlet();
        server = std::make_unique<QuietOrderServer>(quint16(0));
        server->initState(true);
        QTRY_VERIFY(server->running());
    }
    void cleanup()
    {
        peers.clear();
        server.reset();
        env.reset();
    }

    // A peer that has not joined may not make the server hold much or long for it; one that
    // joined in time, or the server's own check of its address, stays.
    void aStrangerIsClosed_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("waitedMs");
        QTest::addColumn<bool>("closed");
        const QByteArray unfinished = "{\"key\":\"updateOrder\",\"msg\":\"" + QByteArray(70 * 1024, 'x');
        QTest::newRow("unfinished past the bound") << unfinished << 0 << true;
        QTest::newRow("unfinished within the bound") << unfinished.left(60 * 1024) << 0 << false;
        // A device sends its join at once: one that says nothing is not waited for long.
        QTest::newRow("silent too long") << QByteArray() << LanConnection::SILENT_MS << true;
        QTest::newRow("silent a while") << QByteArray() << LanConnection::SILENT_MS - 1 << false;
        QTest::newRow("begun, not joined too long")
            << unfinished.left(60 * 1024) << LanConnection::JOIN_TIMEOUT_MS << true;
        QTest::newRow("begun, not joined a while")
            << unfinished.left(60 * 1024) << LanConnection::JOIN_TIMEOUT_MS - 1 << false;
    }
    void aStrangerIsClosed()
    {
        QFETCH(QByteArray, sent);
        QFETCH(int, waitedMs);
        QFETCH(bool, closed);
        LanPeer *member = accepted(QStringLiteral("Bar 1"), Record {.deviceId = QStringLiteral("bar-1")});
        QVERIFY(member);
        // The stranger's wait begins once the server has taken its connection.
        const int timers = env->clock->activeTimers();
        LanPeer *stranger = connected();
        QVERIFY(stranger);
        QTRY_COMPARE(env->clock->activeTimers(), timers + 1);
        if (!sent.isEmpty()) {
            stranger->write(sent);
            // The member's answer proves the server has read what came before it.
            if (waitedMs > 0)
                QVERIFY(checked(*member));
        }
        env->clock->advance(waitedMs);
        if (closed) {
            QTRY_VERIFY(stranger->closedByOtherSide());
        } else {
            // Still heard: it ends what it began and joins.
            if (!sent.isEmpty())
                stranger->write("\"}");
            QVERIFY(join(*stranger, QStringLiteral("Bar 2")));
        }
        QVERIFY(!member->closedByOtherSide());
        QVERIFY(server->running());
    }

    // Idle connections keep no device out, however many a peer opens: an address holds few that
    // have not joined, and once those of many addresses fill their share, each newcomer takes the
    // place of the oldest. All are closed once they have said nothing for a while.
    void idleConnectionsKeepNoDeviceOut_data()
    {
        QTest::addColumn<int>("addresses");
        QTest::addColumn<int>("kept"); // idle ones the server holds once the device has joined
        QTest::newRow("one address") << 1 << WaiterService::MAX_STRANGERS_PER_ADDRESS;
        QTest::newRow("twenty addresses") << 20 << WaiterService::MAX_STRANGERS - 1;
    }
    void idleConnectionsKeepNoDeviceOut()
    {
        QFETCH(int, addresses);
        QFETCH(int, kept);
        LanPeer *member = joined(QStringLiteral("Bar 1"));
        QVERIFY(member);
        std::vector<std::unique_ptr<LanPeer>> idle;
        const auto open = [&idle] {
            return int(
                std::count_if(idle.cbegin(), idle.cend(), [](const auto &p) { return !p->closedByOtherSide(); }));
        };
        // Each connection the server keeps waits on a timer of its own; one it refused is closed.
        const int timers = env->clock->activeTimers();
        for (int i = 0; i < WaiterService::MAX_CONNECTIONS; ++i) {
            idle.push_back(std::make_unique<LanPeer>());
            const QHostAddress from(QStringLiteral("127.0.1.%1").arg(1 + i % addresses));
            QVERIFY(idle.back()->connectTo(server->port(), QHostAddress::LocalHost, 5000, from));
            // The server takes them as they come: the network holds only so many that wait.
            if (i % 16 == 15)
                QTRY_COMPARE(env->clock->activeTimers(), timers + open());
        }
        peers.push_back(std::make_unique<LanPeer>());
        LanPeer *device = peers.back().get();
        QVERIFY(device->connectTo(server->port(), QHostAddress::LocalHost, 5000, QHostAddress("127.0.2.1")));
        QVERIFY(accept(*device, QStringLiteral("Bar 2"), Record {.deviceId = QStringLiteral("bar-2")}));
        QTRY_COMPARE(open(), kept);

        env->clock->advance(LanConnection::SILENT_MS);
        QTRY_COMPARE(open(), 0);
        QVERIFY(join(*member, QStringLiteral("Bar 1")));
        QVERIFY(!device->closedByOtherSide() && !member->closedByOtherSide());
    }

    // A display that stops reading is not sent every copy of the lists made meanwhile: the
    // server keeps the latest of each for it and, once it reads again, it gets them as they are
    // then. A device that keeps reading hears every push as before.
    void aDisplayBehindGetsTheLatestLists()
    {
        const WaiterService::KitchenStore saved = WaiterService::kitchenStore();
        int version = 0;
        const std::string padding(64 * 1024, 'x');
        WaiterService::KitchenStore store;
        store.list = [&version, &padding](const QString &) -> WaiterService::ListRead {
            return [version, padding](const std::atomic_bool &) -> std::optional<Json> {
                return Json::array({Json {{"id", version}, {"pad", padding}}});
            };
        };
        WaiterService::setKitchenStore(store);
        const auto restore = qScopeGuard([&saved] { WaiterService::setKitchenStore(saved); });
        LanPeer *display = kitchen();
        LanPeer *handheld = accepted(QStringLiteral("Bar 1"), Record {.deviceId = QStringLiteral("bar-1")});
        QVERIFY(display && handheld);
        // Each push's lists are read and handed to the connections before the next.
        const auto push = [&] {
            ++version;
            server->refreshKDS();
            env->clock->advance(4 * WaiterService::LIST_GAP_MS);
            QTest::qWaitFor([&] { return !server->readingKitchenLists(); }, 5000);
        };
        display->pauseReading();
        // The network takes a little first; then the server holds what the display did not take.
        while (server->unsentBytes() == 0 && version < 500)
            push();
        QVERIFY(server->unsentBytes() > 0);
        const qsizetype held = server->unsentBytes();
        for (int i = 0; i < 10; ++i)
            push();
        const qsizetype lists = 4 * qsizetype(padding.size() + 100);
        QVERIFY2(server->unsentBytes() <= held + lists, qPrintable(QString::number(server->unsentBytes())));

        const auto newLists
            = [](const LanPeer &peer) { return peer.messages().filter(QStringLiteral(R"({"key":"k_getOrders_res")")); };
        QTRY_COMPARE(newLists(*handheld).size(), version);
        display->resumeReading();
        // The list travels as text inside the reply: its quotes come escaped.
        const QString latest = QStringLiteral("\\\"id\\\":%1,").arg(version);
        QTRY_VERIFY(!newLists(*display).isEmpty() && newLists(*display).last().contains(latest));
        QVERIFY(newLists(*display).size() < version);
        QTRY_COMPARE(server->unsentBytes(), 0);
    }

    // The lists are read off the event loop. Changes while a read runs make one more read after
    // it, with all of them: the display ends with the latest list and never gets an older one
    // after a newer.
    void aChangeDuringAReadEndsWithTheLatestList()
    {
        HeldReads reads;
        LanPeer *display = kitchen();
        QVERIFY(display);
        qsizetype from = 0;
        QVERIFY(holdANewOrdersRead(reads, *display, from));
        const int readsBefore = reads.newOrderReads - 1;
        for (int v : {2, 3}) {
            reads.version = v;
            server->refreshKDS();
            env->clock->advance(4 * WaiterService::LIST_GAP_MS);
        }
        QVERIFY(server->readingKitchenLists());
        reads.letGo.release();
        QTRY_VERIFY(!server->readingKitchenLists());
        QVERIFY(checked(*display));
        QCOMPARE(newOrderVersions(display->messages().mid(from)), (QList<int> {1, 3}));
        QCOMPARE(reads.newOrderReads - readsBefore, 2);
    }

    // A stop while a list is read ends the read and waits for it: nothing of it is sent, no
    // thread is left reading.
    void aStopWhileAListIsReadEndsTheRead_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("the application ends") << false;
        QTest::newRow("the server goes") << true;
    }
    void aStopWhileAListIsReadEndsTheRead()
    {
        QFETCH(bool, destroyed);
        HeldReads reads;
        LanPeer *display = kitchen();
        QVERIFY(display);
        qsizetype from = 0;
        QVERIFY(holdANewOrdersRead(reads, *display, from));
        if (destroyed)
            server.reset();
        else
            server->dispose();
        QVERIFY(reads.stopped);
        QVERIFY(reads.ended);
        QVERIFY(!server || !server->readingKitchenLists());
        QTRY_VERIFY(display->closedByOtherSide());
        QCOMPARE(newOrderVersions(display->messages().mid(from)), QList<int>());
    }

    // A device that falls behind by more than the bound on messages that are not lists is
    // dropped: it joins again rather than have the server pile them up.
    void aDeviceTooFarBehindIsDropped()
    {
        LanPeer *display = kitchen();
        LanPeer *handheld = accepted(QStringLiteral("Bar 1"), Record {.deviceId = QStringLiteral("bar-1")});
        QVERIFY(display && handheld);
        display->pauseReading();
        // Each check's answer carries its address back to every device.
        const QString ip(900 * 1024, u'9');
        const QString check = jsonText(Json {{"key", "check_connection"}, {"ip", JsonText::toStd(ip)}});
        for (qsizetype sent = 0; sent <= 2 * LanConnection::MAX_BEHIND; sent += check.size()) {
            const qsizetype from = handheld->messages().size();
            handheld->send(check);
            QTRY_VERIFY(handheld->messages().size() >= from + 2);
        }
        // The server holds nothing more for it, and it learns it was dropped once it reads.
        QVERIFY(server->unsentBytes() < LanConnection::MAX_BEHIND);
        display->resumeReading();
        QTRY_VERIFY(display->closedByOtherSide());
        QVERIFY(checked(*handheld));
        QVERIFY(!handheld->closedByOtherSide());
    }

    // Connections past the cap are refused; those before stay served.
    void connectionsAreCapped()
    {
        // The server's own check of its address is one of them. Each peer joins, so that the
        // server has taken its connection before the next comes (the backlog is not the cap).
        for (int i = 1; i < WaiterService::MAX_CONNECTIONS; ++i)
            QVERIFY(joined(QStringLiteral("Bar %1").arg(i)));
        LanPeer *extra = connected();
        QVERIFY(extra);
        QTRY_VERIFY(extra->closedByOtherSide());
        QVERIFY(join(*peers.front(), QStringLiteral("Bar 1")));
        QVERIFY(!peers.at(peers.size() - 2)->closedByOtherSide());
    }

    // A join text has no end mark and the network may split it anywhere: the server answers it
    // with the whole name once the device has been quiet, and at once when the device's next
    // message ends it.
    void aJoinSplitInTransitIsAnsweredWhole_data()
    {
        QTest::addColumn<QByteArrayList>("writes");
        QTest::addColumn<bool>("quiet"); // the answer waits for the quiet period
        const QByteArray bar = LanProtocol::joinText(QStringLiteral("Bar 1")).toUtf8();
        QTest::newRow("split in four") << QByteArrayList {"TVK", "LAN:", "Bar", " 1"} << true;
        QTest::newRow("in one write") << QByteArrayList {bar} << true;
        QTest::newRow("ended by its record")
            << QByteArrayList {bar.left(10), bar.mid(10), Record {.deviceId = QStringLiteral("bar-1")}.text().toUtf8()}
            << false;
    }
    void aJoinSplitInTransitIsAnsweredWhole()
    {
        QFETCH(QByteArrayList, writes);
        QFETCH(bool, quiet);
        LanPeer *bar = connected();
        QVERIFY(bar);
        for (const QByteArray &w : writes)
            bar->write(w);
        const QStringList notice {"Bar 1 Joined", LanProtocol::joinText(QStringLiteral("Bar 1"))};
        if (quiet) {
            QVERIFY(pastJoinQuiet([bar] { return !bar->messages().isEmpty(); }));
            QCOMPARE(bar->messages(), notice);
        } else {
            QTRY_COMPARE(bar->messages().size(), 4);
            QCOMPARE(bar->messages().mid(0, 2), notice);
        }
    }

    // The rest of a name that came after a message of its own is still the name: the server
    // waits for it rather than announcing what it has.
    void aJoinCutAfterARequestWaitsForItsName_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("rest");
        QTest::newRow("inside the name") << QByteArray("checkConnectionTVKLAN:Bar") << QByteArray(" 2");
        QTest::newRow("before the name") << QByteArray("checkConnectionTVKLAN:") << QByteArray("Bar 2");
        QTest::newRow("inside the mark") << QByteArray("checkConnectionTVK") << QByteArray("LAN:Bar 2");
    }
    void aJoinCutAfterARequestWaitsForItsName()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, rest);
        LanPeer *bar = accepted(QStringLiteral("Bar"), Record {.deviceId = QStringLiteral("bar-1")});
        QVERIFY(bar);
        const qsizetype mark = bar->messages().size();
        bar->write(first);
        QTRY_COMPARE(since(*bar, mark), QStringList({CheckConnectionReply, "checkConnection"}));
        bar->write(rest);
        QVERIFY(pastJoinQuiet([&] { return bar->messages().size() >= mark + 4; }));
        QCOMPARE(since(*bar, mark).mid(2), QStringList({"Bar 2 Joined", LanProtocol::joinText("Bar 2")}));
    }

    // A device that cut a request short writes its next message on its own: a plain request or a
    // join text in that write is taken, not swallowed by what was cut.
    void aMessageAfterOneCutShortIsTaken_data()
    {
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<QStringList>("answer");
        QTest::newRow("a plain request") << QByteArray("checkConnection")
                                         << QStringList({CheckConnectionReply, "checkConnection"});
        QTest::newRow("a join text") << LanProtocol::joinText(QStringLiteral("Bar 2")).toUtf8()
                                     << QStringList({"Bar 2 Joined", LanProtocol::joinText(QStringLiteral("Bar 2"))});
    }
    void aMessageAfterOneCutShortIsTaken()
    {
        QFETCH(QByteArray, next);
        QFETCH(QStringList, answer);
        LanPeer *bar = accepted(QStringLiteral("Bar"), Record {.deviceId = QStringLiteral("bar-1")});
        QVERIFY(bar);
        const qsizetype mark = bar->messages().size();
        // The reply to the request ahead of it shows the cut one has come.
        bar->write("checkConnection{\"key\":\"updateOrder\",\"msg\":\"[{\\\"dish");
        QTRY_COMPARE(since(*bar, mark), QStringList({CheckConnectionReply, "checkConnection"}));
        bar->write(next);
        QVERIFY(pastJoinQuiet([&] { return bar->messages().size() >= mark + 4; }));
        QCOMPARE(since(*bar, mark).mid(2), answer);
    }

    // The notice reaches the joiner and every accepted peer, not a peer that only joined; a second
    // join from the same connection is announced again but counts once.
    void joinReachesTheJoinerAndEveryAcceptedPeer()
    {
        LanPeer *kds = kitchen();
        QVERIFY(kds);
        const qsizetype kdsMark = kds->messages().size();
        LanPeer *idle = joined(QStringLiteral("Idle"));
        LanPeer *bar = connected();
        QVERIFY(idle && bar);
        const QString joinBar = LanProtocol::joinText(QStringLiteral("Bar 1"));
        bar->send(joinBar);
        QVERIFY(pastJoinQuiet([bar] { return bar->messages().size() >= 2; }));
        QCOMPARE(bar->messages(), QStringList({"Bar 1 Joined", joinBar}));
        bar->send(joinBar);
        QVERIFY(pastJoinQuiet([bar] { return bar->messages().size() >= 4; }));
        QCOMPARE(bar->messages().size(), 4);
        bar->send(Record {.deviceId = QStringLiteral("bar-1")}.text());
        QTRY_COMPARE(bar->messages().size(), 6);

        kds->send(QStringLiteral("checkConnection"));
        QTRY_COMPARE(since(*kds, kdsMark),
            QStringList({"Idle Joined", "Bar 1 Joined", "Bar 1 Joined", CheckConnectionReply, "checkConnection"}));
        QTRY_COMPARE(bar->messages().size(), 7);
        QCOMPARE(bar->messages().last(), CheckConnectionReply); // once: one entry for two joins

        QVERIFY(join(*idle, QStringLiteral("Idle")));
        QCOMPARE(idle->messages(),
            QStringList({"Idle Joined", LanProtocol::joinText("Idle"), "Idle Joined", LanProtocol::joinText("Idle")}));
    }

    // Stored, then answered on its own connection: the staff reply carries the seeded order. Its
    // "user_ip" is the kitchen display's address too, which must not receive it.
    void staffRecordIsAnsweredOnItsOwnConnection()
    {
        KeyConst::saveVal(QStringLiteral("shitting"), true);
        KeyConst::saveString(QStringLiteral("countrycode"), QStringLiteral("+91"));
        QVERIFY(!TableOrderFixtures::open(TableOrderFixtures::tableOrder("12", "A-1")).isEmpty());
        LanPeer *kds = kitchen();
        QVERIFY(kds);
        const qsizetype kdsMark = kds->messages().size();
        LanPeer *bar = joined(QStringLiteral("Bar 1"));
        QVERIFY(bar);
        const Record record {.role = QStringLiteral("Captain"), .userIp = QStringLiteral("127.0.0.1")};
        bar->send(record.text());
        QTRY_COMPARE(bar->messages().size(), 4);
        QCOMPARE(bar->messages().at(2), record.text());
        QCOMPARE(bar->messages().at(3),
            jsonText(Json {{"last_order_time", "2026-12-15 09:30:00"}, {"last_order_no", "A-1"}, {"user_id", "3"},
                {"show_sitting", true}, {"country_code", "+91"}, {"discount_price_without_tax", false},
                {"key", "connection"}, {"success", "1"}, {"msg", "Join : Captain X2"}, {"client_ip", "127.0.0.1"}}));
        kds->send(QStringLiteral("checkConnection"));
        QTRY_COMPARE(since(*kds, kdsMark), QStringList({"Bar 1 Joined", CheckConnectionReply, "checkConnection"}));
        QCOMPARE(names(server->devices()), QStringList({"Ravi(Kitchen Manager)", "Asha(Captain)"}));
    }

    // Every device told it joined is listed: a staff id that is no number is 0, a self-ordering
    // device without its own address is named by its connection's.
    void deviceRecords_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("selfOrdering");
        QTest::newRow("staff with a role")
            << Record {.role = QStringLiteral("Captain")}.text() << qint64(3) << "Asha(Captain)"
            << "Captain" << false;
        QTest::newRow("staff, empty role") << Record {.role = QStringLiteral("")}.text() << qint64(3) << "Asha"
                                           << "" << false;
        QTest::newRow("staff id not a number") << Record {.userId = QStringLiteral("w-3")}.text() << qint64(0) << "Asha"
                                               << "" << false;
        QTest::newRow("self-ordering") << Record {.userId = std::nullopt, .userIp = QStringLiteral("10.0.0.9")}.text()
                                       << qint64(0) << "10.0.0.9 (Self Ordering)"
                                       << "" << true;
        QTest::newRow("self-ordering without its address")
            << Record {.userId = std::nullopt}.text() << qint64(0) << "127.0.0.1 (Self Ordering)"
            << "" << true;
    }
    void deviceRecords()
    {
        QFETCH(QString, record);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(QString, role);
        QFETCH(bool, selfOrdering);
        LanPeer *device = joined(QStringLiteral("Device"));
        QVERIFY(device);
        device->send(record);
        QTRY_COMPARE(device->messages().size(), 4);
        const std::optional<Json> reply = JsonText::parse(device->messages().last());
        QVERIFY(reply);
        QCOMPARE(JsonText::get(*reply, "success"), QString("1"));
        QCOMPARE(server->devices().size(), 1);
        const Waiter stored = server->devices().first();
        QCOMPARE(stored.id, std::optional<qint64>(id));
        QCOMPARE(stored.userName, name);
        QCOMPARE(stored.role, role);
        QCOMPARE(stored.fullName, selfOrdering ? record : QString());
    }

    // Another outlet's device hears its refusal alone; an accepted kitchen display stays.
    void anotherOutletIsRefusedToThatPeerAlone()
    {
        LanPeer *kds = kitchen();
        QVERIFY(kds);
        const qsizetype kdsMark = kds->messages().size();
        LanPeer *stranger = joined(QStringLiteral("Stranger"));
        QVERIFY(stranger);
        const Record record {.userIp = QStringLiteral("127.0.0.1"), .restId = QStringLiteral("99")};
        stranger->send(record.text());
        QTRY_COMPARE(stranger->messages().size(), 4);
        QCOMPARE(stranger->messages().last(),
            jsonText(Json {
                {"key", "connection"}, {"success", "0"}, {"msg", "Not allow to connect"}, {"client_ip", "127.0.0.1"}}));
        stranger->send(QStringLiteral("checkConnection")); // not accepted: nobody answers

        kds->send(QStringLiteral("checkConnection"));
        QTRY_COMPARE(since(*kds, kdsMark), QStringList({"Stranger Joined", CheckConnectionReply, "checkConnection"}));
        QVERIFY(kds->connected());
        QCOMPARE(names(server->devices()), QStringList({"Ravi(Kitchen Manager)"}));
        QVERIFY(join(*stranger, QStringLiteral("Stranger")));
        QCOMPARE(stranger->messages().size(), 6);
    }

    // Before it is accepted a connection is heard only for its join and its record: anything else
    // changes nothing and is neither answered nor echoed.
    void aPeerNotAcceptedIsNotHeard_data()
    {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("message");
        QTest::newRow("unjoined: table list") << "connected"
                                              << "getActiveTable";
        QTest::newRow("unjoined: record") << "connected" << Record {.deviceId = QStringLiteral("sneak")}.text();
        QTest::newRow("joined: serve all") << "joined"
                                           << "k_updateServerAll";
        QTest::newRow("joined: checkConnection") << "joined"
                                                 << "checkConnection";
        QTest::newRow("refused: check_connection") << "refused" << CheckConnectionJson;
        QTest::newRow("refused: Disconnect of the kitchen") << "refused" << leaveRequest("kds-1", true);
    }
    void aPeerNotAcceptedIsNotHeard()
    {
        QFETCH(QString, stage);
        QFETCH(QString, message);
        LanPeer *kds = kitchen();
        QVERIFY(kds);
        const qsizetype kdsMark = kds->messages().size();
        LanPeer *other = stage == u"connected" ? connected() : joined(QStringLiteral("Other"));
        QVERIFY(other);
        if (stage == u"refused") {
            other->send(Record {.deviceId = QStringLiteral("sneak"), .restId = QStringLiteral("99")}.text());
            QTRY_COMPARE(other->messages().size(), 4);
        }
        const qsizetype otherMark = other->messages().size();
        other->send(message);

        kds->send(QStringLiteral("checkConnection"));
        QStringList kdsGets {CheckConnectionReply, "checkConnection"};
        if (stage != u"connected")
            kdsGets.prepend(QStringLiteral("Other Joined"));
        QTRY_COMPARE(since(*kds, kdsMark), kdsGets);
        QVERIFY(join(*other, QStringLiteral("Other")));
        QCOMPARE(since(*other, otherMark), QStringList({"Other Joined", LanProtocol::joinText("Other")}));
        QCOMPARE(names(server->devices()), QStringList({"Ravi(Kitchen Manager)"}));
        QVERIFY(kds->connected());
    }

    // Each message of one write, or of a record and what follows it, is taken in turn; a message
    // over two writes once. Replies that need no store come before the echo.
    void messagesAreTakenOneByOne_data()
    {
        QTest::addColumn<bool>("fromAccepted");
        QTest::addColumn<QByteArrayList>("writes");
        QTest::addColumn<QStringList>("senderGets");
        QTest::addColumn<QStringList>("otherGets");
        const QString both = QStringLiteral("checkConnection") + CheckConnectionJson;
        QTest::newRow("two requests in one write")
            << true << QByteArrayList {both.toUtf8()}
            << QStringList {CheckConnectionReply, "checkConnection", CheckConnectionResult, CheckConnectionJson}
            << QStringList {CheckConnectionReply, CheckConnectionResult};
        // The first write's request is answered while the rest of the second waits.
        const QByteArray json = CheckConnectionJson.toUtf8();
        QTest::newRow("one request over two writes")
            << true << QByteArrayList {"checkConnection" + json.left(9), json.mid(9)}
            << QStringList {CheckConnectionReply, "checkConnection", CheckConnectionResult, CheckConnectionJson}
            << QStringList {CheckConnectionReply, CheckConnectionResult};
        const QString record = Record {.deviceId = QStringLiteral("bar-2")}.text();
        const QString accepted = jsonText(Json {{"user_id", "3"}, {"show_sitting", false}, {"country_code", ""},
            {"discount_price_without_tax", false}, {"key", "connection"}, {"success", "1"},
            {"msg", "Join : Captain X2"}});
        QTest::newRow("a record and a request in one write")
            << false << QByteArrayList {(record + "checkConnection").toUtf8()}
            << QStringList {record, accepted, CheckConnectionReply, "checkConnection"}
            << QStringList {CheckConnectionReply};
    }
    void messagesAreTakenOneByOne()
    {
        QFETCH(bool, fromAccepted);
        QFETCH(QByteArrayList, writes);
        QFETCH(QStringList, senderGets);
        QFETCH(QStringList, otherGets);
        LanPeer *other = kitchen();
        QVERIFY(other);
        const qsizetype otherMark = other->messages().size();
        LanPeer *sender = fromAccepted ? accepted(QStringLiteral("Bar"), Record {.deviceId = QStringLiteral("bar-1")})
                                       : joined(QStringLiteral("Bar"));
        QVERIFY(sender);
        const qsizetype senderMark = sender->messages().size();
        for (qsizetype i = 0; i < writes.size(); ++i) {
            const qsizetype before = sender->messages().size();
            sender->write(writes.at(i));
            if (i + 1 < writes.size())
                QTRY_VERIFY(sender->messages().size() > before);
        }
        QTRY_COMPARE(since(*sender, senderMark), senderGets);
        QTRY_COMPARE(since(*other, otherMark), QStringList({"Bar Joined"}) + otherGets);
    }

    // The echo goes back to its sender alone; a request's reply "to all" reaches every accepted
    // peer.
    void theEchoGoesToItsSenderOnly()
    {
        LanPeer *a = accepted(QStringLiteral("A"), Record {.deviceId = QStringLiteral("a")});
        QVERIFY(a);
        const qsizetype aMark = a->messages().size();
        LanPeer *b = accepted(QStringLiteral("B"), Record {.deviceId = QStringLiteral("b")});
        QVERIFY(b);
        const qsizetype bMark = b->messages().size();
        const QString noTables = QStringLiteral(R"({"key":"getActiveTableResult","msg":"[]"})");
        b->send(QStringLiteral("getActiveTable"));
        QTRY_COMPARE(since(*b, bMark), QStringList({"getActiveTable", noTables}));
        a->send(QStringLiteral("checkConnection"));
        QTRY_COMPARE(since(*a, aMark), QStringList({"B Joined", noTables, CheckConnectionReply, "checkConnection"}));
        QTRY_COMPARE(since(*b, bMark), QStringList({"getActiveTable", noTables, CheckConnectionReply}));
    }

    // A device leaves only itself: its own id removes its record, "ip" closes its own connection.
    void leaving_data()
    {
        QTest::addColumn<QString>("message"); // "" drops the line instead
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("closedByServer");
        const QStringList both {"Asha", "Ravi"};
        QTest::newRow("its own, with ip") << leaveRequest("b", true) << QStringList {"Asha"} << true;
        QTest::newRow("its own, without ip") << leaveRequest("b", false) << QStringList {"Asha"} << false;
        QTest::newRow("another device's") << leaveRequest("a", true) << both << true;
        QTest::newRow("an unknown device") << leaveRequest("zz", false) << both << false;
        QTest::newRow("the line dropped") << "" << both << false;
    }
    void leaving()
    {
        QFETCH(QString, message);
        QFETCH(QStringList, listed);
        QFETCH(bool, closedByServer);
        LanPeer *a = accepted(QStringLiteral("A"), Record {.deviceId = QStringLiteral("a")});
        QVERIFY(a);
        const qsizetype aMark = a->messages().size();
        LanPeer *b = accepted(QStringLiteral("B"),
            Record {
                .deviceId = QStringLiteral("b"), .userId = QStringLiteral("4"), .userName = QStringLiteral("Ravi")});
        QVERIFY(b);
        const qsizetype bMark = b->messages().size();
        if (message.isEmpty()) {
            b->drop();
        } else {
            b->send(message);
            QTRY_COMPARE(since(*b, bMark), QStringList({message})); // the echo, then it is handled
        }
        a->send(QStringLiteral("checkConnection"));
        QTRY_COMPARE(since(*a, aMark), QStringList({"B Joined", CheckConnectionReply, "checkConnection"}));
        QVERIFY(a->connected() && !a->closedByOtherSide());
        QCOMPARE(names(server->devices()), listed);
        if (closedByServer)
            QTRY_VERIFY(b->closedByOtherSide());
        else if (!message.isEmpty())
            QTRY_COMPARE(since(*b, bMark), QStringList({message, CheckConnectionReply}));
    }

    // A device that comes back under its id keeps its place with its new record.
    void aKnownDeviceIdReplacesItsRecord()
    {
        LanPeer *first = accepted(QStringLiteral("Bar 1"), Record {.deviceId = QStringLiteral("bar-1")});
        LanPeer *kds = kitchen();
        LanPeer *again = accepted(QStringLiteral("Bar 1"),
            Record {.deviceId = QStringLiteral("bar-1"),
                .userId = QStringLiteral("4"),
                .userName = QStringLiteral("Ravi")});
        QVERIFY(first && kds && again);
        QCOMPARE(names(server->devices()), QStringList({"Ravi", "Ravi(Kitchen Manager)"}));
        QCOMPARE(server->devices().first().id, std::optional<qint64>(4));
    }

    // To all accepted devices, or to the first accepted one at an address, or to none.
    void replyMsgChoosesAcceptedDevices()
    {
        LanPeer *a = accepted(QStringLiteral("A"), Record {.deviceId = QStringLiteral("a")});
        QVERIFY(a);
        const qsizetype aMark = a->messages().size();
        LanPeer *b = accepted(QStringLiteral("B"), Record {.deviceId = QStringLiteral("b")});
        QVERIFY(b);
        const qsizetype bMark = b->messages().size();
        LanPeer *idle = joined(QStringLiteral("Idle"));
        QVERIFY(idle);
        const qsizetype idleMark = idle->messages().size();
        server->replyMsg(QStringLiteral("k_add_item_alert"));
        server->replyMsg(QStringLiteral("exit"), QStringLiteral("127.0.0.1"));
        server->replyMsg(QStringLiteral("exit"), QStringLiteral("10.9.9.9"));
        b->send(QStringLiteral("checkConnection"));
        QTRY_COMPARE(since(*b, bMark),
            QStringList({"Idle Joined", "k_add_item_alert", CheckConnectionReply, "checkConnection"}));
        QTRY_COMPARE(since(*a, aMark),
            QStringList({"B Joined", "Idle Joined", "k_add_item_alert", "exit", CheckConnectionReply}));
        QVERIFY(join(*idle, QStringLiteral("Idle")));
        QCOMPARE(since(*idle, idleMark), QStringList({"Idle Joined", LanProtocol::joinText("Idle")}));
    }
};

TAVIKORN_TEST_MAIN(TestOrderServerPeers)
#include "tst_orderserverpeers.moc"
