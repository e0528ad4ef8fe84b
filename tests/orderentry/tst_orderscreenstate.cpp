/*
 * Exercises PlaceOrderState without its widget and checks what each step leaves in its fields, in
 * the static order data and in the route stack. A test builds an OrderScreenFixture, saves the
 * settings it needs through KeyConst and then calls open(), which has the provider read them
 * before the state is built. The calls the state would make into its widget land in counters, a
 * title list and a recording menu panel. Timed steps run on a fake clock that the test advances by
 * hand, while freshly drawn order numbers are awaited with the QTRY_ macros. The cart lists and
 * OrderValues are static and outlive a state, so the fixture puts them back before every data row.
 */
#include "FakeClock.h"
#include "PlaceholderWindow.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBCuisineGroup.h"
#include "catalog/DBPaymentType.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "lineedit/CartScreen.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/GenerateToken.h"
#include "orders/OrderValues.h"
#include "orders/PendingCountService.h"

#include <memory>

namespace {

// Sets only the id, name and quantity; the other fields stay as a default-constructed line has
// them, so a test that depends on a price has to set one.
DishOrderPojo cartLine(const QString &dishId, const QString &name)
{
    DishOrderPojo line;
    line.dishid = dishId;
    line.dishname = name;
    line.qty = QStringLiteral("1");
    return line;
}

// The menu panel as the back step drives it.
class RecordingMenuPanel : public PlaceOrderState::MenuPanel
{
public:
    // Both recorded calls go into one list, so a comparison checks their order as well as their
    // arguments, e.g. "setMenu 3,4" before "changeTab 2".
    QStringList calls;
    void setMenu(const QString &categoryIds) override { calls.append(u"setMenu "_qs + categoryIds); }
    void changeTab(int index) override { calls.append(u"changeTab "_qs + QString::number(index)); }
    // Fixed at 0 and not recorded: a changeTab() call does not alter what the state reads back
    // here.
    int selectedTab() const override { return 0; }
};

// A signed-in cashier's order screen state, without its widget, over a route stack of two pages.
struct OrderScreenFixture {
    // Members are built in this order and destroyed in reverse, so the environment exists before
    // the window, and the state goes before the window whose scope it was given. Keep these three
    // in this order.
    TestEnv env;
    PlaceholderWindow window;
    // Tests reset this pointer to end the screen early while the clock, window and panel live on.
    std::unique_ptr<PlaceOrderState> state;
    QStringList titles;
    // These four count the calls of the callbacks that open() installs. Set-up may already have
    // called some of them, so a test either compares with an earlier reading or relies on set-up
    // making no such call.
    int cals = 0;
    int dineins = 0;
    int cancels = 0;
    int modifies = 0;
    RecordingMenuPanel panel;
    // Set to false, it makes the menuPanel callback return null, which stands for a panel that has
    // gone while the state still lives.
    bool panelShown = true;

    // Writes the default settings only; no state exists yet, so a test can still overwrite a
    // value, such as "menu_ui" with "barcode", before it calls open().
    OrderScreenFixture()
    {
        // The first entry spells out std::pair, which fixes the element type for the plain braced
        // entries after it.
        for (const auto &[key, value] : {std::pair {"rest_id", "4"}, {"rest_uniq_id", "R4001"}, {"waiterid", "11"},
                 {"username", "Asha"}, {"menu_ui", "vertical"}})
            KeyConst::saveString(key, value);
        // The second page on top of the home screen is what makes a return to a fresh home screen
        // visible in the route names.
        window.nav.pushNamed(QStringLiteral("HomeScreen"));
        window.nav.pushNamed(QStringLiteral("Settings"));
        // These values are static and would otherwise carry over from the previous row or test.
        OrderValues::selCustomer.reset();
        OrderValues::custStatistics.reset();
        OrderValues::isDeliveryOrder = false;
        OrderValues::isAppointment = false;
        OrderValues::deliveryOrderDetail.reset();
        OrderValues::taxRemoved = false;
        // The cart lists are static too. resetOrder(), for one, expects exactly one line after its
        // own single append, so every row must begin with none.
        PlaceOrderState::newCartLists();
    }

    // This is the provider of the same scope that the state is given, so calling getConfig() on it
    // after open() is how a test delivers changed settings to a living state.
    PlaceOrderProvider &provider() { return window.scope.placeOrderProvider(); }

