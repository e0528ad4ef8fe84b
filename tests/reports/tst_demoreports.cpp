#include "DemoWorld.h"
#include "OrderFixtures.h"
#include "TestMain.h"
#include "core/SettingKeys.h"
#include "itemmaster/cuisineDishAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/adminAPI.h"
#include "signin/waiterAPI.h"

#include <QDate>
#include <QLocale>

namespace {

// The café's cashier Asha (staff 21) signed in.
struct DemoReports : DemoWorld {
    DemoReports()
    {
        KeyConst::saveString(SettingKey::RestUniqId, "DEMO-CAFE-4");
        KeyConst::saveString(SettingKey::WaiterId, "21");
    }
};

QString sentDay(int daysAgo)
{
    // The demo back-office counts its days from the test clock's.
    return Platform::clock().now().date().addDays(-daysAgo).toString(u"yyyy-MM-dd"_qs);
}

QStringList ids(const Json &days)
{
    QStringList out;
    for (const Json &day : days)
        out << JsonText::get(day, "id");
    return out;
}

} // namespace

// The sales reports over their ranges, the month and weekday report, its dish list and the
// balance report as the demo back-office answers them.
class TestDemoReports : public QObject
{
    Q_OBJECT

private slots:
    // Each range is answered from its own orders: yesterday's sample order, the one of five days
    // ago, both (and the days between), and a range that ends before it starts, which holds none.
    void eachRangeHasItsOwnSales_data()
    {
        QTest::addColumn<int>("from"); // days ago
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("sales");
        QTest::addColumn<QString>("orders");
        QTest::addColumn<QStringList>("dishes");
        QTest::newRow("yesterday") << 1 << 1 << "430.00"
                                   << "1" << QStringList {"Veg Hakka Noodles"};
        QTest::newRow("five days ago") << 5 << 5 << "560.00"
                                       << "1" << QStringList {"Dal Makhani", "Jeera Rice"};
        QTest::newRow("both") << 5 << 1 << "990.00"
                              << "2" << QStringList {"Veg Hakka Noodles", "Dal Makhani", "Jeera Rice"};
        QTest::newRow("reversed") << 1 << 5 << "0.00"
                                  << "0" << QStringList {};
    }
    void eachRangeHasItsOwnSales()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, sales);
        QFETCH(QString, orders);
        QFETCH(QStringList, dishes);
        DemoReports w;
        const QString start = sentDay(from);
        const QString end = sentDay(to);
        const Json stats = runTask(adminAPI::statistics(start, end, u"date_param"_qs));
        QCOMPARE(JsonText::get(stats, "total_sales_amount"), sales);
        QCOMPARE(JsonText::get(stats, "total_orders"), orders);
        const Json summary = runTask(adminAPI::masterReport(start, end));
        QCOMPARE(JsonText::get(summary, "total_sales_amount"), sales);
        QCOMPARE(JsonText::get(summary, "total_order"), orders);
        QStringList sold;
        for (const Json &row : runTask(adminAPI::itemReport(start, end)))
            sold << JsonText::get(row, "dish_name");
        QCOMPARE(sold, dishes);
        QCOMPARE(runTask(adminAPI::itemSalesReport(start, end)).size(), size_t(dishes.size()));
        QCOMPARE(runTask(adminAPI::categoryReport(start, end)).empty(), dishes.isEmpty());
    }

    // An order sent in the run counts on its day, and a report without its dates is refused.
    void theRunsOrderCountsOnItsDay()
    {
        DemoReports w;
        const auto sales = [] {
            return JsonText::get(runTask(adminAPI::masterReport(sentDay(0), sentDay(0))), "total_sales_amount")
                .toDouble();
        };
        const double before = sales();
        QVERIFY(before > 0);
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"REP-1"_qs, sentDay(0) + u" 11:00:00"_qs)));
        QCOMPARE(sales(), before + 2100);
        QCOMPARE(
            JsonText::get(runTask(adminAPI::statistics(std::nullopt, QString(), u"today"_qs)), "total_sales_amount")
                .toDouble(),
            before + 2100);
        QCOMPARE(
            JsonText::get(runTask(adminAPI::masterReport(sentDay(1), sentDay(1))), "total_sales_amount"), u"430.00"_qs);
        QCOMPARE(JsonText::get(runTask(adminAPI::masterReport(QString(), QString())), "success"), u"0"_qs);
        QCOMPARE(
            JsonText::get(runTask(adminAPI::statistics(std::nullopt, QString(), u"someday"_qs)), "success"), u"0"_qs);
    }

    // The month and weekday report adds up the orders of that weekday in that month: yesterday's
    // sample order counts on its own weekday only; the full dish list holds what the report lists.
    void theMonthReportsItsWeekdaysOrders()
    {
        DemoReports w;
        const QDate yesterday = QDate::fromString(sentDay(1), Qt::ISODate);
        const QString year = QString::number(yesterday.year());
        const QString month = QLocale(QLocale::English).monthName(yesterday.month());
        const QString weekday = QString::number(yesterday.dayOfWeek());
        const auto dishesOf = [](const Json &rows) {
            QStringList names;
            for (const Json &row : rows)
                names << JsonText::get(row, "dish_name");
            return names;
        };
        const Json report = runTask(adminAPI::dailyReport(year, month, weekday));
        const QStringList listed = dishesOf(report.value("dish_list", Json::array()));
        QVERIFY(listed.contains(u"Veg Hakka Noodles"_qs));
        QVERIFY(listed.size() <= 5);
        QVERIFY(JsonText::get(report, "total_sales_amount").toDouble() >= 430);
        const QStringList all = dishesOf(runTask(adminAPI::getDishes(year, month, weekday)));
        QCOMPARE(all.mid(0, listed.size()), listed);
        // Another weekday of the month does not hold it, nor the same weekday of another year.
        const QString otherDay = QString::number(yesterday.dayOfWeek() % 7 + 1);
        QVERIFY(!dishesOf(runTask(adminAPI::getDishes(year, month, otherDay))).contains(u"Veg Hakka Noodles"_qs));
        const Json later = runTask(adminAPI::dailyReport(u"2031"_qs, month, weekday));
        QCOMPARE(JsonText::get(later, "total_orders"), u"0"_qs);
        QCOMPARE(later.value("dish_list", Json::array()).size(), size_t(0));
        // A weekday the terminal could not find goes as "0", which the service refuses.
        const Json refused = runTask(adminAPI::dailyReport(year, month, u"0"_qs));
        QCOMPARE(JsonText::get(refused, "success"), u"0"_qs);
    }

    void theCashDayOpenedHereJoinsTheSampleDays()
    {
        DemoReports w;
        const Json today = runTask(adminAPI::balanceReport(sentDay(0), sentDay(0)));
        QVERIFY(today.is_array());
        QVERIFY(today.empty());
        const Json opened = runTask(waiterAPI::updateBalance(u"opening"_qs, u"750"_qs, u"0"_qs));
        const QString id = JsonText::get(opened, "daily_balance_id");
        Json days = runTask(adminAPI::balanceReport(sentDay(0), sentDay(0)));
        QCOMPARE(ids(days), QStringList({id}));
        QCOMPARE(JsonText::get(days.at(0), "opening_bal"), u"750"_qs);
        QCOMPARE(JsonText::get(days.at(0), "op_user_name"), u"Asha Patil"_qs);
        QVERIFY(JsonText::get(days.at(0), "op_time").startsWith(sentDay(0)));
        QVERIFY(!days.at(0).contains("closing_bal"));
        runTask(waiterAPI::updateBalance(u"closing"_qs, u"3200"_qs, id));
        days = runTask(adminAPI::balanceReport(sentDay(3), sentDay(0)));
        // The closed sample day, the one opened with an empty balance, the one left open, then today's.
        QCOMPARE(ids(days), QStringList({"901", "902", "903", id}));
        QCOMPARE(JsonText::get(days.at(1), "opening_bal"), u""_qs);
        QVERIFY(!days.at(2).contains("closing_bal"));
        QVERIFY(JsonText::get(days.at(0), "cl_time").startsWith(sentDay(3)));
        QCOMPARE(JsonText::get(days.at(3), "closing_bal"), u"3200"_qs);
        QCOMPARE(JsonText::get(days.at(3), "cl_user_name"), u"Asha Patil"_qs);
        QCOMPARE(ids(runTask(adminAPI::balanceReport(sentDay(2), sentDay(2)))), QStringList({"902"}));
    }

    // The reports count what a line was charged: a free unit and a line discounted to nothing
    // count at 0.00 in the top dishes, the dish and item sales; a take-away line that names its
    // category by id alone counts under the category's name.
    void theRunsLinesCountWhatWasCharged()
    {
        DemoReports w;
        SendOrderPojo o = DemoWorld::cafeOrder(u"REP-2"_qs, sentDay(0) + u" 11:30:00"_qs);
        QList<Order> lines {OrderFixtures::teaLine(u"501"_qs, u"Charged Soup"_qs),
            OrderFixtures::teaLine(u"502"_qs, u"Free Potato"_qs), OrderFixtures::teaLine(u"503"_qs, u"Comped Tea"_qs)};
        for (Order &line : lines)
            line.cusineid = u"2"_qs;
        lines[1].discount = u"40.00"_qs; // both units given free
        lines[2].discount = u"40.00"_qs; // discounted by 100 %
        o.order = lines;
        QVERIFY(DemoWorld::upload(o));
        const QString day = sentDay(0);
        const auto amounts = [](const Json &rows, const char *amountKey) {
            QStringList out;
            for (const Json &row : rows.is_array() ? rows : Json::array())
                if (const QString name = JsonText::get(row, "dish_name");
                    name == u"Charged Soup" || name == u"Free Potato" || name == u"Comped Tea")
                    out << name + u' ' + JsonText::get(row, amountKey);
            out.sort();
            return out;
        };
        const QStringList charged {u"Charged Soup 40.00"_qs, u"Comped Tea 0.00"_qs, u"Free Potato 0.00"_qs};
        QCOMPARE(amounts(runTask(adminAPI::itemReport(day, day)), "total_amount"), charged);
        QCOMPARE(
            amounts(runTask(adminAPI::statistics(day, day, u"date_param"_qs))["dish_list"], "total_amount"), charged);
        QCOMPARE(amounts(runTask(adminAPI::itemSalesReport(day, day)), "price"), charged);
        QStringList categories;
        for (const Json &row : runTask(adminAPI::categoryReport(day, day)))
            categories << JsonText::get(row, "cuisine_name");
        QVERIFY2(categories.contains(u"Starters"_qs), qPrintable(categories.join(u'|')));
        QVERIFY2(!categories.contains(QString()), qPrintable(categories.join(u'|')));
    }

    void theStockReportsMatchTheMenuAndTheStockAlert()
    {
        DemoReports w;
        const Json items = runTask(adminAPI::stockReport());
        QVERIFY(items.is_array());
        QStringList lines;
        int emptyCategories = 0;
        for (const Json &category : items) {
            const Json dishes = category.value("dish_data", Json::array());
            emptyCategories += dishes.empty() ? 1 : 0;
            for (const Json &dish : dishes)
                lines << JsonText::get(dish, "dish_name") + u' ' + JsonText::get(dish, "in_stock");
        }
        QCOMPARE(emptyCategories, 1);
        QVERIFY(lines.contains(u"Mutton Biryani 4"_qs));
        QVERIFY(lines.contains(u"Tiramisu 2"_qs));
        const Json materials = runTask(adminAPI::recipestockReport());
        QStringList units;
        for (const Json &m : materials)
            units << JsonText::get(m, "unit_name");
        for (const char *unit : {"kg", "l", "pc"})
            QVERIFY2(units.contains(QString::fromLatin1(unit)), unit);
    }

    void theExpiryReportAnswersByPeriodAndCategory()
    {
        DemoReports w;
        const auto names = [](const Json &rows) {
            QStringList out;
            for (const Json &row : rows)
                out << JsonText::get(row, "item_name");
            return out;
        };
        // Within 30 days: the cream of the stock alert, Tiramisu and Paneer's two batches.
        const Json month = runTask(adminAPI::expiryStockReport(u"30"_qs, u"all"_qs));
        QCOMPARE(names(month), QStringList({"Fresh Cream", "Tiramisu", "Paneer", "Paneer"}));
        QCOMPARE(JsonText::get(month.at(0), "remaining_stock") + JsonText::get(month.at(0), "unit"), u"3l"_qs);
        QVERIFY(!month.at(0).contains("category_id"));
        QCOMPARE(runTask(adminAPI::expiryStockReport(u"60"_qs, u"all"_qs)).size(), size_t(5));
        QCOMPARE(runTask(adminAPI::expiryStockReport(u"all"_qs, u"all"_qs)).size(), size_t(7));
        // Desserts is the menu's twelfth category.
        QCOMPARE(
            names(runTask(adminAPI::expiryStockReport(u"all"_qs, u"12"_qs))), QStringList({"Fresh Cream", "Tiramisu"}));
        const Json refused = runTask(adminAPI::expiryStockReport(u"soon"_qs, u"all"_qs));
        QCOMPARE(JsonText::get(refused, "success"), u"0"_qs);
    }

    // The days left are counted from the demo's today whenever asked: on the day the cream
    // expires it has 0 days, in the report and in the stock alert alike.
    void theExpiryDaysCountFromToday()
    {
        DemoReports w;
        const auto creamDays = [](const Json &rows) {
            for (const Json &row : rows)
                if (JsonText::get(row, "item_name") == u"Fresh Cream")
                    return JsonText::get(row, "expiring_in_days");
            return u"none"_qs;
        };
        QCOMPARE(creamDays(runTask(adminAPI::expiryStockReport(u"all"_qs, u"all"_qs))), u"2"_qs);
        QCOMPARE(creamDays(runTask(cuisineDishAPI::getExpiryStock())), u"2"_qs);
        w.demo.setToday(sentDay(-2).toStdString());
        QCOMPARE(creamDays(runTask(adminAPI::expiryStockReport(u"all"_qs, u"all"_qs))), u"0"_qs);
        QCOMPARE(creamDays(runTask(adminAPI::expiryStockReport(u"0"_qs, u"all"_qs))), u"0"_qs);
        const Json alert = runTask(cuisineDishAPI::getExpiryStock());
        QCOMPARE(creamDays(alert), u"0"_qs);
        // Tiramisu, a day later, now falls within the alert's two days as well.
        QCOMPARE(alert.size(), size_t(2));
    }

    void theValuationFollowsTheStock()
    {
        DemoReports w;
        const Json totals = runTask(adminAPI::getInvValuation());
        // Raw materials at their prices: 900 + 720 + 2400 + 100 + 540 + 360 + 480.
        QCOMPARE(JsonText::get(totals, "total_stock_costing_value"), u"5500.00"_qs);
        QVERIFY(JsonText::get(totals, "total_stock_value").toDouble() > 5500);
    }
};

TAVIKORN_TEST_MAIN(TestDemoReports)
#include "tst_demoreports.moc"
