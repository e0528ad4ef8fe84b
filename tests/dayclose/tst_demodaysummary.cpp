// The demo back-office's closed days: a day closed through the terminal is summarised by its
// balance id (and only that day of that outlet), and the day's item summary comes with and
// without tax codes.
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

// Opens the cafe's day with 500 and closes it with 900; the day's balance id.
QString openAndClose()
{
    const Json opened = runTask(waiterAPI::updateBalance(QStringLiteral("opening"), QStringLiteral("500"), QString()));
    const QString id = JsonText::get(opened, "daily_balance_id", QString());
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
