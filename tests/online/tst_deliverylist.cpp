#include "FakeClock.h"
#include "FakeNotificationSocket.h"
#include "OnlineOrderFixtures.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "online/DeliveryDetailScreen.h"
#include "online/DeliveryListRow.h"
#include "online/DeliveryListScreen.h"
#include "online/WebSocketService.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace Fx = OnlineOrderFixtures;
using State = OnlineOrderListScreenState;

namespace {

// `count` own delivery orders, ids from `first`.
Json deliveryPage(int first, int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        Json o = Fx::orderJson(QStringLiteral("delivery"));
        o["order_id"] = first + i;
        o["order_no"] = "D-" + std::to_string(first + i);
        rows.push_back(o);
    }
    return rows;
}

} // namespace

// The delivery order list of order entry over the real routes: the new-order button by outlet
// type, the row texts, the landscape pane and the reload a new order sets off.
class TestDeliveryList : public QObject
{
    Q_OBJECT
    std::unique_ptr<FakeNotificationSocket> server;
    std::unique_ptr<RouteWindow> w;
    std::optional<QCoro::Task<QVariant>> result;

    DeliveryListScreen *openList()
    {
        // The order screen's page under the list.
        auto home = w->nav.push(new QWidget, QStringLiteral("HomeScreen"));
        result.emplace(w->nav.pushNamed(QStringLiteral("DeliveryList"), QVariant::fromValue<QObject *>(nullptr)));
        auto *list = qobject_cast<DeliveryListScreen *>(w->nav.currentPage());
        if (list)
            w->env.clock->advance(State::FIRST_LOAD_DELAY_MS);
        return list;
    }
    QList<QWidget *> rows(DeliveryListScreen *list) const
    {
        return list->listArea()->findChildren<QWidget *>(QStringLiteral("deliveryListRow"));
    }

private slots:
    void init()
    {
        server = std::make_unique<FakeNotificationSocket>(QStringLiteral("tok-5"));
        w = std::make_unique<RouteWindow>(QStringList {"backoffice/notification_host=" + server->hostAndPort()});
        const QMap<QString, Json> pages {{"1", deliveryPage(9301, 4)}, {"2", deliveryPage(9305, 1)}};
        const auto byPage = [pages](const FakeBackOffice::Request &r) {
            return FakeBackOffice::Reply::json(pages.value(r.qfield("page_no"), Json::array()));
        };
        w->bo.setHandler("get_orders_list_new", byPage);
        w->bo.setHandler("get_advance_order_list", byPage);
        w->bo.setReply("get_delivery_order_details", FakeBackOffice::Reply::json(Fx::orderJson("delivery")));
    }
    void cleanup()
    {
        result.reset();
        w.reset();
        server.reset();
    }

    void newOrderByOutletType_data()
    {
        QTest::addColumn<QString>("outletType");
        QTest::addColumn<bool>("shown");
        QTest::newRow("food court") << "5" << false;
        QTest::newRow("restaurant") << "1" << true;
        QTest::newRow("no outlet type") << "" << true;
    }
    void newOrderByOutletType()
    {
        QFETCH(QString, outletType);
        QFETCH(bool, shown);
        KeyConst::saveString(SettingKey::OutletType, outletType);
        DeliveryListScreen *list = openList();
        QVERIFY(list);
        QCOMPARE(bool(list->newOrderButton()), shown);
        if (!shown)
            return;
        QCOMPARE(list->newOrderButton()->text(), tr_("new_order").toUpper());
        list->newOrderButton()->click();
        QTRY_VERIFY(result->isReady());
        QCOMPARE(runTask(std::move(*result)), QVariant(u"new_order"_qs));
    }

