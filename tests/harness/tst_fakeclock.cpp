/*
 * Checks that time in FakeClock moves only through advance(), which fires the due timers in order
 * of time, whatever order they were started in. The same clock also drives delay() in coroutines,
 * reached through Platform::clock().
 */
#include "FakeClock.h"
#include "TestMain.h"
#include "platform/Platform.h"

class TestFakeClock : public QObject
{
    Q_OBJECT
private slots:
    void timersFireInOrderWhenAdvanced()
    {
        FakeClock clock;
        auto periodic = clock.createTimer();
        auto single = clock.createTimer();
        QStringList fired;
        connect(periodic.get(), &ClockTimer::timeout, this, [&] { fired << QStringLiteral("p%1").arg(clock.elapsedMs()); });
        connect(single.get(), &ClockTimer::timeout, this, [&] { fired << QStringLiteral("s%1").arg(clock.elapsedMs()); });
        periodic->start(90000, true);
        single->start(500, false);
        // Counts timers due at exactly that moment, so 499 finds none.
        QCOMPARE(clock.timersDueAt(500), 1);
        QCOMPARE(clock.timersDueAt(499), 0);
        // One jump over several due times must fire each at its own time: elapsedMs() reads 500
        // and 90000 inside the handlers, not 180000.
        clock.advance(180000);
        QCOMPARE(fired, (QStringList{"s500", "p90000", "p180000"}));
        QVERIFY(periodic->isActive());
        QVERIFY(!single->isActive());
        QCOMPARE(clock.activeTimers(), 1);
        QCOMPARE(clock.timersDueAt(500), 0);
        // The periodic timer last fired at 180000, so its next turn is 90000 later.
        QCOMPARE(clock.timersDueAt(270000), 1);
        periodic->stop();
        QCOMPARE(clock.timersDueAt(270000), 0);
        clock.advance(90000);
        QCOMPARE(fired.size(), 3);
    }

    void delayResumesOnAdvance()
    {
        TestEnv env;
        bool done = false;
        auto task = [&]() -> QCoro::Task<void> {
            co_await Platform::clock().delay(1000);
            done = true;
        }();
        QVERIFY(!done);
        env.clock->advance(999);
        QVERIFY(!done);
        env.clock->advance(1);
        QVERIFY(done);
        QVERIFY(task.isReady());
    }
};

TAVIKORN_TEST_MAIN(TestFakeClock)
#include "tst_fakeclock.moc"
