/*
 * Runs the sales report against a fake back office and checks the requests it sends, the figures
 * it shows and what its print and e-mail hand on. A test sets or queues the reply first and then
 * opens the report, because opening it already sends a request for today. Later requests come from
 * choosing a duration, searching a custom range or refreshing, and tests follow them by the
 * request count. The expected dates rest on a test day of 2026-12-15. Printing goes to a recorder,
 * except in the one test that lets the slip reach a fake printer.
 */
#include "BillFixtures.h"
#include "LayoutAudit.h"
#include "PrinterFixtures.h"
#include "ReportFixtures.h"
#include "SlipFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "printer/EscPosDecoder.h"
#include "printer/FakePrinter.h"
#include "reports/SalesReport.h"
#include "reports/SendEmailDialog.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/DurationDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

struct SalesWindow : ReportWindow {
    // A member, so it exists before openSales creates the report and lives as long as the window.
    RecordingPrints prints;
    SalesReport *openSales(QSize size = QSize(800, 1280)) { return openRoute<SalesReport>(u"ReportSales"_qs, size); }
    // Reads the latest request without a check, so at least one must have been counted before the
    // call.
    QString lastDuration() { return QString::fromStdString(bo.last("restaurant_statistics")->field("duration")); }
};

// Gives the labels of the figure rows in the order of the child widgets. The dishes are
// Report_Dish widgets and do not appear here. Null content gives an empty list, which makes a
// comparison fail instead of crashing.
QStringList labelsOf(QWidget *content)
{
    QStringList rows;
    if (!content)
        return rows;
    for (const Report_Item *row : content->findChildren<Report_Item *>())
        rows << row->label()->text();
    return rows;
}

} // namespace

