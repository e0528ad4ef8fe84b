// The demo back-office's closed days: a day closed through the terminal is summarised by its
// balance id (and only that day of that outlet), so are the balance report's sample days, and the
// day's item summary comes with and without tax codes.
#include "DemoWorld.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "dayclose/BalanceSummaryState.h"
#include "orders/BalancePojo.h"
#include "signin/waiterAPI.h"

#include <QTemporaryDir>

namespace {

struct Cafe : DemoWorld {
    explicit Cafe(const QString &stateDir = QString())
        : DemoWorld(stateDir)
    {
        KeyConst::saveString("rest_uniq_id", "DEMO-CAFE-4");
        KeyConst::saveString("waiterid", "21");
    }
};

// Opens the cafe's day with 500, sells a cash order in it (its first line with a tax code, its
// second without) and closes it with 900; the day's balance id.
QString openAndClose()
{
    const Json opened = runTask(waiterAPI::updateBalance(QStringLiteral("opening"), QStringLiteral("500"), QString()));
    const QString id = JsonText::get(opened, "daily_balance_id", QString());
    SendOrderPojo order = DemoWorld::cafeOrder(u"SUM-1"_qs, u"2026-12-15 10:00:00"_qs);
    QList<Order> lines = order.order.value_or(QList<Order>());
    if (lines.isEmpty())
        return QString();
    lines[0].hsnNo = u"996331"_qs;
    order.order = lines;
    if (!DemoWorld::upload(order))
        return QString();
    const Json closed = runTask(waiterAPI::updateBalance(QStringLiteral("closing"), QStringLiteral("900"), id));
    return JsonText::get(closed, "success", QString()) == u"1" ? id : QString();
}

} // namespace

class TestDemoDaySummary : public QObject
{
    Q_OBJECT

private slots:
    void aClosedDayIsSummarisedByItsId()
    {
        QTemporaryDir state;
        QString id;
        {
            Cafe w(state.path());
            id = openAndClose();
            QVERIFY(!id.isEmpty());
            const Json reply = runTask(waiterAPI::balanceSummary(id));
            QVERIFY2(reply.is_object() && !reply.contains("success"), reply.dump().c_str());
            const std::optional<BalancePojo> day = BalancePojo::fromJson(reply);
            QVERIFY(day);
            QCOMPARE(day->openingBalance, QStringLiteral("500"));
            QCOMPARE(day->closingBalance, QStringLiteral("900"));
            QVERIFY(JsonText::filled(day->opTime) && JsonText::filled(day->currentTime));
            QVERIFY(day->payModeSales && !day->payModeSales->isEmpty());

            // Another id, or another outlet's request for this one, finds no day.
            QCOMPARE(JsonText::get(runTask(waiterAPI::balanceSummary(id + u'0')), "success", QString()), u"0"_qs);
            KeyConst::saveString("rest_uniq_id", "DEMO-KIOSK-5");
            QCOMPARE(JsonText::get(runTask(waiterAPI::balanceSummary(id)), "success", QString()), u"0"_qs);
        }
        // The closed days are kept over a restart of the back-office.
        Cafe again(state.path());
        const Json reply = runTask(waiterAPI::balanceSummary(id));
        QCOMPARE(JsonText::get(reply, "closing_balance", QString()), u"900"_qs);
    }

    // The balance report's sample days open too: each with its own balances and times, and its
    // own figures, from the sample's orders between its times: the day left open yesterday holds
    // yesterday's order (430.00 in cash) and has no closing time, the two before it sold nothing.
    // Its item list is the same orders'.
    void theSampleDaysAreSummarised_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing"); // empty: the day is still open
        QTest::addColumn<QString>("sales");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("closed") << "901" << 3 << "2000.00"
                                << "8450.50"
                                << "0.00"
                                << "2000.00" << QStringList {};
        QTest::newRow("opened without a balance") << "902" << 2 << ""
                                                  << "6120.00"
                                                  << "0.00"
                                                  << "0.00" << QStringList {};
        QTest::newRow("left open") << "903" << 1 << "1500.00"
                                   << ""
                                   << "430.00"
                                   << "1930.00" << QStringList {u"Veg Hakka Noodles 2"_qs};
    }
    void theSampleDaysAreSummarised()
    {
        QFETCH(QString, id);
        QFETCH(int, daysAgo);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(QString, sales);
        QFETCH(QString, expected);
        QFETCH(QStringList, items);
        Cafe w;
        const Json reply = runTask(waiterAPI::balanceSummary(id));
        const std::optional<BalancePojo> day = BalancePojo::fromJson(reply);
        QVERIFY2(day && !reply.contains("success"), reply.dump().c_str());
        QCOMPARE(day->openingBalance, opening);
        QVERIFY(day->opTime.value_or(QString()).startsWith(w.day(daysAgo) + u' '));
        QCOMPARE(day->closingBalance.value_or(QString()), closing);
        // A day never closed has no closing time, not the moment it is looked at.
        QCOMPARE(day->currentTime.value_or(QString()).isEmpty(), closing.isEmpty());
        QCOMPARE(day->totalSales, sales);
        QCOMPARE(day->expectedAmount, expected);
        QCOMPARE(day->payModeSales && !day->payModeSales->isEmpty(), !items.isEmpty());
        QStringList sold;
        const Json list
            = runTask(waiterAPI::getItems(day->opTime.value_or(QString()), day->currentTime.value_or(QString())));
        for (const Json &row : list.value("item_data", Json::array()))
            sold << JsonText::get(row, "dish_name", QString()) + u' ' + JsonText::get(row, "quantity", QString());
        QCOMPARE(sold, items);
        // The day after the last sample day is none of them.
        QCOMPARE(JsonText::get(runTask(waiterAPI::balanceSummary(u"904"_qs)), "success", QString()), u"0"_qs);
    }

    // The summary screen's load over the demo: the day, then the staff member's items.
    void theSummaryScreensLoad()
    {
        Cafe w;
        const QString id = openAndClose();
        QVERIFY(!id.isEmpty());
        BalanceSummaryState s({{"balId", id}});
        runTask(s.load());
        QCOMPARE(s.body(), BalanceSummaryState::Body::Summary);
        QVERIFY(s.hasItems());
        const Json print = s.itemsPrint();
        QVERIFY(print["items"].is_array() && print["items"].size() >= 2);
        bool withCode = false, without = false;
        for (const Json &row : print["items"]) {
            QVERIFY(row.contains("dish_name") && row.contains("quantity") && row.contains("total_amount"));
            (row.contains("hsn_no") ? withCode : without) = true;
        }
        QVERIFY(withCode && without);
        QVERIFY(print["total"].is_string());
    }
};

TAVIKORN_TEST_MAIN(TestDemoDaySummary)
#include "tst_demodaysummary.moc"
