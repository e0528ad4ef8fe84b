/*
 * Runs one set of checks over two purchase reports that share a base class, with a bool choosing
 * the route and the endpoint. A reply of stock rows goes in through the fake back office, and the
 * tests read the row model behind the list rather than painted text. The reports differ in how
 * they write the total, with or without a space after the currency, and in when they read that
 * currency. Dates picked after the first load reach the e-mail at once but do not start a load.
 */
#include "ReportFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "reports/PurchaseItemReport.h"
#include "reports/PurchaseRecipeReport.h"
#include "ui/alerts/ReplyPages.h"

#include <QLabel>
#include <QListView>

using Reply = FakeBackOffice::Reply;

namespace {

// The same flag must go to this function and to openPurchases; otherwise the reply is set for an
// endpoint that the opened report does not ask.
const char *purchaseEndpoint(bool recipe)
{
    return recipe ? "recipe_item_purchase_report" : "item_purchase_report";
}

struct PurchaseWindow : ReportWindow {
    // Two branches are used because the routes yield different classes, which both convert to the
    // base pointer on return. The default size is portrait.
    PurchaseReport *openPurchases(bool recipe, QSize size = QSize(800, 1280))
    {
        if (recipe)
            return openRoute<PurchaseRecipeReport>(u"ReportPurchaseRecipe"_qs, size);
        return openRoute<PurchaseItemReport>(u"ReportPurchaseItem"_qs, size);
    }
};

// Name and total are the parts the tests vary. The rest is fixed, so the total is the one money
// text that changes between calls.
Json purchase(const char *name, const char *total)
{
    return {{"stock_item_name", name}, {"prodct_no", "P101"}, {"purchase_order_no", "PO-7"},
        {"created_at", "2026-12-15 10:00:00"}, {"purchase_stock", "5"}, {"purchase_stock_unit", "kg"},
        {"per_unit_price", "12.5"}, {"purchase_total_price", total}};
}

// Flattens a row into one list: the name, the start lines, a bar, then the end lines. The bar
// keeps the sides apart, so a line that moved from one side to the other fails the comparison. The
// total is the last entry, which is why other tests read last().
QStringList rowTexts(const PurchaseReport *report, int row)
{
    const QModelIndex at = report->state().model().index(row);
    return QStringList {at.data(PurchaseRowsModel::NameRole).toString()}
    + at.data(PurchaseRowsModel::StartLinesRole).toStringList() + QStringList {u"|"_qs}
    + at.data(PurchaseRowsModel::EndLinesRole).toStringList();
}

} // namespace

