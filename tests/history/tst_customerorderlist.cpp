// One customer's orders against the fake back-office: the request, the rows and what is still
// due, failures, and the detail in portrait and landscape, by real taps.
#include "CustomerHistoryFixtures.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "ServerOrderFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "history/CustomerOrderListScreen.h"
#include "ui/controls/ListDetailFrame.h"
#include "history/OrderActionRules.h"
#include "history/OrderDetailScreen.h"
#include "history/OrderListModel.h"
#include "ui/alerts/NoInternetDialog.h"

#include <QLabel>
#include <QListView>

using Reply = FakeBackOffice::Reply;
namespace F = CustomerHistoryFixtures;

// Drives one customer's order list through a real window against a fake back-office whose replies
// are set per test. init builds a fresh window with default replies; a test may replace a reply or
// cut the network before openList, because opening the screen is what sends the request. The tests
// then wait on the model, the pending replies or the body index before they check texts. The two
// detail tests go on from a tapped row and count requests to see the list ask again.
class TestCustomerOrderList : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Returns null when the window can't be shown or the page on top is not the order list, so
    // callers verify the pointer first. DeviceSummary is pushed first to give the list a page
    // below it.
    CustomerOrderListScreen *openList(QSize size = {600, 1024})
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(u"DeviceSummary"_qs);
        w->nav.pushNamed(u"CustomerOrderList"_qs, QVariantMap {{"custId", "101"}, {"custName", "Aarav Shah"}});
        settle();
        return qobject_cast<CustomerOrderListScreen *>(w->nav.currentPage());
    }
    // visualRect is in viewport coordinates, so the tap goes to the viewport and not to the list.
    // The row must already be in the model, which is why callers wait for rowCount first.
    void tapRow(CustomerOrderListScreen *s, int row)
    {
        QListView *list = s->list();
        tapThroughWindow(list->viewport(), list->visualRect(s->state().model().index(row)).center());
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        // These two ids come back as restaurant_id and rest_unique_id in the request that
        // asksForTheCustomer checks.
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        w->bo.setReply("customer_order_history",
            Reply::json(Json::array({F::custOrder("9101", "CAFE-9101"), F::custOrder("9102", "CAFE-9102", "4")})));
        w->bo.setReply("get_order_details", Reply::json(ServerOrderFixtures::paidOrder()));
    }
    void cleanup() { w.reset(); }

    void asksForTheCustomer()
    {
        CustomerOrderListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        const std::vector<FakeBackOffice::Request> asked = w->bo.requests("customer_order_history");
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked[0].field("restaurant_id"), "4");
        QCOMPARE(asked[0].field("rest_unique_id"), "R4");
        QCOMPARE(asked[0].field("cust_id"), "101");
        QVERIFY(s->findChild<QLabel *>("velkoAppBarTitle")->text().endsWith(u" Aarav Shah"));
        // Body 3 is the list itself; other tests here meet 1 without a network and 2 after a
        // failed reply.
        QCOMPARE(s->bodyIndex(), 3);
        saveScreenshot(&w->window, u"101-customer-orders"_qs);
    }

    // What one row shows of an order: its number, amount, pay mode, time and what is still due.
    void rowTexts_data()
    {
        QTest::addColumn<Json>("row");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("due");
        QTest::addColumn<bool>("cancelled");
        // A single payment of 200.00 against 525.00 leaves 525.00 - 200.00 = 325.00, the one case
        // below with a due text.
        const Json one = Json::array({F::payment("200.00")});
        QTest::newRow("paid") << F::custOrder("1", "A") << "525.00\nCASH"
                              << "" << false;
        QTest::newRow("cancelled") << F::custOrder("1", "A", "4") << "525.00\nCASH"
                                   << "" << true;
        QTest::newRow("one part payment") << F::partlyPaid(one) << "525.00\nPARTIAL PAYMENT"
                                          << "Amount due 325.00" << false;
        // Two payments leave 225.00 by plain arithmetic, yet the row shows no due amount; the text
        // is expected just for a list of one payment.
        QTest::newRow("two part payments")
            << F::partlyPaid(Json::array({F::payment("200.00"), F::payment("100.00")})) << "525.00\nPARTIAL PAYMENT"
            << "" << false;
        QTest::newRow("no payment listed") << F::partlyPaid(Json::array()) << "525.00\nPARTIAL PAYMENT"
                                           << "" << false;
        QTest::newRow("another pay mode") << F::partlyPaid(one, "1") << "525.00\nPARTIAL PAYMENT"
                                          << "" << false;
        QTest::newRow("unreadable payments") << F::partlyPaid(Json("[{\"amount\":")) << "525.00\nPARTIAL PAYMENT"
                                             << "" << false;
        // Same single payment as above, but the flag set to "no" is enough to drop the 325.00.
        Json noFlag = F::partlyPaid(one);
        noFlag["part_payment_flag"] = "no";
        QTest::newRow("nothing due any more") << noFlag << "525.00\nPARTIAL PAYMENT"
                                              << "" << false;
        // An empty mode must also drop the line break, leaving the bare amount.
        Json noMode = F::custOrder("1", "A");
        noMode["payment_mode"] = "";
        QTest::newRow("no pay mode") << noMode << "525.00"
                                     << "" << false;
        // An amount that can't be read must not count as zero, which would show the full 525.00 as
        // due.
        Json badAmount = F::partlyPaid(Json::array({F::payment("two hundred")}));
        QTest::newRow("amount not a number") << badAmount << "525.00\nPARTIAL PAYMENT"
                                             << "" << false;
    }
    void rowTexts()
    {
        QFETCH(Json, row);
        QFETCH(QString, amount);
        QFETCH(QString, due);
        QFETCH(bool, cancelled);
        w->bo.setReply("customer_order_history", Reply::json(Json::array({row})));
        CustomerOrderListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 1);
        const QModelIndex i = s->state().model().index(0);
        QCOMPARE(i.data(OrderListModel::TitleRole).toString(), QString::fromStdString(row["order_no"]));
        QCOMPARE(i.data(OrderListModel::AmountRole).toString(), amount);
        QCOMPARE(i.data(OrderListModel::TimeRole).toString(), u"2026-12-15 10:40:00"_qs);
        // KindRole carries the due text on this list, empty when there is none to show.
        QCOMPARE(i.data(OrderListModel::KindRole).toString(), due);
        QCOMPARE(i.data(OrderListModel::CancelledRole).toBool(), cancelled);
    }

    void repliesWithoutRows_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<int>("body");
        QTest::newRow("no orders") << Json::array() << 3;
        QTest::newRow("a refusal") << Json {{"success", 0}, {"message", "No data"}} << 3;
        QTest::newRow("failure") << Json {{"success", 102}} << 2;
    }
    void repliesWithoutRows()
    {
        QFETCH(Json, reply);
        QFETCH(int, body);
        w->bo.setReply("customer_order_history", Reply::json(reply));
        CustomerOrderListScreen *s = openList();
        QVERIFY(s);
        // Zero rows is also true before the reply arrives, so the test waits for the reply to be
        // handled before it checks.
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        QCOMPARE(s->bodyIndex(), body);
        QCOMPARE(s->state().model().rowCount(), 0);
        QVERIFY(w->hook.messages.isEmpty());
    }

    void noNetworkRetries()
    {
        w->env.reachability->connected = false;
        CustomerOrderListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->bodyIndex(), 1);
        // The network has to be back before the tap, or the retry would end on body 1 again.
        w->env.reachability->connected = true;
        auto *panel = s->findChild<NoInternetDialog *>();
        QVERIFY(panel);
        tapThroughWindow(buttonWithText(panel, tr_("try_again")));
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        QCOMPARE(s->bodyIndex(), 3);
    }

    // Portrait: the detail is a screen of its own without re-order; back from it, the list asks again.
    void portraitDetailReloads()
    {
        CustomerOrderListScreen *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        tapRow(s, 1);
        OrderDetailScreen *d = nullptr;
        // The macro repeats the assignment on each try, so d ends up as the detail page once it is
        // on top.
        QTRY_VERIFY((d = qobject_cast<OrderDetailScreen *>(w->nav.currentPage())));
        QCOMPARE(d->state().id(), u"9102"_qs);
        QTRY_COMPARE(d->bodyIndex(), 3);
        QVERIFY(!OrderActionRules::actions(d->state().offered().orderActions).contains(u"reOrder"_qs));
        const int asked = w->bo.count("customer_order_history");
        // A cancel closes the detail with its own value; the list asks again whatever it is.
        w->nav.pop(u"cancelled"_qs);
        QTRY_COMPARE(w->bo.count("customer_order_history"), asked + 1);
        QCOMPARE(w->nav.currentPage(), s);
    }

    void landscapePaneReloads()
    {
        CustomerOrderListScreen *s = openList({1366, 768});
        QVERIFY(s);
        QVERIFY(s->frame()->isLandscape());
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        tapRow(s, 0);
        // The clock is a fake, so the delay before the frame opens the tapped row's detail has to
        // be passed by hand.
        w->env.clock->advance(ListDetailFrame::reselectDelayMs);
        OrderDetailScreen *d = nullptr;
        // In landscape the detail sits in the frame's pane and the list stays the current page, so
        // it is looked up through the frame and not the navigator.
        QTRY_VERIFY((d = qobject_cast<OrderDetailScreen *>(s->frame()->detail())));
        QCOMPARE(d->state().id(), u"9101"_qs);
        QTRY_COMPARE(d->bodyIndex(), 3);
        QCOMPARE(w->nav.currentPage(), s);
        saveScreenshot(&w->window, u"101-customer-orders-landscape"_qs);
        const int asked = w->bo.count("customer_order_history");
        // Nothing is popped here; the pane's own refresh has to make the list ask again.
        d->state().refreshLayout();
        QTRY_COMPARE(w->bo.count("customer_order_history"), asked + 1);
    }
};

TAVIKORN_TEST_MAIN(TestCustomerOrderList)
#include "tst_customerorderlist.moc"
