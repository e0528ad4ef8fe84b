#include "DemoWorld.h"
#include "TestMain.h"
#include "core/SettingKeys.h"
#include "signin/adminAPI.h"
#include "signin/waiterAPI.h"

#include <QDate>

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
    return QDate::currentDate().addDays(-daysAgo).toString(u"yyyy-MM-dd"_qs);
}

QStringList ids(const Json &days)
{
    QStringList out;
    for (const Json &day : days)
        out << JsonText::get(day, "id");
    return out;
}

} // namespace

// The month and weekday report, its dish list and the balance report as the demo back-office
// answers them.
class TestDemoReports : public QObject
{
    Q_OBJECT

private slots:
    void theMonthReportsTopDishesAndTheFullList()
    {
        DemoReports w;
        const Json month = runTask(adminAPI::dailyReport(u"2026"_qs, u"December"_qs, u"7"_qs));
        QCOMPARE(month.value("pay_mode_sales", Json::array()).size(), size_t(3));
        const Json top = month.value("dish_list", Json::array());
        QCOMPARE(top.size(), size_t(5));
        int withoutAmount = 0;
        for (const Json &dish : top)
            withoutAmount += dish.contains("total_amount") ? 0 : 1;
        QCOMPARE(withoutAmount, 1);
        const Json all = runTask(adminAPI::getDishes(u"2031"_qs, u"March"_qs, u"1"_qs));
        QVERIFY(all.is_array());
        QCOMPARE(all.size(), size_t(12));
        QCOMPARE(all.at(0), top.at(0));
        // A weekday the terminal could not find goes as "0", which the service refuses.
        const Json refused = runTask(adminAPI::dailyReport(u"2026"_qs, u"December"_qs, u"0"_qs));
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
