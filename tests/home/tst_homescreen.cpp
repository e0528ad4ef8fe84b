/*
 * Drives a real HomeScreen in a shown window against a fake back office and a clock the test moves
 * itself. HomeWindow holds the surroundings, and its open() saves a login, pushes the screen and
 * waits until it has started. What the screen must find at its start is therefore saved before
 * open(), while taps, resizes and state changes come after it, followed by settle() or a QTRY
 * check because their effects may arrive later. The cart lists, the delivery flag, the layout
 * direction and the theme are shared by the whole process, so tests that change them put them
 * back.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "app/AppWiring.h"
#include "app/PlaceholderPage.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "catalog/DishOrderPojo.h"
#include "checkout/CheckoutParts.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/MirethAppModel.h"
#include "core/PlaceOrderProvider.h"
#include "home/ClearCart.h"
#include "home/ExitAppAlert.h"
#include "home/HomeScreen.h"
#include "lan/WaiterService.h"
#include "orderentry/PlaceOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"
#include "orders/PendingCountService.h"
#include "signin/HomeDrawer.h"
#include "ui/host/Navigator.h"
#include "ui/host/ThemeApplier.h"
#include "ui/theme/ColorHelper.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

using Reply = FakeBackOffice::Reply;

namespace {

// A signed-in cashier's home screen in a shown window, past its service start.
struct HomeWindow {
    // Members are destroyed from the last to the first, so the navigator and the stack go before
    // the scope that was handed to the screen, and env goes last. Keep this order when adding a
    // member.
    TestEnv env;
    RecordingUiHook ui;
    FakeBackOffice bo;
    AppObjects scope;
    QStackedWidget stack;
    // Routes opened by name get a placeholder page, so tests can check where the app went without
    // building the real target screen.
    Navigator nav {&stack, [](const QString &name, const QVariant &arg) { return new PlaceholderPage(name, arg); }};
    // Borrowed, not owned: it dangles once the navigator has removed the page. Tests that replace
    // the stack watch a QPointer instead.
    HomeScreen *home = nullptr;

    // Returns false when the window is not exposed in time, so callers wrap it in QVERIFY. Call it
    // once for each HomeWindow.
    bool open(QSize size, const QString &user = QStringLiteral("Asha Verma"))
    {
        // The server starts first because its base URL goes into the installation on the next
        // line.
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        scope.setNavigator(&nav);
        // These keys are written on each open(), so a value a test saved earlier under one of
        // these names is overwritten. Other keys, such as type in openingSteps(), survive.
        for (const auto &[key, value] : {std::pair {"rest_id", "4"}, {"rest_uniq_id", "R4"}, {"waiterid", "11"},
                 {"menu_ui", "vertical"}, {"restaurant_name", "Cafe"}})
            KeyConst::saveString(key, value);
        KeyConst::saveString("username", user);
        // Set before the screen exists, so the login check finds its answer whenever it is asked.
        bo.setReply("check_waiter_login", Reply::json({{"user_exist", "yes"}}));
        stack.resize(size);
        stack.show();
        home = new HomeScreen(scope);
        nav.push(home, "HomeScreen");
        // Moving the fake clock makes the delayed service start due at once, without a real wait;
        // settle() then lets that work run before the test goes on.
        env.clock->advance(600);
        settle();
        return QTest::qWaitForWindowExposed(&stack);
    }
    // The body runs while all members are still alive, so events left over from the test are
    // handled before anything they may refer to is destroyed.
    ~HomeWindow()
    {
        stack.hide();
        settle();
    }
};

// Maps the centre into one common widget so that widgets with different parents can be compared.
// The second argument must be an ancestor of the first, as mapTo() requires.
int middleX(const QWidget *w, const QWidget *in)
{
    return w->mapTo(in, w->rect().center()).x();
}

} // namespace

class TestHomeScreen : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase()
    {
        AppWiring::install();
        CheckoutParts::install();
    }
    // Runs after each row, also after a failed one. Both settings are global, so a right-to-left
    // or dark row would otherwise change the rows that follow.
    void cleanup()
    {
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        ThemeApplier::apply(false);
    }

    // The drawer comes in from the edge that holds the menu button.
    // Opening fetches the outlet's footer and pictures, not only a sync; with default dine-in at a
    // table service outlet the table screen opens once, on the first arrival at order entry.
    void openingSteps_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("defaultDinein");
        QTest::addColumn<int>("tableScreens");
        // Both conditions are needed: the other two rows each change one of them and expect no
        // table screen.
        QTest::newRow("table service, default dine-in") << "3" << true << 1;
        QTest::newRow("switch off") << "3" << false << 0;
        QTest::newRow("not table service") << "1" << true << 0;
    }
    void openingSteps()
    {
        QFETCH(QString, type);
        QFETCH(bool, defaultDinein);
        QFETCH(int, tableScreens);
        HomeWindow w;
        KeyConst::saveString("type", type);
        KeyConst::saveVal("default_dinein", defaultDinein);
        // Comes after both keys are saved and before the screen opens, so the provider's
        // configuration is read with this row's values.
        w.scope.placeOrderProvider().getConfig();
        w.bo.setReply("get_rest_logo_footer",
            Reply::json(FakeBackOffice::Json::parse(R"([{"text":"receipt_footer","value":"Come again"}])")));
        // An older footer is stored first, so the check below passes only when the fetched text
        // has really replaced it.
        KeyConst::saveString("receipt_footer", "Last sync's footer");
        QVERIFY(w.open(QSize(1280, 800)));
        // The reply arrives over the network, so the value is polled rather than read once.
        QTRY_COMPARE(KeyConst::retriveString("receipt_footer"), QString("Come again"));
        // Counting the routes catches a second table screen as well as a missing one.
        QCOMPARE(w.nav.routeNames().count("DineIn"), tableScreens);
        QVERIFY(w.home->placeOrder());
    }

    void drawerOpensOnTheMenuButtonsSide_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::addColumn<QSize>("size");
        QTest::newRow("left to right, landscape") << false << QSize(1280, 800);
        QTest::newRow("right to left, landscape") << true << QSize(1280, 800);
        QTest::newRow("right to left, portrait") << true << QSize(800, 1280);
        QTest::newRow("right to left, narrow") << true << QSize(400, 700);
    }
    void drawerOpensOnTheMenuButtonsSide()
    {
        QFETCH(bool, rtl);
        QFETCH(QSize, size);
        // Set before the window is built, so the screen is laid out in this direction from the
        // start.
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        HomeWindow w;
        QVERIFY(w.open(size));
        auto *menu = w.home->findChild<QPushButton *>(QStringLiteral("homeMenuButton"));
        QVERIFY(menu);
        tapThroughWindow(menu);
        QVERIFY(w.home->drawer());
        const QRect drawer = w.home->drawer()->geometry();
        // The drawer takes 40 percent of the width but at least 200. A home 1280 wide gives 512
        // and one 800 wide gives 320; at 400 the share is only 160, so the minimum applies.
        QCOMPARE(drawer.width(), qMax(200, w.home->width() * 40 / 100));
        QCOMPARE(drawer.height(), w.home->height());
        // QRect::right() is the last column inside the rectangle, one less than left plus width,
        // so it is compared with the home's own right() and not with its width.
        if (rtl)
            QCOMPARE(drawer.right(), w.home->rect().right());
        else
            QCOMPARE(drawer.left(), 0);
        // The point takes its height from the drawer itself, so only the horizontal position of
        // the menu button decides.
        QVERIFY(drawer.contains(QPoint(middleX(menu, w.home), drawer.center().y())));
        // Resizing keeps it on its side.
        w.stack.resize(size + QSize(100, 0));
        settle();
        // A drawer left where it opened would fail here. On the right it has to move along with
        // the edge, even in the narrow row, where 40 percent of 500 is still 200.
        QCOMPARE(w.home->drawer()->geometry(), w.home->drawerGeometry());
        QCOMPARE(rtl ? w.home->drawer()->geometry().right() : w.home->drawer()->x(), rtl ? w.home->rect().right() : 0);
    }

    // The title starts beside the menu button, also when it is in Latin letters in Arabic.
    void titleStartsAtTheMenuButton_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void titleStartsAtTheMenuButton()
    {
        QFETCH(bool, rtl);
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        HomeWindow w;
        QVERIFY(w.open(QSize(1280, 800)));
        QLabel *title = w.home->titleLabel();
        QCOMPARE(title->text(), QStringLiteral("Cafe"));
        // The label's geometry does not tell where in it the text is drawn, so the pixels are
        // searched. "Cafe" is Latin text, which would sit on the left in a right-to-left layout if
        // it followed its own direction.
        const QImage shot = w.stack.grab(QRect(title->mapTo(&w.stack, QPoint(0, 0)), title->size())).toImage();
        const auto [first, last] = lightColumns(shot);
        // Without this a picture with no text found in it could pass one of the edge checks below.
        QVERIFY(last > first);
        // The distance is taken from the edge next to the menu button: right to left, a picture
        // 300 wide whose last light column is 290 leaves 10, which is under the limit of 16.
        if (rtl)
            QVERIFY2(shot.width() - last < 16, qPrintable(QString::number(shot.width() - last)));
        else
            QVERIFY2(first < 16, qPrintable(QString::number(first)));
    }

    // Landscape: the user name is the first action of the bar; portrait: the title's second line.
    void userNamePlace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("asAction");
        QTest::addColumn<bool>("asLine");
        QTest::newRow("landscape") << QSize(1280, 800) << "Asha Verma" << true << false;
        QTest::newRow("portrait") << QSize(800, 1280) << "Asha Verma" << false << true;
        // Landscape means strictly wider than high, so equal sides fall to portrait.
        QTest::newRow("square is portrait") << QSize(900, 900) << "Asha Verma" << false << true;
        QTest::newRow("no user name") << QSize(1280, 800) << "" << false << false;
    }
    void userNamePlace()
    {
        QFETCH(QSize, size);
        QFETCH(QString, user);
        QFETCH(bool, asAction);
        QFETCH(bool, asLine);
        HomeWindow w;
        QVERIFY(w.open(size, user));
        QCOMPARE(w.home->userNameAction()->isVisible(), asAction);
        QCOMPARE(w.home->userNameLine()->isVisible(), asLine);
        if (asAction) {
            QCOMPARE(w.home->userNameAction()->text(), user);
            auto *queue = w.home->findChild<QPushButton *>(QStringLiteral("homeQueueButton"));
            // The rows run left to right, so the first action has the smaller x.
            QVERIFY(middleX(w.home->userNameAction(), w.home) < middleX(queue, w.home));
        }
        if (asLine)
            QCOMPARE(w.home->userNameLine()->text(), user);
        // Turning the window over moves it.
        w.stack.resize(size.transposed());
        settle();
        // transposed() swaps the sides, 1280x800 becoming 800x1280, so both expectations flip. A
        // square stays as it is and an empty name is shown in neither place, so those rows are
        // left out.
        if (size.width() != size.height() && !user.isEmpty()) {
            QCOMPARE(w.home->userNameAction()->isVisible(), !asAction);
            QCOMPARE(w.home->userNameLine()->isVisible(), !asLine);
        }
    }

    // The more menu: rows 48 high, the layout choices with their icons, the kitchen display in portrait.
    void moreMenu_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("landscape") << QSize(1280, 800)
                                   << QStringList {"itemUI_list", "itemUI_grid", "itemUI_gridImg", "open_drawer"};
        QTest::newRow("portrait") << QSize(800, 1280)
                                  << QStringList {"itemUI_list", "itemUI_grid", "itemUI_gridImg", "kds", "open_drawer"};
    }
    void moreMenu()
    {
        QFETCH(QSize, size);
        QFETCH(QStringList, entries);
        HomeWindow w;
        QVERIFY(w.open(size));
        // The test owns the menu it is given and deletes it at the end of the row.
        std::unique_ptr<QMenu> menu(w.home->moreMenu());
        // The menu is not popped up here, so its style has to be applied by hand before row
        // heights mean anything.
        menu->ensurePolished();
        menu->adjustSize();
        QStringList got;
        for (QAction *a : menu->actions()) {
            // The data key identifies an entry independently of its translated text. Since the
            // whole list is compared afterwards, the order counts too, and an extra action such as
            // a separator would fail.
            got.append(a->data().toString());
            QCOMPARE(menu->actionGeometry(a).height(), 48);
            QCOMPARE(!a->icon().isNull(), a->data().toString().startsWith(u"itemUI_"_qs));
        }
        QCOMPARE(got, entries);
    }

    // The order screen lives exactly as long as the home screen; later callers find none.
    void orderScreenLivesWithTheHomeScreen()
    {
        HomeWindow w;
        QVERIFY(w.open(QSize(1280, 800)));
        QVERIFY(w.home->placeOrder());
        QVERIFY(w.home->placeOrder()->isVisible());
        // The global accessor must give the state inside this home screen's own order page, not a
        // second one.
        PlaceOrderState *state = PlaceOrder::placeOrderGlobalKey();
        QCOMPARE(state, &w.home->placeOrder()->state());
        QCOMPARE(state->host().waiterService.data(), &w.scope.waiterService());
        QVERIFY(PendingCountService::orderScreen());
        QVERIFY(PendingCountService::orderScreen()->isTop());
        QTRY_VERIFY(!state->orderNo.isEmpty());

        // A page on top leaves the order screen registered but no longer on top, so callers can
        // tell covered from gone.
        w.nav.pushNamed(QStringLiteral("Settings"));
        settle();
        QVERIFY(!PendingCountService::orderScreen()->isTop());

        // Becomes null when the screen is deleted, whereas w.home would keep the old address.
        QPointer<HomeScreen> home(w.home);
        w.nav.pushNamedAndRemoveAll(QStringLiteral("OutletDashboard"));
        QTRY_VERIFY(!home);
        QVERIFY(!PlaceOrder::placeOrderGlobalKey());
        QVERIFY(!PendingCountService::orderScreen());
        // No check follows: the test passes when these provider calls return normally although
        // there is no order screen left to reach.
        w.scope.placeOrderProvider().getConfig();
        w.scope.placeOrderProvider().setOnlineCnt(2);
    }

    // An empty catalog shows its panel in place of the order.
    // "UPDATE ORDER" on the online order list hands the order to the order screen, as the
    // delivery list's does.
    void onlineListHandsItsOrderToChange()
    {
        HomeWindow w;
        QVERIFY(w.open(QSize(1366, 768)));
        QPushButton *online = nullptr;
        // The button is looked up by its translated label, so the search holds in whichever
        // language is active.
        for (QPushButton *b : w.home->findChildren<QPushButton *>())
            if (b->text() == tr_("online_order"))
                online = b;
        QVERIFY(online);
        QTRY_VERIFY(w.home->placeOrder());
        tapThroughWindow(online);
        QTRY_COMPARE(w.nav.currentRouteName(), QStringLiteral("OnlineOrderList"));
        Order_DetailPojo order;
        order.order_id = QStringLiteral("9201");
        order.order_no = QStringLiteral("D-7");
        order.token = QStringLiteral("17");
        order.order_details = QList<OrderDetailPojo>();
        // The order itself travels through this static value; the result passed to pop() is only
        // the word that tells the home screen to pick it up. It must therefore be set before the
        // pop.
        OrderValues::deliveryOrderDetail = order;
        QVERIFY(w.nav.pop(QStringLiteral("updateDeliveryOrder")));
        PlaceOrderState *state = &w.home->placeOrder()->state();
        // The result is handled after pop() returns, so this waits for the flag before the action
        // and the number are read.
        QTRY_VERIFY(state->deliveryUpdate);
        QCOMPARE(state->action, PlaceOrderState::DELIVERY);
        QCOMPARE(state->orderNo, QStringLiteral("D-7"));
        QCOMPARE(OrderValues::deliveryOrderDetail->order_id, OptText(QStringLiteral("9201")));
        state->clearData();
    }

    void emptyCatalogNotice_data()
    {
        QTest::addColumn<bool>("categories");
        QTest::newRow("empty catalog") << false;
        QTest::newRow("a category") << true;
    }
    void emptyCatalogNotice()
    {
        QFETCH(bool, categories);
        HomeWindow w;
        // Inserted before open(), so the catalog already has its category when the screen first
        // chooses between the notice and the cart column.
        if (categories)
            QVERIFY(CatalogSql::insert(DBCuisine::TABLE, {{"cuisine_id", "9"}}) > 0);
        QVERIFY(w.open(QSize(1280, 800)));
        // findChild() also finds hidden widgets, so both must exist in either row and only their
        // visibility differs.
        auto *notice = w.home->findChild<QWidget *>(QStringLiteral("emptyCatalog"));
        auto *kind = w.home->findChild<QWidget *>(QStringLiteral("cartColumn"));
        QVERIFY(notice && kind);
        QCOMPARE(notice->isVisible(), !categories);
        QCOMPARE(kind->isVisible(), categories);
    }

    // The new-order reset ends a take-away order; a table order goes through its cancel step.
    void newOrderReset_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("take-away") << "takeaway" << true;
        QTest::newRow("dine-in") << "dinein" << false;
    }
    void newOrderReset()
    {
        QFETCH(QString, action);
        QFETCH(bool, cleared);
        HomeWindow w;
        QVERIFY(w.open(QSize(1280, 800)));
        PlaceOrderState &state = w.home->placeOrder()->state();
        // The first order number arrives some time after opening. Setting "old" before that would
        // let the late number overwrite it, which would fail the dine-in row and let the take-away
        // row pass without a reset.
        QTRY_VERIFY(!state.orderNo.isEmpty());
        state.action = action;
        state.orderNo = QStringLiteral("old");
        DishOrderPojo tea;
        tea.dishname = QStringLiteral("Tea");
        AppConst::dishorederlist.append(tea);
        w.home->resetOrder();
        QCOMPARE(AppConst::dishorederlist.isEmpty(), cleared);
        QCOMPARE(state.action, cleared ? u"takeaway"_qs : action);
        // A cleared order gets its new number later, hence the wait; the table order must still
        // carry "old" right away.
        if (cleared)
            QTRY_VERIFY(state.orderNo != u"old"_qs);
        else
            QCOMPARE(state.orderNo, u"old"_qs);
        // The dine-in row leaves its tea in the static cart, so the lists are renewed for the next
        // test.
        PlaceOrderState::newCartLists();
    }

    // HOLD with a take-away cart asks first; a table order or a delivery order is reset at once.
    void holdButton_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("delivery");
        QTest::addColumn<bool>("asks");
        QTest::newRow("take-away") << "takeaway" << false << true;
        QTest::newRow("dine-in") << "dinein" << false << false;
        // The action is the same as in the first row, so it is the delivery flag alone that
        // suppresses the question.
        QTest::newRow("delivery order") << "takeaway" << true << false;
    }
    void holdButton()
    {
        QFETCH(QString, action);
        QFETCH(bool, delivery);
        QFETCH(bool, asks);
        HomeWindow w;
        QVERIFY(w.open(QSize(1280, 800)));
        PlaceOrderState &state = w.home->placeOrder()->state();
        state.action = action;
        OrderValues::isDeliveryOrder = delivery;
        DishOrderPojo tea;
        tea.dishname = QStringLiteral("Tea");
        AppConst::dishorederlist.append(tea);
        QPushButton *hold = buttonWithText(w.home, u"HOLD"_qs);
        QVERIFY(hold);
        tapThroughWindow(hold);
        settle();
        // A null result means that no ClearCart is on top, so one comparison covers both the
        // asking and the silent rows.
        QCOMPARE(topDialogPart<ClearCart>() != nullptr, asks);
        if (asks)
            topDialog()->dismiss();
        settle();
        PlaceOrderState::newCartLists();
        OrderValues::isDeliveryOrder = false;
    }

    // The back key leaves the portrait cart view for the menu; at the menu it asks to leave.
    void backKey_data()
    {
        QTest::addColumn<bool>("showMenu");
        QTest::newRow("cart view") << false;
        QTest::newRow("menu view") << true;
    }
    void backKey()
    {
        QFETCH(bool, showMenu);
        HomeWindow w;
        QVERIFY(w.open(QSize(800, 1280)));
        PlaceOrderState &state = w.home->placeOrder()->state();
        state.showMenu = showMenu;
        // Escape stands in for the back key.
        QTest::keyClick(w.home, Qt::Key_Escape);
        settle();
        // Holds in both rows: from the cart view the key switches to the menu, and at the menu the
        // view stays. The alert belongs to the second case alone, so one press does not do both
        // steps.
        QVERIFY(state.showMenu);
        auto *alert = topDialogPart<ExitAppAlert>();
        QCOMPARE(alert != nullptr, showMenu);
        if (alert)
            topDialog()->dismiss();
        settle();
    }

    // Back from the print settings the order screen is set up again; a home screen that went
    // meanwhile is left alone.
    void backFromPrintSettings_data()
    {
        QTest::addColumn<bool>("homeGoes");
        QTest::newRow("home still there") << false;
        QTest::newRow("stack replaced") << true;
    }
    void backFromPrintSettings()
    {
        QFETCH(bool, homeGoes);
        HomeWindow w;
        QVERIFY(w.open(QSize(1280, 800)));
        // Remembered before the visit so that the check does not depend on how many categories the
        // test catalog starts with.
        const int before = w.home->placeOrder()->state().cuisineCount;
        w.home->openDrawer();
        QVERIFY(w.home->drawer());
        w.home->drawer()->activate(HomeDrawerModel::Entry::Settings);
        QTRY_COMPARE(w.nav.currentRouteName(), u"PrinterSettings"_qs);
        // Added while the settings page covers the order screen, so the count can grow by one only
        // if the screen reads the catalog again on return.
        QVERIFY(CatalogSql::insert(DBCuisine::TABLE, {{"cuisine_id", "9"}}) > 0);
        QPointer<HomeScreen> home(w.home);
        // Here the home screen is deleted while its settings page is still open. What was to run
        // on return must then do nothing, and the settle() at the end gives it the time to run
        // before the window goes.
        if (homeGoes) {
            w.nav.pushNamedAndRemoveAll(QStringLiteral("OutletDashboard"));
            QTRY_VERIFY(!home);
        } else {
            QVERIFY(w.nav.pop());
            QTRY_COMPARE(w.home->placeOrder()->state().cuisineCount, before + 1);
        }
        settle();
    }

    // The cart column takes its colours from the theme, the dark one included.
    void areaFollowsTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void areaFollowsTheTheme()
    {
        QFETCH(bool, dark);
        HomeWindow w;
        // Without a category the cart column is hidden behind the empty catalog notice and there
        // would be nothing to sample.
        QVERIFY(CatalogSql::insert(DBCuisine::TABLE, {{"cuisine_id", "9"}}) > 0);
        QVERIFY(w.open(QSize(1280, 800)));
        auto *area = w.home->findChild<QWidget *>(QStringLiteral("cartColumn"));
        QVERIFY(area);
        if (dark) {
            ThemeApplier::apply(true);
            w.scope.mirethAppModel().updateTheme();
            settle();
        }
        // The sample point lies a quarter of the way into the column and is mapped to the stack,
        // because the picture is taken of the whole stack.
        const QPoint at = area->mapTo(&w.stack, QPoint(area->width() / 4, area->height() / 4));
        const QColor inside = w.stack.grab().toImage().pixelColor(at);
        const QColor page = ColorHelper::theme().pageBg;
        // Looked up after the theme was applied, so the colour is the one that the active theme
        // gives.
        const QColor expected = dark ? ColorHelper::color(ColorHelper::WHITEBGCLR) : page;
        // Only the lightness is compared, with some slack: an expected 40 accepts 29 to 51. That
        // is enough to tell a light column from a dark one.
        QVERIFY2(qAbs(inside.lightness() - expected.lightness()) < 12, qPrintable(inside.name()));
    }
};

TAVIKORN_TEST_MAIN(TestHomeScreen)
#include "tst_homescreen.moc"
