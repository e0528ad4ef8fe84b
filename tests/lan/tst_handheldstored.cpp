// A handheld is told its write is stored only once the database's log is on the disk: its reply
// waits for a flush that started after the commit, a failed flush answers nothing (the handheld
// sends again), and the writes made while one flush runs share the next.
#include "HandheldFixture.h"
#include "TestMain.h"
#include "core/DbConnection.h"
#include "orders/DBOfflineOrder.h"

#include <QPromise>

using namespace HandheldFixture;
using namespace TableOrderFixtures;

namespace {

// The log's flushes, each held until the test ends it.
struct HeldFlushes {
    QList<std::shared_ptr<QPromise<bool>>> started;
    QStringList paths;

    void install()
    {
        DbConnection::setLogFlush([this](const QString &path) {
            auto promise = std::make_shared<QPromise<bool>>();
            promise->start();
            started << promise;
            paths << path;
            return promise->future();
        });
    }
    void end(qsizetype i, bool ok)
    {
        started[i]->addResult(ok);
        started[i]->finish();
    }
};

QString keyOf(const QString &message)
{
    const Json j = decoded(message);
    return j.is_object() && j.contains("key") ? JsonText::text(j["key"]) : message;
}

QStringList keysOf(const QStringList &messages)
{
    QStringList keys;
    for (const QString &m : messages)
        keys << keyOf(m);
    return keys;
}

int orderCount()
{
    return CatalogSql::count(DBOfflineOrder::TABLE);
}

int lineCount()
{
    return CatalogSql::count("tblofflineorderdetailInfo");
}

} // namespace

class TestHandheldStored : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desk> desk;
    Floor floor;
    HeldFlushes flushes;

    QString requestNamed(const QString &name) const
    {
        return name == u"startNewOrder" ? startRequest(QStringLiteral("12")) : handheldRequest(name, floor.mergedOrder);
    }

private slots:
    void initTestCase() { AppWiring::install(); }
    void init()
    {
        desk = std::make_unique<Desk>();
        floor = storeFloor();
        QVERIFY(!floor.mergedOrder.isEmpty());
        QVERIFY(desk->open());
        flushes = {};
        flushes.install();
    }
    void cleanup() { desk.reset(); }

    // The reply comes only once the flush ends, and before what the handheld asked after it.
    void replyWaitsForTheFlush_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"startNewOrder", "updateOrder", "cancelOrder", "finishOrder"})
            QTest::newRow(name) << name;
    }
    void replyWaitsForTheFlush()
    {
        QFETCH(QString, name);
        const qsizetype from = desk->peer.messages().size();
        desk->peer.send(requestNamed(name));
        // The flush starts once the write is committed, when the reply used to go.
        QTRY_COMPARE(flushes.started.size(), 1);
        QCOMPARE(flushes.paths.first(), DbConnection::filePath() + QStringLiteral("-wal"));
        QTRY_COMPARE(keysOf(desk->peer.messages().mid(from)), QStringList {name});
        // What the handheld asks next waits behind the reply.
        desk->peer.send(QStringLiteral("checkConnection"));

        flushes.end(0, true);
        QVERIFY(desk->settled());
        const QStringList heard = keysOf(desk->peer.messages().mid(from));
        QCOMPARE(heard.mid(0, 2), (QStringList {name, name + QStringLiteral("Result")}));
        QVERIFY(heard.indexOf("checkConnection") > 1);
    }

    // A failed flush answers nothing, as a lost reply; the handheld's second try is stored once
    // and answered.
    void failedFlushAnswersNothing()
    {
        const int lines = lineCount();
        const QString update = requestNamed(QStringLiteral("updateOrder"));
        const qsizetype from = desk->peer.messages().size();
        desk->peer.send(update);
        QTRY_COMPARE(flushes.started.size(), 1);
        flushes.end(0, false);
        QVERIFY(desk->settled());
        QCOMPARE(desk->heardSince(from), QStringList {update});

        const qsizetype again = desk->peer.messages().size();
        desk->peer.send(update);
        QTRY_COMPARE(flushes.started.size(), 2);
        flushes.end(1, true);
        QVERIFY(desk->settled());
        QCOMPARE(keysOf(desk->heardSince(again)), (QStringList {"updateOrder", "updateOrderResult"}));
        QCOMPARE(lineCount(), lines + 1);
    }

    // Writes committed while a flush runs wait for the next one, which they share; one flush
    // runs at a time.
    void writesDuringAFlushShareTheNext()
    {
        const int orders = orderCount();
        const qsizetype from = desk->peer.messages().size();
        desk->peer.send(requestNamed(QStringLiteral("updateOrder")));
        QTRY_COMPARE(flushes.started.size(), 1);
        desk->peer.send(startRequest(QStringLiteral("12")));
        desk->peer.send(startRequest(QStringLiteral("13")));
        QTRY_COMPARE(orderCount(), orders + 2);
        QCOMPARE(flushes.started.size(), 1);

        flushes.end(0, true);
        QTRY_COMPARE(flushes.started.size(), 2);
        QTRY_VERIFY(keysOf(desk->peer.messages().mid(from)).contains("updateOrderResult"));
        QVERIFY(!keysOf(desk->peer.messages().mid(from)).contains("startNewOrderResult"));
        flushes.end(1, true);
        QVERIFY(desk->settled());
        QCOMPARE(flushes.started.size(), 2);
        const QStringList heard = keysOf(desk->heardSince(from));
        QCOMPARE(heard.count("startNewOrderResult"), 2);
        QCOMPARE(heard.indexOf("updateOrderResult") < heard.indexOf("startNewOrderResult"), true);
    }

    // A server that goes while a reply waits for the disk: the flush ends later, nothing of the
    // server is called, and the flushes go on.
    void aServerGoneWhileItsReplyWaits()
    {
        desk->peer.send(requestNamed(QStringLiteral("updateOrder")));
        QTRY_COMPARE(flushes.started.size(), 1);
        desk.reset();
        flushes.end(0, true);
        QFuture<bool> next = DbConnection::flushLog();
        QTRY_VERIFY(next.isFinished());
    }
};

TAVIKORN_TEST_MAIN(TestHandheldStored)
#include "tst_handheldstored.moc"
