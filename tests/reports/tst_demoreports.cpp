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
};

TAVIKORN_TEST_MAIN(TestDemoReports)
#include "tst_demoreports.moc"
