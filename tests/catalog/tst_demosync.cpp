#include "DemoBackOffice.h"
#include "FakeClock.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBCuisineGroup.h"
#include "catalog/DBCustFields.h"
#include "catalog/DBDiscount.h"
#include "catalog/DBDishes.h"
#include "catalog/DBItemComment.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/DBUnit.h"
#include "catalog/RestaurantPojo.h"
#include "catalog/RoundHelper.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/OutletHelper.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "core/api_service.h"
#include "dayclose/CashierSummaryPojo.h"
#include "dinein/WaiterHelper.h"
#include "inventory/Invhelper.h"
#include "inventory/LowStockDialog.h"
#include "itemmaster/ItemMasterState.h"
#include "itemmaster/cuisineDishAPI.h"
#include "lineedit/DishDetailState.h"
#include "orders/BalancePojo.h"
#include "orders/DBSection.h"
#include "orders/DBTable.h"
#include "orders/DBWaiter.h"
#include "signin/DashboardStaff.h"
#include "signin/HomeDrawerModel.h"
#include "signin/MasterDataSync.h"
#include "signin/OpeningBalance.h"
#include "signin/SignInFlow.h"
#include "signin/SyncDialog.h"
#include "signin/waiterAPI.h"
#include "ui/host/Navigator.h"
#include "ui/host/velkoAlert.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <fstream>
#include <httplib.h>

using Json = nlohmann::ordered_json;
using Ending = MasterDataSync::Ending;

namespace {

// The demo outlet's own reply file, to compare the stored rows with.
size_t served(const char *endpoint)
{
    std::ifstream in(DemoBackOffice::defaultDataDir() + "/" + endpoint + ".json");
    const Json list = Json::parse(in, nullptr, false);
    return list.is_array() ? list.size() : 0;
}

class RecordingHost : public MasterDataSync::Host
{
public:
    size_t lowStock = 0, expiring = 0;
    int kitchenShown = 0;
    QCoro::Task<void> showLowStock(Json low, Json expiry) override
    {
        lowStock = low.size();
        expiring = expiry.size();
        co_return;
    }
    QCoro::Task<void> showKitchenChoice() override
    {
        ++kitchenShown;
        co_return;
    }
};

struct Fixture {
    TestEnv env;
    DemoBackOffice demo;
    RecordingUiHook ui;
    PlaceOrderProvider provider;
    explicit Fixture(std::string stateDir = std::string(), std::string dataDir = DemoBackOffice::defaultDataDir())
        : demo(std::move(dataDir), std::move(stateDir))
    {
        demo.setToday(env.clock->now().date().toString(Qt::ISODate).toStdString());
        demo.start(0);
        env.writeInstallation({"backoffice/base_url=" + demo.server().baseUrl(), "backoffice/request_timeout_ms=5000"});
    }
    // The two ways a sign-in reaches the sync with the demo accounts.
    bool signIn(bool byDeviceCode)
    {
        SignInFlow::initView();
        if (byDeviceCode) {
            // The cash drawer is on and the day not yet opened: the cashier opens it first.
            if (runTask(SignInFlow::deviceCodeSignIn(QStringLiteral("demo01"))).next
                != SignInFlow::Next::OpeningBalance)
                return false;
            return runTask(OpeningBalance::record(QStringLiteral("500")));
        }
        // The outlet admin reaches its dashboard; the staff sign-in there starts the sync.
        return runTask(SignInFlow::adminSignIn(QStringLiteral("cafe"), QStringLiteral("demo"), &provider)).next
            == SignInFlow::Next::OutletDashboard;
    }
    // An outlet's own account, as the outlet list signs it in.
    bool signInOutlet(const QString &username)
    {
        SignInFlow::initView();
        RestaurantPojo outlet;
        outlet.username = username;
        return runTask(SignInFlow::outletSignIn(outlet, QStringLiteral("demo"), false)).next
            == SignInFlow::Next::OutletDashboard;
    }
    bool sync()
    {
        RecordingHost host;
        MasterDataSync sync(false, provider, host);
        return runTask(sync.run()) == Ending::HomeScreen && sync.failure().isEmpty();
    }
};

// Every catalog table holds exactly what the demo outlet serves.
void checkCatalog()
{
    QCOMPARE(size_t(CatalogSql::count(DBCuisine::TABLE)), served("get_cuisine_by_restaurant"));
    QVERIFY(CatalogSql::count(DBCuisine::TABLE) >= 15);
    QCOMPARE(size_t(CatalogSql::count(DBDishes::TABLE)), served("get_all_dish_modifier_new"));
    QVERIFY(CatalogSql::count(DBDishes::TABLE) >= 150);
    // Scans find demo dishes: a barcode, and the sweet whose product number the counter scale prints.
    QVERIFY(DBDishes::getItemByBarcode(QStringLiteral("8900000001")));
    const std::optional<DishPojo> shortCode = DBDishes::getItemByBarcode(QStringLiteral("123"));
    QVERIFY(shortCode && shortCode->barcodeNo == QStringLiteral("0123"));
    const std::optional<DishPojo> sweet = DBDishes::getItemByProductNo(QStringLiteral("40215"));
    QVERIFY(sweet && sweet->soldBy == QStringLiteral("weight"));
    // Sizes, add-ons, the combo and the package come with the dishes.
    QVERIFY(CatalogSql::count(DBPreference::TABLE) > 0);
    QVERIFY(CatalogSql::count(DBModifier::TABLE) > 0);
    QCOMPARE(CatalogSql::count(DBCombo::TABLE), 7);
    // Each combo or package member names the dish its id points at.
    QCOMPARE(CatalogSql::scalar(QStringLiteral("SELECT COUNT(*) FROM tblcombo c JOIN tblDishItemNew d "
                                               "ON d.dishid = c.combo_id AND d.dishnmae = c.combo_name"))
                 .toInt(),
        7);
    QCOMPARE(size_t(CatalogSql::count("tblpaymenttype")), served("payment_mode"));
    QCOMPARE(size_t(CatalogSql::count(DBUnit::TABLE)), served("get_unit_list"));
    QCOMPARE(size_t(CatalogSql::count(DBItemComment::TABLE)), served("get_item_comments"));
    QCOMPARE(size_t(CatalogSql::count(DBDiscount::TABLE)),
        served("get_bill_amt_offer_data") + served("get_loyalty_offer_data"));
    QCOMPARE(size_t(CatalogSql::count(DBTable::TABLE)), served("get_alltables"));
    QCOMPARE(size_t(CatalogSql::count(DBSection::TABLE)), served("get_all_section"));
    QCOMPARE(size_t(CatalogSql::count(DBCuisineGroup::TABLE)), served("get_category_groups"));
    QCOMPARE(size_t(CatalogSql::count(DBWaiter::TABLE)), served("get_salesman"));
    QCOMPARE(CatalogSql::count(DBCustFields::TABLE), 7);
    QCOMPARE(KeyConst::retriveString("restaurant_name"), QString("Tavikorn Demo Cafe"));
    QVERIFY(KeyConst::retriveVal("iswaiter"));
}

} // namespace