    void rowTexts_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("expected");
        QTest::newRow("token in parentheses") << R"({"order_no":"D-7","token":"17"})"
                                              << "orderNo"
                                              << "D-7 (17)";
        QTest::newRow("empty token") << R"({"order_no":"D-7","token":""})"
                                     << "orderNo"
                                     << "D-7";
        QTest::newRow("platform's own number")
            << R"({"order_no":"D-7","order_type":"werafood","channel_order_id":"SW-88","payment_mode":"swiggy"})"
            << "orderNo"
            << "D-7\n" + tr_("channel_order_no") + ": SW-88";
        QTest::newRow("platform label") << R"({"order_type":"werafood","payment_mode":"swiggy"})"
                                        << "channel"
                                        << "swiggy";
        QTest::newRow("no order type") << R"({"order_no":"D-7"})"
                                       << "channel"
                                       << "";
        QTest::newRow("phone without a name") << R"({"cust_phone":"9820000008"})"
                                              << "customer"
                                              << "\t9820000008";
        QTest::newRow("name and phone") << R"({"cust_name":"Meera","cust_phone":"9820000008"})"
                                        << "customer"
                                        << "Meera\t9820000008";
        QTest::newRow("name alone") << R"({"cust_name":"Meera","cust_phone":""})"
                                    << "customer"
                                    << "Meera";
        QTest::newRow("advance delivery time")
            << R"({"is_advance_order":"yes","delivery_pickup_datetime":"2026-12-18 13:00:00"})"
            << "delivery" << tr_("delivery_time") + ": 2026-12-18 13:00:00";
        QTest::newRow("amount after the currency") << R"({"grand_total":"250"})"
                                                   << "amount"
                                                   << "Rs 250.00";
    }
    void rowTexts()
    {
        QFETCH(QString, order);
        QFETCH(QString, part);
        QFETCH(QString, expected);
        const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(Json::parse(order.toStdString()));
        QVERIFY(o);
        const DeliveryListRow r = DeliveryListRow::of(*o, QStringLiteral("Rs "));
        const QMap<QString, QString> parts {{"orderNo", r.orderNo}, {"channel", r.channel}, {"customer", r.customer},
            {"delivery", r.delivery}, {"amount", r.amount}};
        QCOMPARE(parts.value(part), expected);
    }

    // Landscape: the list on three tenths beside an empty pane; a tap shows the order 5 ms later.
    void landscapePaneAfterATap()
    {
        QVERIFY(w->show(QSize(1280, 800)));
        DeliveryListScreen *list = openList();
        QVERIFY(list);
        // Four rows leave the landscape list room, so the second page (one order) joins them.
        QTRY_COMPARE(rows(list).size(), 5);
        QTRY_VERIFY(list->paneHolder()->isVisible());
        const double share = double(list->paneHolder()->width()) / list->width();
        QVERIFY2(share > 0.65 && share < 0.72, qPrintable(QString::number(share)));
        QVERIFY(!list->pane());
        tapThroughWindow(rows(list).at(1));
        w->env.clock->advance(State::DELIVERY_RESELECT_DELAY_MS - 1);
        QVERIFY(!list->pane());
        w->env.clock->advance(1);
        QTRY_VERIFY(list->pane());
        auto *detail = qobject_cast<DeliveryDetailScreen *>(list->pane());
        QVERIFY(detail);
        QCOMPARE(detail->state().order().order_id, u"9302"_qs);
    }

    // The empty page after the last one changes no order: the rows shown stay, so a tap on its way
    // to one of them is not lost.
    void rowsOutliveAnEmptyPage()
    {
        Fx::servePages(w->bo, "get_orders_list_new", {deliveryPage(9301, 2)});
        QVERIFY(w->show(QSize(600, 900)));
        DeliveryListScreen *list = openList();
        QVERIFY(list);
        QTRY_COMPARE(rows(list).size(), 2);
        const QPointer<QWidget> first(rows(list).at(0));
        // Two rows leave room: the next page is asked for and comes back empty.
        QTRY_VERIFY(list->state().noMore() && !list->state().isBusy());
        QCOMPARE(w->bo.requests("get_orders_list_new").back().qfield("page_no"), u"2"_qs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first);
        QCOMPARE(rows(list).size(), 2);
    }

    // Twenty orders, four to a page, on a wide screen: while the rows leave room there is no scroll
    // bar to reach the end of, so the next pages come until the rows fill the view or run out.
    void pagesUntilTheViewIsFilled()
    {
        const std::vector<Json> pages {deliveryPage(9301, 4), deliveryPage(9305, 4), deliveryPage(9309, 4),
            deliveryPage(9313, 4), deliveryPage(9317, 4)};
        Fx::servePages(w->bo, "get_orders_list_new", pages);
        QVERIFY(w->show(QSize(1366, 768)));
        DeliveryListScreen *list = openList();
        QVERIFY(list);
        QTRY_VERIFY(rows(list).size() > 4);
        const QScrollBar *bar = list->listArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0 || rows(list).size() == 20);
    }

    // A status action in the pane reloads the pages shown in place: the list keeps its place and
    // all its rows.
    void aStatusActionKeepsTheListsPlace()
    {
        Fx::servePages(w->bo, "get_orders_list_new",
            {deliveryPage(9301, 4), deliveryPage(9305, 4), deliveryPage(9309, 4), deliveryPage(9313, 4)});
        w->bo.setReply("delivery_update_status", FakeBackOffice::Reply::json({{"success", 1}, {"message", "Updated"}}));
        QVERIFY(w->show(QSize(1280, 800)));
        DeliveryListScreen *list = openList();
        QVERIFY(list);
        QScrollBar *bar = list->listArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0 && !list->state().isBusy());
        // Scrolled to the end again and again until the empty fifth page says there is no more.
        const auto atTheEnd = [&] {
            bar->setValue(bar->maximum());
            return list->state().noMore() && !list->state().isBusy();
        };
        QTRY_VERIFY(atTheEnd());
        QTRY_COMPARE(rows(list).size(), 16);
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int place = bar->value();
        tapThroughWindow(rows(list).at(14));
        w->env.clock->advance(State::DELIVERY_RESELECT_DELAY_MS);
        QTRY_VERIFY(list->pane());
        auto *detail = qobject_cast<DeliveryDetailScreen *>(list->pane());
        QVERIFY(detail);
        QPointer<QWidget> accept = detail->findChild<QWidget *>(u"accept_order"_qs);
        QTRY_VERIFY((accept = detail->findChild<QWidget *>(u"accept_order"_qs)) && accept->isVisible());
        const size_t asked = w->bo.requests("get_orders_list_new").size();
        QCOMPARE(bar->value(), place);
        tapThroughWindow(accept);
        QTRY_COMPARE(w->bo.count("delivery_update_status"), 1);
        // The five pages asked so far (the last one empty) come again.
        QTRY_COMPARE(w->bo.requests("get_orders_list_new").size(), asked + 5);
        QTRY_VERIFY(!list->state().isBusy());
        QCOMPARE(list->state().orders().size(), 16);
        QTRY_COMPARE(rows(list).size(), 16);
        QCOMPARE(bar->value(), place);
    }

    // A new order on the socket reloads page 1 of the filter the list shows.
    void socketMessageReloadsPageOne()
    {
        DeliveryListScreen *list = openList();
        QVERIFY(list);
        QTRY_COMPARE(list->state().orders().size(), 4);
        QTRY_VERIFY(!list->state().isBusy());
        list->state().chipClick(State::Filter::History);
        QTRY_VERIFY(!list->state().isBusy() && list->state().filter() == State::Filter::History);
        list->state().loadMore();
        QTRY_COMPARE(list->state().orders().size(), 5);
        WebSocketService socket;
        socket.channelconnect(QStringLiteral("tok-5"));
        QTRY_COMPARE(server->openConnections(), 1);
        const size_t asked = w->bo.requests("get_orders_list_new").size();
        server->push(QStringLiteral("new order"));
        QTRY_COMPARE(w->bo.requests("get_orders_list_new").size(), asked + 1);
        const FakeBackOffice::Request sent = w->bo.requests("get_orders_list_new").back();
        QCOMPARE(sent.qfield("status"), u"3"_qs);
        QCOMPARE(sent.qfield("page_no"), u"1"_qs);
        QTRY_COMPARE(list->state().orders().size(), 4);
    }
};

TAVIKORN_TEST_MAIN(TestDeliveryList)
#include "tst_deliverylist.moc"
