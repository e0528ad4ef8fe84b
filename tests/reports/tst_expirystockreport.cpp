/*
 * Opens the expiry-date stock report against a fake back office and checks both directions: the
 * form fields sent for a period and category, and the table or page built from the reply. A test
 * sets any special reply after constructing ExpiryWindow, whose constructor installs the defaults,
 * and before opening the page, since the page starts loading by itself. The choosing helpers open
 * a dialog, answer it and run the waiting task to its end. After that the tests count requests and
 * read the newest one with sent().
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "itemmaster/CuisineDialog.h"
#include "reports/ExpiryDateStockReport.h"
#include "reports/ExpiryStockModel.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/dialogs/DurationDialog.h"
#include "ui/fields/VelkoIconField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollArea>

using Reply = FakeBackOffice::Reply;

namespace {

// Quantities and days go in as text here; eachBatchReadsAsATableLine adds a second row with plain
// numbers to cover the other form. The days and both dates are fixed, so expected texts can name
// them outright.
Json batch(const char *name, const char *added, const char *remaining, const char *unit)
{
    return {{"item_name", name}, {"expiring_in_days", "2"}, {"added_stock", added}, {"remaining_stock", remaining},
        {"unit", unit}, {"mfg_date", "2026-12-10"}, {"exp_date", "2026-12-17"}};
}

// One id is a number and the other is text, so both forms reach the page. Together with the "All"
// entry the page adds, these make three choices: row 0 is "All" and row 1 is Desserts with id 12.
Json categories()
{
    return Json::array(
        {{{"cuisine_id", 12}, {"cuisine_name", "Desserts"}}, {{"cuisine_id", "14"}, {"cuisine_name", "Beverages"}}});
}

// Both replies are in place before a page can open. A later setReply for the same request name
// takes the place of the default, which several tests rely on.
struct ExpiryWindow : ReportWindow {
    ExpiryWindow()
    {
        bo.setReply("get_cuisine_by_restaurant", Reply::json(categories()));
        bo.setReply("expiry_date_wise_stock_report", Reply::json(Json::array({batch("Fresh Cream", "10", "3", "kg")})));
    }
    ExpiryDateStockReport *openReport(QSize size = QSize(800, 1280))
    {
        return openRoute<ExpiryDateStockReport>(u"ReportExpiryDateStock"_qs, size);
    }
    // The fields after the outlet pair of each expiry request so far.
    QStringList sent(int index = -1)
    {
        const auto all = bo.requests("expiry_date_wise_stock_report");
        if (all.empty())
            return {};
        // With three requests recorded, the default index of -1 picks position 2, the newest. The
        // empty check above keeps the subtraction from going below zero.
        const size_t at = index < 0 ? all.size() - 1 : size_t(index);
        // Dropping the first two fields leaves expired_in and category_id, so the expected lists
        // stay short.
        return formFields(all.at(at)).mid(2);
    }
};

// Picks the period at `row` of the chooser and submits it.
void choosePeriod(ExpiryDateStockReport *report, int row)
{
    // The task is held while the dialog is answered and run to its end afterwards, because it
    // waits for the dialog's result.
    auto picking = report->pickPeriod();
    DurationDialog *chooser = nullptr;
    // The assignment sits inside the check so that each retry looks for the dialog again, as it
    // may not be up at once. The extra parentheses mark it as a deliberate assignment.
    QTRY_VERIFY((chooser = topDialogPart<DurationDialog>()));
    chooser->choose(row);
    chooser->submit();
    runTask(std::move(picking));
}

void chooseCategory(ExpiryDateStockReport *report, int row)
{
    auto picking = report->pickCategory();
    CuisineDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = topDialogPart<CuisineDialog>()));
    QListWidget *rows = dialog->list();
    // Item rectangles are given in viewport coordinates, so the click has to go to the viewport
    // and not to the list itself. The click alone completes the choice, without the submit that
    // the period chooser needs.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rows->visualItemRect(rows->item(row)).center());
    runTask(std::move(picking));
}

} // namespace

// The expiry-date stock report: its periods and categories, what it sends for them, and its table.
class TestExpiryStockReport : public QObject
{
    Q_OBJECT

private slots:
    void opensWithThirtyDaysForEveryCategory()
    {
        ExpiryWindow w;
        QVERIFY(w.show(QSize(800, 1280)));
        // Pushed by hand, so that the checks below can look at the page before the clock has
        // moved.
        w.nav.pushNamed(u"ReportExpiryDateStock"_qs);
        settle();
        auto *report = qobject_cast<ExpiryDateStockReport *>(w.nav.currentPage());
        QVERIFY(report);
        // Nothing is asked before the first step; the pane waits meanwhile.
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::Busy));
        QCOMPARE(w.bo.count("get_cuisine_by_restaurant"), 0);
        // The clock is a fake one, so the delay passes at once and the requests become due without
        // a real wait.
        w.env.clock->advance(ReportScreen::firstStepMs);
        QTRY_COMPARE(w.bo.count("expiry_date_wise_stock_report"), 1);
        QCOMPARE(w.bo.count("get_cuisine_by_restaurant"), 1);
        // The complete field list is compared here, including the outlet pair that sent() leaves
        // out. The period goes out as the bare 30 although its field reads "30 days".
        QCOMPARE(formFields(*w.bo.last("expiry_date_wise_stock_report")),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "expired_in=30", "category_id=all"}));
        // The request is counted before its reply has been laid out, so the table needs a wait of
        // its own.
        QTRY_VERIFY(report->table());
        QCOMPARE(report->periodField()->lineEdit()->text(), u"30 days"_qs);
        QCOMPARE(report->categoryField()->lineEdit()->text(), u"All"_qs);
        QCOMPARE(
            report->state().periods(), QStringList({"30 days", "60 days", "90 days", "120 days", "180 days", "All"}));
        // "All" plus the two entries of categories().
        QCOMPARE(report->state().categories().size(), 3);
        // No print, no e-mail, no registration.
        QVERIFY(!report->printButton() && !report->emailButton());
    }

    void theLastPeriodSendsAllInEveryLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }
    void theLastPeriodSendsAllInEveryLanguage()
    {
        QFETCH(QString, language);
        AppLocalizations::load(language);
        // The loaded language is shared by the whole process. The guard puts English back even
        // when a failed check returns early, so later tests don't run in Arabic.
        const auto english = qScopeGuard([] { AppLocalizations::load(u"en"_qs); });
        ExpiryWindow w;
        ExpiryDateStockReport *report = w.openReport();
        QTRY_COMPARE(w.bo.count("expiry_date_wise_stock_report"), 1);
        choosePeriod(report, 1);
        QTRY_COMPARE(w.bo.count("expiry_date_wise_stock_report"), 2);
        QCOMPARE(w.sent(), QStringList({"expired_in=60", "category_id=all"}));
        // Row 5 is the last of the six periods. The field then shows the translated word, while
        // the request carries the fixed "all" in both languages.
        choosePeriod(report, 5);
        QTRY_COMPARE(w.bo.count("expiry_date_wise_stock_report"), 3);
        QCOMPARE(w.sent(), QStringList({"expired_in=all", "category_id=all"}));
        QCOMPARE(report->periodField()->lineEdit()->text(), tr_("txt_all"));
    }

    void withoutATextForDaysThePeriodsStillSendTheirCount()
    {
        // This text table has a word for "All" but none for days, so the labels end in a bare
        // space, as in "30 ". The sent value must still come out as "30", without that space.
        QVERIFY(AppLocalizations::loadFromJson(u"en"_qs, QByteArray("{\"txt_all\":\"All\"}"), QByteArray("{}")));
        const auto english = qScopeGuard([] { AppLocalizations::load(u"en"_qs); });
        // The state is used on its own here, without a window or a request; makePeriods fills the
        // list and selects its first entry.
        ExpiryDateStockReportState state;
        state.makePeriods();
        QCOMPARE(state.periods(), QStringList({"30 ", "60 ", "90 ", "120 ", "180 ", "All"}));
        QCOMPARE(state.period(), u"30 "_qs);
        QCOMPARE(state.periodValue(), u"30"_qs);
        state.setPeriod(u"180 "_qs);
        QCOMPARE(state.periodValue(), u"180"_qs);
        state.setPeriod(u"All"_qs);
        QCOMPARE(state.periodValue(), u"all"_qs);
    }

    void theChosenCategoryReloadsButTheCurrentPeriodDoesNot()
    {
        ExpiryWindow w;
        ExpiryDateStockReport *report = w.openReport();
        QTRY_VERIFY(report->table());
        // Row 0 is "All", so row 1 is Desserts. Its id arrives as the number 12 and goes out as
        // the text "12".
        chooseCategory(report, 1);
        QTRY_COMPARE(w.bo.count("expiry_date_wise_stock_report"), 2);
        QCOMPARE(w.sent(), QStringList({"expired_in=30", "category_id=12"}));
        QCOMPARE(report->categoryField()->lineEdit()->text(), u"Desserts"_qs);
        // The same category again asks again.
        chooseCategory(report, 1);
        QTRY_COMPARE(w.bo.count("expiry_date_wise_stock_report"), 3);
        QCOMPARE(w.sent(), QStringList({"expired_in=30", "category_id=12"}));
        // Submitting the period already shown changes nothing.
        QTRY_VERIFY(report->table());
        choosePeriod(report, 0);
        // A request that should not happen can't be waited for. Settling first gives a stray one
        // time to show up, so that the unchanged count of 3 means something.
        settle();
        QCOMPARE(w.bo.count("expiry_date_wise_stock_report"), 3);
        QVERIFY(report->table());
    }

    void eachBatchReadsAsATableLine()
    {
        ExpiryWindow w;
        // Takes the place of the default reply. The second batch gives its days and stocks as
        // numbers: 5 must read "5kg", without decimals, and 2.5 must read "2.5kg", not rounded.
        w.bo.setReply("expiry_date_wise_stock_report",
            Reply::json(Json::array({batch("Fresh Cream", "10", "3", "kg"),
                {{"item_name", "Paneer"}, {"expiring_in_days", 5}, {"added_stock", 5}, {"remaining_stock", 2.5},
                    {"unit", "kg"}, {"mfg_date", "2026-12-10"}, {"exp_date", "2026-12-20"}}})));
        ExpiryDateStockReport *report = w.openReport();
        QTRY_VERIFY(report->table());
        QAbstractItemModel *model = report->table()->model();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(
            model->index(0, 0).data(ExpiryStockModel::ItemRole).toString(), u"Fresh Cream\nExpiring in: 2 days"_qs);
        QCOMPARE(model->index(0, 0).data(ExpiryStockModel::StockRole).toString(), u"Added :10kg\nRemaining :3kg"_qs);
        QCOMPARE(model->index(0, 0).data(ExpiryStockModel::DateRole).toString(), u"Mfg:2026-12-10\nExp:2026-12-17"_qs);
        QCOMPARE(model->index(1, 0).data(ExpiryStockModel::StockRole).toString(), u"Added :5kg\nRemaining :2.5kg"_qs);
        // The header stands over the rows, outside what scrolls; on a loaded machine the rows can
        // be built before the page is shown.
        QTRY_VERIFY(report->tableHeader()->isVisible());
        QVERIFY(!report->tableHeader()->isAncestorOf(report->table()));
        QVERIFY(report->tableHeader()->geometry().bottom() < report->table()->geometry().top());
        // Index 1 is the second label found in the header, the heading of the stock column.
        QCOMPARE(report->tableHeader()->findChildren<QLabel *>().at(1)->text(), tr_("txt_stock"));
    }

    void failedCategoriesOfferAllAloneAndTheReportStillLoads()
    {
        ExpiryWindow w;
        // An object arrives where a list is expected. The choices then shrink to "All" alone, and
        // the report is still asked for with category_id=all.
        w.bo.setReply("get_cuisine_by_restaurant", Reply::json({{"success", 102}}));
        ExpiryDateStockReport *report = w.openReport();
        QTRY_VERIFY(report->table());
        QCOMPARE(report->state().categories().size(), 1);
        QCOMPARE(report->state().categoryId(), u"all"_qs);
        QCOMPARE(w.sent(), QStringList({"expired_in=30", "category_id=all"}));
        QVERIFY(w.hook.messages.isEmpty());
        auto picking = report->pickCategory();
        CuisineDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = topDialogPart<CuisineDialog>()));
        QCOMPARE(dialog->list()->count(), 1);
        // Closes the chooser without a choice, so that the waiting task can finish before the
        // window is destroyed.
        dismissAllDialogs();
        runTask(std::move(picking));
    }

    void whatIsNoListShowsNoData_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("page");
        // An empty list and the service's message both lead to the report's own page with its
        // no-data label. The 101 answer leads to the frame's no-network page instead.
        QTest::newRow("an empty list") << "[]" << int(ReplyPages::FirstOwn);
        QTest::newRow("the service's message") << "{\"success\":0,\"message\":\"Off\"}" << int(ReplyPages::FirstOwn);
        QTest::newRow("no network") << "{\"success\":101}" << int(ReplyPages::NoNetwork);
    }
    void whatIsNoListShowsNoData()
    {
        QFETCH(QString, reply);
        QFETCH(int, page);
        ExpiryWindow w;
        w.bo.setReply("expiry_date_wise_stock_report", Reply::json(Json::parse(reply.toStdString())));
        ExpiryDateStockReport *report = w.openReport();
        QTRY_COMPARE(report->pages()->currentIndex(), page);
        QVERIFY(!report->table());
        // The no-data label belongs to the report's own page, so it is not looked for on the
        // no-network one.
        if (page == int(ReplyPages::FirstOwn)) {
            QTRY_VERIFY(report->bodyContent());
            QCOMPARE(report->bodyContent()->findChild<QLabel *>(u"noData"_qs)->text(), tr_("txt_no_data"));
        }
        QVERIFY(w.hook.messages.isEmpty());
    }

    void landscapeShowsTheBarAndTheTableInThePane()
    {
        ExpiryWindow w;
        Json rows = Json::array();
        // Fourteen batches alternate a short and a long item name, so the screenshot shows both in
        // the same column.
        for (int i = 0; i < 14; ++i)
            rows.push_back(batch(i % 2 ? "Paneer from the village dairy" : "Fresh Cream", "10", "3", "kg"));
        w.bo.setReply("expiry_date_wise_stock_report", Reply::json(rows));
        ExpiryDateStockReport *report = w.openReport(QSize(1280, 800));
        QTRY_VERIFY(report->table());
        // The layout follows the window's size, which may settle after the table is built, so this
        // is waited for as well.
        QTRY_VERIFY(report->isLandscape());
        QVERIFY(!report->appBar()->isVisible());
        settle();
        saveScreenshot(&w.window, u"123-expiry-stock-landscape"_qs);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file
// and not in a header.
TAVIKORN_TEST_MAIN(TestExpiryStockReport)
#include "tst_expirystockreport.moc"
