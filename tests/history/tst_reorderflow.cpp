// A re-order by real taps: the drawer's orders entry, an order of the list, the sheet's re-order;
// the order screen then holds the order's lines at their old prices, recomputed. Where the map
// reaches no cart, no re-order is offered.
#include "../orderentry/OrderScreenFixture.h"
#include "ReorderFixtures.h"
#include "ServerOrderFixtures.h"
#include "app/AppWiring.h"
#include "checkout/CheckoutParts.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "history/OrderActionSheet.h"
#include "history/OrderDetailScreen.h"
#include "history/OrderListScreen.h"
#include "history/ReorderLines.h"
#include "signin/HomeDrawer.h"
#include "signin/HomeDrawerModel.h"
#include "ui/controls/ListDetailFrame.h"

#include <QListView>
#include <QPushButton>
#include <QToolButton>

using Reply = FakeBackOffice::Reply;

namespace {

Json listRowOf(const char *id)
{
    return {{"order_id", id}, {"order_no", "CAFE-9101"}, {"display_token", "7"}, {"start_time", "2026-12-15 09:05:00"},
        {"grand_total", "230"}, {"table_id", "0"}, {"table_name", ""}, {"status", "3"}, {"order_type", "Take Away"},
        {"payment_mode", "Cash"}, {"pay_mode", "1"}, {"cust_name", ""}, {"cust_phone", ""}, {"sitting", ""}};
}

// Two chai at the old price of 40 each, a chicken roll, a dish the menu no longer has and a
// coffee cancelled on the order.
Json oldOrder()
{
    Json o = ServerOrderFixtures::paidOrder();
    o["order_details"] = Json::array({ReorderFixtures::line("2", "Masala Chai", "2", "80"),
        ReorderFixtures::line("1", "Chicken Roll", "1", "120"), ReorderFixtures::line("99", "Mango Kulfi", "1", "90"),
        ReorderFixtures::line("7", "Coffee", "1", "35", "3")});
    return o;
}

QPushButton *drawerEntry(HomeDrawer *drawer, const QString &label)
{
    for (QPushButton *b : drawer->findChildren<QPushButton *>())
        if (b->accessibleName() == label)
            return b;
    return nullptr;
}

} // namespace

class TestReorderFlow : public QObject
{
    Q_OBJECT
    std::unique_ptr<OrderScreenFixture> f;

    // The sheet of the detail, opened by its button.
    static void openSheet(OrderDetailScreen *d, OrderActionSheet **sheet)
    {
        tapThroughWindow(d->moreButton());
        QTRY_VERIFY((*sheet = topDialogPart<OrderActionSheet>()));
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase()
    {
        AppWiring::install();
        CheckoutParts::install();
    }
    void init()
    {
        f = std::make_unique<OrderScreenFixture>();
        f->bo.setReply("get_all_orders", Reply::json(Json::array({listRowOf("9101")})));
        f->bo.setReply("get_order_details", Reply::json(oldOrder()));
    }
    void cleanup()
    {
        dismissAllDialogs();
        f.reset();
    }

    void reorderFromTheDrawer_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("landscape: the detail beside the list") << QSize(1366, 768);
        QTest::newRow("portrait: the detail on its own") << QSize(768, 1280);
    }
    void reorderFromTheDrawer()
    {
        QFETCH(QSize, size);
        PlaceOrder *screen = f->open(size);
        QVERIFY(screen);
        auto *home = qobject_cast<HomeScreen *>(f->nav.currentPage());
        QVERIFY(home);
        // Something already in the cart goes.
        DishOrderPojo tea = DishOrderPojo::setData(*DBDishes::getDishData(u"4"_qs));
        tea.qty = u"1"_qs;
        AppConst::dishorederlist << tea;
        AppConst::selidlist << 4;
        screen->state().cal();
        QCOMPARE(OrderScreenFixture::cart(), QStringList {u"Tea x1"_qs});

        home->openDrawer();
        QVERIFY(home->drawer());
        QPushButton *orders = drawerEntry(home->drawer(), tr_("item_orders"));
        QVERIFY(orders);
        tapThroughWindow(orders);
        OrderListScreen *list = nullptr;
        QTRY_VERIFY((list = qobject_cast<OrderListScreen *>(f->nav.currentPage())));
        QTRY_COMPARE(list->state().model().rowCount(), 1);
        QListView *rows = list->list();
        tapThroughWindow(rows->viewport(), rows->visualRect(list->state().model().index(0)).center());
        OrderDetailScreen *detail = nullptr;
        if (list->frame()->isLandscape()) {
            f->env.clock->advance(ListDetailFrame::reselectDelayMs);
            QTRY_VERIFY((detail = qobject_cast<OrderDetailScreen *>(list->frame()->detail())));
        } else {
            QTRY_VERIFY((detail = qobject_cast<OrderDetailScreen *>(f->nav.currentPage())));
        }
        QTRY_COMPARE(detail->bodyIndex(), 3);
        OrderActionSheet *sheet = nullptr;
        openSheet(detail, &sheet);
        QVERIFY(sheet);
        auto *reorder = sheet->findChild<QPushButton *>(u"reOrder"_qs);
        QVERIFY(reorder);
        const int spinners = f->hook.progressShown;
        tapThroughWindow(reorder);

        QTRY_COMPARE(f->nav.currentPage(), home);
        QCOMPARE(f->nav.depth(), 1);
        QTRY_COMPARE(OrderScreenFixture::cart(), (QStringList {u"Masala Chai x2"_qs, u"Chicken Roll x1"_qs}));
        QCOMPARE(AppConst::selidlist, (QList<int> {2, 1}));
        const DishOrderPojo &chai = AppConst::dishorederlist.first();
        QCOMPARE(chai.price, OptText(u"40.0"_qs)); // the old price, not the menu's 30
        QCOMPARE(chai.isnew, std::optional<bool>(true));
        QCOMPARE(chai.cusinenm, OptText(u"Snacks"_qs));
        const PlaceOrderState &state = screen->state();
        QCOMPARE(state.grandTotal, 200.0);
        QCOMPARE(state.totalQty, 3);
        QCOMPARE(state.cartCount, 2);
        QCOMPARE(state.action, PlaceOrderState::TAKEAWAY);
        QVERIFY(f->hook.progressShown > spinners);
        QCOMPARE(f->hook.progressDepth, 0);
        saveScreenshot(&f->window, u"100-reordered-cart"_qs);
    }

