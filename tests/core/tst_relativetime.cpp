#include "TestMain.h"
#include "core/RelativeTime.h"

// The "5 minutes ago" of the table and kitchen cards.
class TestRelativeTime : public QObject
{
    Q_OBJECT
private slots:
    void ago_data()
    {
        QTest::addColumn<int>("seconds"); // from the start to now
        QTest::addColumn<QString>("text");
        QTest::newRow("44 s") << 44 << "a moment ago";
        QTest::newRow("45 s") << 45 << "a minute ago";
        QTest::newRow("89 s") << 89 << "a minute ago";
        QTest::newRow("90 s") << 90 << "2 minutes ago";
        QTest::newRow("119 s") << 119 << "2 minutes ago";
        QTest::newRow("5 min") << 300 << "5 minutes ago";
        QTest::newRow("44 min") << 44 * 60 << "44 minutes ago";
        QTest::newRow("89 min") << 89 * 60 << "about an hour ago";
        QTest::newRow("95 min") << 95 * 60 << "2 hours ago";
        QTest::newRow("3 h") << 3 * 3600 << "3 hours ago";
        QTest::newRow("4 h 29 min") << 4 * 3600 + 29 * 60 << "4 hours ago";
        QTest::newRow("4 h 30 min") << 4 * 3600 + 30 * 60 << "5 hours ago";
        QTest::newRow("30 h") << 30 * 3600 << "a day ago";
        QTest::newRow("3 days") << 3 * 86400 << "3 days ago";
        QTest::newRow("2 days 11 h") << 59 * 3600 << "2 days ago";
        QTest::newRow("2 days 12 h") << 60 * 3600 << "3 days ago";
        QTest::newRow("90 s ahead") << -90 << "2 minutes from now";
    }
    void ago()
    {
        QFETCH(int, seconds);
        const QDateTime start(QDate(2026, 12, 15), QTime(9, 30));
        QTEST(RelativeTime::ago(start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), start.addSecs(seconds)), "text");
    }
};

TAVIKORN_TEST_MAIN(TestRelativeTime)
#include "tst_relativetime.moc"
