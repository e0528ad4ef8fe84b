/*
 * Opens the sales summary against a fake back office and checks its request, its boxes and
 * sections, and what print and e-mail hand on. The reply is set before the page opens, because
 * opening it sends the request at once for the dates in its bar. Tests wait for the body content
 * before they look into it. Print passes the held reply on, while e-mail takes the dates from the
 * fields at the time of sending.
 */
#include "ReportFixtures.h"
#include "SlipFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "reports/MasterSaleReport.h"
#include "reports/SendEmailDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/VelkoButton.h"

#include <QLabel>

using Reply = FakeBackOffice::Reply;

namespace {

struct SummaryWindow : ReportWindow {
    RecordingPrints prints;
    // Returns null when the window does not show or another kind of page is on top.
    MasterSaleReport *openSummary(QSize size = QSize(800, 1280))
    {
        if (!show(size))
            return nullptr;
        nav.pushNamed(u"ReportSalesSummary"_qs);
        settle();
        return qobject_cast<MasterSaleReport *>(nav.currentPage());
    }
};

// Needs content that is already there: unlike a missing box in boxFigure, null is not handled.
QStringList titlesOf(QWidget *content)
{
    QStringList titles;
    for (const Report_Title *t : content->findChildren<Report_Title *>())
        titles << t->label()->text();
    return titles;
}

// The figure label has the same object name in both boxes, so it is looked up inside the named
// box. An unknown box gives an empty string.
QString boxFigure(QWidget *content, const char *box)
{
    QWidget *b = content->findChild<QWidget *>(QString::fromLatin1(box));
    return b ? b->findChild<QLabel *>(u"boxFigure"_qs)->text() : QString();
}

} // namespace

// The sales summary: its boxes, figures and three sections, and its print and e-mail.
class TestSalesSummary : public QObject
{
    Q_OBJECT

private slots:
    void loadsAtOnceForTheBarsDates()
    {
        SummaryWindow w;
        w.bo.setReply("summary_report", Reply::json(SlipFixtures::salesSummary()));
        MasterSaleReport *report = w.openSummary();
        QVERIFY(report);
        QTRY_COMPARE(w.bo.count("summary_report"), 1);
        // Both dates are the test day, since the bar starts from today to today. The comparison
        // also fixes the order of the fields.
        QCOMPARE(formFields(*w.bo.last("summary_report")),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "start_date=2026-12-15", "end_date=2026-12-15"}));
    }

    void emptyListsStillShowTheThreeTitles()
    {
        SummaryWindow w;
        w.bo.setReply("summary_report",
            Reply::json({{"total_sales_amount", "0"}, {"total_order", 0}, {"pay_mode_sales", Json::array()},
                {"offer_data", Json::array()}, {"partial_pay_due", Json::array()}}));
        MasterSaleReport *report = w.openSummary();
        QTRY_VERIFY(report->bodyContent());
        // The gross sales title comes first, followed by the titles of the three sections.
        QCOMPARE(titlesOf(report->bodyContent()),
            QStringList({tr_("txt_gross_sales"), tr_("payment_type"), tr_("txt_offer"), tr_("partial_due")}));
        // Only the five figure rows: no section has a row.
        QCOMPARE(report->bodyContent()->findChildren<Report_Item *>().size(), 5);
    }

    void theFirstBoxIsMoneyTheSecondACount()
    {
        SummaryWindow w;
        w.bo.setReply("summary_report", Reply::json(SlipFixtures::salesSummary()));
        MasterSaleReport *report = w.openSummary();
        QTRY_VERIFY(report->bodyContent());
        // The amount gets a currency sign and two decimals, while the order count stays a bare
        // number.
        QCOMPARE(boxFigure(report->bodyContent(), "grossBox"), u"Rs 1800.00"_qs);
        QCOMPARE(boxFigure(report->bodyContent(), "ordersBox"), u"14"_qs);
        settle();
        saveScreenshot(&w.window, u"120-sales-summary"_qs);
    }

    void emailSendsTheFieldsDates()
    {
        SummaryWindow w;
        w.bo.setReply("summary_report", Reply::json(SlipFixtures::salesSummary()));
        MasterSaleReport *report = w.openSummary();
        QTRY_VERIFY(report->bodyContent());
        // Changed after the load and without a new search. The e-mail must send this start, with
        // the untouched end still at the test day.
        report->range().setStart(QDate(2026, 11, 2));
        QStringList sent;
        w.sendEmail(report, sent);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(sent, QStringList({"report_type=sales", "start_date=2026-11-02", "end_date=2026-12-15"}));
    }

    void printHandsTheReplyUnchanged()
    {
        SummaryWindow w;
        w.bo.setReply("summary_report", Reply::json(SlipFixtures::salesSummary()));
        MasterSaleReport *report = w.openSummary();
        QTRY_VERIFY(report->bodyContent());
        runTask(report->printClick());
        // No wait is needed: runTask returns once the click has finished, and by then the print is
        // recorded.
        QCOMPARE(w.prints.prints.size(), size_t(1));
        QCOMPARE(w.prints.prints.at(0).first, u"p_sales_summary"_qs);
        QCOMPARE(w.prints.prints.at(0).second, SlipFixtures::salesSummary());
    }

    void printWithoutTheSalesAmountSaysNoData()
    {
        SummaryWindow w;
        // An HTML page with status 500 is no usable reply, so the load ends on the failed page.
        // Print then has nothing to hand on and shows a message instead.
        w.bo.setReply("summary_report", Reply::raw("<html>down</html>", "text/html", 500));
        MasterSaleReport *report = w.openSummary();
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::Failed));
        runTask(report->printClick());
        QCOMPARE(w.hook.messages, QStringList({tr_("txt_no_data")}));
        QVERIFY(w.prints.prints.empty());
    }
};

TAVIKORN_TEST_MAIN(TestSalesSummary)
#include "tst_salessummary.moc"
