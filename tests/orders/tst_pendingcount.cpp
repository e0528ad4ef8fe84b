#include "BackOfficeFixture.h"
#include "FakeClock.h"
#include "FakeOrderScreen.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "orders/PendingCountService.h"

using Reply = FakeBackOffice::Reply;

class TestPendingCount : public QObject, private BackOfficeFixture
{
    Q_OBJECT
private:
    std::unique_ptr<FakeOrderScreen> screen;
    std::unique_ptr<RecordingUiHook> hook;

    void reply(const FakeBackOffice::Json &body) { bo->setReply("get_online_order_count", Reply::json(body)); }

private slots:
    void init()
    {
        QVERIFY(start());
        screen = std::make_unique<FakeOrderScreen>();
        PendingCountService::setOrderScreen(screen.get());
        hook = std::make_unique<RecordingUiHook>();
        UiHook::install(hook.get());
    }
    void cleanup()
    {
        UiHook::install(nullptr);
        screen.reset();
        reset();
    }

    void countReplies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("badge");
        QTest::addColumn<int>("sounds");
        QTest::addColumn<int>("alerts");
        // Taken orders bring the badge down: a count of 0 is stored like any other.
        QTest::newRow("nothing pending") << R"({"pending_order_count":0,"pending_pelmofinedine_items":false})" << 0 << 0
                                         << 0;
        QTest::newRow("table flag only") << R"({"pending_order_count":0,"pending_pelmofinedine_items":"true"})" << 0
                                         << 1 << 1;
        QTest::newRow("flag text not true")
            << R"({"pending_order_count":0,"pending_pelmofinedine_items":"yes"})" << 0 << 0 << 0;
        QTest::newRow("flag without a count") << R"({"pending_pelmofinedine_items":false})" << 2 << 0 << 0;
        QTest::newRow("orders waiting") << R"({"pending_order_count":3})" << 3 << 1 << 1;
        QTest::newRow("count not whole") << R"({"pending_order_count":"3"})" << 2 << 0 << 0;
        QTest::newRow("count below nothing") << R"({"pending_order_count":-1})" << 2 << 0 << 0;
        QTest::newRow("neither key") << R"({"message":"x"})" << 2 << 0 << 0;
    }
    void countReplies()
    {
        QFETCH(QString, body);
        QFETCH(int, badge);
        QFETCH(int, sounds);
        QFETCH(int, alerts);
        reply(FakeBackOffice::Json::parse(body.toStdString()));
        // The badge showed two orders before this reply.
        screen->badge = 2;
        PendingCountService svc;
        // An alert stays open, so that poll is not awaited to its end.
        auto poll = svc.getonlinecount();
        if (alerts == 0)
            runTask(std::move(poll));
        else
            QTRY_COMPARE_WITH_TIMEOUT(screen->alerts, alerts, 5000);
        QCOMPARE(bo->count("get_online_order_count"), 1);
        QCOMPARE(screen->badge, badge);
        QCOMPARE(env->sound->played.size(), sounds);
        QCOMPARE(env->notifier->shown.size(), sounds);
        QCOMPARE(screen->alerts, alerts);
        // The poll never reloads the cloud tables.
        emit screen->answered("no");
        QCOMPARE(screen->tableReloads, 0);
    }

    void cartLinesGiveSnackbarNotAlert()
    {
        reply({{"pending_order_count", 2}});
        screen->cart = 1;
        PendingCountService svc;
        runTask(svc.getonlinecount());
        QCOMPARE(screen->alerts, 0);
        QVERIFY(hook->messages.contains("New Online Order"));
        QCOMPARE(env->sound->played, QStringList({"audio/neworder.mp3"}));
        QCOMPARE(env->notifier->shown, (QList<QPair<QString, QString>> {{"Tavikorn New Order", "New Order Received"}}));
    }

    void pollWhileAlertOpenSignalsAgainWithoutSecondAlert()
    {
        reply({{"pending_order_count", 1}});
        PendingCountService svc;
        env->clock->advance(PendingCountService::INTERVAL_MS);
        QTRY_COMPARE_WITH_TIMEOUT(screen->alerts, 1, 5000);
        env->clock->advance(PendingCountService::INTERVAL_MS);
        QTRY_COMPARE_WITH_TIMEOUT(env->sound->played.size(), 2, 5000);
        QCOMPARE(screen->alerts, 1);
        QVERIFY(svc.isAlertOpen());
        emit screen->answered("yes");
        QTRY_COMPARE_WITH_TIMEOUT(screen->deliveries, 1, 2000);
        QVERIFY(!svc.isAlertOpen());
    }

    void stoppedServiceShowsNothing()
    {
        reply({{"pending_order_count", 4}});
        bo->setReply("get_online_order_count", Reply::json({{"pending_order_count", 4}}).after(200));
        PendingCountService svc;
        auto poll = svc.getonlinecount();
        svc.stopService();
        runTask(std::move(poll));
        env->clock->advance(PendingCountService::INTERVAL_MS * 3);
        QCOMPARE(screen->badge, -1);
        QVERIFY(env->sound->played.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestPendingCount)
#include "tst_pendingcount.moc"
