/*
 * Checks the first and last day that AppConst::getDates gives for a named period, with the fake
 * clock set to a chosen today. The rows sit on the edges where date arithmetic slips: week ends,
 * year ends, leap days and months of unequal length. Days are compared as ISO text, so the format
 * is checked along with the date.
 */
#include "FakeClock.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/AppConst.h"

#include <QTest>

// The days a named period covers, on the clock's today.
class TestReportDates : public QObject
{
    Q_OBJECT

private slots:
    void periods_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // The expected week starts on a Sunday and ends six days later. Monday is weekday 1, so 13
        // - 1 = 12 May is the start.
        QTest::newRow("this week, Monday") << QDate(2024, 5, 13) << "this_week"
                                           << "2024-05-12"
                                           << "2024-05-18";
        QTest::newRow("this week, Wednesday") << QDate(2024, 5, 15) << "this_week"
                                              << "2024-05-12"
                                              << "2024-05-18";
        // Sunday is weekday 7, so the same sum gives 19 - 7 = 12 May.
        QTest::newRow("this week, Sunday leaves today out") << QDate(2024, 5, 19) << "this_week"
                                                            << "2024-05-12"
                                                            << "2024-05-18";
        QTest::newRow("this week across a year") << QDate(2025, 1, 1) << "this_week"
                                                 << "2024-12-29"
                                                 << "2025-01-04";
        // The year has to step back together with the month.
        QTest::newRow("last month in January") << QDate(2024, 1, 10) << "last_month"
                                               << "2023-12-01"
                                               << "2023-12-31";
        // February has no 31st, so the range must come from the month itself and not from the same
        // day one month earlier.
        QTest::newRow("last month of a leap February") << QDate(2024, 3, 31) << "last_month"
                                                       << "2024-02-01"
                                                       << "2024-02-29";
        QTest::newRow("this month, leap February") << QDate(2024, 2, 10) << "this_month"
                                                   << "2024-02-01"
                                                   << "2024-02-29";
        // The end must stay in 2023 although the month that follows lies in the next year.
        QTest::newRow("this month, December") << QDate(2023, 12, 31) << "this_month"
                                              << "2023-12-01"
                                              << "2023-12-31";
        QTest::newRow("yesterday across a leap day") << QDate(2024, 3, 1) << "yesterday"
                                                     << "2024-02-29"
                                                     << "2024-02-29";
        QTest::newRow("yesterday across a year") << QDate(2024, 1, 1) << "yesterday"
                                                 << "2023-12-31"
                                                 << "2023-12-31";
        QTest::newRow("today") << QDate(2024, 3, 1) << "today"
                               << "2024-03-01"
                               << "2024-03-01";
        // This name and an unknown one both fall back to today as start and end.
        QTest::newRow("a custom range") << QDate(2024, 3, 1) << "date_param"
                                        << "2024-03-01"
                                        << "2024-03-01";
        QTest::newRow("an unknown name") << QDate(2024, 3, 1) << "fortnight"
                                         << "2024-03-01"
                                         << "2024-03-01";
    }
    void periods()
    {
        QFETCH(QDate, today);
        QFETCH(QString, duration);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // The environment holds the clock, so it has to exist before the period is asked for.
        TestEnv env;
        // Late in the evening: the local date, not a day's start, decides.
        env.clock->setNow(QDateTime(today, QTime(23, 30)));
        const AppConst::Dates dates = AppConst::getDates(duration);
        QCOMPARE(dates.start, start);
        QCOMPARE(dates.end, end);
        // The name comes back unchanged, even one that is not known, such as "fortnight".
        QCOMPARE(dates.duration, duration);
    }
};

TAVIKORN_TEST_MAIN(TestReportDates)
#include "tst_reportdates.moc"