// The two purchase reports: today at once, a row's lines, the prefix of the totals that tells
// them apart, dates that wait for the search, and their e-mails.
class TestPurchaseReports : public QObject
{
    Q_OBJECT

private slots:
    void aRowsLines_data()
    {
        QTest::addColumn<bool>("recipe");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("shown");
        // Each case is added for both reports, so a difference between them has to show in the
        // expected total and nowhere else.
        for (const bool recipe : {false, true}) {
            const QString total = recipe ? u"Rs1250.00"_qs : u"Rs 1250.00"_qs;
            const char *kind = recipe ? "raw materials" : "items";
            // The quantity is joined to its unit as "100 kg" and the unit price stays as sent,
            // "12.5/kg", while the total 1250 gains two decimals.
            QTest::addRow("%s, every line", kind)
                << recipe
                << R"({"stock_item_name":"Butter","prodct_no":"P101","purchase_order_no":"PO-7",)"
                   R"("created_at":"2026-12-15 10:00:00","purchase_stock":"100","purchase_stock_unit":"kg",)"
                   R"("per_unit_price":"12.5","purchase_total_price":"1250"})"
                << QStringList({"Butter", "P101", "PO-7", "2026-12-15 10:00:00", "|", "100 kg", "12.5/kg", total});
            // Quantity, price and total are JSON numbers here and strings in the case above, and
            // must give the same kind of text. A missing product number leaves no gap: the order
            // number becomes the first start line.
            QTest::addRow("%s, no product number: the others move up", kind)
                << recipe
                << R"({"stock_item_name":"Flour","purchase_order_no":"PO-8","created_at":"2026-12-14",)"
                   R"("purchase_stock":25,"purchase_stock_unit":"kg","per_unit_price":45,"purchase_total_price":1250})"
                << QStringList({"Flour", "PO-8", "2026-12-14", "|", "25 kg", "45/kg", total});
            // An empty string counts as missing, so no start line is left and the bar follows the
            // name directly. The total "1250.0" still comes out as 1250.00.
            QTest::addRow("%s, empty numbers and date", kind)
                << recipe
                << R"({"stock_item_name":"Salt","prodct_no":"","purchase_order_no":"","created_at":"",)"
                   R"("purchase_stock":"5","purchase_stock_unit":"kg","per_unit_price":"22.5","purchase_total_price":"1250.0"})"
                << QStringList({"Salt", "|", "5 kg", "22.5/kg", total});
            // Text that cannot be read as a number is kept as it is behind the currency, rather
            // than turned into zero.
            QTest::addRow("%s, a total that is no number", kind)
                << recipe
                << R"({"stock_item_name":"Eggs","purchase_stock":"30","purchase_stock_unit":"pcs",)"
                   R"("per_unit_price":"6","purchase_total_price":"tbd"})"
                << QStringList({"Eggs", "|", "30 pcs", "6/pcs", recipe ? u"Rstbd"_qs : u"Rs tbd"_qs});
        }
    }
    void aRowsLines()
    {
        QFETCH(bool, recipe);
        QFETCH(QString, row);
        QFETCH(QStringList, shown);
        PurchaseWindow w;
        // The parsed row is wrapped in an array, because the report expects a list even for a
        // single row.
        w.bo.setReply(purchaseEndpoint(recipe), Reply::json(Json::array({*JsonText::parse(row)})));
        PurchaseReport *report = w.openPurchases(recipe);
        QVERIFY(report);
        QTRY_VERIFY(report->rowList());
        QCOMPARE(report->rowList()->model()->rowCount(), 1);
        QCOMPARE(rowTexts(report, 0), shown);
    }

    void todayAtOnceAndNewDatesChangeOnlyTheFieldsAndTheEmail_data()
    {
        QTest::addColumn<bool>("recipe");
        QTest::addColumn<QString>("emailType");
        QTest::newRow("items") << false << "item_purchase_report";
        QTest::newRow("raw materials") << true << "recipe_item_purchase_report";
    }
    void todayAtOnceAndNewDatesChangeOnlyTheFieldsAndTheEmail()
    {
        QFETCH(bool, recipe);
        QFETCH(QString, emailType);
        PurchaseWindow w;
        w.bo.setReply(purchaseEndpoint(recipe), Reply::json(Json::array({purchase("Butter", "10")})));
        // The clock is not moved after opening, so the request awaited below cannot depend on the
        // first step having passed.
        PurchaseReport *report = w.openPurchases(recipe);
        // At once, not after the first step.
        QTRY_COMPARE(w.bo.count(purchaseEndpoint(recipe)), 1);
        QCOMPARE(formFields(*w.bo.last(purchaseEndpoint(recipe))),
            QStringList({"restaurant_id=4", "rest_unique_id=R4", "start_date=2026-12-15", "end_date=2026-12-15"}));
        QTRY_VERIFY(report->rowList());
        report->range().setStart(QDate(2026, 12, 1));
        report->range().setEnd(QDate(2026, 12, 9));
        // Lets a load wrongly started by the new dates arrive before the count is compared.
        settle();
        QCOMPARE(w.bo.count(purchaseEndpoint(recipe)), 1);
        QCOMPARE(report->rowList()->model()->rowCount(), 1);
        QStringList sent;
        w.sendEmail(report, sent);
        QVERIFY(!QTest::currentTestFailed());
        // The e-mail takes the dates in the fields, 1 to 9 December, although the row on screen
        // still belongs to the load for the 15th.
        QCOMPARE(sent, QStringList({"report_type=" + emailType, "start_date=2026-12-01", "end_date=2026-12-09"}));
        QCOMPARE(w.bo.count(purchaseEndpoint(recipe)), 1);
    }

