// The order history's screens and the order action sheet at the window sizes terminals have, in
// a left-to-right and a right-to-left language: the layout settles after a resize, and nothing
// is cut off or lies over something else.
#include "LayoutAudit.h"
#include "PayDialogFixtures.h"
#include "ServerOrderFixtures.h"
#include "TestMain.h"
#include "CustomerHistoryFixtures.h"
#include "customers/CustomerSummaryDialog.h"
#include "history/CancelKOTScreen.h"
#include "history/CustomerOrderListScreen.h"
#include "history/FOCOrderDetailScreen.h"
#include "history/FOCOrderList.h"
#include "ui/controls/ListDetailFrame.h"
#include "orders/OrderValues.h"
#include "history/OrderActionSheet.h"
#include "history/OrderDetailScreen.h"
#include "history/OrderListScreen.h"
#include "ui/host/Navigator.h"
#include "ui/host/ThemeApplier.h"
#include "ui/host/VelkoDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QStyleFactory>

using Reply = FakeBackOffice::Reply;
using LayoutAudit::problems;
using LayoutAudit::settled;
using LayoutAudit::World;

namespace {

// Today's orders of the cafe, long names and a cancelled one among them.
Json orderRows()
{
    Json rows = Json::array();
    const char *kinds[] = {"dinein", "delivery", "urban_piper", "takeaway"};
    // The ids run from 9101 to 9112, and the order type goes round with i % 4. Each fourth row
    // from 9101 on is a dine-in order at table 12, the others have table id "0"; i == 2 makes 9103
    // the cancelled one. screens() waits for exactly these 12 rows.
    for (int i = 0; i < 12; ++i) {
        const std::string id = std::to_string(9101 + i);
        rows.push_back({{"order_id", id}, {"order_no", "CAFE-20261215-" + id}, {"display_token", std::to_string(i)},
            {"start_time", "2026-12-15 13:20:00"}, {"grand_total", "12450.5"}, {"table_id", i % 4 ? "0" : "12"},
            {"table_name", "Terrace Table 12"}, {"status", i == 2 ? "4" : "3"}, {"order_type", kinds[i % 4]},
            {"payment_mode", "Credit or debit card"}, {"pay_mode", "2"}, {"cust_name", "Aarav Shah-Mehta"},
            {"cust_phone", "9820000001"}, {"sitting", ""}});
    }
    return rows;
}

// Puts in place what the order screens read before any of them opens: the settings for token,
// printers, SMS and order changes, the pay types and the back-office's replies. The window is
// shown later by the test itself.
void orderWorld(World &w)
{
    KeyConst::saveVal("allow_dt", true);
    KeyConst::saveVal("cashprinter", true);
    KeyConst::saveVal("kitchenprinter", true);
    KeyConst::saveString("sms_settings", "enable");
    KeyConst::saveVal("allow_update_order", true);
    KeyConst::saveString("currency", "Rs");
    // Comes after the settings, so that a configuration read here finds them stored.
    w.scope.placeOrderProvider().getConfig();
    PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
    // A name this long is there to strain the layout wherever the pay types are listed.
    PayDialogFixtures::addPayType(u"2"_qs, u"Credit or debit card on the counter terminal"_qs);
    w.bo.setReply("get_all_orders", Reply::json(orderRows()));
    // One reply serves for all order ids, so the detail looks the same whichever row is tapped. It
    // is filled as fully as the fixture can, because more rows give more chances to overlap.
    w.bo.setReply("get_order_details", Reply::json(ServerOrderFixtures::everyRow()));
}

// Lets the screen come to rest, the clock going on meanwhile.
bool restOf(World &w, QWidget *top)
{
    QElapsedTimer resting;
    resting.start();
    bool rest = settled(top);
    // The limit of 3 seconds ends the wait for a layout that keeps moving; the caller then fails
    // with its own message instead of hanging.
    while (!rest && resting.elapsed() < 3000) {
        w.wait(10);
        rest = settled(top);
    }
    return rest;
}

} // namespace

class TestHistorySizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // One fixed style, so that the sizes measured don't change with the desktop's own.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ThemeApplier::apply(false);
    }

    // "OrderList+detail": a row tapped, its order in the pane; "+sheet": the action sheet open
    // over the order.
    void screens_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        // The text before the plus is the route and the text after it a step taken once the page
        // stands, so two of the four entries reuse a route in another state.
        for (const char *page : {"OrderList", "OrderList+detail", "OrderDetail", "OrderDetail+sheet"})
            for (const QSize &size : LayoutAudit::kSizes)
                for (const QString &language : LayoutAudit::kLanguages)
                    QTest::addRow("%s %dx%d %s", page, size.width(), size.height(), qPrintable(language))
                        << QString::fromLatin1(page) << size << language;
    }
    void screens()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QFETCH(QString, language);
        World w(language);
        orderWorld(w);
        QVERIFY(w.showAfterAResize(size));
        const QString route = page.section(u'+', 0, 0);
        // The order detail needs the id of its order; the list gets an empty argument.
        w.nav.pushNamed(route, route == u"OrderDetail"_qs ? QVariant(u"9101"_qs) : QVariant());
        w.wait(50);
        // Each page is looked at with its order or its rows in place.
        if (auto *list = qobject_cast<OrderListScreen *>(w.nav.currentPage())) {
            // Each try first lets 10 ms pass on the world's clock, since the reply and the layout
            // need it to go on.
            QTRY_VERIFY((w.wait(10), list->state().model().rowCount() == 12));
            if (page.endsWith(u"+detail"_qs)) {
                QListView *rows = list->list();
                QTest::mouseClick(
                    rows->viewport(), Qt::LeftButton, {}, rows->visualRect(rows->model()->index(0, 0)).center());
                QTRY_VERIFY((w.wait(10), list->frame()->detail()));
                auto *detail = qobject_cast<OrderDetailScreen *>(list->frame()->detail());
                // Body 3 is the loaded order. Looking earlier would audit a loading page, which
                // has little on it that could be cut off.
                QTRY_COMPARE((w.wait(10), detail->bodyIndex()), 3);
            }
        }
        // Holds only when the detail is the route itself. With "OrderList+detail" the current page
        // is the list, and its pane was dealt with above.
        if (auto *detail = qobject_cast<OrderDetailScreen *>(w.nav.currentPage())) {
            QTRY_COMPARE((w.wait(10), detail->bodyIndex()), 3);
            // A screen of its own keeps its way back in a wide window.
            QVERIFY(detail->titleBar()->isVisible());
            if (page.endsWith(u"+sheet"_qs)) {
                // The sheet is opened by a direct call and not by a tap, so this test is about its
                // layout alone.
                detail->openBtnSheet();
                QTRY_VERIFY((w.wait(10), topDialogPart<OrderActionSheet>()));
            }
        }
        // An open dialog is audited in place of the window; without one the window is taken. The
        // cast gives both arms one type.
        QWidget *top = topDialog() ? static_cast<QWidget *>(topDialog()) : &w.window;
        QVERIFY2(restOf(w, top), "the layout keeps moving");
        QVERIFY(w.window.isVisible());
        saveScreenshot(top, u"%1-%2x%3-%4"_qs.arg(page).arg(size.width()).arg(size.height()).arg(language));
        const QStringList found = problems(top);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        // The sheet is closed while the world still stands, because w is destroyed at the end of
        // this function.
        dismissAllDialogs();
        settle();
    }

    // The customer's orders, the free orders and one of them, the cancelled kitchen lines, and the
    // customer summary over the window.
    void lists_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        // "summary" is not a route: it stands for the dialog over the window, and lists() opens it
        // in a branch of its own.
        for (const char *page : {"CustomerOrderList", "FOCOrderList", "FOCOrderDetail", "CancelKOTs", "summary"})
            for (const QSize &size : LayoutAudit::kSizes)
                for (const QString &language : LayoutAudit::kLanguages)
                    QTest::addRow("%s %dx%d %s", page, size.width(), size.height(), qPrintable(language))
                        << QString::fromLatin1(page) << size << language;
    }
    void lists()
    {
        QFETCH(QString, page);
        QFETCH(QSize, size);
        QFETCH(QString, language);
        World w(language);
        orderWorld(w);
        namespace F = CustomerHistoryFixtures;
        // Three orders: a plain one, one with status "4" and a partly paid one. The wait for 3
        // rows further down depends on this number.
        Json orders = Json::array({F::custOrder("9101", "CAFE-20261215-9101"), F::custOrder("9102", "CAFE-9102", "4"),
            F::partlyPaid(Json::array({F::payment("200.00")}))});
        w.bo.setReply("customer_order_history", Reply::json(orders));
        w.bo.setReply("foc_order_list",
            Reply::json(Json::array({F::focRow("9201", "CAFE-20261215-9201"), F::focRow("9202", "CAFE-9202", "4")})));
        w.bo.setReply("foc_order_details", Reply::json(ServerOrderFixtures::everyRow()));
        // The long dish name makes the cancelled line wide enough to test wrapping in the narrow
        // windows.
        w.bo.setReply("cancelled_kot_list",
            Reply::json(Json::array({{{"quantity", "2"}, {"dish_name", "Paneer Butter Masala with extra gravy"},
                {"order_no", "CAFE-20261215-9105"}}})));
        KeyConst::saveString("restaurant_name", "Cafe Tavikorn");
        KeyConst::saveString("type", "4");
        QVERIFY(w.showAfterAResize(size));
        // The dialog is opened by a coroutine that ends only when the dialog does. Its task is
        // kept here so that it can be run to its end after the audit; on the other pages it stays
        // empty.
        std::optional<QCoro::Task<std::optional<QVariantMap>>> summary;
        if (page == u"summary") {
            CustomerPojo c(u"Aarav Shah-Mehta"_qs, u"9820000001"_qs);
            c.id = u"101"_qs;
            CardPojo card;
            card.current_balance = u"1250.50"_qs;
            c.cardData = QList<CardPojo> {card};
            // The summary takes its customer from this shared value and not from an argument, so
            // it has to be set before the dialog opens.
            OrderValues::selCustomer = c;
            summary = CustomerSummaryDialog::open(&w.window, &w.nav, u"Rs "_qs);
            QTRY_VERIFY((w.wait(10), topDialogPart<CustomerSummaryDialog>()));
        } else if (page == u"CustomerOrderList") {
            // This route needs the customer's id and name as a map, the free order below just its
            // id, and the remaining two pages nothing.
            w.nav.pushNamed(page, QVariantMap {{"custId", "101"}, {"custName", "Aarav Shah-Mehta"}});
        } else if (page == u"FOCOrderDetail") {
            w.nav.pushNamed(page, u"9201"_qs);
        } else {
            w.nav.pushNamed(page);
        }
        w.wait(50);
        // At most one of the casts below matches, so each page waits for its own sign of being
        // loaded: its row count or body 3. For the summary none matches, as its dialog was already
        // waited for.
        QWidget *shown = w.nav.currentPage();
        if (auto *list = qobject_cast<CustomerOrderListScreen *>(shown))
            QTRY_VERIFY((w.wait(10), list->state().model().rowCount() == 3));
        if (auto *list = qobject_cast<FOCOrderList *>(shown))
            QTRY_VERIFY((w.wait(10), list->state().model().rowCount() == 2));
        if (auto *detail = qobject_cast<FOCOrderDetailScreen *>(shown))
            QTRY_COMPARE((w.wait(10), detail->bodyIndex()), 3);
        if (auto *kots = qobject_cast<CancelKOTScreen *>(shown))
            QTRY_COMPARE((w.wait(10), kots->bodyIndex()), 3);
        QWidget *top = topDialog() ? static_cast<QWidget *>(topDialog()) : &w.window;
        QVERIFY2(restOf(w, top), "the layout keeps moving");
        saveScreenshot(top, u"%1-%2x%3-%4"_qs.arg(page).arg(size.width()).arg(size.height()).arg(language));
        // The problems are only collected here and judged in the last line. A QVERIFY returns at
        // once when it fails, and the dialog, the task and the selected customer would be left as
        // they are.
        const QStringList found = problems(top);
        dismissAllDialogs();
        settle();
        // The dialog has to be dismissed before this, or the task would still be waiting for it.
        if (summary)
            runTask(std::move(*summary));
        // The selected customer outlives the test's world, so it is cleared lest the next data row
        // start with it.
        OrderValues::selCustomer.reset();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

TAVIKORN_TEST_MAIN(TestHistorySizes)
#include "tst_historysizes.moc"
