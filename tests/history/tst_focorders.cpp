// The free-of-charge orders against the fake back-office: the list, its refresh, the detail's
// totals, and the two layouts of list and detail.
#include "CustomerHistoryFixtures.h"
#include "FakeClock.h"
#include "RouteWindow.h"
#include "ServerOrderFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "history/FOCOrderDetailScreen.h"
#include "history/FOCOrderDetailState.h"
#include "history/FOCOrderList.h"
#include "ui/controls/ListDetailFrame.h"
#include "history/OrderListModel.h"

#include <QLabel>
#include <QListView>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;
namespace F = CustomerHistoryFixtures;
using Rows = QList<OrderDetailRows::Row>;

class TestFocOrders : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;

    // Opens the list above the summary page. The result is null if the window did not show or the
    // current page is another one, so the tests check it before use.
    FOCOrderList *openList(QSize size = {600, 1024})
    {
        if (!w->show(size))
            return nullptr;
        w->nav.pushNamed(u"DeviceSummary"_qs);
        w->nav.pushNamed(u"FOCOrderList"_qs);
        settle();
        return qobject_cast<FOCOrderList *>(w->nav.currentPage());
    }
    // The row's rectangle is in viewport coordinates, so the tap is aimed at the viewport. The
    // rows must have arrived first, which the callers make sure of by waiting for the row count.
    void tapRow(FOCOrderList *s, int row)
    {
        QListView *list = s->list();
        tapThroughWindow(list->viewport(), list->visualRect(s->state().model().index(row)).center());
    }
    // A paid order with each kind of total: taxes from the fixture, one extra charge, a discount
    // and the name of its offer. The totals tests take copies of it and change one part.
    static Json focOrder()
    {
        Json o = ServerOrderFixtures::paidOrder("9201");
        // The charges and the discount are JSON dumped to text, so the order holds strings that
        // have to be parsed a second time.
        o["extra_charges"]
            = Json::array({{{"payment_mode_name", "Card fee"}, {"charges_per", "2"}, {"charges_value", "10.00"}}})
                  .dump();
        o["discount"] = Json {{"discount_amount", "25.00"}}.dump();
        o["offer_name"] = "Happy hour";
        return o;
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        // Two orders for each test, the second with status "4", which the list must show as
        // cancelled.
        w->bo.setReply("foc_order_list",
            Reply::json(Json::array({F::focRow("9201", "CAFE-9201"), F::focRow("9202", "CAFE-9202", "4")})));
        w->bo.setReply("foc_order_details", Reply::json(focOrder()));
    }
    void cleanup() { w.reset(); }

    void listsAndRefreshes()
    {
        FOCOrderList *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        // Opening the screen asks once, and the request carries the stored rest_uniq_id under the
        // name rest_unique_id.
        const std::vector<FakeBackOffice::Request> asked = w->bo.requests("foc_order_list");
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked[0].field("rest_unique_id"), "R4");
        const QModelIndex cancelled = s->state().model().index(1);
        QCOMPARE(cancelled.data(OrderListModel::TitleRole).toString(), u"CAFE-9202"_qs);
        QCOMPARE(cancelled.data(OrderListModel::AmountRole).toString(), u"350.00"_qs);
        QCOMPARE(cancelled.data(OrderListModel::TimeRole).toString(), u"2026-12-15 12:30:00"_qs);
        QCOMPARE(cancelled.data(OrderListModel::KindRole).toString(), u"approved"_qs);
        QVERIFY(cancelled.data(OrderListModel::CancelledRole).toBool());
        QVERIFY(!s->state().model().index(0).data(OrderListModel::CancelledRole).toBool());
        QVERIFY(s->list()->isVisible());
        saveScreenshot(&w->window, u"101-foc-orders"_qs);

        // The empty reply is set before the tap, so the refresh can't get the two old rows again.
        w->bo.setReply("foc_order_list", Reply::json(Json::array()));
        tapThroughWindow(s->refreshButton());
        // The reply is forgotten at once.
        QVERIFY(s->listNote()->isVisible());
        QCOMPARE(s->listNote()->text(), tr_("loading_data") + u"..."_qs);
        // The same label first says that data is loading and then that there is none, so the
        // second text needs a wait for the reply.
        QTRY_COMPARE(s->listNote()->text(), tr_("txt_no_data"));
        QCOMPARE(w->bo.count("foc_order_list"), 2);
        QVERIFY(!s->list()->isVisible());
    }

    void failuresShowTheirPages_data()
    {
        // The body column is the page the screen should end on: 3 is the page of the list and its
        // note, 2 the page with the failure message.
        QTest::addColumn<Json>("reply");
        QTest::addColumn<int>("body");
        QTest::newRow("refusal") << Json {{"success", 0}} << 3;
        // Success 102 counts as a failure and success 0 as a refusal, though both replies arrive
        // without trouble.
        QTest::newRow("failure") << Json {{"success", 102}} << 2;
    }
    void failuresShowTheirPages()
    {
        QFETCH(Json, reply);
        QFETCH(int, body);
        w->bo.setReply("foc_order_list", Reply::json(reply));
        FOCOrderList *s = openList();
        QVERIFY(s);
        // Waiting until no reply is pending keeps the body index from being read while the screen
        // is still loading.
        QTRY_COMPARE(s->state().pendingReplies(), 0);
        QCOMPARE(s->bodyIndex(), body);
        // A refusal counts as no orders.
        if (body == 3)
            QCOMPARE(s->listNote()->text(), tr_("txt_no_data"));
        else
            QCOMPARE(s->findChild<QLabel *>("failed")->text(), tr_("api_catch_error_msg"));
    }

    void totals_data()
    {
        QTest::addColumn<Json>("order");
        QTest::addColumn<Rows>("rows");
        // 500.00 and two taxes of 12.50 make the 525.00 of the grand total; the card fee and the
        // discount are not in that sum.
        const OrderDetailRows::Row sub {tr_("txt_subtotal"), "500.00"};
        const OrderDetailRows::Row cgst {"CGST(2.5%)", "12.50"};
        const OrderDetailRows::Row sgst {"SGST(2.5%)", "12.50"};
        const OrderDetailRows::Row charge {"Card fee(2%)", "10.00"};
        const OrderDetailRows::Row grand {tr_("txt_grand_total"), "525.00"};
        // The offer's name stands on a second line of the discount's label.
        QTest::newRow("every row") << focOrder()
                                   << Rows {sub, cgst, sgst, charge,
                                          {tr_("txt_discount") + u"\n(Happy hour)"_qs, u"25.00"_qs}, grand};
        // An amount of "0" and an empty one both leave the discount row out, even though the offer
        // still has its name.
        for (const char *amount : {"0", ""}) {
            Json o = focOrder();
            o["discount"] = Json {{"discount_amount", amount}}.dump();
            QTest::addRow("discount of \"%s\"", amount) << o << Rows {sub, cgst, sgst, charge, grand};
        }
        // Here the discount is an object without an amount, and in the next case it is the plain
        // text "0" and no object at all. Neither may yield a row or upset the reading.
        Json missing = focOrder();
        missing["discount"] = Json::object().dump();
        QTest::newRow("discount amount missing") << missing << Rows {sub, cgst, sgst, charge, grand};
        Json zero = focOrder();
        zero["discount"] = "0";
        QTest::newRow("no discount") << zero << Rows {sub, cgst, sgst, charge, grand};
        // Without amount the subtotal falls back to total_amt, 480.00. The grand total stays at
        // 525.00 with no tax or charge to explain it, which shows that it is taken from the order
        // and not added up from the rows.
        Json bare = focOrder();
        bare.erase("amount");
        bare["total_amt"] = "480.00";
        bare["taxes_data"] = Json::array();
        bare["extra_charges"] = "";
        bare["discount"] = "0";
        QTest::newRow("total_amt, no taxes or charges") << bare << Rows {{tr_("txt_subtotal"), "480.00"}, grand};
    }
    void totals()
    {
        QFETCH(Json, order);
        QFETCH(Rows, rows);
        // The totals are made from the parsed order and the raw reply together, so both are handed
        // over.
        const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(order);
        QVERIFY(o);
        QCOMPARE(FOCOrderDetailState::totalsOf(*o, order), rows);
    }

    void portraitDetail()
    {
        FOCOrderList *s = openList();
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        tapRow(s, 0);
        FOCOrderDetailScreen *d = nullptr;
        // The assignment inside the condition keeps the page found by the last try, so d is set
        // once the wait succeeds.
        QTRY_VERIFY((d = qobject_cast<FOCOrderDetailScreen *>(w->nav.currentPage())));
        QTRY_COMPARE(d->bodyIndex(), 3);
        QVERIFY(d->titleBar() && d->titleBar()->isVisible());
        QCOMPARE(w->bo.requests("foc_order_details").back().field("order_id"), "9201");
        // Six rows as in the "every row" case: subtotal, two taxes, charge, discount and grand
        // total.
        QCOMPARE(d->findChildren<QWidget *>("totalRow").size(), 6);
        saveScreenshot(&w->window, u"101-foc-order-detail"_qs);
        // Counted before the pop, so the check holds however often the list was asked earlier:
        // coming back must ask exactly once more.
        const int asked = w->bo.count("foc_order_list");
        w->nav.pop();
        QTRY_COMPARE(w->bo.count("foc_order_list"), asked + 1);
    }

    // Landscape: the pane holds the detail without a title bar; the shown order tapped again
    // loads anew; a window made higher than wide shows the list alone.
    void landscapeThenPortrait()
    {
        FOCOrderList *s = openList({1366, 768});
        QVERIFY(s);
        QTRY_COMPARE(s->state().model().rowCount(), 2);
        tapRow(s, 0);
        // The pane fills only after the reselect delay on the fake clock; without this step the
        // wait below would run out.
        w->env.clock->advance(ListDetailFrame::reselectDelayMs);
        FOCOrderDetailScreen *d = nullptr;
        QTRY_VERIFY((d = qobject_cast<FOCOrderDetailScreen *>(s->frame()->detail())));
        QTRY_COMPARE(d->bodyIndex(), 3);
        // In the pane there is no title bar at all, while the portrait page has a visible one.
        QVERIFY(!d->titleBar());
        saveScreenshot(&w->window, u"101-foc-orders-landscape"_qs);
        // A QPointer turns null when its widget is deleted, so the comparison below can't be
        // misled by a new detail at the old address.
        QPointer<QWidget> first = d;
        tapRow(s, 0);
        w->env.clock->advance(ListDetailFrame::reselectDelayMs);
        QTRY_VERIFY(s->frame()->detail() && s->frame()->detail() != first);
        // Two requests show that the second tap on the same order fetched it again and did not
        // reuse what was shown.
        QTRY_COMPARE(w->bo.count("foc_order_details"), 2);

        // Only the window's shape changes here. The frame has to leave landscape by itself, drop
        // the detail and hide the pane, with the list still in view.
        w->window.resize(600, 1024);
        QTRY_VERIFY(!s->frame()->isLandscape());
        QTRY_VERIFY(!s->frame()->detail());
        QVERIFY(s->list()->isVisible());
        QVERIFY(!s->findChild<QWidget *>("detailPane")->isVisible());
    }
};

TAVIKORN_TEST_MAIN(TestFocOrders)
#include "tst_focorders.moc"
