/*
 * Tests the behaviour that reports share, by way of a small TestReport with two figures, a total
 * and a number of orders. A load sends the outlet and the date range, and its outcome picks a page
 * of the pane: the report's own body, the spinner, the network panel or the error text. Several
 * tests rely on delayed replies to look at the pane between request and answer. The answered count
 * tells when a reply has come in, which is not the same as its being shown.
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/fields/VelkoIconField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Both figures are passed as text, which lets a test see that the total gets a currency and two
// decimals while the orders stay as sent.
Json figures(const char *total, const char *orders)
{
    return {{"success", 1}, {"total", total}, {"orders", orders}};
}

} // namespace

// The frame every report stands on: its request, the states of its pane, reload and refresh,
// the date range bar, the numbered loads, the hand-over of its actions and its rows.
class TestReportFrame : public QObject
{
    Q_OBJECT

private slots:
    void requestBeginsWithTheOutletThenTheReportsFields()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("250", "7")));
        TestReport *report = w.open(new TestReport(w.scope));
        QVERIFY(report);
        // Waits for the reply and not just for the request, since the page and the figures below
        // depend on it.
        QTRY_COMPARE(report->answered(), 1);
        const QStringList fields = formFields(*w.bo.last("test_report"));
        QCOMPARE(fields,
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "start_date=2026-12-15", "end_date=2026-12-15"}));
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(report->shown(), QStringList({"total=Rs 250.00", "orders=7"}));
    }

    void figureTheReplyLacksShowsEmptyWithoutCurrency()
    {
        ReportWindow w;
        // The total is null and the orders key is absent. Both must give an empty text, and the
        // total must not leave a lone "Rs" behind.
        w.bo.setReply("test_report", Reply::json({{"success", 1}, {"total", nullptr}}));
        TestReport *report = w.open(new TestReport(w.scope));
        QTRY_COMPARE(report->answered(), 1);
        QTRY_COMPARE(report->shown(), QStringList({"total=", "orders="}));
    }

    void noNetworkShowsThePanelAndItsRetryLoadsAgain()
    {
        ReportWindow w;
        // Cut before the report opens, so that the very first load meets the missing network.
        w.env.reachability->connected = false;
        TestReport *report = w.open(new TestReport(w.scope));
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::NoNetwork));
        // The lack of a network is noticed before anything is sent, so the back office has seen no
        // request.
        QCOMPARE(w.bo.count("test_report"), 0);
        // The report says nothing itself: no snackbar, no dialog.
        QVERIFY(w.hook.messages.isEmpty());
        // Connection and reply must both be in place before the tap, because the retry loads with
        // whatever it finds then.
        w.env.reachability->connected = true;
        w.bo.setReply("test_report", Reply::json(figures("10", "1")));
        QPushButton *retry = buttonWithText(report->pages()->widget(ReplyPages::NoNetwork), tr_("try_again"));
        QVERIFY(retry);
        tapThroughWindow(retry);
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(w.bo.count("test_report"), 1);
        QCOMPARE(report->shown(), QStringList({"total=Rs 10.00", "orders=1"}));
    }

    void failureShowsTheErrorText()
    {
        ReportWindow w;
        // The reply fails in two ways, status 500 and a body that is not JSON. The user gets the
        // general error text and none of the HTML.
        w.bo.setReply("test_report", Reply::raw("<html>oops</html>", "text/html", 500));
        TestReport *report = w.open(new TestReport(w.scope));
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::Failed));
        auto *failed = report->pages()->widget(ReplyPages::Failed)->findChild<QLabel *>(QStringLiteral("failed"));
        // The label may be a child of the page or the page itself, so the second form is tried
        // when the search by name finds nothing.
        if (!failed)
            failed = qobject_cast<QLabel *>(report->pages()->widget(ReplyPages::Failed));
        QVERIFY(failed);
        QCOMPARE(failed->text(), tr_("api_catch_error_msg"));
        QVERIFY(w.hook.messages.isEmpty());
    }

    void refreshKeepsTheBodyUntilTheReply()
    {
        ReportWindow w;
        w.bo.enqueue("test_report", Reply::json(figures("100", "2")));
        TestReport *report = w.open(new TestReport(w.scope));
        QTRY_COMPARE(report->answered(), 1);
        QTRY_COMPARE(report->shown(), QStringList({"total=Rs 100.00", "orders=2"}));
        // The delay of 300 ms leaves time to look at the pane while the refresh is under way.
        w.bo.enqueue("test_report", Reply::json(figures("300", "5")).after(300));
        tapThroughWindow(report->refreshButton());
        // The request has arrived but its reply has not, so the old total of 100 must still be on
        // screen.
        QTRY_COMPARE(w.bo.count("test_report"), 2);
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(report->shown(), QStringList({"total=Rs 100.00", "orders=2"}));
        QTRY_COMPARE(report->shown(), QStringList({"total=Rs 300.00", "orders=5"}));
    }

    void f5Refreshes()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("100", "2")));
        TestReport *report = w.open(new TestReport(w.scope));
        QTRY_COMPARE(report->answered(), 1);
        // The key goes to the report widget, so it is given the focus first.
        report->setFocus();
        QTest::keyClick(report, Qt::Key_F5);
        QTRY_COMPARE(report->answered(), 2);
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
    }

    void searchShowsTheSpinnerAndSendsAStartAfterTheEndAsPicked()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("100", "2")));
        TestReport *report = w.open(new TestReport(w.scope));
        QTRY_COMPARE(report->answered(), 1);
        report->range().setStart(QDate(2026, 12, 14));
        report->range().setEnd(QDate(2026, 12, 2));
        // Without the delay the reply could replace the spinner before the check that follows the
        // tap.
        w.bo.setReply("test_report", Reply::json(figures("5", "1")).after(200));
        tapThroughWindow(report->searchButton());
        // Compared without waiting: the spinner has to be there as soon as the tap returns.
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::Busy));
        QTRY_COMPARE(report->answered(), 2);
        const QStringList fields = formFields(*w.bo.last("test_report"));
        // The start, 14 December, lies after the end, 2 December. They go out in that order,
        // neither swapped nor refused.
        QCOMPARE(fields.mid(2), QStringList({"start_date=2026-12-14", "end_date=2026-12-02"}));
    }

    void theBarShowsItsDatesAndAPickDoesNotLoad()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("100", "2")));
        TestReport *report = w.open(new TestReport(w.scope));
        QTRY_COMPARE(report->answered(), 1);
        // Both fields begin on the clock's today. They write the date out in words, while the
        // request carries it as 2026-12-15.
        QCOMPARE(report->startField()->lineEdit()->text(), u"15 December 2026"_qs);
        QCOMPARE(report->endField()->lineEdit()->text(), u"15 December 2026"_qs);
        // In portrait the search is the wide button under the bar.
        QCOMPARE(report->searchButton()->objectName(), u"wideSearch"_qs);
        QVERIFY(report->searchButton()->isVisible());
    }

    void onlyTheLatestLoadsReplyStays()
    {
        ReportWindow w;
        w.bo.enqueue("test_report", Reply::json(figures("100", "2")));
        TestReport *report = w.open(new TestReport(w.scope));
        QTRY_COMPARE(report->answered(), 1);
        // A search for other dates, then another before the first has answered.
        w.bo.enqueue("test_report", Reply::json(figures("999", "99")).after(400));
        // The earlier search is answered after 400 ms and this later one at once, so the replies
        // come back in the reverse of the order they were asked for.
        w.bo.enqueue("test_report", Reply::json(figures("42", "3")));
        report->search();
        // The second search must wait until the first has reached the back office, or the two
        // replies could go to the wrong requests.
        QTRY_COMPARE(w.bo.count("test_report"), 2);
        report->search();
        QTRY_COMPARE(report->shown(), QStringList({"total=Rs 42.00", "orders=3"}));
        // Dropped replies count too: one from opening and two from the searches make 3.
        QTRY_COMPARE(report->answered(), 3);
        // The late reply of the earlier search came and was dropped unbuilt.
        const int builds = report->builds;
        // Gives a late rebuild time to happen, so that an unchanged number of builds means
        // something.
        settle();
        QCOMPARE(report->builds, builds);
        QCOMPARE(report->shown(), QStringList({"total=Rs 42.00", "orders=3"}));
    }

    void aReplyAfterClosingIsDropped()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("100", "2")).after(200));
        auto *report = w.open(new TestReport(w.scope));
        QVERIFY(report);
        QTRY_COMPARE(w.bo.count("test_report"), 1);
        // The count is shared rather than read from the report, because it is needed after the
        // report has been deleted.
        const std::shared_ptr<const int> answered = report->answeredCount();
        // Another page goes on top first, so the navigator still has a current page once the
        // report is gone.
        w.nav.push(new QWidget);
        delete report;
        // Reaching 1 shows that the reply did come in after the deletion, so the test covers the
        // late answer and not a request that was never answered.
        QTRY_COMPARE(*answered, 1);
        settle();
        QVERIFY(w.nav.currentPage());
    }

    void registersEmailAndPrintTenMillisecondsAfterTheStart()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("100", "2")));
        int calls = 0;
        ReportActions::Action email;
        ReportActions::Action print;
        auto *report = new TestReport(w.scope, [&](QObject *, ReportActions::Action e, ReportActions::Action p) {
            ++calls;
            email = std::move(e);
            print = std::move(p);
        });
        QVERIFY(w.open(report));
        // Nothing is registered on opening; it takes the first step of the clock.
        QCOMPARE(calls, 0);
        w.env.clock->advance(ReportScreen::firstStepMs);
        QTRY_COMPARE(calls, 1);
        QVERIFY(email);
        QVERIFY(print);
        // Calling the action gives back a task, and the printing is finished when runTask returns.
        runTask(print());
        QCOMPARE(report->printed.size(), size_t(1));
    }

    void reportWithoutPrintRegistersEmailAlone()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("100", "2")));
        TestReport::Options options = TestReport::defaults();
        options.printable = false;
        // Starts as true so that the false awaited below can come only from the callback, and
        // shows that it ran.
        bool printGiven = true;
        auto *report = new TestReport(
            w.scope, [&](QObject *, ReportActions::Action, ReportActions::Action p) { printGiven = bool(p); }, options);
        QVERIFY(w.open(report));
        w.env.clock->advance(ReportScreen::firstStepMs);
        QTRY_VERIFY(!printGiven);
        // Both the print and the printer settings button are missing, not merely hidden.
        QVERIFY(!report->printButton());
        QVERIFY(!report->printerButton());
    }

    void portraitAppBarHasTheActionsInOrder()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("100", "2")));
        TestReport *report = w.open(new TestReport(w.scope));
        QVERIFY(report->appBar()->isVisible());
        // The names are collected in the order of the child widgets. Hidden buttons and the back
        // button are left out, so the comparison covers the report's own actions.
        const QList<QToolButton *> buttons = report->appBar()->findChildren<QToolButton *>();
        QStringList names;
        for (QToolButton *b : buttons)
            if (b->isVisible() && b->objectName() != u"velkoBack"_qs)
                names << b->objectName();
        QCOMPARE(names, QStringList({"printerSettings", "print", "email", "refresh"}));
        tapThroughWindow(report->printerButton());
        QTRY_COMPARE(w.nav.currentRouteName(), u"PrinterScreen"_qs);
    }

    void backKeyPopsThePortraitReport()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("100", "2")));
        // A plain page lies underneath, so that leaving the report takes the depth from 2 to 1
        // instead of emptying the navigator.
        QVERIFY(w.open(new QWidget));
        TestReport *report = new TestReport(w.scope);
        w.nav.push(report);
        settle();
        QCOMPARE(w.nav.depth(), 2);
        report->setFocus();
        QTest::keyClick(report, Qt::Key_Escape);
        QTRY_COMPARE(w.nav.depth(), 1);
    }

    void landscapeHasNoAppBarAndSearchInTheBand()
    {
        ReportWindow w;
        w.bo.setReply("test_report", Reply::json(figures("100", "2")));
        TestReport *report = w.open(new TestReport(w.scope), QSize(1280, 800));
        // The layout is waited for, since the checks on the bar and the search button hold in
        // landscape alone.
        QTRY_VERIFY(report->isLandscape());
        QVERIFY(!report->appBar()->isVisible());
        // The accessor returns the button of the present layout: this one in the band, and
        // wideSearch in portrait.
        QCOMPARE(report->searchButton()->objectName(), u"barSearch"_qs);
        QVERIFY(report->searchButton()->isVisible());
        QVERIFY(report->refreshButton()->isVisible());
    }

    void dishRowShowsASubLineOnlyWhenItHoldsText_data()
    {
        QTest::addColumn<QString>("subLine");
        QTest::addColumn<QString>("shown");
        // Three spaces count as no text, so no line break is added and the row does not grow by a
        // blank line.
        QTest::newRow("blanks only") << "   "
                                     << "Masala dosa";
        QTest::newRow("empty") << ""
                               << "Masala dosa";
        QTest::newRow("a variation") << "Large"
                                     << "Masala dosa\nLarge";
    }
    void dishRowShowsASubLineOnlyWhenItHoldsText()
    {
        QFETCH(QString, subLine);
        QFETCH(QString, shown);
        // The row is built on its own with no window or report around it, as its texts are set by
        // the constructor.
        Report_Dish dish(u"Masala dosa"_qs, u"12"_qs, subLine);
        QCOMPARE(dish.name()->text(), shown);
        QCOMPARE(dish.value()->text(), u"12"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestReportFrame)
#include "tst_reportframe.moc"
