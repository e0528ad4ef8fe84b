#pragma once

#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "LanDeviceFixture.h"
#include "LanPeer.h"
#include "PlatformFakes.h"
#include "TableOrderFixtures.h"
#include "TestEnv.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "app/MyApp.h"
#include "app/SplashScreen.h"
#include "catalog/CatalogSql.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "core/KeyConst.h"
#include "dinein/ActiveTblRow.h"
#include "dinein/DineInScreen.h"
#include "home/HomeSession.h"
#include "lan/WaiterService.h"
#include "orderentry/DishTileView.h"
#include "orderentry/MenuCuisineDish.h"
#include "orderentry/MenuCuisineDishState.h"
#include "orderentry/MenuDish.h"
#include "orderentry/MenuUI.h"
#include "orderentry/MenuUIState.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "ui/host/Navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <algorithm>
#include <memory>

// The terminal as the program starts it: MyApp over the app's objects, wired by MyApp's own
// start-up wiring (StartupWiring::install) and nothing else, with its route table, against a fake
// back-office, signed in to the outlet of the table-order fixtures (15) as its cashier. `start`
// runs the splash and the home screen's opening until the order screen stands. A road stores what
// it needs first (outlet switches through the constructor, dishes, orders, replies), starts, and
// from then on only taps, types into and reads the screens; its first tap is on the screen the
// road begins at. To add a road: a slot of tests/app/tst_appwiring.cpp made that way; a helper a
// second road would share goes here, written as the cashier's steps (`tapDish`, `payNowAtTable`).
struct AppWiringFixture {
    using Reply = FakeBackOffice::Reply;
    // The table screens (DineInScreen, TableScreen) build once, then load their tables this much later.
    static constexpr int TABLES_FIRST_LOAD_MS = 20;

    TestEnv env;
    FakeBackOffice bo;
    AppObjects scope;
    std::unique_ptr<MyApp> root;

