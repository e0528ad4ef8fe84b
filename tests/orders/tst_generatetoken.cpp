/*
 * Checks the order numbers, tokens, display tokens and sitting numbers that GenerateToken hands
 * out. Before a test runs, a new environment is built, then its clock is set, then the settings of
 * outlet and staff are written. Each test adds its own inputs through the small helpers (saved
 * settings, outbox rows, table-order rows), asks for a token and compares the result as text. An
 * order number such as 141225153-3-1 reads as day, month and year, outlet 15, staff 3, a dash,
 * staff 3 again, and the counter. That counter runs through the year, while the display token and
 * the sitting number start again each day.
 */
#include "FakeClock.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "catalog/DBCuisine.h"
#include "core/KeyConst.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOrder.h"
#include "orders/GenerateToken.h"

#include <QSqlQuery>

// Outlet 15, staff 3, today 14 December 2025.
class TestGenerateToken : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> env;

    static void set(const QString &key, const QString &value) { KeyConst::saveString(key, value); }
    // Adds an unsent order as JSON. A failed QVERIFY leaves only this helper: the test is marked
    // as failed, but its remaining lines still run.
    static void outboxOrder(
        const QString &orderNo, const QString &time, const QString &display = QString(), const QString &user = "3")
    {
        // The JSON is put together as plain text without escaping, so the arguments must not
        // contain quotes or backslashes.
        QString data = QStringLiteral("{\"order_no\":\"%1\"").arg(orderNo);
        // A null display leaves the key out altogether, whereas an empty but non-null string would
        // write it with an empty value.
        if (!display.isNull())
            data += QStringLiteral(",\"display_token\":\"%1\"").arg(display);
        data += "}";
        QSqlQuery q(DBCuisine::database());
        q.prepare("INSERT INTO tblorder(orderdata, issend, ordertime, user_id) VALUES(?, 'no', ?, ?)");
        // Values are bound by position, so these calls must keep the order of the placeholders.
        q.addBindValue(data);
        q.addBindValue(time);
        q.addBindValue(user);
        QVERIFY(q.exec());
    }
    static void tableOrder(const QString &orderNo, const QString &start, const QString &sitting = QString(),
        const QString &rest = "15", const QString &user = "3")
    {
        QSqlQuery q(DBCuisine::database());
        q.prepare("INSERT INTO tblofflineorderInfo(restaurantid, runiqueid, user_id, order_no, start_time, extra2) "
                  "VALUES(?, 'mesiko639', ?, ?, ?, ?)");
        q.addBindValue(rest);
        q.addBindValue(user);
        q.addBindValue(orderNo);
        q.addBindValue(start);
        // An empty sitting is stored as NULL, so a row that only carries an order number has no
        // sitting.
        q.addBindValue(sitting.isEmpty() ? QVariant() : QVariant(sitting));
        QVERIFY(q.exec());
    }
    // Uses a new GenerateToken on every call, so whatever carries over between two calls in a test
    // comes from stored data and the clock, not from the object.
    static QMap<QString, QString> token()
    {
        GenerateToken g;
        return runTask(g.generateToken());
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    // Qt Test runs this before each test function and again before each data row, so rows can't
    // influence one another.
    void init()
    {
        env = std::make_unique<TestEnv>();
        env->clock->setNow(QDateTime(QDate(2025, 12, 14), QTime(12, 0)));
        set("rest_id", "15");
        set("rest_uniq_id", "mesiko639");
        set("waiterid", "3");
        set("type", "1");
    }
    // Drops the old environment before init() builds the next. Without this, make_unique would
    // construct the new one while the old one still existed.
    void cleanup() { env.reset(); }

    void nothingStoredStartsAtOne()
    {
        const auto t = token();
        QCOMPARE(t.value("orderno"), "141225153-3-1");
        QCOMPARE(t.value("token"), "31");
        QCOMPARE(t.value("display_token"), "301");
    }

    void fromTheStoredOrderToken_data()
    {
        QTest::addColumn<QString>("orderToken");
        QTest::addColumn<QString>("orderno");
        // Not named token, because QFETCH declares a local variable with the column's name, which
        // would hide the token() helper called in the test.
        QTest::addColumn<QString>("tokenText");
        // Only the year has to match: 41 was given out on 13 December 2025 and the count goes on
        // to 42. The token is the staff id followed by the counter, hence 342.
        QTest::newRow("this year") << "131225153-3-41"
                                   << "141225153-3-42"
                                   << "342";
        QTest::newRow("last year restarts") << "131224153-3-41"
                                            << "141225153-3-1"
                                            << "31";
        // Here the date is 251213, year first, and 342 is staff 3 followed by counter 42, so the
        // next is 43. Read day first, the year would be 13 and the count would restart.
        QTest::newRow("one-dash layout, year first") << "251213153-342"
                                                     << "141225153-3-43"
                                                     << "343";
        QTest::newRow("one-dash layout of last year") << "241213153-342"
                                                      << "141225153-3-1"
                                                      << "31";
        QTest::newRow("former layout ignored") << "mes153-3-77"
                                               << "141225153-3-1"
                                               << "31";
        // 12 is too short to hold a six-digit date, so no year can be read and the 41 is not used.
        QTest::newRow("year part too short") << "12-3-41"
                                             << "141225153-3-1"
                                             << "31";
    }
    void fromTheStoredOrderToken()
    {
        QFETCH(QString, orderToken);
        QFETCH(QString, orderno);
        QFETCH(QString, tokenText);
        set("order_token", orderToken);
        const auto t = token();
        QCOMPARE(t.value("orderno"), orderno);
        QCOMPARE(t.value("token"), tokenText);
    }

    void largestCandidateWins()
    {
        set("type", "3");
        set("order_token", "131225153-3-41");
        outboxOrder("131225153-3-50", "2025-12-13 20:00:00");
        tableOrder("131225153-3-60", "2025-12-13 21:00:00");
        tableOrder("131225153-3-99", "2025-12-13 22:00:00", QString(), "16"); // another outlet
        // The candidates are 41, 50 and 60, so the next number is 61. The 99 is left out by its
        // outlet.
        QCOMPARE(token().value("orderno"), "141225153-3-61");
        set("type", "1"); // table orders count only for table service
        // Gives 51 although 61 was just returned: asking for a token doesn't use up its number,
        // which is what useUp() is for.
        QCOMPARE(token().value("orderno"), "141225153-3-51");
    }

    // Type 3 lets table orders count, so the 90 is turned down for its year and not for the type
    // of service.
    void ordersOfLastYearOrAnotherUserDoNotCount()
    {
        set("type", "3");
        outboxOrder("311224153-3-80", "2024-12-31 23:00:00");
        tableOrder("311224153-3-90", "2024-12-31 23:30:00");
        outboxOrder("131225153-4-70", "2025-12-13 20:00:00", QString(), "4");
        QCOMPARE(token().value("orderno"), "141225153-3-1");
    }

    void displayTokenFromTodaysOrder()
    {
        outboxOrder("141225153-3-7", "2025-12-14 09:00:00", "312");
        const auto t = token();
        QCOMPARE(t.value("orderno"), "141225153-3-8");
        QCOMPARE(t.value("display_token"), "313");
    }

    // The same order would still move the order number on to 8; only the display token depends on
    // the day.
    void displayTokenOfYesterdaysOrderRestarts()
    {
        outboxOrder("131225153-3-7", "2025-12-13 21:00:00", "345");
        QCOMPARE(token().value("display_token"), "301");
    }

    // The later of today's last order and today's reset supplies the base. With order 45 at 09:30
    // and a reset to 20 at 10:00 the result is 321; with the order at 10:30 it is 346.
    void resetWindow_data()
    {
        QTest::addColumn<QString>("orderTime");
        QTest::addColumn<QString>("dtDate");
        QTest::addColumn<QString>("display");
        QTest::newRow("order before the reset") << "2025-12-14 09:30:00"
                                                << "2025-12-14 10:00:00"
                                                << "321";
        QTest::newRow("order after the reset") << "2025-12-14 10:30:00"
                                               << "2025-12-14 10:00:00"
                                               << "346";
        QTest::newRow("reset of another day ignored") << "2025-12-14 09:30:00"
                                                      << "2025-12-13 10:00:00"
                                                      << "346";
    }
    void resetWindow()
    {
        QFETCH(QString, orderTime);
        QFETCH(QString, dtDate);
        QFETCH(QString, display);
        outboxOrder("141225153-3-7", orderTime, "45");
        set("display_token", "20");
        set("dt_date", dtDate);
        QCOMPARE(token().value("display_token"), display);
    }

    void displayBase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("display");
        QTest::newRow("base 98") << "98"
                                 << "399";
        // The part after the staff id has two digits, so 99 is followed by 01 and not by 100.
        QTest::newRow("base 99 wraps") << "99"
                                       << "301";
        // The leading staff id is taken off before counting: 312 becomes 12, then 13, and is
        // written as 313.
        QTest::newRow("stored with W") << "312"
                                       << "313";
        QTest::newRow("below 1 ignored") << "0"
                                         << "301";
    }
    void displayBase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, display);
        set("order_token", "141225153-3-4");
        set("display_token", stored);
        set("dt_date", "2025-12-14 08:00:00");
        QCOMPARE(token().value("display_token"), display);
    }

    // A staff id of two digits makes four-character tokens, which count up as the short ones do.
    void displayTokenOfALongerStaffId_data()
    {
        QTest::addColumn<QString>("lastOrder"); // today's last order's token
        QTest::addColumn<QString>("stored"); // display_token written this morning
        QTest::addColumn<QString>("display");
        QTest::newRow("after today's order") << "2101"
                                             << ""
                                             << "2102";
        QTest::newRow("after the stored token") << ""
                                                << "2107"
                                                << "2108";
    }
    // An empty column means that source is not filled in, so each row tests one source alone.
    void displayTokenOfALongerStaffId()
    {
        QFETCH(QString, lastOrder);
        QFETCH(QString, stored);
        set("waiterid", "21");
        set("order_token", "");
        if (!lastOrder.isEmpty())
            outboxOrder("14122515321-21-1", "2025-12-14 09:00:00", lastOrder, "21");
        // The stored display token counts only along with a dt_date of today, so the two are set
        // together.
        if (!stored.isEmpty()) {
            set("order_token", "14122515321-21-4");
            set("display_token", stored);
            set("dt_date", "2025-12-14 08:00:00");
        }
        QTEST(token().value("display_token"), "display");
    }

    void twoDigitDisplayToken()
    {
        set("order_token", "141225153-3-4");
        set("display_token", "4");
        set("dt_date", "2025-12-14 08:00:00");
        KeyConst::saveVal("2digit_displaytoken", true);
        QCOMPARE(token().value("display_token"), "05");
        // With the setting off the staff id is put in front again. The base is still 4, as the
        // call above did not advance it, so staff 12 gets 1205.
        KeyConst::saveVal("2digit_displaytoken", false);
        set("waiterid", "12");
        QCOMPARE(token().value("display_token"), "1205");
    }

    // The clock still stands at 14 December when the number dated 31 December is counted, which
    // shows that the year alone decides. Five minutes into 2026 both counters start at 1.
    void yearRollover()
    {
        set("order_token", "311225153-3-500");
        outboxOrder("311225153-3-500", "2025-12-31 23:59:00", "40");
        QCOMPARE(token().value("orderno"), "141225153-3-501");
        env->clock->setNow(QDateTime(QDate(2026, 1, 1), QTime(0, 5)));
        const auto t = token();
        QCOMPARE(t.value("orderno"), "010126153-3-1");
        QCOMPARE(t.value("display_token"), "301");
    }

    // A number used up is never given out again, whatever came of the request that carried it;
    // only this year's numbers of this outlet and staff member count, and the mark never goes back.
    void usedNumbersAreNotGivenAgain_data()
    {
        QTest::addColumn<QString>("orderToken");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QString>("orderno");
        QTest::newRow("one used") << "" << QStringList {"141225153-3-1"} << "141225153-3-2";
        QTest::newRow("used above the stored number")
            << "131225153-3-41" << QStringList {"141225153-3-45"} << "141225153-3-46";
        QTest::newRow("used below the stored number")
            << "131225153-3-41" << QStringList {"131225153-3-30"} << "141225153-3-42";
        // The numbers are used up in list order, so the later 44 must not lower the mark from 45.
        QTest::newRow("an older number used again")
            << "" << QStringList {"141225153-3-45", "131225153-3-44"} << "141225153-3-46";
        QTest::newRow("last year's number") << "" << QStringList {"311224153-3-90"} << "141225153-3-1";
        QTest::newRow("another staff member's") << "" << QStringList {"141225154-4-90"} << "141225153-3-1";
        // The digits after the date are 1533, outlet 153 and staff 3. They also begin with 15, so
        // comparing only the start would wrongly count the 90.
        QTest::newRow("another outlet's") << "" << QStringList {"1412251533-3-90"} << "141225153-3-1";
        QTest::newRow("the former layout") << "" << QStringList {"mes153-3-77"} << "141225153-3-1";
        QTest::newRow("a service's number") << "" << QStringList {"CL-77"} << "141225153-3-1";
    }
    void usedNumbersAreNotGivenAgain()
    {
        QFETCH(QString, orderToken);
        QFETCH(QStringList, used);
        set("order_token", orderToken);
        // useUp() has to report success even for numbers it doesn't count, such as CL-77.
        for (const QString &number : used)
            QVERIFY(GenerateToken::useUp(number));
        QTEST(token().value("orderno"), "orderno");
    }

    // The sign-out resets leave the used numbers, each kept for its own outlet and staff member.
    void usedNumbersOutliveSignOut()
    {
        // Two staff members leave marks of 45 and 7. After the sign-outs the settings are written
        // again, and each must continue from their own mark, with 46 and 8.
        QVERIFY(GenerateToken::useUp("141225153-3-45"));
        set("waiterid", "4");
        QVERIFY(GenerateToken::useUp("141225154-4-7"));
        QVERIFY(KeyConst::logoutWaiter());
        QVERIFY(KeyConst::logoutOutlet());
        set("rest_id", "15");
        set("rest_uniq_id", "mesiko639");
        set("waiterid", "3");
        QCOMPARE(token().value("orderno"), "141225153-3-46");
        set("waiterid", "4");
        QCOMPARE(token().value("orderno"), "141225154-4-8");
    }

    // A sitting is outlet and staff, a dash and a counter. The step from 153-9 to 153-10 also
    // shows that the counter is compared as a number, not as text. The same object is used on both
    // days, so the date must be read at each call.
    void sittings()
    {
        GenerateToken g;
        QCOMPARE(runTask(g.generateSitting()), "153-1");
        tableOrder("", "2025-12-14 08:00:00", "153-9");
        tableOrder("", "2025-12-14 09:00:00", "154-20", "15", "4"); // another user's prefix
        QCOMPARE(runTask(g.generateSitting()), "153-10");
        env->clock->setNow(QDateTime(QDate(2025, 12, 15), QTime(8, 0)));
        QCOMPARE(runTask(g.generateSitting()), "153-1");
    }

    // The prefix here is 15%-. Taken as an SQL LIKE pattern, its percent sign would also match
    // 15x-4 and lead to 15%-5.
    void sittingPrefixMatchesLiterally()
    {
        set("waiterid", "%");
        tableOrder("", "2025-12-14 08:00:00", "15x-4");
        GenerateToken g;
        QCOMPARE(runTask(g.generateSitting()), "15%-1");
    }
};

// As the Q_OBJECT class is declared in this source file, the moc output has to be included after
// it; without that its slots would have no meta-object code.
TAVIKORN_TEST_MAIN(TestGenerateToken)
#include "tst_generatetoken.moc"
