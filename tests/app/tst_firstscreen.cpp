/*
 * Checks which screen a terminal opens after the splash and what the splash does when the database
 * cannot be used. The decision table feeds FirstScreenChoice plain values and touches no storage.
 * The start-up tests build a fresh environment, store settings in it, then create AppObjects and
 * MyApp and move the fake clock by DELAY_MS or RETRY_MS. What they judge is the navigator's stack,
 * the text on the splash, the stored keys and the bytes of the database file.
 */
#include "DbDamage.h"
#include "DbFileProbe.h"
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "TestMain.h"
#include "app/AppObjects.h"
#include "app/FirstScreenChoice.h"
#include "app/MyApp.h"
#include "app/SplashScreen.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "kitchen/ChooseKitchenDialog.h"
#include "orders/DBOrder.h"
#include "ui/host/Navigator.h"

#include <QDir>
#include <QMap>
#include <QPushButton>
#include <QSqlQuery>

namespace {

using Settings = QMap<QString, QString>;

// The lambdas capture the map by value, so the returned keys stay usable after the argument is
// gone. A missing key reads as an empty string and as false, and only the exact text "true" reads
// as true.
StartupKeys keysOf(const Settings &s, int cuisines, int dishes)
{
    return {[s](const QString &k) { return s.value(k); }, [s](const QString &k) { return s.value(k) == "true"; },
        [cuisines] { return cuisines; }, [dishes] { return dishes; }};
}

const Settings outlet = {{"brand_id", "7"}, {"rest_id", "21"}};

// The base is taken by value, so the shared outlet map is never changed. On a key present in both,
// the value from more wins, because insert overwrites.
Settings with(Settings base, const Settings &more)
{
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

// The result of saveString is dropped here: a write that fails shows up only in the checks of the
// calling test. The callers build their Terminal first and seed before MyApp exists.
void seed(const Settings &s)
{
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        KeyConst::saveString(it.key(), it.value());
}

// A terminal whose start-up refresh is answered by a local back-office.
struct Terminal {
    // Declared before the back-office, so it is destroyed after it.
    TestEnv env;
    FakeBackOffice bo;
    Terminal()
    {
        // The server starts before its address is written to the installation, and the reply is
        // set before a test creates MyApp, so the first refresh already finds an answer.
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        bo.setReply("splashscreen_api", FakeBackOffice::Reply::json({{"success", 1}}));
    }
};

} // namespace

class TestFirstScreen : public QObject
{
    Q_OBJECT
private slots:
    void decision_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<int>("cuisines");
        QTest::addColumn<int>("dishes");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("refresh");