    void noRowsShowNoData_data()
    {
        QTest::addColumn<bool>("recipe");
        QTest::addColumn<QString>("reply");
        QTest::newRow("items, an empty array") << false << "[]";
        QTest::newRow("raw materials, an empty array") << true << "[]";
        // A map in place of the list is treated as no rows, not as a failure.
        QTest::newRow("items, another map") << false << R"({"success":0,"message":"none"})";
    }
    void noRowsShowNoData()
    {
        QFETCH(bool, recipe);
        QFETCH(QString, reply);
        PurchaseWindow w;
        w.bo.setReply(purchaseEndpoint(recipe), Reply::json(*JsonText::parse(reply)));
        PurchaseReport *report = w.openPurchases(recipe);
        QTRY_VERIFY(report->noDataLabel());
        QCOMPARE(report->noDataLabel()->text(), tr_("txt_no_data"));
        // The label and the list exclude each other, so the list pointer must be null here.
        QVERIFY(!report->rowList());
    }

    void theRecipeCurrencyIsReadAtEachLoadTheItemsAtEachBuild()
    {
        for (const bool recipe : {false, true}) {
            // Each pass has its own window. The second pass expects Rs again after the first has
            // saved AED, so it relies on the fixture starting from its own settings.
            PurchaseWindow w;
            w.bo.setReply(purchaseEndpoint(recipe), Reply::json(Json::array({purchase("Butter", "1250")})));
            PurchaseReport *report = w.openPurchases(recipe);
            QTRY_VERIFY(report->rowList());
            QCOMPARE(rowTexts(report, 0).last(), recipe ? u"Rs1250.00"_qs : u"Rs 1250.00"_qs);
            KeyConst::saveString(SettingKey::Currency, "AED");
            // The items report writes its totals anew when it is built, so a rebuild without a
            // search is enough to bring in AED.
            if (!recipe) {
                // The order screen's settings changed: the screen builds again.
                w.scope.placeOrderProvider().getBrandConfig();
                QTRY_COMPARE(rowTexts(report, 0).last(), u"AED 1250.00"_qs);
                continue;
            }
            // For raw materials the currency was taken with the load, so the saved AED does not
            // show until a search has brought a new reply.
            QCOMPARE(rowTexts(report, 0).last(), u"Rs1250.00"_qs);
            report->search();
            QTRY_COMPARE(report->load().replies(), 2);
            // The count tells that the reply has come, not that its rows are on screen, so the
            // list is waited for as well.
            QTRY_VERIFY(report->rowList());
            QCOMPARE(rowTexts(report, 0).last(), u"AED1250.00"_qs);
        }
    }

    void aFailedLoadAfterAGoodOneShowsNoOldRow()
    {
        PurchaseWindow w;
        w.bo.enqueue("item_purchase_report", Reply::json(Json::array({purchase("Butter", "10")})));
        PurchaseReport *report = w.openPurchases(false);
        QTRY_VERIFY(report->rowList());
        // The connection is cut after the good load, so the search fails while the model still
        // holds a row.
        w.env.reachability->connected = false;
        report->search();
        QTRY_COMPARE(report->pages()->currentIndex(), int(ReplyPages::NoNetwork));
        // The row of the first load must be gone from the model too, not merely hidden behind the
        // network page.
        QCOMPARE(report->state().model().rowCount(), 0);
    }

    void screenshots()
    {
        for (const bool recipe : {false, true}) {
            PurchaseWindow w;
            Json rows = Json::array();
            for (int i = 0; i < 12; ++i) {
                Json row = purchase(i % 2 ? "Basmati Rice premium long grain" : "Butter", "1250");
                // Rows 0, 3, 6 and 9 lose the product number and rows 1, 5 and 9 the order number.
                // The picture thus shows rows with one start line missing, and row 9 with both
                // gone.
                if (i % 3 == 0)
                    row.erase("prodct_no");
                if (i % 4 == 1)
                    row.erase("purchase_order_no");
                rows.push_back(row);
            }
            w.bo.setReply(purchaseEndpoint(recipe), Reply::json(rows));
            PurchaseReport *report = w.openPurchases(recipe, QSize(1280, 800));
            QTRY_VERIFY(report->rowList());
            w.shootEmailOnly(report, recipe ? u"122-purchaserecipe"_qs : u"122-purchaseitem"_qs);
        }
    }
};

TAVIKORN_TEST_MAIN(TestPurchaseReports)
#include "tst_purchasereports.moc"
