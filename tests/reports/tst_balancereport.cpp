/*
 * Drives the balance report through a real window against a fake back office, checking what it
 * asks for, what it shows and what it sends. Each test stores its reply first, because opening the
 * report triggers the first request, then polls until the rows or body appear. The report is
 * opened through the window's own navigator, and after that the scope is switched to a recording
 * one, so a tapped day leaves a route name and argument to compare. The last test only takes
 * pictures.
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "reports/BalanceReport.h"
#include "ui/alerts/ReplyPages.h"

#include <QLabel>

using Reply = FakeBackOffice::Reply;

namespace {

// The report in a window; the summary a day opens is recorded, not built.
struct BalanceWindow : ReportWindow {
    RecordedRoutes routes;
    // The scope outlives `routes`, which is destroyed right after this body runs, so the scope
    // must be pointed back at the window's navigator here.
    ~BalanceWindow() { scope.setNavigator(&nav); }
    BalanceReport *openBalance(QSize size = QSize(800, 1280))
    {
        // This has to come before the swap below: openRoute pushes on the window's navigator and
        // runs the clock past the delayed first step. The result is null if the window doesn't
        // show or the page is of another type.
        BalanceReport *report = openRoute<BalanceReport>(u"ReportEndDay"_qs, size);
        scope.setNavigator(&routes.nav);
        return report;
    }
};

QList<BalanceDayRow *> dayRows(BalanceReport *report)
{
    // There is no body until the report has built one; an empty list then lets the polling checks
    // keep waiting instead of dereferencing null.
    return report->bodyContent() ? report->bodyContent()->findChildren<BalanceDayRow *>() : QList<BalanceDayRow *>();
}

} // namespace

// The balance report: today's days at once, a day's two boxes, the summary a day opens, and the
// e-mail of the fields' dates.
class TestBalanceReport : public QObject
{
    Q_OBJECT

private slots:
    void aDaysBoxesAndTheSummaryItOpens_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("balId");
        // The id is a number here and a string in the next row, yet both must reach the summary as
        // text. The amount 2400.5 is shown with two decimals, as "Rs 2400.50".
        QTest::newRow("closed") << R"({"id":41,"opening_bal":"500","op_time":"09:00","op_user_name":"Asha",)"
                                   R"("closing_bal":"2400.5","cl_time":"23:00","cl_user_name":"Meera"})"
                                << "Rs 500.00\n09:00\nAsha"
                                << "Rs 2400.50\n23:00\nMeera"
                                << "41";
        QTest::newRow("open, no closing balance")
            << R"({"id":"42","opening_bal":"500","op_time":"09:00","op_user_name":"Asha"})"
            << "Rs 500.00\n09:00\nAsha"
            << ""
            << "42";
        // The balance decides whether a box has text: without one, a given time and person stay
        // hidden too.
        QTest::newRow("closing balance empty, its time and person given")
            << R"({"id":"43","opening_bal":"500","closing_bal":"","cl_time":"23:00","cl_user_name":"Meera"})"
            << "Rs 500.00"
            << ""
            << "43";
        // "0" counts as a balance and gives "Rs 0.00", unlike an empty string.
        QTest::newRow("opening balance empty, its time and person given")
            << R"({"id":"44","opening_bal":"","op_time":"09:00","op_user_name":"Asha","closing_bal":"0"})"
            << ""
            << "Rs 0.00"
            << "44";
        QTest::newRow("null balances") << R"({"id":45,"opening_bal":null,"closing_bal":null,"op_time":"09:00"})"
                                       << ""
                                       << ""
                                       << "45";
    }
    void aDaysBoxesAndTheSummaryItOpens()
    {
        QFETCH(QString, day);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        QFETCH(QString, balId);
        BalanceWindow w;
        w.bo.setReply("balance_report", Reply::json(Json::array({*JsonText::parse(day)})));
        BalanceReport *report = w.openBalance();
        QVERIFY(report);
        QTRY_COMPARE(dayRows(report).size(), qsizetype(1));
        BalanceDayRow *row = dayRows(report).at(0);
        QCOMPARE(row->opening()->text(), opening);
        QCOMPARE(row->closing()->text(), closing);
        // The tap lands near the box's corner and must open the summary even in the rows where
        // that box has no text.
        tapThroughWindow(row->closing(), QPoint(2, 2));
        QTRY_COMPARE(w.routes.pushed.size(), size_t(1));
        QCOMPARE(w.routes.pushed.at(0).first, u"BalanceSummary"_qs);
        QCOMPARE(w.routes.pushed.at(0).second, QVariant(QVariantMap {{"balId", balId}}));
    }

    void todayIsAskedAtOnceAndAnEmptyListShowsTheHeadingAlone()
    {
        BalanceWindow w;
        w.bo.setReply("balance_report", Reply::json(Json::array()));
        BalanceReport *report = w.openBalance();
        QTRY_VERIFY(report->bodyContent());
        // No search was made, so both dates come from the bar's initial range.
        QCOMPARE(formFields(*w.bo.last("balance_report")),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "start_date=2026-12-15", "end_date=2026-12-15"}));
        QVERIFY(dayRows(report).isEmpty());
        QStringList texts;
        for (const QLabel *label : report->bodyContent()->findChildren<QLabel *>())
            texts << label->text();
        QCOMPARE(texts, QStringList({tr_("txt_opening_balance"), tr_("txt_closing_balance")}));
    }

    void aMapReplyKeepsTheDaysOfTheLastList()
    {
        BalanceWindow w;
        w.bo.enqueue("balance_report",
            Reply::json(Json::parse(R"([{"id":1,"opening_bal":"500"},{"id":2,"opening_bal":"700"}])")));
        BalanceReport *report = w.openBalance();
        QTRY_COMPARE(dayRows(report).size(), qsizetype(2));
        w.bo.enqueue("balance_report", Reply::json({{"success", 0}, {"message", "No balance"}}));
        report->search();
        // Two rows are already on screen from the first list, so the second reply must be waited
        // for; otherwise the row checks below could pass before it arrived.
        QTRY_COMPARE(report->load().replies(), 2);
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(dayRows(report).size(), qsizetype(2));
        QCOMPARE(dayRows(report).at(1)->opening()->text(), u"Rs 700.00"_qs);
    }

    void emailSendsTheFieldsDatesChangedAfterTheSearch()
    {
        BalanceWindow w;
        w.bo.setReply("balance_report", Reply::json(Json::array()));
        BalanceReport *report = w.openBalance();
        QTRY_VERIFY(report->bodyContent());
        report->range().setStart(QDate(2026, 12, 1));
        report->search();
        // The second request must be out before the fields change again. It covers a start of
        // 2026-12-01, so the e-mail's 2026-11-20 to 2026-12-10 can only come from the fields.
        QTRY_COMPARE(w.bo.count("balance_report"), 2);
        report->range().setStart(QDate(2026, 11, 20));
        report->range().setEnd(QDate(2026, 12, 10));
        QStringList sent;
        w.sendEmail(report, sent);
        // A failed check inside sendEmail returns only from that helper, so the test has to stop
        // itself here.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(sent, QStringList({"report_type=balance", "start_date=2026-11-20", "end_date=2026-12-10"}));
    }

    void screenshots()
    {
        BalanceWindow w;
        // The three days cover a full row, one without an opening balance and one not yet closed.
        w.bo.setReply(
            "balance_report", Reply::json(Json::parse(R"([{"id":1,"opening_bal":"2000","op_time":"2026-12-12 09:05:12",
                "op_user_name":"Asha Patil","closing_bal":"8450.5","cl_time":"2026-12-12 23:02:40",
                "cl_user_name":"Meera Shah"},{"id":2,"opening_bal":"","op_time":"2026-12-13 09:12:03",
                "op_user_name":"Meera Shah","closing_bal":"6120","cl_time":"2026-12-13 22:48:19",
                "cl_user_name":"Asha Patil"},{"id":3,"opening_bal":"1500","op_time":"2026-12-14 08:58:44",
                "op_user_name":"Asha Patil"}])")));
        // Opened in landscape because shootEmailOnly first expects the title bar to be hidden,
        // then turns the window itself.
        BalanceReport *report = w.openBalance(QSize(1280, 800));
        QTRY_COMPARE(dayRows(report).size(), qsizetype(3));
        w.shootEmailOnly(report, u"121-balance"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestBalanceReport)
#include "tst_balancereport.moc"