    // The settings as stored now, then the state; set up when `init` is true.
    PlaceOrderState &open(bool init = true)
    {
        // Read before the state exists, so these values are the starting point and the state
        // cannot take them for a change. Settings a test wants in force at set-up must therefore
        // be saved before open().
        provider().getConfig();
        PlaceOrderState::Host host;
        host.titleChange = [this](const QString &text) { titles.append(text); };
        state = std::make_unique<PlaceOrderState>(window.scope, std::move(host));
        // Installed before initState(), so that a call made during set-up already finds its
        // callback.
        state->later.cal = [this] { ++cals; };
        state->later.openDinein = [this] { ++dineins; };
        state->later.cancelClick = [this] { ++cancels; };
        state->later.modifyItems = [this] { ++modifies; };
        // Looked up again at each call rather than handed over once, which lets a test take the
        // panel away in the middle of a wait.
        state->later.menuPanel = [this]() -> PlaceOrderState::MenuPanel * { return panelShown ? &panel : nullptr; };
        // With `init` false the state is only constructed, so a test can look at its first values,
        // or change fields such as isPortrait and then call initScreen() itself.
        if (init)
            state->initState();
        return *state;
    }

    // Runs a draw to its end and returns the "orderno", "token" and "display_token" values. The
    // tests depend on a draw not using the numbers up: what is read here must equal what the state
    // draws afterwards.
    static QMap<QString, QString> nextNumbers()
    {
        GenerateToken generator;
        return runTask(generator.generateToken());
    }

    static void addPaymentType(const QString &id, const QString &name)
    {
        PaymentMode mode;
        mode.id = id;
        mode.type = name;
        QVERIFY(DBPaymentType::addType(mode) > 0);
    }
};

// A mode without an id is listed as an empty string instead of being skipped, so the list keeps
// its length and the comparison fails visibly.
QStringList modeIds(const QList<PaymentMode> &modes)
{
    QStringList ids;
    for (const PaymentMode &m : modes)
        ids.append(m.id.value_or(QString()));
    return ids;
}

} // namespace

// Qt Test runs the private slots in order of declaration and runs a test once for each row of its
// _data slot. The fixture is a local variable of the test, so every row gets a new one.
class TestOrderScreenState : public QObject
{
    Q_OBJECT

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void initialValues()
    {
        OrderScreenFixture f;
        const PlaceOrderState &s = f.open(false);
        QCOMPARE(s.action, u"takeaway"_qs);
        QVERIFY(!s.restaurantId && !s.userId);
        QCOMPARE(s.itemDisc, u"0"_qs);
        // -1 means not counted yet, which keeps it apart from the 0 that set-up gives for an empty
        // catalog.
        QCOMPARE(s.cuisineCount, -1);
        QCOMPARE(s.menuItemRow, 3);
        QVERIFY(s.showMenu && s.isPortrait && !s.visible && !s.isCartLoading);
        QVERIFY(!s.paymentMode && s.payModes.isEmpty() && !s.groupList && !s.selGroup && !s.detail);
        QVERIFY(s.orderNo.isEmpty() && s.token.isEmpty() && s.displayToken.isEmpty());
    }

    // The set-up reads the staff and outlet, counts the categories and draws the first numbers.
    void setUp_data()
    {
        QTest::addColumn<int>("categories");
        QTest::newRow("empty catalog") << 0;
        QTest::newRow("three categories") << 3;
    }
    void setUp()
    {
        QFETCH(int, categories);
        OrderScreenFixture f;
        for (int i = 0; i < categories; ++i)
            QVERIFY(CatalogSql::insert(DBCuisine::TABLE, {{"cuisine_id", QString::number(i + 1)}}) > 0);
        // Saved before the expected numbers are read, so that this draw and the one in set-up run
        // under the same device code.
        KeyConst::saveString("device_code", "DEV7");
        const QMap<QString, QString> numbers = OrderScreenFixture::nextNumbers();
        PlaceOrderState &s = f.open();
        QCOMPARE(s.cuisineCount, categories);
        QCOMPARE(s.restaurantId, OptText("4"));
        QCOMPARE(s.restUniqueId, OptText("R4001"));
        QCOMPARE(s.userId, OptText("11"));
        QCOMPARE(s.userName, OptText("Asha"));
        QCOMPARE(s.deviceCode, u"DEV7"_qs);
        // Only orderNo is awaited. The two plain comparisons after it need the token and display
        // token to be in place by the time orderNo is.
        QTRY_COMPARE(s.orderNo, numbers.value("orderno"));
        QCOMPARE(s.token, numbers.value("token"));
        QCOMPARE(s.displayToken, numbers.value("display_token"));
        // Two empty values would also compare equal, so this makes sure that a number was really
        // drawn.
        QVERIFY(!s.orderNo.isEmpty());
    }

