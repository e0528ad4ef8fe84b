/*
 * Calls the report functions of the API directly, with no page involved, and checks what the demo
 * back office answers. Cash replies are parsed into CashIOReportPojo, sold lines into
 * RItemSalePojo, and purchases are read as plain JSON. Every test starts from a fresh DemoLists,
 * and ranges are given in days relative to the test clock, so the sample data and the dates asked
 * for move together.
 */
#include "DemoWorld.h"
#include "TestMain.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/CashIOReportPojo.h"
#include "orders/RItemSalePojo.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/adminAPI.h"
#include "signin/waiterAPI.h"

#include <QDate>

namespace {

struct DemoLists : DemoWorld {
    // The base DemoWorld is constructed first and the outlet's id stored after it, so the id is in
    // place before a test sends its first request.
    DemoLists() { KeyConst::saveString(SettingKey::RestUniqId, "DEMO-CAFE-4"); }
};

// A negative number gives a day ahead: if the clock stands at 15 December, demoDay(1) is the 14th
// and demoDay(-2) the 17th.
QString demoDay(int daysAgo)
{
    // The demo back-office counts its days from the test clock's.
    return Platform::clock().now().date().addDays(-daysAgo).toString(u"yyyy-MM-dd"_qs);
}

// A reply that cannot be parsed gives an empty report and a warning with the reason, so the log
// explains the comparison that then fails.
CashIOReportPojo cashOf(const Json &reply)
{
    QString why;
    const std::optional<CashIOReportPojo> report = CashIOReportPojo::fromJson(reply, &why);
    if (!report || !report->cashFlowData)
        qWarning() << "no cash report:" << why;
    return report.value_or(CashIOReportPojo {});
}

// An entry without a type adds an empty string, so the list's length still equals the number of
// entries.
QStringList directions(const CashIOReportPojo &report)
{
    QStringList out;
    for (const CashFlowData &entry : report.cashFlowData.value_or(QList<CashFlowData> {}))
        out << entry.type.value_or(QString());
    return out;
}

} // namespace

// The cash in and out, item-wise sales and purchase reports as the demo back-office answers them.
class TestDemoReportLists : public QObject
{
    Q_OBJECT

private slots:
    void todaysCashEntriesByDirectionAndCategory()
    {
        DemoLists w;
        const Json categories = runTask(cuisineDishAPI::getCFCategory());
        QVERIFY(categories.is_array() && !categories.empty());
        const CashIOReportPojo today
            = cashOf(runTask(adminAPI::cashinoutReport(demoDay(0), demoDay(0), QString(), QString())));
        QCOMPARE(directions(today), QStringList({"cr", "dr", "dr"}));
        QVERIFY(today.cashFlowData->at(0).dateTime.value_or(QString()).startsWith(demoDay(0)));
        // Counts the entries that lack payment mode, category and description all at once; the
        // sample day must have exactly one.
        int bare = 0;
        for (const CashFlowData &entry : *today.cashFlowData)
            bare += !JsonText::filled(entry.paymentMode) && !JsonText::filled(entry.categoryName)
                    && !JsonText::filled(entry.description)
                ? 1
                : 0;
        QCOMPARE(bare, 1);
        QCOMPARE(today.totalCrAmt, u"2000.00"_qs);
        QCOMPARE(today.totalDrAmt, u"850.50"_qs);
        QCOMPARE(directions(cashOf(runTask(adminAPI::cashinoutReport(demoDay(0), demoDay(0), QString(), u"dr"_qs)))),
            QStringList({"dr", "dr"}));
        const CashIOReportPojo milk
            = cashOf(runTask(adminAPI::cashinoutReport(demoDay(0), demoDay(0), u"1"_qs, QString())));
        QCOMPARE(milk.cashFlowData->size(), 1);
        QCOMPARE(milk.cashFlowData->at(0).catId, u"1"_qs);
        // Today has three entries, so a total of four over two days means that yesterday adds one
        // and that both ends of the range are included.
        QCOMPARE(
            directions(cashOf(runTask(adminAPI::cashinoutReport(demoDay(1), demoDay(0), QString(), QString())))).size(),
            4);
    }