        QTest::newRow("fresh install") << Settings {} << 0 << 0 << "Login" << false;
        // The staff flag and a full catalog do not help here: with a device code but no selview
        // the terminal must sign in again, and without a refresh first.
        QTest::newRow("device code, no view, outlet stored")
            << with(outlet, {{"device_code", "DC1"}, {"iswaiter", "true"}}) << 3 << 9 << "Login" << false;
        QTest::newRow("brand only") << Settings {{"brand_id", "7"}} << 0 << 0 << "OutletList" << false;
        QTest::newRow("outlet id without brand") << Settings {{"rest_id", "21"}} << 0 << 0 << "Login" << false;
        // Compare with "brand only", which leads to OutletList: once a device code is stored, a
        // missing outlet leads to Login instead.
        QTest::newRow("brand and device code, no outlet") << Settings {{"brand_id", "7"}, {"device_code", "DC1"},
            {"selview", "k_cloud"}} << 0 << 0 << "Login" << false;
        QTest::newRow("staff, full catalog") << with(outlet, {{"iswaiter", "true"}}) << 3 << 9 << "HomeScreen" << true;
        // The three staff rows differ only in their counts (3 and 9, 0 and 0, 3 and 0) and expect
        // the same result, so an empty or half-filled catalog must not keep signed-in staff from
        // HomeScreen.
        QTest::newRow("staff, empty catalog") << with(outlet, {{"iswaiter", "true"}}) << 0 << 0 << "HomeScreen" << true;
        QTest::newRow("staff, categories without dishes")
            << with(outlet, {{"iswaiter", "true"}}) << 3 << 0 << "HomeScreen" << true;
        QTest::newRow("no staff, no device code") << outlet << 0 << 0 << "OutletDashboard" << true;
        // A stored waiterid alone is not a sign-in: iswaiter decides, and the result equals the
        // row with no staff at all.
        QTest::newRow("staff id but signed out")
            << with(outlet, {{"waiterid", "5"}, {"iswaiter", "false"}}) << 0 << 0 << "OutletDashboard" << true;
        // For role 3 on a device code the view picks the screen: k_multi gives MultipleKDS,
        // k_cloud gives Kitchen, and another value such as "counter" gives the chooser.
        QTest::newRow("kitchen manager, multi")
            << with(outlet, {{"device_code", "DC1"}, {"role", "3"}, {"selview", "k_multi"}}) << 0 << 0 << "MultipleKDS"
            << true;
        QTest::newRow("kitchen manager, cloud")
            << with(outlet, {{"device_code", "DC1"}, {"role", "3"}, {"selview", "k_cloud"}}) << 0 << 0 << "Kitchen"
            << true;
        // As the device-code sign-in leaves it: the member stored as waiterid, a sync maybe run.
        QTest::newRow("kitchen manager signed in, multi")
            << with(outlet, {{"device_code", "KDS001"}, {"waiterid", "41"}, {"role", "3"}, {"selview", "k_multi"}}) << 0
            << 0 << "MultipleKDS" << true;
        // Here iswaiter is "true" and the catalog is full, which would mean HomeScreen without the
        // device code. The kitchen role has to win over the staff flag.
        QTest::newRow("kitchen manager signed in, cloud, after a sync") << with(outlet,
            {{"device_code", "KDS001"}, {"waiterid", "41"}, {"iswaiter", "true"}, {"role", "3"},
                {"selview", "k_cloud"}}) << 3 << 9 << "Kitchen" << true;
        QTest::newRow("kitchen manager signed in, no view yet")
            << with(outlet, {{"device_code", "KDS001"}, {"waiterid", "41"}, {"role", "3"}, {"selview", "counter"}}) << 0
            << 0 << "ChooseKitchenDialog" << true;
        QTest::newRow("kitchen manager, unknown view")
            << with(outlet, {{"device_code", "DC1"}, {"role", "3"}, {"selview", "counter"}}) << 0 << 0
            << "ChooseKitchenDialog" << true;
        // Same device code and view as the cloud kitchen row, but role 1: the answer is Login,
        // this time with a refresh, unlike the other Login rows.
        QTest::newRow("cashier on a device code")
            << with(outlet, {{"device_code", "DC1"}, {"role", "1"}, {"selview", "k_cloud"}}) << 0 << 0 << "Login"
            << true;
    }

    void decision()
    {
        QFETCH(Settings, settings);
        QFETCH(int, cuisines);
        QFETCH(int, dishes);
        QFETCH(QString, route);
        QFETCH(bool, refresh);

        // The four readers are the whole input, so no TestEnv is needed. For "brand only" they
        // give "7" for brand_id and an empty rest_id, and the route must be OutletList. No row
        // expects an argument for the chosen route.
        const FirstScreen next = FirstScreenChoice::changeScreen(keysOf(settings, cuisines, dishes));
        QCOMPARE(next.route, route);
        QCOMPARE(next.refreshFirst, refresh);
        QVERIFY(!next.argument.isValid());
    }