    void menuRowCount_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("portrait");
        QTest::addColumn<int>("perRow");
        QTest::newRow("nothing stored, portrait") << "" << true << 3;
        QTest::newRow("nothing stored, landscape") << "" << false << 5;
        // The landscape default would be 5, so the expected 4 shows that a stored count wins over
        // the orientation. In the next row "four" cannot be read as a number, and the portrait
        // default of 3 applies.
        QTest::newRow("stored") << "4" << false << 4;
        QTest::newRow("not a number") << "four" << true << 3;
    }
    void menuRowCount()
    {
        QFETCH(QString, stored);
        QFETCH(bool, portrait);
        QFETCH(int, perRow);
        OrderScreenFixture f;
        // For an empty value the key is not written at all, which is the case of nothing stored.
        if (!stored.isEmpty())
            KeyConst::saveString("menu_item_row", stored);
        PlaceOrderState &s = f.open(false);
        // The orientation has to be set between construction and initScreen(), since that is where
        // the count per row is chosen.
        s.isPortrait = portrait;
        s.initScreen();
        QCOMPARE(s.menuItemRow, perRow);
    }

    // Quick mode offers the canteen wallet first, then the stored types; the first is chosen.
    void quickModePayModes_data()
    {
        QTest::addColumn<bool>("quickMode");
        QTest::addColumn<bool>("canteen");
        QTest::addColumn<bool>("types");
        QTest::addColumn<QStringList>("ids");
        // The id "-6" belongs to the wallet: the test also compares the first mode's type with the
        // stored wallet_name.
        QTest::newRow("canteen") << true << true << true << QStringList {"-6", "2", "1"};
        QTest::newRow("canteen, no types") << true << true << false << QStringList {"-6"};
        QTest::newRow("types only") << true << false << true << QStringList {"2", "1"};
        QTest::newRow("nothing to offer") << true << false << false << QStringList {};
        // Both sources are available here, yet the list stays empty, so the quick_mode switch
        // alone decides whether modes are offered.
        QTest::newRow("quick mode off") << false << true << true << QStringList {};
    }
    void quickModePayModes()
    {
        QFETCH(bool, quickMode);
        QFETCH(bool, canteen);
        QFETCH(bool, types);
        QFETCH(QStringList, ids);
        OrderScreenFixture f;
        KeyConst::saveVal("quick_mode", quickMode);
        KeyConst::saveVal("canteen", canteen);
        KeyConst::saveVal("category_tag", true);
        KeyConst::saveString("wallet_name", "Campus wallet");
        if (types) {
            // Id 2 goes in before id 1 and Cash before Card, so the expected order "2", "1" cannot
            // come from sorting ids or names upwards.
            OrderScreenFixture::addPaymentType("2", "Cash");
            OrderScreenFixture::addPaymentType("1", "Card");
        }
        // One category gives the count a value that differs from both the initial -1 and an empty
        // catalog's 0, so the check further down proves that set-up went on past the pay modes.
        QVERIFY(CatalogSql::insert(DBCuisine::TABLE, {{"cuisine_id", "9"}}) > 0);
        PlaceOrderState &s = f.open();
        QCOMPARE(s.isCanteen, canteen);
        QCOMPARE(modeIds(s.payModes), ids);
        // A mode is chosen exactly when there is one to choose. The guard below is needed because
        // first() must not be called on an empty list.
        QCOMPARE(s.paymentMode.has_value(), !ids.isEmpty());
        if (!ids.isEmpty())
            QCOMPARE(s.paymentMode->id, OptText(ids.first()));
        if (canteen && quickMode)
            QCOMPARE(s.payModes.first().type, OptText("Campus wallet"));
        // The rest of the set-up runs whatever the modes.
        QCOMPARE(s.cuisineCount, 1);
        QVERIFY(s.groupList && !s.groupList->isEmpty());
        // No group was stored in this test, so the chosen group "0" is one that the set-up
        // supplies itself.
        QCOMPARE(s.selGroup->groupId, OptText("0"));
    }

    void categoryGroups_data()
    {
        QTest::addColumn<QString>("menuUi");
        QTest::addColumn<bool>("categoryTag");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("groups on") << "vertical" << true << true;
        QTest::newRow("groups off") << "vertical" << false << false;
        // The category_tag switch is on here as in the first row; the barcode menu alone keeps the
        // groups from being loaded.
        QTest::newRow("barcode menu") << "barcode" << true << false;
    }
    void categoryGroups()
    {
        QFETCH(QString, menuUi);
        QFETCH(bool, categoryTag);
        QFETCH(bool, loaded);
        OrderScreenFixture f;
        KeyConst::saveString("menu_ui", menuUi);
        KeyConst::saveVal("category_tag", categoryTag);
        CuisineGroupPojo drinks;
        drinks.groupId = QStringLiteral("5");
        drinks.groupName = QStringLiteral("Drinks");
        drinks.catIds = QStringLiteral("3,4");
        QVERIFY(DBCuisineGroup::addCuisineGroup(drinks) > 0);
        PlaceOrderState &s = f.open(false);
        // A tab other than 0, so that the later check shows that loading the groups moves the
        // choice back to the first tab.
        s.tabIndex = 2;
        s.initScreen();
        QCOMPARE(s.groupList.has_value(), loaded);
        QCOMPARE(s.selGroup.has_value(), loaded);
        if (loaded) {
            // The stored Drinks group plus the supplied group "0", which is the one selected.
            QCOMPARE(s.groupList->size(), 2);
            QCOMPARE(s.selGroup->groupId, OptText("0"));
            QCOMPARE(s.tabIndex, 0);
        }
    }

    // Everything of the finished order goes; a copy of the old cart keeps its lines.
    void clearDataResetsTheOrder()
    {
        OrderScreenFixture f;
        KeyConst::saveVal("quick_mode", true);
        OrderScreenFixture::addPaymentType("2", "Cash");
        OrderScreenFixture::addPaymentType("1", "Card");
        // Opened in quick mode with two types, so payModes holds "2" and then "1", and "2" is
        // chosen. Every field changed below gets a value unlike its reset value, as a field left
        // alone would otherwise pass.
        PlaceOrderState &s = f.open();
        s.action = PlaceOrderState::DELIVERY;
        s.deliveryUpdate = true;
        s.totalQty = 3;
        s.cartCount = 2;
        s.subTotal = 90;
        s.grandTotal = 100;
        s.tabIndex = 4;
        s.setItemOffer = s.isPackExist = s.removeTax = true;
        s.offerId = QStringLiteral("7");
        s.offerName = QStringLiteral("Happy hour");
        s.taxList = {TaxInvoicePojo {}};
        s.showMenu = false;
        s.couponItem = cartLine("99", "Coupon");
        s.onlineDetail = Order_DetailPojo();
        s.detail = OfflineOrder();
        // The last mode is "1"; finding "2" after the reset shows that the first mode is chosen
        // again.
        s.paymentMode = s.payModes.last();
        OrderValues::selCustomer = CustomerPojo("Ravi", "5550001");
        OrderValues::custStatistics = CustStatisticsPojo();
        OrderValues::isDeliveryOrder = OrderValues::isAppointment = OrderValues::taxRemoved = true;
        AppConst::dishorederlist.append(cartLine("1", "Tea"));
        AppConst::selidlist.append(1);
        AppConst::tempItemList.append(cartLine("1", "Tea"));
        AppConst::tempIdList.append(1);
        OfferHelper::offerItemList.append(cartLine("2", "Free biscuit"));
        OfferHelper::offerIds.append(QStringLiteral("7"));
        // A QList copy shares its data until one side changes, so emptying the static list must
        // leave this copy with its one line.
        const QList<DishOrderPojo> heldLines = AppConst::dishorederlist;
        // Set-up may have recounted already, so only the difference made by clearData() is
        // checked.
        const int calsBefore = f.cals;

        s.clearData();

        // The whole list is compared: a single title change, to an empty text, since the state was
        // built. Set-up must therefore not touch the title.
        QCOMPARE(f.titles, QStringList {QString()});
        QCOMPARE(s.action, u"takeaway"_qs);
        QVERIFY(!s.deliveryUpdate && !s.setItemOffer && !s.isPackExist && !s.removeTax);
        QCOMPARE(s.totalQty, 0);
        QCOMPARE(s.cartCount, 0);
        QCOMPARE(s.subTotal, 0.0);
        QCOMPARE(s.grandTotal, 0.0);
        QCOMPARE(s.tabIndex, 0);
        // The reset empties it; the recount that ends the reset writes "no discount".
        QCOMPARE(s.itemDisc, u"0"_qs);
        QVERIFY(s.offerId.isEmpty() && s.offerName.isEmpty() && s.taxList.isEmpty());
        QVERIFY(s.showMenu);
        QVERIFY(!s.couponItem && !s.onlineDetail && !s.detail);
        QCOMPARE(s.paymentMode->id, OptText("2"));
        QVERIFY(!OrderValues::selCustomer && !OrderValues::custStatistics);
        QVERIFY(!OrderValues::isDeliveryOrder && !OrderValues::isAppointment && !OrderValues::taxRemoved);
        QVERIFY(AppConst::dishorederlist.isEmpty() && AppConst::selidlist.isEmpty());
        QVERIFY(AppConst::tempItemList.isEmpty() && AppConst::tempIdList.isEmpty());
        QVERIFY(OfferHelper::offerItemList.isEmpty() && OfferHelper::offerIds.isEmpty());
        QCOMPARE(heldLines.size(), 1);
        QCOMPARE(heldLines.first().dishname, OptText("Tea"));
        QCOMPARE(f.cals, calsBefore + 1);
        QCOMPARE(f.dineins, 0);
    }

    // A delivery order being changed keeps its record and numbers; any other reset draws new ones.
    void deliveryUpdateKeepsItsNumbers_data()
    {
        QTest::addColumn<bool>("isDeliveryUpdate");
        QTest::newRow("delivery update") << true;
        QTest::newRow("plain") << false;
    }
    void deliveryUpdateKeepsItsNumbers()
    {
        QFETCH(bool, isDeliveryUpdate);
        OrderScreenFixture f;
        PlaceOrderState &s = f.open();
        // Waits for the draw started by set-up to arrive; otherwise it could land later and
        // overwrite the hand-set numbers below.
        QTRY_VERIFY(!s.orderNo.isEmpty());
        s.orderNo = QStringLiteral("D-old");
        s.token = QStringLiteral("T-old");
        s.displayToken = QStringLiteral("77");
        Order_DetailPojo delivery;
        delivery.order_no = QStringLiteral("D-old");
        OrderValues::deliveryOrderDetail = delivery;
        // Read before the reset, to be compared with what the plain row draws.
        const QMap<QString, QString> numbers = OrderScreenFixture::nextNumbers();

        ClearDataFlags flags;
        flags.isDeliveryUpdate = isDeliveryUpdate;
        s.clearData(flags);

        if (isDeliveryUpdate) {
            QCOMPARE(OrderValues::deliveryOrderDetail->order_no, OptText("D-old"));
            QCOMPARE(s.orderNo, u"D-old"_qs);
            QCOMPARE(s.token, u"T-old"_qs);
            QCOMPARE(s.displayToken, u"77"_qs);
        } else {
            // In the plain row the record set above has to go together with the old numbers.
            QVERIFY(!OrderValues::deliveryOrderDetail);
            QTRY_COMPARE(s.orderNo, numbers.value("orderno"));
            QCOMPARE(s.token, numbers.value("token"));
            QCOMPARE(s.displayToken, numbers.value("display_token"));
        }
    }

    // With default dine-in the table screen opens after every order, but not over an order that
    // is being loaded.
    void defaultDineinOpensTheTables_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("defaultDinein");
        QTest::addColumn<bool>("loadingOrder");
        QTest::addColumn<int>("opened");
        // Three resets and three openings: open() itself must not open the tables, or the count
        // would be 4. Each of the later rows changes one condition and expects none.
        QTest::newRow("table service") << "3" << true << false << 3;
        QTest::newRow("loading a table order") << "3" << true << true << 0;
        QTest::newRow("switch off") << "3" << false << false << 0;
        QTest::newRow("not table service") << "1" << true << false << 0;
    }
    void defaultDineinOpensTheTables()
    {
        QFETCH(QString, type);
        QFETCH(bool, defaultDinein);
        QFETCH(bool, loadingOrder);
        QFETCH(int, opened);
        OrderScreenFixture f;
        KeyConst::saveString("type", type);
        KeyConst::saveVal("default_dinein", defaultDinein);
        PlaceOrderState &s = f.open();
        ClearDataFlags flags;
        flags.loadingOrder = loadingOrder;
        // Repeating the reset shows that the tables open each time and not just after the first
        // order.
        for (int i = 0; i < 3; ++i)
            s.clearData(flags);
        QCOMPARE(f.dineins, opened);
    }

    // A table order is cancelled through the table flow; any other order is cleared.
    void resetOrder_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("cancels");
        QTest::addColumn<int>("linesLeft");
        // The cancel callback only counts in this fixture, so the one line staying in the cart
        // shows that resetOrder() leaves a table order's lines to that callback.
        QTest::newRow("dine-in") << "dinein" << 1 << 1;
        QTest::newRow("take-away") << "takeaway" << 0 << 0;
        QTest::newRow("delivery") << "delivery" << 0 << 0;
    }
    void resetOrder()
    {
        QFETCH(QString, action);
        QFETCH(int, cancels);
        QFETCH(int, linesLeft);
        OrderScreenFixture f;
        PlaceOrderState &s = f.open();
        s.action = action;
        AppConst::dishorederlist.append(cartLine("1", "Tea"));
        s.resetOrder();
        QCOMPARE(f.cancels, cancels);
        QCOMPARE(AppConst::dishorederlist.size(), linesLeft);
        // A table order keeps its action, while the other rows end at "takeaway", the value a
        // cleared order goes back to.
        QCOMPARE(s.action, cancels ? action : u"takeaway"_qs);
    }

    // The menu view comes back at once; its group 200 ms later and its tab 300 ms after that.
    void backClickRestoresTheMenu_data()
    {
        QTest::addColumn<QString>("menuUi");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QStringList>("at200");
        QTest::addColumn<QStringList>("at500");
        // The lists are cumulative: what is expected at 500 ms includes the call already made at
        // 200 ms.
        QTest::newRow("group chosen") << "vertical" << true << QStringList {"setMenu 3,4"}
                                      << QStringList {"setMenu 3,4", "changeTab 2"};
        QTest::newRow("no group") << "vertical" << false << QStringList {} << QStringList {"changeTab 2"};
        // Even with a group chosen, the barcode menu expects no call to the panel; only showMenu
        // comes back.
        QTest::newRow("barcode menu") << "barcode" << true << QStringList {} << QStringList {};
    }
    void backClickRestoresTheMenu()
    {
        QFETCH(QString, menuUi);
        QFETCH(bool, group);
        QFETCH(QStringList, at200);
        QFETCH(QStringList, at500);
        OrderScreenFixture f;
        KeyConst::saveString("menu_ui", menuUi);
        PlaceOrderState &s = f.open();
        s.showMenu = false;
        s.tabIndex = 2;
        // The row without a group relies on set-up leaving selGroup empty; this test does not save
        // category_tag.
        if (group) {
            CuisineGroupPojo drinks;
            drinks.catIds = QStringLiteral("3,4");
            s.selGroup = drinks;
        }
        s.backClick();
        // Checked before the clock moves, so showMenu has to be set within backClick() itself.
        QVERIFY(s.showMenu);
        // The steps of 199, 1, 299 and 1 ms stop just before and exactly at the two due times, 200
        // and 500 ms, so a call that comes early or late fails.
        f.env.clock->advance(199);
        QVERIFY(f.panel.calls.isEmpty());
        f.env.clock->advance(1);
        QCOMPARE(f.panel.calls, at200);
        f.env.clock->advance(299);
        QCOMPARE(f.panel.calls, at200);
        f.env.clock->advance(1);
        QCOMPARE(f.panel.calls, at500);
    }

    // A wait that outlives the screen or its menu panel touches neither.
    void backClickOutlived_data()
    {
        QTest::addColumn<bool>("screenGoes");
        QTest::addColumn<int>("goesAt");
        // The group is due at 200 ms and the tab at 500 ms: 100 falls before both, and 300 between
        // them, when "setMenu 3" is already recorded.
        QTest::newRow("screen gone before the group") << true << 100;
        QTest::newRow("screen gone before the tab") << true << 300;
        QTest::newRow("panel gone before the group") << false << 100;
        QTest::newRow("panel gone before the tab") << false << 300;
    }
    void backClickOutlived()
    {
        QFETCH(bool, screenGoes);
        QFETCH(int, goesAt);
        OrderScreenFixture f;
        PlaceOrderState &s = f.open();
        CuisineGroupPojo drinks;
        drinks.catIds = QStringLiteral("3");
        s.selGroup = drinks;
        s.showMenu = false;
        s.backClick();
        f.env.clock->advance(goesAt);
        // Taken at the moment the screen or panel goes; nothing may be added to it later.
        const QStringList before = f.panel.calls;
        // After the reset `s` refers to a destroyed state, so only the fixture may be used from
        // here on.
        if (screenGoes)
            f.state.reset();
        else
            f.panelShown = false;
        // Long enough to pass both due times from either starting point.
        f.env.clock->advance(1000);
        QCOMPARE(f.panel.calls, before);
    }

    void cartLoadingBlanksTheCart()
    {
        OrderScreenFixture f;
        PlaceOrderState &s = f.open();
        // The connected lambda writes to this list by reference, and the state that emits is
        // destroyed before the list goes out of scope.
        QList<bool> built; // isCartLoading at each rebuild
        connect(&s, &PlaceOrderState::changed, &s, [&built, &s] { built.append(s.isCartLoading); });
        s.cartLoading();
        QVERIFY(s.isCartLoading);
        // One rebuild, made inside the call and with the flag already set, so the blank cart is
        // shown without waiting for the clock.
        QCOMPARE(built, QList<bool> {true});
        // The blank lasts 50 ms: still on at 49 and off at 50, with a rebuild after the flag is
        // cleared.
        f.env.clock->advance(49);
        QVERIFY(s.isCartLoading);
        f.env.clock->advance(1);
        QVERIFY(!s.isCartLoading);
        QCOMPARE(built.last(), false);
        // Gone during the blank: nothing is touched.
        f.state->cartLoading();
        f.state.reset();
        // Brings the second call's wait to its due time with the state gone; the step passes if
        // the test simply gets through it.
        f.env.clock->advance(50);
    }

    // The state is reachable, by the app and by the pending-count poll, exactly while it lives.
    void reachableWhileItLives()
    {
        OrderScreenFixture f;
        // Also fails if a state from an earlier test is still registered.
        QVERIFY(!PlaceOrderState::current());
        PlaceOrderState &s = f.open();
        QCOMPARE(PlaceOrderState::current(), &s);
        // A plain pointer to the living screen, not to be used after the state is reset below; the
        // accessor is asked again there instead.
        PendingCountService::OrderScreen *screen = PendingCountService::orderScreen();
        QVERIFY(screen);
        // The count travels from the poll's interface through the state into the provider of the
        // shared scope.
        screen->setOnlineCnt(4);
        QCOMPARE(f.provider().onlineCnt(), 4);
        s.cartCount = 2;
        // Read from the state at the time of the call, since cartCount was changed after the
        // pointer was fetched.
        QCOMPARE(screen->cartCount(), 2);
        // Without a widget nothing is on top.
        QVERIFY(!screen->isTop());
        screen->openDinein();
        QCOMPARE(f.dineins, 1);
        // The line dialogs hand it the coupon line and have it recount.
        QVERIFY(CartScreen::current());
        CartScreen::current()->setCouponItem(cartLine("40", "Coupon"));
        QCOMPARE(s.couponItem->dishname, OptText("Coupon"));
        const int cals = f.cals;
        CartScreen::current()->cal();
        QCOMPARE(f.cals, cals + 1);

        f.state.reset();
        QVERIFY(!PlaceOrderState::current());
        QVERIFY(!PendingCountService::orderScreen());
        QVERIFY(!CartScreen::current());
        // The settings reload goes on without a screen.
        KeyConst::saveString("show_category", "[]");
        // No check follows: getConfig() has to come through while PlaceOrderState::current() is
        // null.
        f.provider().getConfig();
    }

    // The home screen built anew makes its state before the old one goes: the new one stays reachable.
    void aNewerScreenKeepsItsPlace()
    {
        OrderScreenFixture f;
        f.open();
        PlaceOrderState::Host host;
        // Built while the fixture's state is still alive, so two states overlap. The newer one
        // takes over the registration as soon as it is constructed, without initState().
        auto newer = std::make_unique<PlaceOrderState>(f.window.scope, std::move(host));
        newer->cartCount = 5;
        // The older state's destructor may only withdraw its own registration. If it cleared the
        // place regardless, the three lookups below would find nothing.
        f.state.reset();
        QCOMPARE(PlaceOrderState::current(), newer.get());
        QVERIFY(PendingCountService::orderScreen());
        QCOMPARE(PendingCountService::orderScreen()->cartCount(), 5);
        QVERIFY(CartScreen::current());
        CartScreen::current()->setCouponItem(cartLine("40", "Coupon"));
        QVERIFY(newer->couponItem);
        // Once the registered state goes, all three places must be empty again.
        newer.reset();
        QVERIFY(!PlaceOrderState::current());
        QVERIFY(!PendingCountService::orderScreen());
        QVERIFY(!CartScreen::current());
    }

    // Taking a category out of the shown list builds the home screen anew; adding one does not.
    void shownCategoriesChange_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("reset");
        // The home screen is rebuilt when an id of the old list is missing from the new one. [1,2]
        // to [1,3] loses 2 and resets although 3 is added, while [2,1] has lost nothing.
        QTest::newRow("one removed") << "[1,2]"
                                     << "[1]" << true;
        QTest::newRow("one added") << "[1,2]"
                                   << "[1,2,3]" << false;
        QTest::newRow("reordered") << "[1,2]"
                                   << "[2,1]" << false;
        QTest::newRow("all shown again") << "[1,2]"
                                         << "" << true;
        QTest::newRow("a filter set") << ""
                                      << "[1]" << false;
        QTest::newRow("one swapped") << "[1,2]"
                                     << "[1,3]" << true;
    }
    void shownCategoriesChange()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, reset);
        OrderScreenFixture f;
        // Saved before open(), so it is the list that the later one is compared with.
        KeyConst::saveString("show_category", before);
        f.open();
        // Set-up alone must leave the route stack as it was.
        QCOMPARE(f.window.nav.routeNames(), (QStringList {"HomeScreen", "Settings"}));
        KeyConst::saveString("show_category", after);
        f.provider().getConfig();
        // Only route names are compared, so the sign of a rebuild is that Settings has gone from
        // above HomeScreen.
        const QStringList routes = reset ? QStringList {"HomeScreen"} : QStringList {"HomeScreen", "Settings"};
        QCOMPARE(f.window.nav.routeNames(), routes);
    }

    // A changed two-digit switch draws a new token for a take-away order while allow_dt is on.
    void twoDigitTokenRedraw_data()
    {
        QTest::addColumn<bool>("allowDt");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<bool>("redrawn");
        // The one row where all conditions hold. Each row after it breaks a single one: the
        // allow_dt switch, the action, or the change itself.
        QTest::newRow("take-away") << true << "takeaway" << true << true;
        QTest::newRow("allow_dt off") << false << "takeaway" << true << false;
        QTest::newRow("dine-in") << true << "dinein" << true << false;
        QTest::newRow("delivery") << true << "delivery" << true << false;
        // The switch is saved as false without having been saved before, and this has to count as
        // no change.
        QTest::newRow("switch unchanged") << true << "takeaway" << false << false;
    }
    void twoDigitTokenRedraw()
    {
        QFETCH(bool, allowDt);
        QFETCH(QString, action);
        QFETCH(bool, switched);
        QFETCH(bool, redrawn);
        OrderScreenFixture f;
        KeyConst::saveVal("allow_dt", allowDt);
        PlaceOrderState &s = f.open();
        // The draw from set-up must be in before "T-old" is written, or it could replace that
        // marker afterwards.
        QTRY_VERIFY(!s.token.isEmpty());
        s.action = action;
        s.token = QStringLiteral("T-old");
        KeyConst::saveVal("2digit_displaytoken", switched);
        // Read after the switch is saved, so the expected token is drawn under the new setting, as
        // the state's own redraw is.
        const QString expected = redrawn ? OrderScreenFixture::nextNumbers().value("token") : u"T-old"_qs;
        f.provider().getConfig();
        QTRY_COMPARE(s.token, expected);
    }

    // Turning the remove-taxes switch off puts the taxes back; changes of the tax switches price
    // the take-away lines again.
    void taxSwitches_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("manualAfter");
        QTest::addColumn<bool>("priceAfter");
        QTest::addColumn<bool>("removedAfter");
        QTest::addColumn<int>("modifies");
        // All rows start with manual_remove_tax on, remove_tax_price off and the taxes removed.
        // Here the first switch goes off, so the taxes return and the lines are priced once more.
        QTest::newRow("switch turned off") << "takeaway" << false << false << false << 1;
        QTest::newRow("pricing changed") << "takeaway" << true << true << true << 1;
        QTest::newRow("nothing changed") << "takeaway" << true << false << true << 0;
        // The taxes come back for a table order as well, but its lines are not priced again: the
        // removed flag clears while modifyItems is not called.
        QTest::newRow("switch turned off, dine-in") << "dinein" << false << false << false << 0;
    }
    void taxSwitches()
    {
        QFETCH(QString, action);
        QFETCH(bool, manualAfter);
        QFETCH(bool, priceAfter);
        QFETCH(bool, removedAfter);
        QFETCH(int, modifies);
        OrderScreenFixture f;
        KeyConst::saveVal("manual_remove_tax", true);
        KeyConst::saveVal("remove_tax_price", false);
        PlaceOrderState &s = f.open();
        s.action = action;
        // The flag is kept in two places, the state and the static OrderValues, and both must
        // change together.
        s.removeTax = OrderValues::taxRemoved = true;
        KeyConst::saveVal("manual_remove_tax", manualAfter);
        KeyConst::saveVal("remove_tax_price", priceAfter);
        f.provider().getConfig();
        QCOMPARE(s.removeTax, removedAfter);
        QCOMPARE(OrderValues::taxRemoved, removedAfter);
        // The counter runs from open() on, so set-up itself must not ask for a new pricing either.
        QCOMPARE(f.modifies, modifies);
    }
};

TAVIKORN_TEST_MAIN(TestOrderScreenState)
#include "tst_orderscreenstate.moc"
