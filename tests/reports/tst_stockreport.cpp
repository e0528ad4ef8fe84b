/*
 * Checks the item and recipe stock reports from the service's reply to the screen, the printed
 * slip and the e-mail. The helpers build replies and turn the open report back into short text
 * lines, so a test compares what went in with what is shown. Replies are scripted before the
 * report opens, and the body is awaited before anything is read or pressed. Prints are recorded as
 * a slip name with its data, and the last test feeds such data to the slip itself without any
 * screen.
 */
#include "CashPrintFixture.h"
#include "ReportFixtures.h"
#include "SlipFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "inventory/InventoryRowsModel.h"
#include "reports/ReportMaster.h"
#include "reports/StockReport.h"
#include "ui/alerts/ReplyPages.h"
#include "ui/controls/ExpandableSection.h"

#include <QLabel>
#include <QListView>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;
using Kind = StockReportState::Kind;

namespace {

Json category(const char *name, Json items)
{
    return {{"cuisine_name", name}, {"dish_data", std::move(items)}};
}

// The stock is passed as Json so that a test picks its type as well as its value: 2, "12.000" and
// 2.5 must each come through in their own form.
Json item(const char *name, Json stock)
{
    return {{"dish_name", name}, {"in_stock", std::move(stock)}};
}

// Two categories with items and one without, the stock as a number, a text and a decimal.
Json stockReply()
{
    return Json::array({category("Desserts", Json::array({item("Tiramisu", 2), item("Kaju Katli", "12.000")})),
        category("Soups", Json::array()), category("Rice and Biryani", Json::array({item("Mutton Biryani", 2.5)}))});
}

Json material(const char *name, Json stock, const char *unit)
{
    return {{"dish_name", name}, {"in_stock", std::move(stock)}, {"unit_name", unit}};
}

// Reads the rows from the model, so a row counts even when it is scrolled out of view. The list
// must carry an InventoryRowsModel.
QStringList rowsOf(QListView *list)
{
    QStringList out;
    auto *model = qobject_cast<InventoryRowsModel *>(list->model());
    for (const InventoryRowsModel::Row &row : model->rows())
        out << row.name + u'=' + row.detail;
    return out;
}

// What the body shows: each category's heading as "# name", then its rows "name=stock".
QStringList shown(StockReport *report)
{
    QStringList out;
    // The recipe report has no categories, so its lists are read directly and no "# name" line
    // appears.
    if (report->state().kind() == Kind::Recipes) {
        for (QListView *list : report->lists())
            out << rowsOf(list);
        return out;
    }
    for (ExpandableSection *section : report->sections()) {
        out << u"# "_qs + section->titleLabel()->text();
        // A closed section leaves a mark in the result, so a test that expects open sections fails
        // on it even though the rows behind it are still read.
        if (!section->isOpen())
            out << u"(closed)"_qs;
        out << rowsOf(section->body()->findChild<QListView *>());
    }
    return out;
}

// Without a body or a "noData" label the result is an empty string, so a compare with the expected
// text fails instead of crashing.
QString noDataText(StockReport *report)
{
    auto *none = report->bodyContent() ? report->bodyContent()->findChild<QLabel *>(u"noData"_qs) : nullptr;
    return none ? none->text() : QString();
}

// The recorder is a member, so it is in place before openReport() runs and lasts as long as the
// window.
struct StockWindow : ReportWindow {
    RecordingPrints prints;
    StockReport *openReport(const QString &route = u"ReportStock"_qs, QSize size = QSize(800, 1280))
    {
        return openRoute<StockReport>(route, size);
    }
};

} // namespace

// The item and the recipe stock reports: the service's stock shown as it sends it, the item stock
// printed as the stock slip, both e-mailed without a period.
class TestStockReport : public QObject
{
    Q_OBJECT

private slots:
    void itemStockShowsEachCategoryOpenWithItsItems()
    {
        StockWindow w;
        w.bo.setReply("current_stock_report_new", Reply::json(stockReply()));
        StockReport *report = w.openReport();
        QVERIFY(report);
        QTRY_VERIFY(report->bodyContent());
        QCOMPARE(
            formFields(*w.bo.last("current_stock_report_new")), QStringList({"restaurant_id=4", "rest_unique_id=R4"}));
        // The stock is never rounded: 2 stays 2, a text 12.000 stays 12.000, 2.5 stays 2.5.
        QCOMPARE(shown(report),
            QStringList({"# Desserts", "Tiramisu=2", "Kaju Katli=12.000", "# Soups", "# Rice and Biryani",
                "Mutton Biryani=2.5"}));
        // Every row at its full height: the body scrolls them, not their list.
        for (QListView *list : report->lists())
            QCOMPARE(list->height(), list->model()->rowCount() * list->sizeHintForRow(0));
    }

