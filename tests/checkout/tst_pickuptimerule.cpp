/*
 * Checks the date and time arithmetic for advance orders: the last day offered, the day the picker
 * opens on, and the pick-up time after a day or a time is picked. The rules get the current date
 * or time as an argument, so no clock or test environment is needed. Today is fixed at 15 December
 * 2026, close enough to the year's end for ranges to cross it.
 */
#include "TestMain.h"
#include "checkout/PickupTimeRule.h"

#include <QTest>

// The limits of the advance-order date picker and the pick-up time the picks give.
class TestPickupTimeRule : public QObject
{
    Q_OBJECT

private slots:
    void lastDate_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QDate>("last");
        // An empty setting gives 17 days: 15 December plus 17 is 1 January.
        QTest::newRow("empty") << "" << QDate(2027, 1, 1);
        QTest::newRow("zero: today only") << "0" << QDate(2026, 12, 15);
        QTest::newRow("into the next year") << "20" << QDate(2027, 1, 4);
        // Taken literally, -3 would end the range on 12 December, before today.
        QTest::newRow("negative counts as 0") << "-3" << QDate(2026, 12, 15);
        // The fraction is not cut to 2, which would give 17 December; the text falls back to the
        // 17 days of an empty setting.
        QTest::newRow("not whole: as empty") << "2.5" << QDate(2027, 1, 1);
        QTest::newRow("text: as empty") << "week" << QDate(2027, 1, 1);
    }
    void lastDate()
    {
        QFETCH(QString, setting);
        QFETCH(QDate, last);
        QCOMPARE(PickupTimeRule::lastDate(setting, QDate(2026, 12, 15)), last);
    }

    void initialDate_data()
    {
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QDate>("opens");
        QTest::newRow("inside") << QDate(2026, 12, 17) << QDate(2026, 12, 17);
        QTest::newRow("passed: first day") << QDate(2026, 12, 1) << QDate(2026, 12, 15);
        QTest::newRow("beyond: last day") << QDate(2027, 3, 1) << QDate(2026, 12, 22);
        // An invalid QDate stands for no earlier pick.
        QTest::newRow("none: first day") << QDate() << QDate(2026, 12, 15);
    }
    void initialDate()
    {
        QFETCH(QDate, initial);
        QFETCH(QDate, opens);
        QCOMPARE(PickupTimeRule::initialDate(initial, QDate(2026, 12, 15), QDate(2026, 12, 22)), opens);
    }

    void afterDay_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QDateTime>("pickup");
        QTest::newRow("a later day at midnight")
            << QDate(2026, 12, 17) << QTime(10, 0) << QDateTime(QDate(2026, 12, 17), QTime(0, 0));
        // 10:50:40 plus 15 minutes is 11:05:40, and the seconds are dropped.
        QTest::newRow("today: now plus 15")
            << QDate(2026, 12, 15) << QTime(10, 50, 40) << QDateTime(QDate(2026, 12, 15), QTime(11, 5));
        // The result may lie on a later date than the day picked: 23:50 plus 15 minutes is 00:05
        // on the 16th.
        QTest::newRow("23:50 carries into tomorrow")
            << QDate(2026, 12, 15) << QTime(23, 50) << QDateTime(QDate(2026, 12, 16), QTime(0, 5));
    }
    void afterDay()
    {
        QFETCH(QDate, day);
        QFETCH(QTime, now);
        QFETCH(QDateTime, pickup);
        QCOMPARE(PickupTimeRule::afterDay(day, QDateTime(QDate(2026, 12, 15), now)), pickup);
    }

    void afterTime()
    {
        const QDateTime now(QDate(2026, 12, 15), QTime(10, 0, 30));
        const QDateTime day(QDate(2026, 12, 15), QTime(10, 15));
        // The picked time replaces the 10:15 held in day and loses its 12 seconds.
        QCOMPARE(PickupTimeRule::afterTime(day, QTime(18, 30, 12), now), QDateTime(day.date(), QTime(18, 30)));
        // 10:00 is refused although it is the current minute, since now is 30 seconds past it.
        QCOMPARE(PickupTimeRule::afterTime(day, QTime(10, 0), now), std::nullopt);
        QCOMPARE(PickupTimeRule::afterTime(day, QTime(9, 0), now), std::nullopt);
    }
};

TAVIKORN_TEST_MAIN(TestPickupTimeRule)
#include "tst_pickuptimerule.moc"
