// The device summary: what this terminal's own tables add up to over a window, merged by payment
// mode and by dish, the window's bounds and pickers, and the screen with its print.
#include "DeviceSummaryFixtures.h"
#include "EscPosDecoder.h"
#include "FakeClock.h"
#include "FakePrinter.h"
#include "PrinterFixtures.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "dayclose/DeviceSummaryScreen.h"
#include "dayclose/DeviceSummaryState.h"
#include "ui/fields/VelkoIconField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace DeviceSummaryFixtures;
using Setup = std::function<void()>;

namespace {

// Checks the sums DeviceSummaryState draws from the terminal's stored counter and table orders,
// and the DeviceSummaryScreen that shows and prints them. Tests write orders through the fixtures,
// call load() or tap the search, and compare the payment modes and items as short texts. The
// orders must be stored before the load that is to see them, as the lists keep the figures of the
// last load. init() gives each test a new RouteWindow with its outlet, currency and names. The
// constant ends in a space so that a time can follow directly.
const QString kToday = QStringLiteral("2026-12-15 ");

// "type id|name|sales" per entry.
QStringList modesOf(const DeviceSummaryState &s)
{
    QStringList out;
    for (const PayModeSale &m : s.payModes())
        out << m.typeId.value_or(QString()) + u'|' + m.type.value_or(QString()) + u'|' + m.sales.value_or(QString());
    return out;
}

// "dish id|name|quantity|amount" per item.
QStringList itemsOf(const DeviceSummaryState &s)
{
    QStringList out;
    // The price field holds the money summed over the dish's lines, not the price of one piece:
    // two lines of 40 and 60 give 100.0 whatever their quantities.
    for (const RItemSalePojo &i : s.items())
        out << i.dishId + u'|' + i.dishName.value_or(QString()) + u'|' + i.quantity.value_or(QString()) + u'|'
                + i.price.value_or(QString());
    return out;
}

// The entry expected first in the mode list: the number of orders, not money. Its id comes from
// the class, its name from the translations.
QString totalSales(const QString &count)
{
    return DeviceSummaryState::totalSalesId + u'|' + tr_("total_sales") + u'|' + count;
}

// The entry expected last in the mode list: the money of all the modes together.
QString totalAmount(const QString &amount)
{
    return DeviceSummaryState::totalAmountId + u'|' + tr_("total_sales_amount") + u'|' + amount;
}

// Stores a counter order on the test day, at 09:30 unless told otherwise, which lies inside the
// default window of the whole day. A failed check here returns from this helper only, though it
// still fails the test.
void counter(const Json &order, const char *time = "09:30:00")
{
    QVERIFY(addCounter(order, kToday + QLatin1String(time)));
}

} // namespace