    // The customer order history opens the detail by its id: the map would reach no cart, so the
    // sheet offers no re-order.
    void noReorderWhereTheMapReachesNoCart_data()
    {
        QTest::addColumn<bool>("fromAList");
        QTest::newRow("the detail by its id, as the customer order history opens it") << false;
        QTest::newRow("an order list opened without the drawer") << true;
    }
    void noReorderWhereTheMapReachesNoCart()
    {
        QFETCH(bool, fromAList);
        QVERIFY(f->open(QSize(768, 1280)));
        OrderDetailScreen *detail = nullptr;
        if (fromAList) {
            f->nav.pushNamed(u"OrderList"_qs);
            OrderListScreen *list = nullptr;
            QTRY_VERIFY((list = qobject_cast<OrderListScreen *>(f->nav.currentPage())));
            QTRY_COMPARE(list->state().model().rowCount(), 1);
            QListView *rows = list->list();
            tapThroughWindow(rows->viewport(), rows->visualRect(list->state().model().index(0)).center());
        } else {
            f->nav.pushNamed(u"OrderDetail"_qs, u"9101"_qs);
        }
        QTRY_VERIFY((detail = qobject_cast<OrderDetailScreen *>(f->nav.currentPage())));
        QTRY_COMPARE(detail->bodyIndex(), 3);
        OrderActionSheet *sheet = nullptr;
        openSheet(detail, &sheet);
        QVERIFY(sheet);
        QVERIFY(!sheet->findChild<QPushButton *>(u"reOrder"_qs));
        QVERIFY(sheet->findChild<QPushButton *>(u"cancelOrder"_qs));
        // Asked all the same (a later caller), it changes neither the screens nor the cart.
        const int depth = f->nav.depth();
        detail->state().reOrder();
        settle();
        QCOMPARE(f->nav.depth(), depth);
        QVERIFY(AppConst::dishorederlist.isEmpty());
    }

    // A table-service outlet that starts every order at a table: the re-ordered lines stay in the
    // cart, the table screen does not open over them (choosing a table would load its order).
    void defaultTableLeavesTheLinesInTheCart()
    {
        PlaceOrder *screen = f->open(QSize(1366, 768));
        QVERIFY(screen);
        KeyConst::saveVal(SettingKey::DefaultDinein, true);
        f->scope.placeOrderProvider().getConfig();
        QVERIFY(f->scope.placeOrderProvider().defaultDinein());
        ReorderLines::Result lines;
        lines.items << DishOrderPojo::setData(*DBDishes::getDishData(u"2"_qs));
        lines.ids << 2;
        QVERIFY(HomeDrawerModel::receiveReorder(ReorderLines::toMap(lines)));
        settle();
        QCOMPARE(f->nav.depth(), 1);
        QCOMPARE(OrderScreenFixture::cart(), QStringList {u"Masala Chai x1"_qs});
        QCOMPARE(screen->state().grandTotal, 30.0);
    }
};

TAVIKORN_TEST_MAIN(TestReorderFlow)
#include "tst_reorderflow.moc"
