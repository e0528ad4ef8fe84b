/*
 * Opens the report list in a test window, taps its rows and title bar buttons, and checks what it
 * shows, selects and runs. A test builds a ListWindow, gets the list page from openList and then
 * acts through taps, as a user would. Results arrive through the event loop, so tests wait with
 * QTRY checks, or call settle() first when something must not happen. In landscape a tapped row
 * fills the pane beside the list; in portrait it pushes a page. The string helpers turn rows and
 * buttons into lists that QCOMPARE can check in order.
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "app/PlaceholderPage.h"
#include "reports/BalanceReport.h"
#include "reports/ReportMaster.h"
#include "reports/SendEmailDialog.h"

#include <QToolButton>

namespace {

struct ListWindow : ReportWindow {
    // Returns null when the window does not show, or when the page on top after the push is not a
    // ReportMaster.
    ReportMaster *openList(QSize size, const QString &businessType = {})
    {
        // Saved before the window is shown and the route pushed, so the type is in place before
        // the list exists. Without an argument an empty string is stored, the same case as the
        // first data row of the business type test.
        KeyConst::saveString(SettingKey::BusinessType, businessType);
        if (!show(size))
            return nullptr;
        nav.pushNamed(u"ReportMaster"_qs);
        settle();
        return qobject_cast<ReportMaster *>(nav.currentPage());
    }
};

// Relies on a row's object name being its route name. The order of rows() is kept, so a comparison
// also checks the order on screen.
QStringList routesOf(const ReportMaster *list)
{
    QStringList routes;
    for (const QWidget *row : list->rows())
        routes << row->objectName();
    return routes;
}

QStringList shownButtons(ReportMaster *list)
{
    QStringList shown;
    // The names come out in this fixed order, so expected lists must use it too. isVisible() also
    // needs the ancestors to be shown, so a button inside a hidden bar or page counts as absent.
    for (QToolButton *b : {list->printerButton(), list->printButton(), list->emailButton()})
        if (b->isVisible())
            shown << b->objectName();
    return shown;
}

// The same two sides swapped, so resizing from one to the other acts like turning the device.
const QSize landscape(1280, 800);
const QSize portrait(800, 1280);

} // namespace

// The report list: its entries per business type, portrait pages and the landscape pane with the
// shown report's actions in the list's title bar.
class TestReportMaster : public QObject
{
    Q_OBJECT

private slots:
    void entriesFollowTheBusinessType_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("recipes");
        QTest::newRow("not read yet or empty") << "" << false;
        QTest::newRow("take-away") << "2" << false;
        QTest::newRow("self-order dining") << "1" << true;
        QTest::newRow("table service") << "3" << true;
    }
    void entriesFollowTheBusinessType()
    {
        QFETCH(QString, type);
        QFETCH(bool, recipes);
        ListWindow w;
        ReportMaster *list = w.openList(portrait, type);
        QVERIFY(list);
        // The full list in screen order, thirteen entries. The types without recipes lose two of
        // them and keep the other eleven in the same order.
        QStringList expected {"ReportSalesSummary", "ReportSales", "ReportMonthlyDayWise", "ReportEndDay",
            "ReportCatItem", "ReportItemWiseSales", "ReportCashFlow", "ReportStock", "ReportRecipeStock",
            "ReportPurchaseItem", "ReportPurchaseRecipe", "ReportExpiryDateStock", "ReportInvValuation"};
        if (!recipes) {
            expected.removeOne(u"ReportRecipeStock"_qs);
            expected.removeOne(u"ReportPurchaseRecipe"_qs);
        }
        QCOMPARE(routesOf(list), expected);
    }

    void aSquareWindowIsPortraitAndATapPushesTheRoute()
    {
        ListWindow w;
        // The boundary case: with width equal to height the list counts as portrait, so the pane
        // stays hidden and a tap pushes a page.
        ReportMaster *list = w.openList(QSize(1000, 1000));
        QVERIFY(list);
        QVERIFY(!list->isLandscape());
        QVERIFY(!list->pane()->isVisible());
        saveScreenshot(&w.window, u"119-report-list-square"_qs);
        tapThroughWindow(list->rowOf(u"ReportEndDay"_qs));
        QTRY_COMPARE(w.nav.currentRouteName(), u"ReportEndDay"_qs);
        QVERIFY(qobject_cast<BalanceReport *>(w.nav.currentPage()));
        // The list now lies under the pushed report and must not show actions for it.
        QVERIFY(shownButtons(list).isEmpty());
    }

    void landscapeOpensWithAnEmptyPaneAndNoActions()
    {
        ListWindow w;
        ReportMaster *list = w.openList(landscape);
        QTRY_VERIFY(list->isLandscape());
        QVERIFY(list->pane()->isVisible());
        QVERIFY(!list->detail());
        QVERIFY(shownButtons(list).isEmpty());
    }

    void theShownReportGivesItsActions_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("buttons");
        // In the order in which shownButtons collects the names. The two recipe routes have no
        // data row here, because openList is called without a type and the list then has no such
        // entries.
        const QStringList all {"printerSettings", "print", "email"};
        QTest::newRow("sales") << "ReportSales" << all;
        QTest::newRow("summary") << "ReportSalesSummary" << all;
        QTest::newRow("categories and items") << "ReportCatItem" << all;
        QTest::newRow("item stock") << "ReportStock" << all;
        QTest::newRow("balance") << "ReportEndDay" << QStringList {"email"};
        QTest::newRow("month and weekday") << "ReportMonthlyDayWise" << QStringList {"email"};
        QTest::newRow("item-wise sales") << "ReportItemWiseSales" << QStringList {"email"};
        QTest::newRow("cash in and out") << "ReportCashFlow" << QStringList {"email"};
        QTest::newRow("item purchases") << "ReportPurchaseItem" << QStringList {"email"};
        QTest::newRow("expiry") << "ReportExpiryDateStock" << QStringList {};
        QTest::newRow("valuation") << "ReportInvValuation" << QStringList {};
    }
    void theShownReportGivesItsActions()
    {
        QFETCH(QString, route);
        QFETCH(QStringList, buttons);
        ListWindow w;
        ReportMaster *list = w.openList(landscape);
        QTRY_VERIFY(list->isLandscape());
        tapThroughWindow(list->rowOf(route));
        // The pane starts without a detail, so a non-null one means that the tap has been handled.
        QTRY_VERIFY(list->detail());
        QCOMPARE(list->state().selectedRoute(), route);
        QCOMPARE(shownButtons(list), buttons);
        // The list stays, the report stands beside it.
        QCOMPARE(w.nav.depth(), 1);
        // A report not built yet: the pane shows the route table's stand-in.
        const QStringList built {
            "ReportSales", "ReportSalesSummary", "ReportCatItem", "ReportEndDay", "ReportMonthlyDayWise",
            "ReportCashFlow", "ReportItemWiseSales", "ReportPurchaseItem", "ReportPurchaseRecipe"};
        const QStringList stock {"ReportStock", "ReportExpiryDateStock", "ReportInvValuation"};
        if (built.contains(route) || stock.contains(route)) {
            auto *report = qobject_cast<ReportScreen *>(list->detail());
            QVERIFY(report);
            // Inside the pane a report hides its own app bar; its actions sit in the list's title
            // bar instead.
            QVERIFY(!report->appBar()->isVisible());
        } else {
            auto *standIn = qobject_cast<PlaceholderPage *>(list->detail());
            QVERIFY(standIn);
            QCOMPARE(standIn->routeName(), route);
        }
    }

    void tappingTheShownRowKeepsItsScreen()
    {
        ListWindow w;
        ReportMaster *list = w.openList(landscape);
        QTRY_VERIFY(list->isLandscape());
        tapThroughWindow(list->rowOf(u"ReportEndDay"_qs));
        QTRY_VERIFY(list->detail());
        // A QPointer turns null when its widget is destroyed. A rebuilt screen is therefore
        // noticed even if the new widget happens to get the old address.
        QPointer<QWidget> shown = list->detail();
        tapThroughWindow(list->rowOf(u"ReportEndDay"_qs));
        // Gives an unwanted rebuild the time to happen before the pointer is checked.
        settle();
        QVERIFY(shown);
        QCOMPARE(list->detail(), shown.data());
        tapThroughWindow(list->rowOf(u"ReportStock"_qs));
        // Another row does replace the screen. The old one may be deleted a little after the new
        // one appears, hence the wait.
        QTRY_VERIFY(!shown);
        QVERIFY(list->detail());
    }

    void turningToPortraitAndBackKeepsSelectionAndActions()
    {
        ListWindow w;
        ReportMaster *list = w.openList(landscape);
        QTRY_VERIFY(list->isLandscape());
        tapThroughWindow(list->rowOf(u"ReportSales"_qs));
        QTRY_VERIFY(list->detail());
        int emailed = 0;
        int printed = 0;
        // registerFun() returns a function, and the second pair of parentheses calls it with the
        // list, the e-mail action and the print action, in that order. The counters are captured
        // by reference and must outlive the actions.
        list->state().registerFun()(
            list,
            [&]() -> QCoro::Task<void> {
                ++emailed;
                co_return;
            },
            [&]() -> QCoro::Task<void> {
                ++printed;
                co_return;
            });
        QPointer<QWidget> shown = list->detail();
        w.window.resize(portrait);
        QTRY_VERIFY(!list->isLandscape());
        // Portrait hides the pane and the buttons but keeps the detail: the same widget is
        // expected again after the turn back.
        QVERIFY(!list->pane()->isVisible());
        QVERIFY(shownButtons(list).isEmpty());
        w.window.resize(landscape);
        QTRY_VERIFY(list->isLandscape());
        QCOMPARE(list->detail(), shown.data());
        QCOMPARE(list->state().selectedRoute(), u"ReportSales"_qs);
        QCOMPARE(shownButtons(list), QStringList({"printerSettings", "print", "email"}));
        settle();
        saveScreenshot(&w.window, u"119-report-list-landscape"_qs);
        // The actions registered before the two turns must still be the ones that run, once for
        // each tap.
        tapThroughWindow(list->emailButton());
        QTRY_COMPARE(emailed, 1);
        tapThroughWindow(list->printButton());
        QTRY_COMPARE(printed, 1);
    }

    void anotherReportDropsTheActionsOfTheOneBefore()
    {
        ListWindow w;
        ReportMaster *list = w.openList(landscape);
        QTRY_VERIFY(list->isLandscape());
        tapThroughWindow(list->rowOf(u"ReportSales"_qs));
        QTRY_VERIFY(list->detail());
        int emailed = 0;
        // Registers only an e-mail action for the sales report; the print action is left empty.
        list->state().registerFun()(list,
            [&]() -> QCoro::Task<void> {
                ++emailed;
                co_return;
            },
            {});
        tapThroughWindow(list->rowOf(u"ReportEndDay"_qs));
        // The selection must have moved on before the button is tapped, or the tap would still
        // belong to the sales report.
        QTRY_COMPARE(list->state().selectedRoute(), u"ReportEndDay"_qs);
        // The balance report has not handed anything over yet: its button does nothing.
        tapThroughWindow(list->emailButton());
        // A count that must stay at zero cannot be waited for, so the event loop is run first and
        // the count read afterwards.
        settle();
        QCOMPARE(emailed, 0);
    }

    void theSalesReportInThePaneHandsOverItsPrintAndEmail()
    {
        ListWindow w;
        RecordingPrints prints;
        KeyConst::saveString(SettingKey::ReportEmails, "owner@cafe.example");
        w.bo.setReply("restaurant_statistics", FakeBackOffice::Reply::json({{"total_sales_amount", "10"}}));
        ReportMaster *list = w.openList(landscape);
        QTRY_VERIFY(list->isLandscape());
        tapThroughWindow(list->rowOf(u"ReportSales"_qs));
        QTRY_VERIFY(list->detail());
        // The test moves the clock itself by the report's first step, then waits for the single
        // request.
        w.env.clock->advance(ReportScreen::firstStepMs);
        QTRY_COMPARE(w.bo.count("restaurant_statistics"), 1);
        auto *report = qobject_cast<ReportScreen *>(list->detail());
        // Printing needs the reply to be held; a tap before that would find no data to hand on.
        QTRY_VERIFY(report->load().held().has_value());
        tapThroughWindow(list->printButton());
        QTRY_COMPARE(prints.prints.size(), size_t(1));
        QCOMPARE(prints.prints.at(0).first, u"p_sales"_qs);
        tapThroughWindow(list->emailButton());
        QTRY_VERIFY(topDialogPart<SendEmailDialog>());
        // Closes the dialog and lets that finish while the window still exists.
        dismissAllDialogs();
        settle();
    }

    void printerSettingsOpenTheCashPrinter()
    {
        ListWindow w;
        ReportMaster *list = w.openList(landscape);
        QTRY_VERIFY(list->isLandscape());
        tapThroughWindow(list->rowOf(u"ReportCatItem"_qs));
        // Waits for the button itself, since a tap through the window needs a visible target.
        QTRY_VERIFY(list->printerButton()->isVisible());
        tapThroughWindow(list->printerButton());
        QTRY_COMPARE(w.nav.currentRouteName(), u"PrinterScreen"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestReportMaster)
#include "tst_reportmaster.moc"