class TestDeviceSummary : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        // The outlet's ids are stored before any order is summed; orders bearing other ids are
        // expected to be left out.
        KeyConst::saveString("rest_id", kRestId);
        KeyConst::saveString("rest_uniq_id", kRestUniqId);
        KeyConst::saveString("currency", "Rs");
        w->scope.placeOrderProvider().getBrandConfig();
        QVERIFY(storeNames());
    }
    void cleanup()
    {
        // Dialogs are dismissed while the window they belong to still exists.
        dismissAllDialogs();
        w.reset();
    }

    // Each payment mode and each dish has one entry; the totals stand first and last.
    void theSums_data()
    {
        // The setup is stored as a function and run inside the test, because Qt Test calls the
        // data function before init(). Orders added directly in the data function would not land
        // in the world init() makes for the row.
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("modes");
        QTest::addColumn<QStringList>("items");

        // No orders still give both totals, with the count as "0" and the amount as "0.0".
        QTest::newRow("an empty window") << Setup([] {}) << QStringList {totalSales("0"), totalAmount("0.0")}
                                         << QStringList {};
        // One entry for the shared mode, 100 + 50.5 = 150.5, while the count stays at two orders.
        QTest::newRow("two orders of one mode") << Setup([] {
            counter(counterOrder("1", "100", "Cash"));
            counter(counterOrder("1", "50.5", "Cash"));
        }) << QStringList {totalSales("2"), "1|Cash|150.5", totalAmount("150.5")}
                                                << QStringList {};
        // The split order counts once but feeds two modes: Card gets 10 + 70 = 80.0 and Cash 30,
        // together 110.0. Card stands first because its order came first. A mode fed by one amount
        // keeps that amount's text, so "30" has no decimal.
        QTest::newRow("a split order") << Setup([] {
            counter(counterOrder("2", "10"));
            Json split = counterOrder("0", "100");
            split["split_data"] = Json::array(
                {{{"payment_mode", "1"}, {"split_amount", "30"}}, {{"payment_mode", "2"}, {"split_amount", "70"}}});
            counter(split);
        }) << QStringList {totalSales("2"), "2|Card|80.0", "1|Cash|30", totalAmount("110.0")}
                                       << QStringList {};
        // The expected money is the first part's 40, under that part's mode and with the part's
        // own name "UPI now"; the second part's 60 appears in no entry.
        QTest::newRow("a part-paid order") << Setup([] {
            Json part = counterOrder("-2", "100");
            // Stored as the JSON text of the parts.
            part["part_payment_amt"]
                = Json::array({{{"amount", "40"}, {"payment_mode", "3"}, {"payment_mode_text", "UPI now"}},
                                  {{"amount", "60"}, {"payment_mode", "1"}, {"payment_mode_text", "Cash"}}})
                      .dump();
            counter(part);
        }) << QStringList {totalSales("1"), "3|UPI now|40", totalAmount("40.0")}
                                           << QStringList {};
        // Counter orders come first, then table orders join their modes or add new ones. UPI gets
        // 20 + 30.25 = 50.25, Card the part of 5 rather than the order's 50, and Cash 100 + 7 =
        // 107.0. The five orders come to 162.25.
        QTest::newRow("table orders of a mode no counter order used") << Setup([] {
            counter(counterOrder("1", "100", "Cash"));
            QVERIFY(addTable(kToday + "09:00:00", "3", "20") > 0);
            QVERIFY(addTable(kToday + "09:10:00", "3", "30.25") > 0);
            // Table orders carry their parts and splits as JSON text in columns of their own,
            // part_amt and splitdata, where counter orders use part_payment_amt and split_data.
            Json part = Json::array({{{"amount", "5"}, {"payment_mode", "2"}, {"payment_mode_text", "Card"}}});
            QVERIFY(addTable(kToday + "09:20:00", "-2", "50", {{"part_amt", JsonText::fromStd(part.dump())}}) > 0);
            Json split = Json::array({{{"payment_mode", "1"}, {"payment_mode_text", "Cash"}, {"split_amount", "7"}}});
            QVERIFY(addTable(kToday + "09:30:00", "0", "7", {{"splitdata", JsonText::fromStd(split.dump())}}) > 0);
        }) << QStringList {totalSales("5"), "1|Cash|107.0", "3|UPI|50.25", "2|Card|5", totalAmount("162.25")}
                                                                      << QStringList {};
        // Only the first order may count. The others all pay with mode 2, so one that slipped
        // through would show as a second mode as well as in the count.
        QTest::newRow("other outlets and cancelled orders") << Setup([] {
            Json mine = counterOrder("1", "100", "Cash");
            mine["order"] = Json::array({line("11", "100", "2")});
            counter(mine);
            // Each copy differs from the good order in one of these fields besides its mode, so
            // each condition is tested alone. The copies keep the dish line, which would also
            // raise the item's quantity above 2.
            for (const auto &[key, value] :
                {std::pair {"restaurant_id", "5"}, {"rest_unique_id", "R5"}, {"order_status", "4"}}) {
                Json other = mine;
                other[key] = value;
                other["pay_mode"] = "2";
                counter(other);
            }
            QVERIFY(addTable(kToday + "09:00:00", "2", "70", {{"runiqueid", "R5"}}) > 0);
            QVERIFY(addTable(kToday + "09:00:00", "2", "70", {{"order_status", "1"}}) > 0);
        }) << QStringList {totalSales("1"), "1|Cash|100", totalAmount("100.0")}
                                                            << QStringList {"11|Masala Tea|2|100"};
        // Five orders are stored and four are counted, yet none adds money, a mode or an item. An
        // unreadable figure must not end the load.
        QTest::newRow("orders that do not read") << Setup([] {
            QVERIFY(addCounterText("not an order", kToday + "09:00:00"));
            counter(counterOrder("1", "twelve"));
            Json badLine = counterOrder("1", "10");
            // The first line is sound, but the unreadable "a lot" in the second keeps the whole
            // order out: neither its 10 nor dish 11 is expected.
            badLine["order"] = Json::array({line("11", "10", "1"), line("12", "5", "1", "a lot")});
            counter(badLine);
            Json badSplit = counterOrder("0", "10");
            badSplit["split_data"] = Json::array({{{"payment_mode", "1"}, {"split_amount", ""}}});
            counter(badSplit);
            QVERIFY(addTable(kToday + "09:00:00", "-2", "10", {{"part_amt", "[]"}}) > 0);
            QVERIFY(addTableLine(1, "13", "10", "1", "0"));
        }) << QStringList {totalSales("4"), totalAmount("0.0")}
                                                 << QStringList {};
        // A mode or dish without a known name keeps its entry under its id with an empty name, so
        // its money is not lost from the total.
        QTest::newRow("an unknown mode and dish") << Setup([] {
            Json order = counterOrder("9", "15");
            order["order"] = Json::array({line("99", "15", "1")});
            counter(order);
        }) << QStringList {totalSales("1"), "9||15", totalAmount("15.0")}
                                                  << QStringList {"99||1|15"};
        // Lines of one dish merge over counter and table orders, in the order the dishes first
        // appear.
        QTest::newRow("items over orders")
            << Setup([] {
                   Json first = counterOrder("1", "140", "Cash");
                   // The last argument of line() is taken off the amount: dish 12 comes to (100 -
                   // 10) + (80 - 5) + 40 = 205.0 for 1 + 2 + 1 = 4 pieces. An empty one takes off
                   // nothing.
                   first["order"]
                       = Json::array({line("11", "40", "2"), line("12", "100", "1", "10"), line("13", "20", "1", "")});
                   counter(first);
                   Json second = counterOrder("1", "60", "Cash");
                   second["order"] = Json::array({line("11", "60", "3")});
                   counter(second);
                   const qint64 table = addTable(kToday + "09:00:00", "1", "100");
                   QVERIFY(table > 0);
                   QVERIFY(addTableLine(table, "12", "80", "2", "5"));
                   QVERIFY(addTableLine(table, "12", "40", "1", ""));
                   // The line with the extra "3" is expected to be left out, so dish 13 comes to
                   // 20 + 25 = 45.0 for 2 pieces, without the 500 and its 9.
                   QVERIFY(addTableLine(table, "13", "500", "9", "0", "3"));
                   QVERIFY(addTableLine(table, "13", "25", "1", "0"));
               })
            << QStringList {totalSales("3"), "1|Cash|300.0", totalAmount("300.0")}
            << QStringList {"11|Masala Tea|5|100.0", "12|Cold Coffee|4|205.0", "13|Veg Sandwich|2|45.0"};
    }
    void theSums()
    {
        QFETCH(Setup, setup);
        QFETCH(QStringList, modes);
        QFETCH(QStringList, items);
        setup();
        DeviceSummaryState s;
        s.load();
        QCOMPARE(modesOf(s), modes);
        QCOMPARE(itemsOf(s), items);
        // A second load starts again from nothing.
        s.load();
        // Were the lists not emptied first, the second load would double the sums, for example
        // 150.5 to 301.0.
        QCOMPARE(modesOf(s), modes);
    }

    // The minute of each bound is whole: the end runs to its :59, the start from its :00.
    void theWindow_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("count");
        // Both orders lie at 10:15:30. An end of 10:15 means 10:15:59 and takes them in; an end of
        // 10:14 stops at 10:14:59 and does not.
        QTest::newRow("ending at that minute") << "09:00"
                                               << "10:15"
                                               << "1";
        QTest::newRow("starting at that minute") << "10:15"
                                                 << "11:00"
                                                 << "1";
        QTest::newRow("ending a minute before") << "09:00"
                                                << "10:14"
                                                << "0";
        // A start of 10:16 begins at 10:16:00, thirty seconds too late for the orders.
        QTest::newRow("starting a minute after") << "10:16"
                                                 << "11:00"
                                                 << "0";
    }
    void theWindow()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, count);
        // One order goes into each table at the same second, so both queries have to keep the same
        // bounds.
        counter(counterOrder("1", "10", "Cash"), "10:15:30");
        QVERIFY(addTable(kToday + "10:15:30", "1", "5") > 0);
        DeviceSummaryState s;
        // Before anything is picked, the window is the whole of the current day.
        QCOMPARE(s.lowerBound(), kToday + "00:00:00");
        QCOMPARE(s.upperBound(), kToday + "23:59:59");
        const QDate day(2026, 12, 15);
        // The start is still 00:00 here, before every end in the data, so the end is taken as
        // given. Each start is earlier than its end and so does not move it.
        s.setEnd(QDateTime(day, QTime::fromString(end, u"HH:mm"_qs)));
        s.setStart(QDateTime(day, QTime::fromString(start, u"HH:mm"_qs)));
        s.load();
        // The count column is for one table; the counter order and the table order together make
        // twice that.
        QCOMPARE(s.payModes().first().sales, QString::number(count.toInt() * 2));
    }

    // A start after the end moves the end; a picker closed without a time keeps the bound's own.
    void thePickers()
    {
        DeviceSummaryState s;
        const QDate day(2026, 12, 15);
        // The start may be picked back to this fixed day, the end only back to the day of the
        // start.
        QCOMPARE(s.firstPickable(true), QDate(2018, 1, 1));
        QCOMPARE(s.firstPickable(false), day);
        // The clock stands at 10:00: the pickers go up to 11:00, and at 23:30 into tomorrow.
        QCOMPARE(DeviceSummaryState::lastPickable(), QDateTime(day, QTime(11, 0)));
        // The limit is worked out from the clock at each call, so the clock is moved between the
        // two checks.
        w->env.clock->setNow(QDateTime(day, QTime(23, 30)));
        QCOMPARE(DeviceSummaryState::lastPickable(), QDateTime(day.addDays(1), QTime(0, 0)));

        // The untouched end is today's 23:59. With only a date picked, that time moves to the new
        // day; with a time picked, its seconds are dropped, 8:05:40 becoming 8:05.
        const QDateTime end = s.end();
        QCOMPARE(
            DeviceSummaryState::picked(end, day.addDays(-1), std::nullopt), QDateTime(day.addDays(-1), QTime(23, 59)));
        QCOMPARE(DeviceSummaryState::picked(end, day, QTime(8, 5, 40)), QDateTime(day, QTime(8, 5)));
        // The end is first brought back to 09:00; against the default 23:59 a start of 12:30 would
        // not move it.
        s.setEnd(QDateTime(day, QTime(9, 0)));
        s.setStart(QDateTime(day, QTime(12, 30)));
        QCOMPARE(s.end(), QDateTime(day, QTime(12, 30)));
        QCOMPARE(s.firstPickable(false), day);
        // An end picked before the start on the start's day stays at the start.
        s.setEnd(QDateTime(day, QTime(12, 0)));
        QCOMPARE(s.end(), s.start());
    }

    // The print map holds the lists as they stand, the dish ids left out.
    void thePrintMap()
    {
        Json order = counterOrder("1", "40", "Cash");
        order["order"] = Json::array({line("11", "40", "2")});
        counter(order);
        DeviceSummaryState s;
        s.load();
        // The ids of the totals are written out here instead of being taken from the class, so a
        // changed constant shows up as a changed print map. All figures are text: the single
        // order's "40" as stored, the summed total as "40.0".
        const Json expected
            = {{"sales",
                   Json::array({{{"type", "Total sales"}, {"sales", "1"}, {"type_id", "Total Sales"}},
                       {{"type", "Cash"}, {"sales", "40"}, {"type_id", "1"}},
                       {{"type", "Total sales amount"}, {"sales", "40.0"}, {"type_id", "Total Sales Amuont"}}})},
                {"itemSales", Json::array({{{"dish_name", "Masala Tea"}, {"quantity", "2"}, {"price", "40"}}})}};
        QCOMPARE(QString::fromStdString(s.printData().dump()), QString::fromStdString(expected.dump()));
    }

    // The screen: the search in the bar in landscape and under it in portrait, the rows, and a
    // print that reaches the cash printer with those rows.
    void theScreen()
    {
        FakePrinter printer;
        // The printer is started before its record is stored, since the record is made from the
        // running printer.
        printer.start();
        KeyConst::saveString("cash_printer_info", PrinterFixtures::networkRecord(printer));
        Json order = counterOrder("1", "120", "Cash");
        order["order"] = Json::array({line("11", "40", "2"), line("12", "80", "1")});
        counter(order);
        QVERIFY(w->show(QSize(1280, 800)));
        w->nav.pushNamed(QStringLiteral("DeviceSummary"));
        // The cast gives null when the route led to another page, so the check after it also tests
        // the route.
        auto *screen = qobject_cast<DeviceSummaryScreen *>(w->nav.currentPage());
        QVERIFY(screen);
        // Retried, as the button may not be there right after the push.
        QTRY_VERIFY(screen->printButton() && screen->printButton()->isVisible());
        QVERIFY(screen->barSearch()->isVisible());
        QVERIFY(!screen->wideSearch()->isVisible());
        QVERIFY(screen->itemPane());
        QCOMPARE(screen->startField()->lineEdit()->text(), QStringLiteral("15 December 2026 00:00"));
        QCOMPARE(screen->endField()->lineEdit()->text(), QStringLiteral("15 December 2026 23:59"));
        QStringList texts;
        for (const QLabel *l : screen->payModePane()->findChildren<QLabel *>())
            texts << l->text();
        // The count is shown bare, while the money gets the currency and two decimals: 120 reads
        // "Rs 120.00".
        QCOMPARE(texts,
            (QStringList {tr_("total_sales"), "1", "Cash", "Rs 120.00", tr_("total_sales_amount"), "Rs 120.00"}));
        saveScreenshot(&w->window, QStringLiteral("117-devicesummary-landscape"));

        w->window.resize(QSize(800, 1280));
        QTRY_VERIFY(screen->isPortrait() && screen->wideSearch()->isVisible());
        QVERIFY(!screen->barSearch()->isVisible());
        QTRY_VERIFY(screen->printButton() && screen->printButton()->isVisible());
        settle();
        saveScreenshot(&w->window, QStringLiteral("117-devicesummary-portrait"));

        // A second order after opening shows after a search; a cancelled one is no sale, on the
        // screen nor on the slip.
        counter(counterOrder("1", "30", "Cash"));
        // The 500 is large enough to show at once in the Cash sum if the cancelled order were
        // taken in.
        Json cancelled = counterOrder("1", "500", "Cash");
        cancelled["order_status"] = "4";
        counter(cancelled);
        tapThroughWindow(screen->wideSearch());
        // Entry 1 is Cash, after the count at 0: 120 + 30 = 150.0. The retry waits for the new
        // load, and value() gives an empty entry instead of failing on a list that is too short.
        QTRY_COMPARE(screen->state().payModes().value(1).sales, QStringLiteral("150.0"));
        QCOMPARE(screen->state().payModes().value(0).sales, QStringLiteral("2"));

        tapThroughWindow(screen->printButton());
        // The job arrives over the network some time after the tap, so it is read only once it is
        // there.
        QTRY_COMPARE(printer.jobs().size(), size_t(1));
        const QStringList lines = EscPosDecoder::decode(printer.jobs().front()).lines();
        // simplified() folds the padding between the columns into one space, so the whole line is
        // compared without depending on the paper's width.
        const auto has = [&lines](const QString &a, const QString &b) {
            for (const QString &l : lines)
                if (l.simplified() == a + u' ' + b)
                    return true;
            return false;
        };
        QVERIFY2(has(tr_("total_sales"), "2"), qPrintable(lines.join(u'\n')));
        QVERIFY(has("Cash", "150.00"));
        QVERIFY(has(tr_("total_sales_amount"), "150.00"));
        // The order added later has no dish lines of its own set here, so the items are still
        // those of the first order.
        QVERIFY2(has("Masala Tea 2", "40.00"), qPrintable(lines.join(u'\n')));
        QVERIFY(has("Cold Coffee 1", "80.00"));
    }

    // The drawer's route shows the figures of an empty day too: both totals and the print; the
    // back key leaves.
    void anEmptyDayShowsTheTotals()
    {
        QVERIFY(w->show(QSize(800, 1280)));
        // A page is pushed beneath the summary so that the back key has somewhere to return to.
        w->nav.pushNamed(QStringLiteral("OutletDashboard"));
        w->nav.pushNamed(QStringLiteral("DeviceSummary"));
        auto *screen = qobject_cast<DeviceSummaryScreen *>(w->nav.currentPage());
        QVERIFY(screen);
        QTRY_VERIFY(screen->printButton() && screen->printButton()->isVisible());
        // Without items the pane is not made at all, which is why the pointer itself is checked
        // rather than its visibility.
        QVERIFY(!screen->itemPane());
        QCOMPARE(screen->state().payModes().size(), 2);
        QTest::keyClick(screen, Qt::Key_Escape);
        QTRY_COMPARE(w->nav.routeNames(), QStringList {"OutletDashboard"});
    }
};

TAVIKORN_TEST_MAIN(TestDeviceSummary)
#include "tst_devicesummary.moc"