    void recipeStockShowsTheUnitAfterABlank()
    {
        StockWindow w;
        w.bo.setReply("current_recipe_stock_report",
            Reply::json(Json::array({material("Flour", "12.000", "kg"), material("Cooking Oil", 2.5, "l"),
                material("Burger Buns", 60, "pc")})));
        StockReport *report = w.openReport(u"ReportRecipeStock"_qs);
        // The recipe report derives from StockReport, which is why openReport() serves both routes
        // and the cast tells them apart.
        QVERIFY(qobject_cast<RecipeStockReport *>(report));
        QTRY_VERIFY(report->bodyContent());
        // The number 60 with unit "pc" reads "60 pc", and the text "12.000" keeps its zeros in
        // front of "kg".
        QCOMPARE(shown(report), QStringList({"Flour=12.000 kg", "Cooking Oil=2.5 l", "Burger Buns=60 pc"}));
        QVERIFY(report->sections().isEmpty());
        // E-mail only: no print and no printer settings.
        QVERIFY(report->emailButton() && !report->printButton() && !report->printerButton());
    }

    void whatIsNoListShowsNoData_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<Json>("reply");
        QTest::newRow("an empty list") << "ReportStock"
                                       << "current_stock_report_new" << Json::array();
        QTest::newRow("the service's message")
            << "ReportStock"
            << "current_stock_report_new" << Json({{"success", 0}, {"message", "Stock module is off"}});
        QTest::newRow("raw materials: the service's message")
            << "ReportRecipeStock"
            << "current_recipe_stock_report" << Json({{"success", 0}, {"message", "No recipes"}});
    }
    void whatIsNoListShowsNoData()
    {
        QFETCH(QString, route);
        QFETCH(QString, endpoint);
        QFETCH(Json, reply);
        StockWindow w;
        w.bo.setReply(endpoint.toStdString(), Reply::json(reply));
        StockReport *report = w.openReport(route);
        QTRY_VERIFY(report->bodyContent());
        // A map with success 0 ends on the report's own page like an empty list does, not on a
        // failure pane. The service's own text, such as "Stock module is off", is not passed on as
        // a message either.
        QCOMPARE(report->pages()->currentIndex(), int(ReplyPages::FirstOwn));
        QCOMPARE(noDataText(report), tr_("txt_no_data"));
        QVERIFY(report->lists().isEmpty());
        QVERIFY(w.hook.messages.isEmpty());
    }

    void printWithNoRowsSaysTheListIsEmpty()
    {
        StockWindow w;
        w.bo.setReply("current_stock_report_new", Reply::json(Json::array()));
        StockReport *report = w.openReport();
        QTRY_VERIFY(report->bodyContent());
        // With no rows a print stops at the message, and nothing reaches the recorder.
        runTask(report->printClick());
        QCOMPARE(w.hook.messages, QStringList({tr_("empty_list")}));
        QVERIFY(w.prints.prints.empty());
    }

    void printHandsTheRowsAsReceived()
    {
        StockWindow w;
        w.bo.setReply("current_stock_report_new", Reply::json(stockReply()));
        StockReport *report = w.openReport();
        QTRY_VERIFY(report->bodyContent());
        tapThroughWindow(report->printButton());
        QTRY_COMPARE(w.prints.prints.size(), size_t(1));
        QCOMPARE(w.prints.prints.at(0).first, u"p_stock"_qs);
        // The reply goes out unchanged under "data": the empty Soups category stays in, and 2,
        // "12.000" and 2.5 keep their types. The slip, not the report, decides what to leave out.
        QCOMPARE(w.prints.prints.at(0).second, Json({{"data", stockReply()}}));
    }

    void failuresShowTheirPanes_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<int>("page");
        // The pane follows the code in the reply: 101 leads to the no-network page and 102 to the
        // failed page.
        QTest::newRow("no network") << Json({{"success", 101}}) << int(ReplyPages::NoNetwork);
        QTest::newRow("a failed request") << Json({{"success", 102}}) << int(ReplyPages::Failed);
    }
    void failuresShowTheirPanes()
    {
        QFETCH(Json, reply);
        QFETCH(int, page);
        StockWindow w;
        w.bo.enqueue("current_stock_report_new", Reply::json(reply));
        StockReport *report = w.openReport();
        QTRY_COMPARE(report->pages()->currentIndex(), page);
        runTask(report->printClick());
        // The messages have been collected since the report opened, so a single entry also shows
        // that the failure itself raised none.
        QCOMPARE(w.hook.messages, QStringList({tr_("empty_list")}));
    }

    void theLatestLoadIsShownWhateverArrivesLast()
    {
        StockWindow w;
        w.bo.enqueue("current_stock_report_new", Reply::json(stockReply()));
        StockReport *report = w.openReport();
        QTRY_VERIFY(report->bodyContent());
        // A refresh whose answer is slow, then another that answers at once.
        w.bo.enqueue("current_stock_report_new",
            Reply::json(Json::array({category("Old", Json::array({item("Stale", 1)}))})).after(300));
        w.bo.enqueue(
            "current_stock_report_new", Reply::json(Json::array({category("New", Json::array({item("Fresh", 9)}))})));
        report->refresh();
        // The second refresh must wait until the first request has reached the service. Queued
        // replies are handed out in order of arrival, so this ties the slow "Old" reply to the
        // first refresh.
        QTRY_COMPARE(w.bo.count("current_stock_report_new"), 2);
        report->refresh();
        // The opening load and the two refreshes make three replies. Waiting for the third makes
        // sure the slow one has arrived, and so had its chance to replace "New", before the rows
        // are read.
        QTRY_COMPARE(report->load().replies(), 3);
        QCOMPARE(shown(report), QStringList({"# New", "Fresh=9"}));
        // The print must take the same rows as the screen, so the late reply may not get in here
        // either.
        runTask(report->printClick());
        QCOMPARE(JsonText::get(w.prints.prints.at(0).second["data"].at(0), "cuisine_name"), u"New"_qs);
    }

    void emailSendsTheReportTypeAndNoPeriod_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("type");
        QTest::newRow("item stock") << "ReportStock"
                                    << "item_stock_report";
        QTest::newRow("recipe stock") << "ReportRecipeStock"
                                      << "recipe_stock_report";
    }
    void emailSendsTheReportTypeAndNoPeriod()
    {
        QFETCH(QString, route);
        QFETCH(QString, type);
        StockWindow w;
        // Both endpoints get an answer, so that either route finishes its load. The recipe list is
        // empty on purpose: unlike a print, an e-mail goes out without any rows.
        w.bo.setReply("current_stock_report_new", Reply::json(stockReply()));
        w.bo.setReply("current_recipe_stock_report", Reply::json(Json::array()));
        StockReport *report = w.openReport(route);
        QTRY_VERIFY(report->bodyContent());
        QStringList fields;
        w.sendEmail(report, fields);
        QCOMPARE(fields, QStringList({"report_type=" + type}));
    }

    void theListsTitleBarPrintsTheShownReportInLandscape()
    {
        StockWindow w;
        w.bo.setReply("current_stock_report_new", Reply::json(stockReply()));
        KeyConst::saveString(SettingKey::BusinessType, u"3"_qs);
        QVERIFY(w.show(QSize(1280, 800)));
        w.nav.pushNamed(u"ReportMaster"_qs);
        settle();
        auto *list = qobject_cast<ReportMaster *>(w.nav.currentPage());
        QVERIFY(list);
        QTRY_VERIFY(list->isLandscape());
        // In landscape a tap shows the report as the list's detail instead of making it the
        // current page, so it is read through detail() from here on.
        tapThroughWindow(list->rowOf(u"ReportStock"_qs));
        QTRY_VERIFY(qobject_cast<StockReport *>(list->detail()));
        auto *report = qobject_cast<StockReport *>(list->detail());
        QTRY_VERIFY(report->bodyContent());
        // The list's title bar carries the buttons in this layout, and the report hides its own.
        QVERIFY(!report->appBar()->isVisible());
        // The print and e-mail are handed over once the first step has passed.
        w.env.clock->advance(ReportScreen::firstStepMs);
        settle();
        tapThroughWindow(list->printButton());
        QTRY_COMPARE(w.prints.prints.size(), size_t(1));
        QCOMPARE(w.prints.prints.at(0).second, Json({{"data", stockReply()}}));
        settle();
        saveScreenshot(&w.window, u"123-item-stock-landscape"_qs);

        // The raw materials hand over their e-mail alone.
        w.bo.setReply("current_recipe_stock_report",
            Reply::json(Json::array({material("Flour", "12.000", "kg"), material("Cooking Oil", "15", "l"),
                material("Burger Buns", "60", "pc")})));
        tapThroughWindow(list->rowOf(u"ReportRecipeStock"_qs));
        QTRY_VERIFY(qobject_cast<RecipeStockReport *>(list->detail()));
        // The list's buttons follow the report on show: the print button was there for the item
        // stock and must go with the switch.
        QVERIFY(!list->printButton()->isVisible());
        QVERIFY(list->emailButton()->isVisible());
        QTRY_VERIFY(qobject_cast<StockReport *>(list->detail())->bodyContent());
        settle();
        saveScreenshot(&w.window, u"123-recipe-stock-landscape"_qs);
    }

    void theSlipPrintsTheItemsWithoutCategoryHeadings()
    {
        CashPrintFixture f;
        f.useCashPrinter(u"1"_qs);
        StockReportState state(Kind::Items);
        // The state takes the reply directly, so the slip is fed by the same printData() step
        // without a screen or a request.
        state.adopt(stockReply());
        std::optional<Json> data = state.printData();
        QVERIFY(data);
        OtherPrintReceipt::PrintRequest request;
        request.data = *data;
        const QList<CashPrintFixture::Printed> rows = CashPrintFixture::printed(f.print(u"p_stock"_qs, request));
        // The first list holds the lines expected in order, the second the headings that must be
        // absent. "Rice" stands for "Rice and Biryani", because "Biryani" also occurs in the item
        // "Mutton Biryani".
        const QString wrong = CashPrintFixture::mismatch(
            rows, {"-", "Tiramisu 2", "Kaju Katli 12.000", "Mutton Biryani 2.5", "-"}, {"Desserts", "Soups", "Rice"});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

TAVIKORN_TEST_MAIN(TestStockReport)
#include "tst_stockreport.moc"