    // The splash, with the stored settings, after a second: the chosen screen alone on the stack.
    void splashReplacesTheStack_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QString>("route");
        QTest::newRow("fresh install") << Settings {} << "Login";
        QTest::newRow("brand only") << Settings {{"brand_id", "7"}} << "OutletList";
        QTest::newRow("no staff") << outlet << "OutletDashboard";
        QTest::newRow("staff") << with(outlet, {{"iswaiter", "true"}}) << "HomeScreen";
    }

    void splashReplacesTheStack()
    {
        QFETCH(Settings, settings);
        QFETCH(QString, route);
        Terminal t;
        TestEnv &env = t.env;
        seed(settings);
        AppObjects scope;
        MyApp root(scope);
        // The first page may need turns of the event loop to appear, so this waits for it. The
        // clock must not be moved before the splash is up.
        QTRY_VERIFY(qobject_cast<SplashScreen *>(root.navigator().currentPage()));
        root.navigator().pushNamed("OrderList");
        root.navigator().pushNamed("login"); // not a route: a second splash on top
        QCOMPARE(root.navigator().depth(), 3);

        // The two steps pin the delay to the millisecond: at DELAY_MS - 1 all three pages are
        // still there, and one more millisecond triggers the change. Two splashes are open by
        // then, yet exactly one route may remain.
        env.clock->advance(SplashScreen::DELAY_MS - 1);
        QCOMPARE(root.navigator().depth(), 3);
        env.clock->advance(1);
        QTRY_COMPARE(root.navigator().routeNames(), QStringList {route});
        QVERIFY(!root.navigator().canPop());
    }

    // A kitchen manager whose view is neither kitchen chooses one over the splash; the choice
    // replaces the stack.
    void kitchenManagerWithoutAViewChoosesOne()
    {
        Terminal t;
        seed(with(outlet, {{"device_code", "DC1"}, {"role", "3"}, {"selview", "counter"}}));
        AppObjects scope;
        MyApp root(scope);
        QTRY_VERIFY(qobject_cast<SplashScreen *>(root.navigator().currentPage()));
        t.env.clock->advance(SplashScreen::DELAY_MS);
        ChooseKitchenDialog *chooser = nullptr;
        // The assignment sits inside the macro because QTRY_VERIFY evaluates its expression again
        // on each try, so chooser ends up set to the dialog as soon as it exists.
        QTRY_VERIFY((chooser = root.findChild<ChooseKitchenDialog *>()));
        QTest::mouseClick(chooser->cloudButton(), Qt::LeftButton);
        QTRY_COMPARE(root.navigator().routeNames(), QStringList {"Kitchen"});
        // The choice must be stored over "counter"; with k_cloud saved, the next start goes
        // straight to Kitchen, as in the decision table.
        QCOMPARE(KeyConst::retriveString("selview"), QString("k_cloud"));
    }

    void catalogCountsComeFromTheTables()
    {
        TestEnv env;
        // Taken once, before the inserts. The same object must report 0 and 0 now and 2 and 1
        // later, so the counts have to be queried at each call and not remembered.
        const StartupKeys stored = StartupKeys::stored();
        QCOMPARE(stored.cuisineCount(), 0);
        QCOMPARE(stored.dishCount(), 0);
        QSqlQuery q(DBCuisine::database());
        QVERIFY(q.exec("INSERT INTO tblcusines(cuisine_name, cuisine_id) VALUES ('Soups', '1'), ('Rice', '2')"));
        QVERIFY(q.exec("INSERT INTO tblDishItemNew(dishid, cusineid, dishnmae) VALUES ('10', '1', 'Tomato soup')"));
        QCOMPARE(stored.cuisineCount(), 2);
        QCOMPARE(stored.dishCount(), 1);
    }

    void legacyStoreIsCopiedBeforeTheChoice()
    {
        Terminal t;
        TestEnv &env = t.env;
        // An int, a string and a bool on purpose: the copy has to turn them into the texts "7",
        // "21" and "true", since the choice works on text.
        env.legacy->values = {{"brand_id", 7}, {"rest_id", QString("21")}, {"iswaiter", true}};
        AppObjects scope;
        MyApp root(scope);
        QTRY_VERIFY(qobject_cast<SplashScreen *>(root.navigator().currentPage()));
        env.clock->advance(SplashScreen::DELAY_MS);
        // After the start-up check of the file, which runs off the event loop.
        QTRY_COMPARE(KeyConst::retriveString("brand_id"), QString("7"));
        // Compared without waiting: once brand_id has arrived, iswaiter must be there as well. A
        // choice made before the copy would not find the staff flag and could not reach
        // HomeScreen.
        QCOMPARE(KeyConst::retriveString("iswaiter"), QString("true"));
        QTRY_COMPARE(root.navigator().currentRouteName(), QString("HomeScreen"));
    }

    void databaseFailureKeepsTheSplashAndRetries()
    {
        Terminal t;
        TestEnv &env = t.env;
        seed(with(outlet, {{"iswaiter", "true"}}));
        // Broken only after seeding, so the settings are already stored when the database comes
        // back.
        DbFileProbe::breakDatabase(env, true);
        AppObjects scope;
        MyApp root(scope);
        QTRY_VERIFY(qobject_cast<SplashScreen *>(root.navigator().currentPage()));
        auto *splash = qobject_cast<SplashScreen *>(root.navigator().currentPage());
        env.clock->advance(SplashScreen::DELAY_MS);
        // No event loop runs between the tick and these checks, so the error must be on the same
        // splash by the time advance returns.
        QCOMPARE(root.navigator().currentPage(), splash);
        QVERIFY(splash->showsDatabaseError());

        // Repaired before the clock moves, so the first retry tick already succeeds.
        DbFileProbe::breakDatabase(env, false);
        env.clock->advance(SplashScreen::RETRY_MS);
        QTRY_COMPARE(root.navigator().routeNames(), QStringList {"HomeScreen"});
    }

    // A damaged or truncated file: the splash says so in words a cashier can act on and goes no
    // further; the file stays as it was, the waiting orders are copied out or counted as kept in
    // it, and no sale is stored into it.
    void damagedDatabaseStopsAtTheSplash_data()
    {
        QTest::addColumn<DbDamage::Damage>("kind");
        QTest::newRow("order table's root page") << DbDamage::Damage::OrderRoot;
        QTest::newRow("a page of waiting orders") << DbDamage::Damage::OrderPage;
        QTest::newRow("truncated") << DbDamage::Damage::Truncated;
    }

    void damagedDatabaseStopsAtTheSplash()
    {
        QFETCH(DbDamage::Damage, kind);
        Terminal t;
        seed(with(outlet, {{"iswaiter", "true"}}));
        QVERIFY(DbDamage::storeOrders());
        DBCuisine::resetConnection(); // the journal folded in: the pages are in the file
        const QString path = DbFileProbe::path();
        QVERIFY(DbDamage::apply(kind, path));
        // Read after the damage is done: the later comparison is with the damaged bytes, not with
        // the file as it was when whole.
        const QByteArray before = DbDamage::readAll(path);

        AppObjects scope;
        MyApp root(scope);
        QTRY_VERIFY(qobject_cast<SplashScreen *>(root.navigator().currentPage()));
        auto *splash = qobject_cast<SplashScreen *>(root.navigator().currentPage());
        t.env.clock->advance(SplashScreen::DELAY_MS);
        QTRY_VERIFY(splash->showsDamage());
        const QString text = splash->errorText();
        QVERIFY2(text.startsWith(tr_("db_damaged")), qPrintable(text));
        // Damage and a database that cannot be opened are separate states; the second is the one
        // that is retried.
        QVERIFY(!splash->showsDatabaseError());
        const QStringList copies = QDir(t.env.dir()).entryList({"Dbrestaurant-waiting-orders-*"}, QDir::Files);
        if (kind == DbDamage::Damage::Truncated) {
            QVERIFY2(text.contains(tr_("db_damaged_unlisted")), qPrintable(text));
        } else {
            // The order lines of the waiting table orders are whole; the counter orders of the
            // damaged pages are counted, never passed over.
            QCOMPARE(copies.size(), 1);
            QVERIFY2(
                text.contains(QDir::toNativeSeparators(QDir(t.env.dir()).filePath(copies.first()))), qPrintable(text));
            // Section counts from 0, so this takes the second to fifth words: "x a b c d e" gives
            // "a b c d". The first word is left out of the comparison.
            QVERIFY2(text.contains(tr_("db_damaged_unread").section(u' ', 1, 4)), qPrintable(text));
        }

        // It goes no further, not at a later tick either, and nothing sold is stored.
        t.env.clock->advance(SplashScreen::RETRY_MS);
        // The same tick that recovers a broken database in the test above must change nothing
        // here. Orders and settings are both refused: addOrder gives -1 and saveString gives
        // false.
        QCOMPARE(root.navigator().currentPage(), splash);
        LocalOrderPojo sale;
        sale.orderdata = QStringLiteral("{\"order_no\":\"NEW\"}");
        sale.issend = QStringLiteral("no");
        QCOMPARE(DBOrder::addOrder(sale), qint64(-1));
        QVERIFY(!KeyConst::saveString("brand_id", "8"));

        // The file as it was found, also once the terminal has let go of it.
        DBCuisine::resetConnection();
        QCOMPARE(DbDamage::readAll(path), before);
    }
};

// The .moc include has to stay below the class, because the generated code needs its full
// definition.
TAVIKORN_TEST_MAIN(TestFirstScreen)
#include "tst_firstscreen.moc"