class TestDemoSync : public QObject
{
    Q_OBJECT
private slots:
    void signInThenSync_data()
    {
        QTest::addColumn<bool>("byDeviceCode");
        QTest::addColumn<QString>("selview");
        QTest::newRow("outlet admin") << false << "";
        QTest::newRow("device code cashier") << true << "takeaway";
    }
    // The whole chain against the demo outlet's replies, then a home-screen sync over the filled
    // catalog, which must replace the rows rather than add to them.
    void signInThenSync()
    {
        QFETCH(bool, byDeviceCode);
        QFETCH(QString, selview);
        Fixture f;
        QVERIFY(f.signIn(byDeviceCode));
        QCOMPARE(KeyConst::retriveString("rest_id"), QString("4"));
        KeyConst::saveString("selview", QString());
        RecordingHost host;
        {
            MasterDataSync sync(false, f.provider, host);
            QCOMPARE(runTask(sync.run()), Ending::HomeScreen);
            QCOMPARE(sync.failure(), QString());
        }
        checkCatalog();
        QCOMPARE(KeyConst::retriveString("selview"), selview);
        // The demo outlet rounds cash to the nearest half, so a demo bill shows its rounding.
        RoundHelper rounding;
        QCOMPARE(rounding.applyRoundFormat(482.3), QStringLiteral("482.50"));
        QCOMPARE(rounding.applyRoundFormat(482.2), QStringLiteral("482.00"));
        QCOMPARE(host.lowStock, served("low_stock_item_list"));
        QCOMPARE(host.expiring, served("expiry_date_wise_item_stock_list"));
        QCOMPARE(host.kitchenShown, 0);
        // The sign-in's outlet is the one every download asks for.
        const auto asked = f.demo.server().requests("get_all_dish_modifier_new");
        QCOMPARE(asked.size(), size_t(1));
        QCOMPARE(asked.front().field("rest_unique_id"), std::string("DEMO-CAFE-4"));

        KeyConst::saveString("selview", QStringLiteral("takeaway"));
        KeyConst::saveString("updatetime", QString());
        MasterDataSync again(true, f.provider, host);
        QCOMPARE(runTask(again.run()), Ending::HomeScreen);
        checkCatalog();
        QCOMPARE(f.ui.messages.size(), 0);
    }

