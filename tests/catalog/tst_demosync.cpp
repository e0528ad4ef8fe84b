#include "DemoBackOffice.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppScope.h"
#include "app/Navigator.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBCombo.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBCuisineGroup.h"
#include "catalog/DBDiscount.h"
#include "catalog/DBDishes.h"
#include "catalog/DBItemComment.h"
#include "catalog/DBModifier.h"
#include "catalog/DBPreference.h"
#include "catalog/DBUnit.h"
#include "catalog/MasterDataSync.h"
#include "catalog/SyncDialog.h"
#include "core/KeyConst.h"
#include "customers/DBCustFields.h"
#include "dinein/DBSection.h"
#include "dinein/DBTable.h"
#include "dinein/DBWaiter.h"
#include "inventory/LowStockDialog.h"
#include "orderentry/PlaceOrderProvider.h"
#include "signin/SignInFlow.h"
#include "ui/host/velkoAlert.h"

#include <QPushButton>
#include <QStackedWidget>
#include <fstream>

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
    DemoBackOffice demo {DemoBackOffice::defaultDataDir(), std::string()};
    RecordingUiHook ui;
    PlaceOrderProvider provider;
    Fixture()
    {
        demo.start(0);
        env.writeInstallation({"backoffice/base_url=" + demo.server().baseUrl(), "backoffice/request_timeout_ms=5000"});
    }
    // The two ways a sign-in reaches the sync with the demo accounts.
    bool signIn(bool byDeviceCode)
    {
        SignInFlow::initView();
        if (byDeviceCode)
            return runTask(SignInFlow::deviceCodeSignIn(QStringLiteral("demo01"))).next == SignInFlow::Next::Sync;
        // The outlet admin reaches its dashboard; the staff sign-in there starts the sync.
        return runTask(SignInFlow::adminSignIn(QStringLiteral("cafe"), QStringLiteral("demo"), &provider)).next
            == SignInFlow::Next::OutletDashboard;
    }
};

// Every catalog table holds exactly what the demo outlet serves.
void checkCatalog()
{
    QCOMPARE(size_t(CatalogSql::count(DBCuisine::TABLE)), served("get_cuisine_by_restaurant"));
    QVERIFY(CatalogSql::count(DBCuisine::TABLE) >= 15);
    QCOMPARE(size_t(CatalogSql::count(DBDishes::TABLE)), served("get_all_dish_modifier_new"));
    QVERIFY(CatalogSql::count(DBDishes::TABLE) >= 150);
    // Sizes, add-ons and the combo come with the dishes.
    QVERIFY(CatalogSql::count(DBPreference::TABLE) > 0);
    QVERIFY(CatalogSql::count(DBModifier::TABLE) > 0);
    QCOMPARE(CatalogSql::count(DBCombo::TABLE), 3);
    // Each combo member names the dish its id points at.
    QCOMPARE(CatalogSql::scalar(QStringLiteral("SELECT COUNT(*) FROM tblcombo c JOIN tblDishItemNew d "
                                               "ON d.dishid = c.combo_id AND d.dishnmae = c.combo_name"))
                 .toInt(),
        3);
    QCOMPARE(size_t(CatalogSql::count("tblpaymenttype")), served("payment_mode"));
    QCOMPARE(size_t(CatalogSql::count(DBUnit::TABLE)), served("get_unit_list"));
    QCOMPARE(size_t(CatalogSql::count(DBItemComment::TABLE)), served("get_item_comments"));
    QCOMPARE(size_t(CatalogSql::count(DBDiscount::TABLE)),
        served("get_bill_amt_offer_data") + served("get_loyalty_offer_data"));
    QCOMPARE(size_t(CatalogSql::count(DBTable::TABLE)), served("get_alltables"));
    QCOMPARE(size_t(CatalogSql::count(DBSection::TABLE)), served("get_all_section"));
    QCOMPARE(size_t(CatalogSql::count(DBCuisineGroup::TABLE)), served("get_category_groups"));
    QCOMPARE(size_t(CatalogSql::count(DBWaiter::TABLE)), served("get_salesman"));
    QCOMPARE(CatalogSql::count(DBCustFields::TABLE), 2);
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
        AppScope scope;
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
};

TAVIKORN_TEST_MAIN(TestDemoSync)
#include "tst_demosync.moc"