    // `settings` are outlet switches stored before the start ("dinein_view", "auto_captain", ...).
    explicit AppWiringFixture(const QMap<QString, QString> &settings = {})
    {
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl(), "lan/port=0"});
        env.network->address = QStringLiteral("127.0.0.1");
        bo.setReply("splashscreen_api", Reply::json({{"success", 1}}));
        bo.setReply("check_waiter_login", Reply::json({{"user_exist", "yes"}}));
        // Answered quietly: a failure's message would lie over the pages the roads tap.
        bo.setReply("get_rest_logo_footer", Reply::json(FakeBackOffice::Json::array()));
        bo.setReply("register_device_socket", Reply::json({{"success", 0}}));
        LanDeviceFixture::storeOutlet();
        const QMap<QString, QString> outlet {{"brand_id", "7"}, {"waiterid", "3"}, {"username", "Asha"},
            {"iswaiter", "true"}, {"menu_ui", "vertical"}, {"restaurant_name", "Cafe"}, {"type", "3"}, {"tcust", "false"},
            {"cashier_per", "true"}};
        for (auto it = outlet.cbegin(); it != outlet.cend(); ++it)
            KeyConst::saveString(it.key(), it.value());
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            KeyConst::saveString(it.key(), it.value());
    }
    ~AppWiringFixture()
    {
        // A road that failed half-way leaves dialogs open: their awaiting code runs on while the
        // screens it belongs to still stand.
        (void)QTest::qWaitFor([] {
            dismissAllDialogs();
            return VelkoDialog::openDialogs().isEmpty();
        });
        root.reset();
        settle();
    }

    // A dish whose stock the terminal tracks, sold by count, on the menu's category "Rice" (4).
    static void storeStockDish(const QString &id, const QString &name, const QString &price, const QString &stock)
    {
        if (DBCuisine::getCategorynm(QStringLiteral("4")).isEmpty()) {
            CuisinePojo rice;
            rice.cuisineId = QStringLiteral("4");
            rice.cuisineName = QStringLiteral("Rice");
            QVERIFY(DBCuisine::addCuisine(rice) > 0);
        }
        const QVariantMap row {{"dishid", id}, {"dishnmae", name}, {"cusineid", "4"}, {"price", price},
            {"trackstock", "true"}, {"sold_by", "each"}, {"extra2", "composite_item"}, {"currrentstock", stock}};
        QVERIFY(CatalogSql::insert("tblDishItemNew", row) > 0);
    }
    static QString stockOf(const QString &id)
    {
        return DBDishes::getItemById(id).value_or(QVariantMap()).value("currrentstock").toString();
    }
    // A line of the dish: new in the cart (unit prices) or stored with a table order (line totals).
    static DishOrderPojo line(
        const QString &dish, const QString &name, const QString &qty, const QString &price, bool stored)
    {
        const QString total = QString::number(qty.toDouble() * price.toDouble(), 'f', 2);
        const QString shown = stored ? total : price;
        DishOrderPojo l {.dishid = dish,
            .dishname = name,
            .qty = qty,
            .priceperdish = price,
            .price = shown,
            .status = QStringLiteral("0"),
            .prefid = QStringLiteral("0"),
            .price_without_tax = shown,
            .priceper_without_tax = price};
        l.isnew = !stored;
        return l;
    }
    // A running order at a table, with its lines stored; the order's id.
    static QString storeTableOrder(const QString &tableId, const QList<DishOrderPojo> &lines)
    {
        TableOrderFixtures::addTable(tableId, DBTable::STATUS_ACTIVE);
        const QString id = TableOrderFixtures::open(TableOrderFixtures::tableOrder(tableId));
        for (const DishOrderPojo &l : lines)
            if (DBOfflineOrderDetail::addOrderDetail(l, id) <= 0)
                return QString();
        return id;
    }

    [[nodiscard]] bool start()
    {
        root = std::make_unique<MyApp>(scope);
        root->resize(1280, 800);
        root->show();
        if (!QTest::qWaitForWindowExposed(root.get()))
            return false;
        if (!QTest::qWaitFor([this] { return qobject_cast<SplashScreen *>(nav().currentPage()) != nullptr; }))
            return false;
        env.clock->advance(SplashScreen::DELAY_MS);
        if (!QTest::qWaitFor([this] { return nav().currentRouteName() == u"HomeScreen"; }))
            return false;
        env.clock->advance(HomeSession::SERVICE_DELAY_MS);
        return QTest::qWaitFor([] { return PlaceOrderState::current() != nullptr; });
    }
    Navigator &nav() { return root->navigator(); }
    PlaceOrderState &order() { return *PlaceOrderState::current(); }
    // The order screen of the home screen.
    PlaceOrder *orderScreen() const { return root ? root->findChild<PlaceOrder *>() : nullptr; }

    // The tile of the dish on the order screen's menu, as the category shown lists it.
    MenuDish *dishTile(const QString &name) const
    {
        MenuUI *menu = root ? root->findChild<MenuUI *>() : nullptr;
        MenuCuisineDish *area = menu && menu->isVisible() ? menu->dishArea() : nullptr;
        for (int row = 0; area && row < area->state().rowCount(); ++row)
            if (area->state().dish(row).dishname == name)
                return qobject_cast<MenuDish *>(area->view()->rowWidget(row));
        return nullptr;
    }
    // Taps the dish on the menu once the menu has loaded its first category.
    [[nodiscard]] bool tapDish(const QString &name)
    {
        env.clock->advance(MenuUIState::FIRST_LOAD_MS + MenuUIState::SWITCH_MS);
        MenuDish *tile = nullptr;
        if (!QTest::qWaitFor([&] { return (tile = dishTile(name)) != nullptr && tile->isVisible(); }))
            return false;
        tap(tile);
        return true;
    }

    // A captain's handheld joined to the terminal's local order server and accepted.
    [[nodiscard]] bool joinHandheld(LanPeer &peer)
    {
        WaiterService &server = scope.waiterService();
        return QTest::qWaitFor([&server] { return server.running(); }) && peer.connectTo(server.port())
            && LanDeviceFixture::accept(peer, QStringLiteral("Captain 1"), {});
    }

    // Taps "table" on the order screen's action bar and "pay now" on the card of the running table
    // of that name there.
    [[nodiscard]] bool payNowAtTable(const QString &table)
    {
        tapNamed(orderScreen(), "actionTable");
        DineInScreen *tables = nullptr;
        if (!QTest::qWaitFor([&] { return (tables = qobject_cast<DineInScreen *>(nav().currentPage())) != nullptr; }))
            return false;
        env.clock->advance(TABLES_FIRST_LOAD_MS);
        ActiveTblRow *card = nullptr;
        const auto cardShown = [&] {
            for (ActiveTblRow *c : tables->runningCards())
                if (c->isVisible() && c->cells().title == table)
                    card = c;
            return card != nullptr;
        };
        if (!QTest::qWaitFor(cardShown))
            return false;
        tap(card->cell("pay_now"));
        // The order screen loads the order, then goes on to its bill.
        env.clock->advance(10);
        return true;
    }

    // Taps a part of the top page (at `at`, else its middle), scrolled into view first.
    static void tap(QWidget *w, QPoint at = QPoint(-1, -1))
    {
        QVERIFY(w);
        QTRY_VERIFY(w->isVisible());
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(p)) {
                scroll->ensureWidgetVisible(w, 0, 0);
                break;
            }
        }
        tapThroughWindow(w, at);
        settle();
    }
    // The shown one: a page that rebuilds keeps its old parts hidden until they are deleted.
    static QWidget *shownChild(QWidget *in, const char *name)
    {
        for (QWidget *w : in->findChildren<QWidget *>(QString::fromLatin1(name)))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Whether a shown label in `in` (or `in` itself) has a text with `text` in it.
    static bool shows(QWidget *in, const QString &text)
    {
        QList<QLabel *> labels = in->findChildren<QLabel *>();
        if (auto *self = qobject_cast<QLabel *>(in))
            labels.prepend(self);
        return std::any_of(
            labels.cbegin(), labels.cend(), [&text](QLabel *l) { return l->isVisible() && l->text().contains(text); });
    }
    // The shown tile of the dish in the dish list named `list`.
    static MenuDish *shownDish(QWidget *in, const char *list, const QString &dish)
    {
        QWidget *shown = shownChild(in, list);
        for (MenuDish *tile : shown ? shown->findChildren<MenuDish *>() : QList<MenuDish *>())
            if (tile->isVisible() && tile->dish().dishname == dish)
                return tile;
        return nullptr;
    }
    // The entry of the home screen's open drawer with that label.
    static QPushButton *drawerEntry(QWidget *root, const QString &label)
    {
        QWidget *drawer = shownChild(root, "homeDrawer");
        for (QPushButton *b : drawer ? drawer->findChildren<QPushButton *>() : QList<QPushButton *>())
            if (b->isVisible() && b->accessibleName() == label)
                return b;
        return nullptr;
    }
    static void tapNamed(QWidget *in, const char *name)
    {
        QVERIFY(in);
        QWidget *w = nullptr;
        QTRY_VERIFY2((w = shownChild(in, name)), name);
        tap(w);
    }
};