    // A cash move made in the run shows the name of the payment type it was made with.
    void aRunsCashMoveShowsItsPaymentType()
    {
        DemoLists w;
        // DemoLists stores only the outlet, so the staff id is set here before the cash move is
        // sent.
        KeyConst::saveString(SettingKey::WaiterId, "21");
        QVERIFY(api_service::isAccepted(
            runTask(waiterAPI::addcashFlow(u"dr"_qs, u"80"_qs, u"Gas"_qs, u"3"_qs, u"0"_qs, nullptr))));
        const CashIOReportPojo today
            = cashOf(runTask(adminAPI::cashinoutReport(demoDay(0), demoDay(0), QString(), QString())));
        QStringList modes;
        // The day's sample entries are in the report too, so the new move is found by its
        // description. Comparing the whole list also shows that it was recorded once.
        for (const CashFlowData &entry : today.cashFlowData.value_or(QList<CashFlowData> {}))
            if (entry.description == u"Gas"_qs)
                modes << entry.paymentMode.value_or(QString());
        QCOMPARE(modes, QStringList {u"UPI"_qs});
    }

    // The lines of the orders in the range; a dish the menu no longer holds (last month's Mango
    // Kulfi) has no product number.
    void soldLinesWithAndWithoutAProductNumber()
    {
        DemoLists w;
        const Json reply = runTask(adminAPI::itemSalesReport(demoDay(25), demoDay(0)));
        QVERIFY(reply.is_array() && !reply.empty());
        int numbered = 0;
        QStringList unnumbered;
        for (const Json &element : reply) {
            const std::optional<RItemSalePojo> line = RItemSalePojo::fromJson(element);
            // Every sold line needs an order number and a payment mode; only the product number
            // may be absent.
            QVERIFY(line && JsonText::filled(line->orderNo) && JsonText::filled(line->payMode));
            if (JsonText::filled(line->prodctNo))
                ++numbered;
            else
                unnumbered << line->dishName.value_or(QString());
        }
        QVERIFY(numbered > 0);
        QCOMPARE(unnumbered, QStringList {u"Mango Kulfi"_qs});
    }

    // The purchases of the days around today, some without a product or purchase order number.
    void purchasesWithAndWithoutTheirNumbers()
    {
        DemoLists w;
        // The range runs from yesterday to two days ahead, and the item and recipe reports must
        // both meet the same conditions.
        for (const Json &reply : {runTask(adminAPI::purchaseItemReport(demoDay(1), demoDay(-2))),
                 runTask(adminAPI::purchaseRecipeReport(demoDay(1), demoDay(-2)))}) {
            QVERIFY(reply.is_array() && !reply.empty());
            int noProduct = 0, noOrder = 0;
            for (const Json &row : reply) {
                QVERIFY(!JsonText::get(row, "stock_item_name", QString()).isEmpty());
                noProduct += JsonText::get(row, "prodct_no", QString()).isEmpty() ? 1 : 0;
                noOrder += JsonText::get(row, "purchase_order_no", QString()).isEmpty() ? 1 : 0;
            }
            // Strict bounds on both sides require a mix: of five rows, between one and four may
            // lack the number.
            QVERIFY(noProduct > 0 && noProduct < int(reply.size()));
            QVERIFY(noOrder > 0 && noOrder < int(reply.size()));
        }
    }

    // Each range holds its own purchases; one that ends before it starts holds none.
    void purchasesFollowTheirRange()
    {
        DemoLists w;
        const auto count = [](const QString &from, const QString &to) {
            return runTask(adminAPI::purchaseItemReport(from, to)).size();
        };
        const size_t around = count(demoDay(1), demoDay(-2));
        // Today, yesterday and the two coming days split the whole range without overlap. Equal
        // sums show that no purchase is lost or counted twice where the days meet.
        QCOMPARE(count(demoDay(0), demoDay(0)) + count(demoDay(1), demoDay(1)) + count(demoDay(-1), demoDay(-2)), around);
        QVERIFY(count(demoDay(0), demoDay(0)) < around);
        QCOMPARE(count(demoDay(-2), demoDay(1)), size_t(0));
        // Empty dates are refused with success 0, unlike a reversed range, which is accepted and
        // simply holds nothing.
        QCOMPARE(JsonText::get(runTask(adminAPI::purchaseRecipeReport(QString(), QString())), "success"), u"0"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestDemoReportLists)
#include "tst_demoreportlists.moc"