    // What `scripts/run` shows: the sync page over the device-code screen, the stock alert, and
    // after Skip a fresh home screen in place of every route.
    void dialogLeadsToHomeScreen()
    {
        Fixture f;
        QVERIFY(f.signIn(true));
        AppObjects scope;
        QStackedWidget stack;
        Navigator nav(&stack, [](const QString &name, const QVariant &) {
            auto *page = new QWidget;
            page->setObjectName(name);
            return page;
        });
        scope.setNavigator(&nav);
        nav.pushNamed("DeviceCodeLogin");
        stack.resize(1000, 700);
        stack.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stack));

        auto closed = SyncDialog::open(&stack, scope, false);
        QPushButton *skip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((skip = stack.window()->findChild<QPushButton *>("lowStockSkip")), 20000);
        QVERIFY(qobject_cast<LowStockDialog *>(topDialog()->part()));
        tapThroughWindow(skip);
        runTask(std::move(closed));
        settle();
        QCOMPARE(nav.routeNames(), QStringList {"HomeScreen"});
        checkCatalog();
        QVERIFY(VelkoDialog::openDialogs().isEmpty());
    }

    void outletsOpenTheirOwnSettings_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("outlet");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cashier");
        QTest::addColumn<bool>("tablesOnService");
        QTest::addColumn<bool>("online"); // the customer app and online orders
        QTest::addColumn<bool>("deviceSummary"); // in the drawer: only a blind close hides it
        QTest::newRow("device code") << "DEMO01"
                                     << "DEMO-CAFE-4"
                                     << "Tavikorn Demo Cafe"
                                     << "asha" << false << true << true;
        QTest::newRow("cafe1") << "cafe1"
                               << "DEMO-CAFE-4"
                               << "Tavikorn Demo Cafe"
                               << "asha" << false << true << true;
        QTest::newRow("kiosk1") << "kiosk1"
                                << "DEMO-KIOSK-5"
                                << "Tavikorn Demo Kiosk"
                                << "kiran" << false << false << true;
        QTest::newRow("bistro1") << "bistro1"
                                 << "DEMO-BISTRO-6"
                                 << "Tavikorn Demo Bistro"
                                 << "neha" << true << false << false;
        QTest::newRow("gravik1") << "gravik1"
                                 << "DEMO-GRAVIK-8"
                                 << "Gravik Demo Kiosk"
                                 << "kiran" << false << false << true;
    }
    // Each account signs in to its own outlet, finds that outlet's staff without the list the
    // sign-in handed over (as after a restart), and its sync brings that outlet's settings: the
    // bistro keeps its tables on the service, the others on the terminal; the cafe takes
    // customer-app and online orders, so its item master offers the online menu.
    void outletsOpenTheirOwnSettings()
    {
        QFETCH(QString, account);
        QFETCH(QString, outlet);
        QFETCH(QString, name);
        QFETCH(QString, cashier);
        QFETCH(bool, tablesOnService);
        QFETCH(bool, online);
        Fixture f;
        if (account == u"DEMO01"_qs) {
            QVERIFY(f.signIn(true));
        } else {
            QVERIFY(f.signInOutlet(account));
            QCOMPARE(KeyConst::retriveString("restaurant_name"), name);
            const DashboardStaff::Result staff = runTask(DashboardStaff::load(DashboardStaff::TAKEAWAY, {}));
            QCOMPARE(staff.messageKey, QString());
            const QVariantList listed = staff.waiterListArg.value("waiters").toList();
            QVERIFY(!listed.isEmpty());
            QCOMPARE(listed.front().value<Waiter>().userName, cashier);
        }
        QCOMPARE(KeyConst::retriveString("rest_uniq_id"), outlet);
        QVERIFY(f.sync());
        QCOMPARE(KeyConst::retriveString("restaurant_name"), name);
        QCOMPARE(KeyConst::retriveVal("dinein_view"), tablesOnService);
        f.provider.getConfig();
        QCOMPARE(f.provider.dineinView(), tablesOnService);
        QCOMPARE(KeyConst::retriveString("cash_drawer"), QString("on"));
        QCOMPARE(KeyConst::retriveVal(SettingKey::CustomerApp), online);
        QCOMPARE(KeyConst::retriveVal(SettingKey::OnlineOrder), online);
        QVERIFY(!KeyConst::retriveVal(SettingKey::WeraFoodOrder));
        ItemMasterState master;
        runTask(master.getData());
        QCOMPARE(master.showOnlineMenu(), online);
        QFETCH(bool, deviceSummary);
        bool listed = false;
        for (const HomeDrawerModel::Item &item :
            HomeDrawerModel::entries(HomeDrawerModel::getData(), true, true, false))
            listed = listed || item.entry == HomeDrawerModel::Entry::DeviceSummary;
        QCOMPARE(listed, deviceSummary);
        QCOMPARE(f.demo.server().last("sync_data")->field("rest_unique_id"), outlet.toStdString());
        QCOMPARE(f.ui.messages, QStringList());
    }

    // The new outlet starts without a catalog; the demo data it asks for comes with the next sync
    // and stays, and asking again answers that the outlet has data.
    void newOutletGetsTheDemoCatalog()
    {
        QTemporaryDir state;
        {
            Fixture f(state.path().toStdString());
            QVERIFY(f.signInOutlet(QStringLiteral("new1")));
            QCOMPARE(KeyConst::retriveString("rest_uniq_id"), QString("DEMO-NEW-7"));
            QVERIFY(f.sync());
            QCOMPARE(DBCuisine::getCuisineCount(), 0);
            QCOMPARE(CatalogSql::count(DBDishes::TABLE), 0);
            QCOMPARE(JsonText::get(runTask(cuisineDishAPI::addDemoData()), "success"), QString("1"));
            QVERIFY(f.sync());
            QCOMPARE(size_t(CatalogSql::count(DBCuisine::TABLE)), served("get_cuisine_by_restaurant"));
            QCOMPARE(size_t(CatalogSql::count(DBDishes::TABLE)), served("get_all_dish_modifier_new"));
            QCOMPARE(size_t(CatalogSql::count(DBCuisineGroup::TABLE)), served("get_category_groups"));
        }
        Fixture again(state.path().toStdString());
        QVERIFY(again.signInOutlet(QStringLiteral("new1")));
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::addDemoData()), "success"), QString("0"));
        QVERIFY(again.sync());
        QCOMPARE(size_t(CatalogSql::count(DBCuisine::TABLE)), served("get_cuisine_by_restaurant"));
        // An outlet that has its catalog is told so.
        QVERIFY(again.signInOutlet(QStringLiteral("kiosk1")));
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::addDemoData()), "success"), QString("0"));
    }

    // The demo dishes the dish page is shown with, as the cashier meets them there.
    void demoDishesOnTheDishPage()
    {
        Fixture f;
        QVERIFY(f.signIn(false));
        QVERIFY(f.sync());
        const auto stored = [](const char *name) {
            const QList<DishPojo> found = DBDishes::filterItems1(QString::fromUtf8(name));
            return found.isEmpty() ? std::nullopt : DBDishes::getDishData(*found.first().dishid);
        };
        const auto chooseForTheCashier = [](DishDetailState &state) {
            for (const ModifierCat &g : state.options().groups())
                if (const auto preid = state.options().automaticChoice(g))
                    QVERIFY(!state.selPre(*preid, DishOptions::maximumOf(g)));
        };

        // A pizza: its regular size is chosen and priced whole (taxes included); a crust must be picked.
        const std::optional<DishPojo> pizza = stored("Margherita");
        QVERIFY(pizza);
        DishDetailState order(*pizza, false);
        chooseForTheCashier(order);
        QCOMPARE(order.unit().price, pizza->pre.first().preprice->toDouble());
        QCOMPARE(order.unit().priceWt + order.unit().tax, order.unit().price);
        QVERIFY(order.unit().tax > 0);
        const DishDetailState::AddResult refused = order.add();
        QCOMPARE(refused.kind, DishDetailState::AddResult::Refused);
        QCOMPARE(refused.message, tr_("plz_select_from") + u" Crust"_qs);
        QString thin;
        for (const Pre &o : order.options().options())
            if (o.prenm == u"Thin Crust"_qs)
                thin = *o.preid;
        QVERIFY(!order.selPre(thin, 1));
        QCOMPARE(order.add().kind, DishDetailState::AddResult::Added);
        QCOMPARE(AppConst::dishorederlist.last().prenm, u"1 X Regular,1 X Thin Crust"_qs);

        // A main: its free spice level is chosen, so it goes in without a tap.
        DishDetailState main(*stored("Butter Chicken"), false);
        chooseForTheCashier(main);
        QCOMPARE(main.add().kind, DishDetailState::AddResult::Added);
        QCOMPARE(AppConst::dishorederlist.last().prenm, u"1 X Medium"_qs);
        AppConst::dishorederlist = {};
        AppConst::selidlist = {};

        const DishDetailState package(*stored("Family Feast Package"), false);
        QVERIFY(package.showsPackage() && !package.showsCombo());
        QCOMPARE(package.dish().packageItem.size(), 4);
        const DishDetailState cake(*stored("Custom Cake"), false);
        QVERIFY(cake.offersName() && cake.offersPrice() && !cake.hasOptions());
    }

    // The dishes whose stock the terminal keeps show it lowered by a sale, as the long press on
    // their tiles reads it: a combo's through its members, a weighed one in grams; an untracked
    // dish is left alone.
    void trackedDemoStockFollowsASale_data()
    {
        QTest::addColumn<QString>("dish");
        QTest::addColumn<QString>("watched"); // the dish whose stock is read
        QTest::addColumn<QString>("sold");
        QTest::addColumn<QString>("weight"); // in kilograms, the unit of id 1
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("mutton biryani") << "Mutton Biryani"
                                        << "Mutton Biryani"
                                        << "2"
                                        << ""
                                        << "4"
                                        << "2";
        QTest::newRow("tiramisu, sold past its stock") << "Tiramisu"
                                                       << "Tiramisu"
                                                       << "3"
                                                       << ""
                                                       << "2"
                                                       << "-1";
        QTest::newRow("untracked dish") << "Veg Biryani"
                                        << "Veg Biryani"
                                        << "2"
                                        << ""
                                        << "100"
                                        << "100";
        QTest::newRow("combo, its drink") << "Burger Meal Combo"
                                          << "Iced Tea"
                                          << "2"
                                          << ""
                                          << "50"
                                          << "48";
        QTest::newRow("combo, its burger") << "Burger Meal Combo"
                                           << "Classic Veg Burger"
                                           << "1"
                                           << ""
                                           << "50"
                                           << "49";
        QTest::newRow("sweet by weight") << "Kaju Katli"
                                         << "Kaju Katli"
                                         << "2"
                                         << "0.5"
                                         << "2500"
                                         << "1500.0";
    }
    void trackedDemoStockFollowsASale()
    {
        QFETCH(QString, dish);
        QFETCH(QString, watched);
        QFETCH(QString, sold);
        QFETCH(QString, weight);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Fixture f;
        QVERIFY(f.signIn(false));
        QVERIFY(f.sync());
        const auto idOf = [](const QString &name) {
            for (const DishPojo &d : DBDishes::filterItems1(name))
                if (d.dishname && d.dishname->startsWith(name) && d.dishid)
                    return *d.dishid;
            return QString();
        };
        const QString id = idOf(watched);
        QVERIFY(!id.isEmpty());
        const auto stock = [&id] { return DBDishes::getItemById(id).value_or(QVariantMap()).value("currrentstock"); };
        QCOMPARE(stock().toString(), before);
        Order line;
        line.dishid = idOf(dish);
        line.quantity = sold;
        if (!weight.isEmpty()) {
            line.weight = weight;
            line.unitId = u"1"_qs;
        }
        SendOrderPojo order;
        order.order = QList<Order> {line};
        Invhelper().addOrder(order);
        QCOMPARE(stock().toString(), after);
    }

    // One code opens every PIN of the demo outlet: the installation's default and the outlet's own,
    // but for the manual discount's, which has a code of its own.
    void onePinOpensEveryPad()
    {
        Fixture f;
        f.env.writeInstallation({"backoffice/base_url=" + f.demo.server().baseUrl(), "security/default_pin=1234"});
        QVERIFY(f.signIn(true));
        QVERIFY(f.sync());
        for (const char *key : {"outlet_pin", "waiterpin", "pin_cancel_order", "pin_end_day", "pin_printer_settings",
                 "pin_change_paymode", "pin_duplicate_print"})
            QVERIFY2(KeyConst::checkPin(key, "1234") == KeyConst::PinCheck::Accepted, key);
        QVERIFY(KeyConst::checkPin("pin_manual_discount", "1234") == KeyConst::PinCheck::Rejected);
        QVERIFY(KeyConst::checkPin("pin_manual_discount", "1122") == KeyConst::PinCheck::Accepted);
        QVERIFY(KeyConst::retriveVal("salseman_selection"));
    }

    // The settings switches change the outlet on the demo back-office: the next sync brings them
    // back, and so does a demo back-office started again on the same state folder.
    void settingChangesAreKept()
    {
        QTemporaryDir state;
        {
            Fixture f(state.path().toStdString());
            QVERIFY(f.signIn(true));
            QCOMPARE(runTask(cuisineDishAPI::updateDecimalVal("3", "true", "false")).value("success", 0), 1);
            waiterAPI::Settings drawer;
            drawer.cashDrawer = QStringLiteral("off");
            QCOMPARE(runTask(waiterAPI::update_setting(drawer)).value("success", 0), 1);
            QVERIFY(f.sync());
            QVERIFY(KeyConst::retriveVal("askpin"));
            QVERIFY(!KeyConst::retriveVal("cashierPin"));
            QCOMPARE(KeyConst::retriveString("dval"), QString("3"));
            QCOMPARE(KeyConst::retriveString("cash_drawer"), QString("off"));
        }
        Fixture again(state.path().toStdString());
        QVERIFY(again.signInOutlet("cafe1"));
        QCOMPARE(KeyConst::retriveString("cash_drawer"), QString("off"));
        // Another outlet keeps its own settings.
        QVERIFY(again.signInOutlet("bistro1"));
        QCOMPARE(KeyConst::retriveString("cash_drawer"), QString("on"));
    }

    // The cash day: closed until an opening balance, open under its balance id until the closing one.
    void cashDayOpensAndCloses()
    {
        Fixture f;
        QVERIFY(f.signInOutlet("cafe1"));
        const auto opened
            = [] { return JsonText::get(runTask(waiterAPI::dailybalanceInfo(nullptr)), "daily_balance_addded"); };
        QCOMPARE(opened(), QString("false"));
        QVERIFY(runTask(OpeningBalance::record("750")));
        const QString id = KeyConst::retriveString("daily_balance_id");
        QVERIFY(!id.isEmpty() && id != u"0"_qs);
        QCOMPARE(opened(), QString("true"));
        QCOMPARE(JsonText::get(runTask(waiterAPI::dailybalanceInfo(nullptr)), "balance_id"), id);
        QCOMPARE(JsonText::get(runTask(waiterAPI::updateBalance("closing", "750", id)), "success"), QString("1"));
        QCOMPARE(opened(), QString("false"));
    }

    // The opening balance changes only while a cash day is open, and stays with that day's id.
    void openingBalanceChangesInAnOpenDay()
    {
        Fixture f;
        QVERIFY(f.signInOutlet("cafe1"));
        const Json refused = runTask(waiterAPI::changeOpeningBal(nullptr, "800", "miscounted"));
        QCOMPARE(JsonText::get(refused, "success"), QString("0"));
        QVERIFY(!JsonText::get(refused, "message", QString()).isEmpty());
        QVERIFY(runTask(OpeningBalance::record("750")));
        const QString id = KeyConst::retriveString("daily_balance_id");
        KeyConst::saveString("daily_balance_id", "");
        QVERIFY(runTask(OpeningBalance::change("800", "miscounted")));
        QCOMPARE(KeyConst::retriveString("daily_balance_id"), id);
        // The day's figures carry the changed opening balance, and notes to count.
        const std::optional<BalancePojo> day = BalancePojo::fromJson(runTask(waiterAPI::balanceInfo()));
        QVERIFY(day);
        QCOMPARE(day->openingBalance, QString("800"));
        QCOMPARE(day->settlementRestriction, QString("off"));
        QVERIFY(JsonText::filled(day->denominationJson));
        QVERIFY(day->expectedAmount);
    }

    // The cashier-wise figures read whole: a cashier without a full name, one with cash outs.
    void cashierFiguresRead()
    {
        Fixture f;
        QVERIFY(f.signInOutlet("cafe1"));
        QString why;
        const std::optional<CashierSummaryPojo> day
            = CashierSummaryPojo::fromJson(runTask(waiterAPI::cashierbalanceInfo()), &why);
        QVERIFY2(day, qPrintable(why));
        QCOMPARE(day->cashiers->size(), 2);
        QVERIFY(!day->cashiers->at(0).payModeCashOut->isEmpty());
        QCOMPARE(day->cashiers->at(1).fullName, QString());
        QCOMPARE(day->cashiers->at(1).title(), day->cashiers->at(1).userName.value_or(QString()));
    }

    // The staff endpoints the home screen and the dashboard call answer as the terminal expects.
    void staffEndpointsAnswer_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("register_device_socket") << "register_device_socket"
                                                << "success"
                                                << "1";
        QTest::newRow("waiter_logout") << "waiter_logout"
                                       << "success"
                                       << "1";
        QTest::newRow("kitchen_mngr_logout") << "kitchen_mngr_logout"
                                             << "success"
                                             << "1";
        QTest::newRow("get_count") << "get_count"
                                   << "data_added"
                                   << "yes";
    }
    void staffEndpointsAnswer()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, key);
        QFETCH(QString, value);
        Fixture f;
        QVERIFY(f.signIn(true));
        const Json reply = runTask(api_service::apiPostHeaderService(endpoint, api_service::outletForm()));
        QCOMPARE(JsonText::get(reply, key.toStdString().c_str()), value);
    }

    void staffSignIn_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pin"); // "" signs in without the PIN
        QTest::addColumn<int>("success");
        QTest::addColumn<QString>("message");
        QTest::newRow("cafe cashier") << "cafe1"
                                      << "asha"
                                      << "1234" << 1 << "Login successfully";
        QTest::newRow("cafe cashier, wrong PIN") << "cafe1"
                                                 << "asha"
                                                 << "4321" << 0 << "The PIN is not correct";
        QTest::newRow("cafe cashier without a full name") << "cafe1"
                                                          << "sam"
                                                          << "1234" << 1 << "Login successfully";
        QTest::newRow("cafe cashier on another device") << "cafe1"
                                                        << "meera"
                                                        << "1234" << 2 << "This cashier is signed in on another device";
        QTest::newRow("cafe kitchen manager") << "cafe1"
                                              << "kitchen1"
                                              << "1234" << 1 << "Login successfully";
        QTest::newRow("kiosk cashier, no PIN asked") << "kiosk1"
                                                     << "kiran"
                                                     << "" << 1 << "Login successfully";
        QTest::newRow("another outlet's cashier") << "kiosk1"
                                                  << "asha"
                                                  << "" << 0 << "Invalid username or password";
    }
    // The staff of each outlet sign in with the demo PIN (the cafe asks for it, the other outlets
    // do not); a cashier signed in elsewhere moves here.
    void staffSignIn()
    {
        QFETCH(QString, account);
        QFETCH(QString, user);
        QFETCH(QString, pin);
        QFETCH(int, success);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.signInOutlet(account));
        QCOMPARE(KeyConst::retriveVal("cashierPin"), account == u"cafe1"_qs);
        const std::optional<WaiterLogin> reply = runTask(waiterAPI::waiterLogin(
            nullptr, user, pin, pin.isEmpty() ? "false" : "true", user.startsWith(u"kitchen"_qs) ? "" : "DEV-1"));
        QVERIFY(reply);
        QCOMPARE(reply->success.value_or(-1), qint64(success));
        QCOMPARE(reply->message, message);
        if (success == 1) {
            QCOMPARE(reply->pin.value_or(QString()), QString("1234"));
            QCOMPARE(reply->dailyBalanceAddded.value_or(QString()), QString("false"));
        }
        if (success == 2)
            QCOMPARE(runTask(waiterAPI::changeWaiterDevice(nullptr, "23")).success.value_or(-1), qint64(1));
        QCOMPARE(f.ui.messages, QStringList());
    }

    // The cafe lists its cashiers by name, the one without a full name by the user name.
    void cafeStaffList()
    {
        Fixture f;
        QVERIFY(f.signInOutlet("cafe1"));
        const DashboardStaff::Result staff = runTask(DashboardStaff::load(DashboardStaff::TAKEAWAY, {}));
        QStringList names;
        for (const QVariant &w : staff.waiterListArg.value("waiters").toList())
            names.append(w.value<Waiter>().displayName());
        QCOMPARE(names, (QStringList {"Asha Patil", "Meera Shah", "sam"}));
        const DashboardStaff::Result kitchen = runTask(DashboardStaff::load(DashboardStaff::KITCHEN_MANAGER, {}));
        QCOMPARE(kitchen.waiterListArg.value("waiters").toList().size(), 1);
    }

    // The cashier's password: the right current one changes it, a wrong one is refused with a reason.
    void cashierPasswordChange()
    {
        Fixture f;
        QVERIFY(f.signIn(true));
        QCOMPARE(JsonText::get(runTask(waiterAPI::changepwd("1234", "4321")), "success"), QString("1"));
        const Json refused = runTask(waiterAPI::changepwd("9999", "4321"));
        QCOMPARE(JsonText::get(refused, "success"), QString("0"));
        QVERIFY(!JsonText::get(refused, "message").isEmpty());
    }

    // The coupon firm's outlet: its codes name a dish without options, one with options, or are
    // refused; a code the demo does not know is refused too.
    void couponFirmCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("dishId"); // empty: refused
        QTest::addColumn<QString>("preflag");
        QTest::newRow("dish without options") << "SOUP90"
                                              << "1"
                                              << "false";
        QTest::newRow("dish with options") << "PIZZA199"
                                           << "31"
                                           << "true";
        QTest::newRow("refused") << "EXPIRED10"
                                 << ""
                                 << "";
        QTest::newRow("unknown code") << "NOPE"
                                      << ""
                                      << "";
    }
    void couponFirmCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, dishId);
        QFETCH(QString, preflag);
        Fixture f;
        // The coupon firm's administrator goes straight to the outlet's dashboard.
        SignInFlow::initView();
        QCOMPARE(runTask(SignInFlow::adminSignIn(u"gravik"_qs, u"demo"_qs, &f.provider)).next,
            SignInFlow::Next::OutletDashboard);
        QCOMPARE(KeyConst::retriveString("rest_uniq_id"), u"DEMO-GRAVIK-8"_qs);
        QVERIFY(f.sync());
        OutletHelper outlet;
        outlet.loadIds();
        QVERIFY(outlet.isGravik());
        const Json reply = runTask(cuisineDishAPI::checkCoupon(code));
        QCOMPARE(f.demo.server().last("gravik_check_coupon_code")->field("outlet_id"), std::string("8"));
        QCOMPARE(JsonText::get(reply, "success"), dishId.isEmpty() ? u"0"_qs : u"1"_qs);
        if (dishId.isEmpty())
            return;
        QCOMPARE(JsonText::get(reply["offer_data"], "item_id"), dishId);
        const std::optional<DishPojo> dish = DBDishes::getDishData(dishId);
        QVERIFY(dish);
        QCOMPARE(dish->preflag, OptText(preflag));
        QVERIFY(JsonText::get(reply["offer_data"], "offer_item_price").toDouble() < dish->price->toDouble());
        QCOMPARE(f.ui.messages, QStringList());
    }

    // An endpoint without a sample answers 404 in plain text naming it, which the terminal takes
    // as a failure: never as a reply that could read as done.
    // The dish list is kept as text between requests; what is served follows its file, and a
    // picture link without a host gets the one the terminal asked.
    void dishListFollowsItsFile_data()
    {
        // JSON texts with ' for ", HOST for the link to the demo's uploads.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("served");
        QTest::newRow("links") << QByteArray("[{'dish_id':'1','dishimage_url':'7/a.png'},"
                                             "{'dish_id':'2','dishimage_url':'https://img.example/b.png'},"
                                             "{'dish_id':'3','dishimage_url':''},"
                                             "{'dish_id':'4','dishimage_url':'7/d.png','dish_name':'D'}]")
                               << QByteArray("[{'dish_id':'1','dishimage_url':'HOST7/a.png'},"
                                             "{'dish_id':'2','dishimage_url':'https://img.example/b.png'},"
                                             "{'dish_id':'3','dishimage_url':''},"
                                             "{'dish_id':'4','dishimage_url':'HOST7/d.png','dish_name':'D'}]");
        QTest::newRow("texts holding control characters")
            << QByteArray("[{'dish_id':'1','dishimage_url':'7/a.png','dish_name':'\\u0001\\\\u0001'}]")
            << QByteArray("[{'dish_id':'1','dishimage_url':'HOST7/a.png','dish_name':'\\u0001\\\\u0001'}]");
        QTest::newRow("no list") << QByteArray("{'success':'0','message':'no dishes'}")
                                 << QByteArray("{'success':'0','message':'no dishes'}");
    }
    void dishListFollowsItsFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, served);
        QTemporaryDir data;
        const auto write = [&](QByteArray text) {
            std::ofstream out(data.filePath("get_all_dish_modifier_new.json").toStdString(), std::ios::trunc);
            out << text.replace('\'', '"').toStdString();
        };
        write("[{'dish_id':'9','dishimage_url':'7/first.png'}]");
        Fixture f(std::string(), data.path().toStdString());
        httplib::Client http("127.0.0.1", f.demo.port());
        const std::string host = "http://127.0.0.1:" + std::to_string(f.demo.port()) + "/tavkuploads/uploads/";
        const auto ask = [&] {
            const auto reply = http.Post("/tavikorn/public/get_all_dish_modifier_new", "rest_unique_id=DEMO-CAFE-4",
                "application/x-www-form-urlencoded");
            return reply && reply->status == 200 ? Json::parse(reply->body, nullptr, false) : Json();
        };
        const auto expected = [&](QByteArray text) {
            return Json::parse(text.replace('\'', '"').replace("HOST", QByteArray::fromStdString(host)).toStdString());
        };
        QCOMPARE(ask(), expected("[{'dish_id':'9','dishimage_url':'HOST7/first.png'}]"));
        write(file);
        QCOMPARE(ask(), expected(served));
        QCOMPARE(ask(), expected(served));
    }

    void endpointWithoutReplyFails()
    {
        QTemporaryDir empty;
        Fixture f(std::string(), empty.path().toStdString());
        httplib::Client http("127.0.0.1", f.demo.port());
        const auto raw
            = http.Post("/tavikorn/public/dizurezi_finish_order", "a=1", "application/x-www-form-urlencoded");
        QVERIFY(raw);
        QCOMPARE(raw->status, 404);
        QVERIFY(raw->get_header_value("Content-Type").starts_with("text/plain"));
        QVERIFY(raw->body.find("dizurezi_finish_order") != std::string::npos);

        const Json reply = runTask(api_service::apiPostHeaderService("dizurezi_finish_order", {}));
        QVERIFY(api_service::isFailure(reply));
        // A request function reports it, and a refused sign-out leaves the cashier signed in.
        KeyConst::saveString("waiterid", "21");
        AppObjects scope;
        runTask(WaiterHelper::logout(scope));
        QCOMPARE(f.ui.messages, QStringList {KeyConst::apiCatchErrorMsg()});
        QCOMPARE(KeyConst::retriveString("waiterid"), QString("21"));
    }
};

TAVIKORN_TEST_MAIN(TestDemoSync)
#include "tst_demosync.moc"
