/*
 * Feeds sales lines as JSON to the item-wise sales report and checks the texts its model hands
 * out, the page it lands on and the fields it sends. Most checks read the model held in the
 * report's state through shownLines(), so they do not depend on how the list is drawn. Tests wait
 * on the model's row count, or on the number of replies where lines may be absent or skipped.
 * Opening the page already starts a load for the current day, so replies must be set first.
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "core/PrintFormat.h"
#include "reports/ItemSalesReport.h"
#include "ui/alerts/ReplyPages.h"

#include <QListView>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

struct SalesWindow : ReportWindow {
    ItemSalesReport *openSales(QSize size = QSize(800, 1280))
    {
        return openRoute<ItemSalesReport>(u"ReportItemWiseSales"_qs, size);
    }
};

// Each shown line as "first line | order | price | pay mode".
QStringList shownLines(const ItemSalesReport *report)
{
    QStringList out;
    // Reads the state's model and not the list view. A field missing from the reply gives an empty
    // part between the bars.
    const ItemSalesModel &m = report->state().model();
    for (int row = 0; row < m.rowCount(); ++row) {
        const QModelIndex at = m.index(row);
        out << at.data(ItemSalesModel::FirstLineRole).toString() + u" | "_qs
                + at.data(ItemSalesModel::OrderNoRole).toString() + u" | "_qs
                + at.data(ItemSalesModel::PriceRole).toString() + u" | "_qs
                + at.data(ItemSalesModel::PayModeRole).toString();
    }
    return out;
}

} // namespace

// The item-wise sales report: today at once, each line's texts, the lines emptied at every
// load, and its e-mail.
class TestItemSalesReport : public QObject
{
    Q_OBJECT

private slots:
    void aLinesTexts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        // The product number stands in parentheses right after the name, and two spaces come
        // before the "x" with or without it.
        QTest::newRow("a product number")
            << R"({"order_no":"1001","dish_name":"Tea","pay_mode":"Cash","quantity":"2","price":"12.5","prodct_no":"P1"})"
            << "Tea(P1)  x 2 | 1001 | 12.50 | Cash";
        // Order number, quantity and price are plain numbers here and must read just like text
        // ones: 30 becomes "30.00".
        QTest::newRow("no product number")
            << R"({"order_no":1002,"dish_name":"Tea","pay_mode":"Card","quantity":3,"price":30})"
            << "Tea  x 3 | 1002 | 30.00 | Card";
        // An empty product number must look the same as a missing one, without a bare "()".
        QTest::newRow("an empty product number")
            << R"({"order_no":"1003","dish_name":"Tea","pay_mode":"UPI","quantity":"1","price":"10","prodct_no":""})"
            << "Tea  x 1 | 1003 | 10.00 | UPI";
        // Text that can't be read as a number is passed through unchanged, neither dropped nor
        // shown as zero.
        QTest::newRow("a price that is no number, as sent")
            << R"({"order_no":"1004","dish_name":"Tea","pay_mode":"Cash","quantity":"1","price":"free"})"
            << "Tea  x 1 | 1004 | free | Cash";
    }
    void aLinesTexts()
    {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        SalesWindow w;
        // The parse result is dereferenced straight away, so each data row has to hold valid JSON.
        w.bo.setReply("item_wise_sales_report", Reply::json(Json::array({*JsonText::parse(line)})));
        ItemSalesReport *report = w.openSales();
        QVERIFY(report);
        QTRY_COMPARE(report->state().model().rowCount(), 1);
        QCOMPARE(shownLines(report), QStringList({shown}));
        QVERIFY(report->lineList());
        QCOMPARE(report->lineList()->model()->rowCount(), 1);
    }

    void todayIsAskedAtOnceAndAnEmptyListShowsAnEmptyBody()
    {
        SalesWindow w;
        w.bo.setReply("item_wise_sales_report", Reply::json(Json::array()));
        ItemSalesReport *report = w.openSales();
        QTRY_VERIFY(report->lineList());
        // Start and end are both the fixture's current day, so the first request covers a single
        // day.
        QCOMPARE(formFields(*w.bo.last("item_wise_sales_report")),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "start_date=2026-12-15", "end_date=2026-12-15"}));
        // An empty list counts as a proper answer: the report's own page opens with no rows and no
        // label in its body.
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(report->lineList()->model()->rowCount(), 0);
        QVERIFY(report->bodyContent()->findChildren<QLabel *>().isEmpty());
    }

    void aFailedLoadAfterAGoodOneShowsNoOldLine_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("page");
        QTest::newRow("failure") << 500 << "<html>down</html>" << int(ReplyPages::Failed);
        // A refusal is a readable answer, so it stays on the report's own page, while the status
        // 500 reply goes to the failed page. Neither may bring back the earlier lines.
        QTest::newRow("a refusal") << 200 << R"({"success":0,"message":"No sales"})" << int(ReplyPages::FirstOwn);
    }
    void aFailedLoadAfterAGoodOneShowsNoOldLine()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, page);
        SalesWindow w;
        // Queued replies are used up in order, the first by the opening and the second by the
        // refresh. The Coffee line has neither price nor quantity and still counts as a row.
        w.bo.enqueue("item_wise_sales_report",
            Reply::json(Json::parse(R"([{"dish_name":"Tea","quantity":"1","price":"10"},{"dish_name":"Coffee"}])")));
        ItemSalesReport *report = w.openSales();
        QTRY_COMPARE(report->state().model().rowCount(), 2);
        // The 300 ms delay keeps the answer back long enough for the checks after the tap to see
        // the emptied page.
        w.bo.enqueue("item_wise_sales_report",
            Reply::raw(body.toStdString(), status == 200 ? "application/json" : "text/html", status).after(300));
        tapThroughWindow(report->refreshButton());
        // The refresh keeps the page, emptied until the answer.
        QCOMPARE(report->state().model().rowCount(), 0);
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        // The second reply has to be waited for first. In the refusal row the page index is
        // already the expected one, so checking the page alone would pass before the answer had
        // arrived.
        QTRY_COMPARE(report->load().replies(), 2);
        QTRY_COMPARE(report->pages()->currentIndex(), page);
        QCOMPARE(report->state().model().rowCount(), 0);
    }

    void anElementThatIsNoMapIsPassedOver()
    {
        SalesWindow w;
        w.bo.setReply("item_wise_sales_report",
            Reply::json(Json::parse(R"([{"dish_name":"Tea","quantity":"1","price":"10"},7,null])")));
        ItemSalesReport *report = w.openSales();
        // Waits for the reply and not for a row count, so that a wrongly added row for 7 or null
        // would show in the comparison below.
        QTRY_COMPARE(report->load().replies(), 1);
        QCOMPARE(shownLines(report), QStringList({"Tea  x 1 |  | 10.00 | "}));
    }

    void theDecimalPlacesAreThoseOfTheMoment()
    {
        SalesWindow w;
        w.bo.setReply("item_wise_sales_report",
            Reply::json(Json::parse(R"([{"dish_name":"Tea","quantity":"1","price":"12.5"}])")));
        ItemSalesReport *report = w.openSales();
        QTRY_COMPARE(report->state().model().rowCount(), 1);
        // Changed after the line was loaded, without a new request. The price must follow, 12.5
        // now reading "12.500", which shows that it is formatted when the model is read and not
        // when the reply arrives.
        PrintFormat::setDecimalSource([] { return u"3"_qs; });
        // The decimal source is shared by the whole process, so it is reset even if the comparison
        // fails; otherwise later tests would show three places.
        const auto restore = qScopeGuard([] { PrintFormat::setDecimalSource({}); });
        QCOMPARE(report->state().model().index(0).data(ItemSalesModel::PriceRole).toString(), u"12.500"_qs);
    }

    void theEmailSendsTheFieldsDates()
    {
        SalesWindow w;
        w.bo.setReply("item_wise_sales_report", Reply::json(Json::array()));
        ItemSalesReport *report = w.openSales();
        QTRY_COMPARE(report->load().replies(), 1);
        // Moves the start back five days without reloading the list. The e-mail must take the 10th
        // from the field, while the end stays on the 15th.
        report->range().setStart(QDate(2026, 12, 10));
        QStringList sent;
        w.sendEmail(report, sent);
        // A failed check inside sendEmail returns from that helper alone, so the test has to stop
        // here itself before it compares the fields.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(
            sent, QStringList({"report_type=item_wise_sales_report", "start_date=2026-12-10", "end_date=2026-12-15"}));
    }

    void screenshots()
    {
        SalesWindow w;
        Json lines = Json::array();
        const char *dishes[] = {"Paneer Tikka", "Butter Naan", "Margherita", "Tomato Basil Soup with croutons"};
        // Two lines share each order number, so 40 lines run from 1001 to 1020. Every third line
        // is paid by card, quantities cycle through 1 to 3, and prices climb from 120 to 705.
        // Lines with an odd index get an empty product number, so both forms of the first line
        // appear in the picture.
        for (int i = 0; i < 40; ++i)
            lines.push_back({{"order_no", std::to_string(1001 + i / 2)}, {"dish_name", dishes[i % 4]},
                {"pay_mode", i % 3 ? "Cash" : "Card"}, {"quantity", std::to_string(1 + i % 3)},
                {"price", std::to_string(120 + 15 * i)}, {"prodct_no", i % 2 ? "" : "P" + std::to_string(i)}});
        w.bo.setReply("item_wise_sales_report", Reply::json(lines));
        ItemSalesReport *report = w.openSales(QSize(1280, 800));
        // The pictures are taken once the 40 lines are in the model, so they don't show a page
        // that is still loading.
        QTRY_COMPARE(report->state().model().rowCount(), 40);
        w.shootEmailOnly(report, u"122-itemsales"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestItemSalesReport)
#include "tst_itemsalesreport.moc"