// The sales report: its six durations and what each sends, the custom range, its figures, and
// its print and e-mail.
class TestSalesReport : public QObject
{
    Q_OBJECT

private slots:
    void everyLabelSendsItsDuration_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("duration");
        // The position in this list is also the index into the report's labels, so both must keep
        // the same order. Two languages times six durations give twelve rows; "ar this_week", for
        // example, chooses label 2.
        const QStringList durations {"today", "yesterday", "this_week", "this_month", "last_month", "date_param"};
        for (const char *language : {"en", "ar"})
            for (int i = 0; i < durations.size(); ++i)
                QTest::addRow("%s %s", language, qPrintable(durations.at(i))) << language << i << durations.at(i);
    }
    void everyLabelSendsItsDuration()
    {
        QFETCH(QString, language);
        QFETCH(int, label);
        QFETCH(QString, duration);
        SalesWindow w;
        AppLocalizations::load(language);
        // A failed check returns from the test early. The guard still puts English back, so the
        // next test does not start in Arabic.
        const auto english = qScopeGuard([] { AppLocalizations::load(u"en"_qs); });
        w.bo.setReply("restaurant_statistics", Reply::json(SlipFixtures::sales()));
        SalesReport *report = w.openSales();
        QVERIFY(report);
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 1);
        QCOMPARE(w.lastDuration(), u"today"_qs);
        QCOMPARE(report->durationLabel()->text(), AppLocalizations::of().translate(u"today"_qs));
        // Label 0 is already chosen when the report opens, and choosing it again sends nothing.
        // Waiting for a second request would then time out.
        if (label > 0) {
            report->chosen(report->state().labels().at(label));
            QTRY_COMPARE(w.bo.count("restaurant_statistics"), 2);
        }
        QCOMPARE(w.lastDuration(), duration);
        const QStringList fields = formFields(*w.bo.last("restaurant_statistics"));
        // The duration goes out as a fixed key in both languages: the Arabic rows expect the same
        // fields as the English ones, whatever the label on screen says.
        QStringList expected {"restaurant_id=4", "rest_unique_id=R4", "duration=" + duration};
        // The custom range goes at once with the held dates, today to today when untouched.
        if (duration == u"date_param")
            expected << "start_date=2026-12-15"
                     << "end_date=2026-12-15";
        QCOMPARE(fields, expected);
    }

    void theChooserOpensFromTheBarAndCustomShowsTheRange()
    {
        SalesWindow w;
        w.bo.setReply("restaurant_statistics", Reply::json(SlipFixtures::sales()));
        SalesReport *report = w.openSales();
        QVERIFY(report);
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 1);
        QVERIFY(!report->dateBar()->isVisible());
        tapThroughWindow(report->durationBar());
        DurationDialog *chooser = nullptr;
        // The assignment is repeated until the dialog is there, so the pointer is set once the
        // wait ends. The extra parentheses mark the assignment as intended.
        QTRY_VERIFY((chooser = topDialogPart<DurationDialog>()));
        // Index 5 is the custom range, the last of the six labels. Submitting it sends a request
        // at once, before a date has been touched.
        chooser->choose(5);
        chooser->submit();
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 2);
        QCOMPARE(w.lastDuration(), u"date_param"_qs);
        QTRY_VERIFY(report->dateBar()->isVisible());
        QCOMPARE(report->durationLabel()->text(), tr_("custom"));
        // The range has its search icon alone, in both orientations.
        QCOMPARE(report->searchButton()->objectName(), u"iconSearch"_qs);
        // The second request still carried today as its start. The third, sent by the search, must
        // carry this edited one.
        report->range().setStart(QDate(2026, 12, 1));
        tapThroughWindow(report->searchButton());
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 3);
        QCOMPARE(QString::fromStdString(w.bo.last("restaurant_statistics")->field("start_date")), u"2026-12-01"_qs);
    }

    void choosingTheChosenLabelSendsNothing()
    {
        SalesWindow w;
        w.bo.setReply("restaurant_statistics", Reply::json(SlipFixtures::sales()));
        SalesReport *report = w.openSales();
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 1);
        // The figures must be on screen first, so that a switch to another page after the repeated
        // choice would be noticed.
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        report->chosen(report->state().selected());
        settle();
        QCOMPARE(w.bo.count("restaurant_statistics"), 1);
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
    }

    void emailSendsTheDatesOfTheDurationOrTheFields_data()
    {
        QTest::addColumn<int>("label");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Both ends are the day before the test day of 2026-12-15.
        QTest::newRow("yesterday") << 1 << "2026-12-14"
                                   << "2026-12-14";
        // The test day is a Tuesday. The week runs from Sunday the 13th to Saturday the 19th, so
        // it also covers days still to come.
        QTest::newRow("this week") << 2 << "2026-12-13"
                                   << "2026-12-19";
        QTest::newRow("custom, picked after the search") << 5 << "2026-12-01"
                                                         << "2026-12-15";
    }
    void emailSendsTheDatesOfTheDurationOrTheFields()
    {
        QFETCH(int, label);
        QFETCH(QString, start);
        QFETCH(QString, end);
        SalesWindow w;
        w.bo.setReply("restaurant_statistics", Reply::json(SlipFixtures::sales()));
        SalesReport *report = w.openSales();
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 1);
        report->chosen(report->state().labels().at(label));
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 2);
        // Set for each data row, but only the custom one may use it. For "yesterday" the e-mail
        // must still start on 2026-12-14, although the field now says 2026-12-01. The custom row
        // sends the new start without another search.
        report->range().setStart(QDate(2026, 12, 1));
        QStringList sent;
        w.sendEmail(report, sent);
        // A check that fails inside the helper only returns from the helper. This line ends the
        // test as well.
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(sent, QStringList({"report_type=sales", "start_date=" + start, "end_date=" + end}));
    }

    void noDishListNoTopDishesAndCashRowsUnderTheAmount()
    {
        SalesWindow w;
        // The order count is a number and the amounts are strings, and both kinds must be read.
        // With no payment modes the cash rows follow the amount directly; with no dish list the
        // heading is left out too.
        w.bo.setReply("restaurant_statistics",
            Reply::json({{"total_orders", 3}, {"total_sales_amount", "90"}, {"pay_mode_sales", Json::array()},
                {"cash_in", "5"}, {"cash_out", "2"}}));
        SalesReport *report = w.openSales();
        QTRY_VERIFY(report->bodyContent());
        QCOMPARE(labelsOf(report->bodyContent()),
            QStringList({tr_("txt_orders"), tr_("txt_sales_amount"), tr_("txt_cash_in"), tr_("txt_cash_out")}));
        QVERIFY(!report->bodyContent()->findChild<QLabel *>(u"topDishes"_qs));
        QCOMPARE(report->bodyContent()->findChildren<Report_Item *>().at(0)->value()->text(), u"3"_qs);
    }

    void theFiguresInOrderWithTopDishes()
    {
        SalesWindow w;
        w.bo.setReply("restaurant_statistics", Reply::json(SlipFixtures::sales()));
        SalesReport *report = w.openSales();
        QTRY_VERIFY(report->bodyContent());
        // "Cash" is plain text because it is the name of a payment mode in the reply, not a
        // translated label. Its row stands between the sales amount and the cash rows.
        QCOMPARE(labelsOf(report->bodyContent()),
            QStringList({tr_("txt_orders"), tr_("txt_sales_amount"), "Cash", tr_("txt_cash_in"), tr_("txt_cash_out")}));
        QVERIFY(report->bodyContent()->findChild<QLabel *>(u"topDishes"_qs));
        const QList<Report_Dish *> dishes = report->bodyContent()->findChildren<Report_Dish *>();
        QCOMPARE(dishes.size(), 1);
        QCOMPARE(dishes.at(0)->value()->text(), u"9"_qs);
    }

    void refreshKeepsTheFiguresAndALateDurationIsDropped()
    {
        SalesWindow w;
        // Queued replies are used up one per request, which lets the three requests of this test
        // get different answers.
        w.bo.enqueue("restaurant_statistics", Reply::json(SlipFixtures::sales()));
        SalesReport *report = w.openSales();
        QTRY_VERIFY(report->bodyContent());
        // The delay keeps this reply on its way while the next duration is chosen.
        w.bo.enqueue("restaurant_statistics", Reply::json({{"total_orders", "1"}}).after(300));
        report->refresh();
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 2);
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        // 14 is the figure from the first reply, so a refresh leaves the old figures standing
        // until its answer arrives.
        QCOMPARE(report->bodyContent()->findChildren<Report_Item *>().at(0)->value()->text(), u"14"_qs);
        // Another duration before the refresh answered: only its figures show.
        w.bo.enqueue("restaurant_statistics", Reply::json({{"total_orders", "77"}}));
        report->chosen(report->state().labels().at(3));
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 3);
        QTRY_COMPARE(report->bodyContent()->findChildren<Report_Item *>().at(0)->value()->text(), u"77"_qs);
        // Waits until the delayed reply has arrived as well. The figures went from 14 to 77, and
        // only now does a second look at 77 prove that the late 1 was dropped.
        QTRY_COMPARE(report->load().replies(), 3);
        settle();
        QCOMPARE(report->bodyContent()->findChildren<Report_Item *>().at(0)->value()->text(), u"77"_qs);
    }

    void printHandsTheReplyOnOrSaysThereIsNothing()
    {
        SalesWindow w;
        w.bo.setReply("restaurant_statistics", Reply::json(SlipFixtures::sales()));
        SalesReport *report = w.openSales();
        QTRY_VERIFY(report->bodyContent());
        tapThroughWindow(report->printButton());
        QTRY_COMPARE(w.prints.prints.size(), size_t(1));
        QCOMPARE(w.prints.prints.at(0).first, u"p_sales"_qs);
        // The whole reply is handed on as it came, not just the figures shown on the page.
        QCOMPARE(w.prints.prints.at(0).second, SlipFixtures::sales());
    }

    void printAfterNoNetworkSaysNoData()
    {
        SalesWindow w;
        // Cut before the report opens, so its very first load ends on the no-network page and no
        // reply is held.
        w.env.reachability->connected = false;
        SalesReport *report = w.openSales();
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::NoNetwork));
        // runTask drives the click to its end, so the message and the empty print list can be
        // checked without waiting.
        runTask(report->printClick());
        QCOMPARE(w.hook.messages, QStringList({tr_("txt_no_data")}));
        QVERIFY(w.prints.prints.empty());
    }

    void theSlipReachesTheCashPrinter()
    {
        SalesWindow w;
        // The window sets up a print recorder. Clearing the port after that lets the slip take the
        // real way to the printer.
        ReportScreen::setPrintPort({});
        FakePrinter printer;
        QVERIFY(printer.start());
        BillFixtures::saveOutlet();
        // The record is made from the printer after it has started, and the cash printer must also
        // be switched on for the slip to go there.
        KeyConst::saveString(SettingKey::CashPrinterInfo, PrinterFixtures::networkRecord(printer));
        KeyConst::saveVal(SettingKey::CashPrinterOn, true);
        w.bo.setReply("restaurant_statistics", Reply::json(SlipFixtures::sales()));
        SalesReport *report = w.openSales();
        QTRY_VERIFY(report->bodyContent());
        runTask(report->printClick());
        QTRY_COMPARE(printer.jobs().size(), qsizetype(1));
        // Turns the printer bytes back into text lines. They are joined so that a failed check can
        // show the whole slip.
        const QString text = EscPosDecoder::decode(printer.jobs().at(0)).lines().join(u'\n');
        QVERIFY2(text.contains(tr_("txt_sales_amount")), qPrintable(text));
        QVERIFY2(text.contains(tr_("txt_top_dishes")), qPrintable(text));
    }

    void landscapeHasNoAppBar()
    {
        SalesWindow w;
        w.bo.setReply("restaurant_statistics", Reply::json(SlipFixtures::sales()));
        SalesReport *report = w.openSales(QSize(1280, 800));
        QTRY_VERIFY(report->bodyContent());
        // The report is a page of its own here, not in the list's pane, and still has no app bar
        // while the window is wide.
        QVERIFY(!report->appBar()->isVisible());
        settle();
        saveScreenshot(&w.window, u"120-sales-landscape"_qs);
        // The same report is turned, not opened again, so the bar must come back on a live page.
        w.window.resize(800, 1280);
        QTRY_VERIFY(report->appBar()->isVisible());
        settle();
        saveScreenshot(&w.window, u"120-sales-portrait"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestSalesReport)
#include "tst_salesreport.moc"
