#include "PlatformFakes.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "catalog/DBCuisine.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "orderentry/OfferHelper.h"
#include "orders/DBWaiter.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
// The raw stored value, or "<absent>" / "<null>".
QString rawValue(const QString &key)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("SELECT sp_val FROM tblsavepref WHERE sp_key = ?"));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return QStringLiteral("<absent>");
    return q.value(0).isNull() ? QStringLiteral("<null>") : q.value(0).toString();
}

int rows(const char *table, const char *where = "1")
{
    QSqlQuery q(DBCuisine::database());
    q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(table), QLatin1String(where)));
    return q.next() ? q.value(0).toInt() : -1;
}

void exec(const QString &sql)
{
    QSqlQuery q(DBCuisine::database());
    QVERIFY2(q.exec(sql), qPrintable(sql));
}

// A signed-in outlet with a staff member, held carts, units, staff rows and a cart.
void fillSignedIn(bool withDeviceCode)
{
    for (const char *k : {"rest_id", "restaurant_name", "brand_id", "type", "waiterid", "username", "role",
             "order_token", "display_token", "user_token", "reseller_id", "foc_dt"})
        KeyConst::saveString(QString::fromLatin1(k), QStringLiteral("v-") + QLatin1String(k));
    KeyConst::saveString(QStringLiteral("device_code"), withDeviceCode ? QStringLiteral("DC-77") : QString());
    KeyConst::saveString(QStringLiteral("dval"), QStringLiteral("3"));
    KeyConst::saveString(QStringLiteral("amount_point"), QStringLiteral("12"));
    KeyConst::saveString(QStringLiteral("foc_limit_val"), QStringLiteral("500"));
    KeyConst::saveString(QStringLiteral("foc_used_val"), QStringLiteral("40"));
    KeyConst::saveString(QStringLiteral("outlet_pin"), QStringLiteral("1357"));
    KeyConst::saveString(QStringLiteral("waiterpin"), QStringLiteral("2468"));
    KeyConst::saveString(QStringLiteral("server_lasttime"), QStringLiteral("12:00"));
    for (const char *k : {"iswaiter", "askpin", "online_order", "cust_app", "print_barcode", "checkfoc",
             "default_dinein", "category_tag"})
        KeyConst::saveVal(QString::fromLatin1(k), true);
    KeyConst::saveVal(QStringLiteral("cashier_per"), false);
    exec(QStringLiteral("INSERT INTO tblqueue(queuedata, queuetime) VALUES('[]', '2026-12-15 05:00:00')"));
    exec(QStringLiteral("INSERT INTO tblunit(purchase_id, use_id) VALUES('7', '9')"));
    exec(QStringLiteral("INSERT INTO tblwaiter(wnm, role) VALUES('ann', 'Cashier')"));
    exec(QStringLiteral("INSERT INTO tblwaiter(wnm, role) VALUES('bob', 'Salesman')"));
    exec(QStringLiteral("INSERT INTO tblwaiter(wnm, role) VALUES('cid', NULL)"));
    AppConst::dishorederlist = {DishOrderPojo(), DishOrderPojo()};
    AppConst::selidlist = {12, 13};
    OfferHelper::offerItemList = {DishOrderPojo()};
    OfferHelper::offerIds = {QStringLiteral("7_12")};
}

bool cartListsEmpty()
{
    return AppConst::dishorederlist.isEmpty() && AppConst::selidlist.isEmpty() && OfferHelper::offerItemList.isEmpty()
        && OfferHelper::offerIds.isEmpty();
}

void verifyOutletSignedOut()
{
    QCOMPARE(KeyConst::retriveString(QStringLiteral("dval")), QStringLiteral("2"));
    QCOMPARE(KeyConst::retriveString(QStringLiteral("amount_point")), QStringLiteral("0"));
    QCOMPARE(KeyConst::retriveString(QStringLiteral("foc_limit_val")), QStringLiteral("200"));
    QCOMPARE(KeyConst::retriveString(QStringLiteral("foc_used_val")), QStringLiteral("0"));
    for (const char *k :
        {"rest_id", "restaurant_name", "brand_id", "type", "device_code", "outlet_pin", "reseller_id", "foc_dt"})
        QVERIFY2(KeyConst::retriveString(QString::fromLatin1(k)).isEmpty(), k);
    for (const char *k :
        {"iswaiter", "askpin", "online_order", "cust_app", "print_barcode", "checkfoc", "default_dinein"})
        QVERIFY2(!KeyConst::retriveVal(QString::fromLatin1(k)), k);
    QCOMPARE(rows("tblqueue"), 0);
    QCOMPARE(rows("tblunit"), 0);
    QCOMPARE(rows("tblwaiter"), 0);
    QVERIFY(cartListsEmpty());
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void readsText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // null: nothing stored
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("expected");
        const int h = Qt::Horizontal, v = Qt::Vertical;
        QTest::newRow("unknown key") << "no_such_key" << QString() << h << "";
        QTest::newRow("dval default") << "dval" << QString() << h << "2";
        QTest::newRow("dval stored empty") << "dval"
                                           << "" << h << "";
        QTest::newRow("dval stored null text") << "dval"
                                               << "null" << h << "2";
        QTest::newRow("dval stored") << "dval"
                                     << "3" << h << "3";
        QTest::newRow("listType stored empty") << "listType"
                                               << "" << h << "";
        QTest::newRow("listType default") << "listType" << QString() << h << "grid";
        QTest::newRow("colorstyle default") << "colorstyle" << QString() << h << "multi";
        QTest::newRow("service charge default") << "custom_service_charge" << QString() << h << "Service Charge";
        QTest::newRow("kitchen view default") << "multikitchen_view" << QString() << h << "mkstatusview";
        QTest::newRow("menu rows landscape") << "menu_item_row" << QString() << h << "5";
        QTest::newRow("menu rows portrait") << "menu_item_row" << QString() << v << "3";
        QTest::newRow("menu rows stored") << "menu_item_row"
                                          << "4" << v << "4";
        QTest::newRow("unknown null text") << "rest_id"
                                           << "null" << h << "";
        QTest::newRow("blank kept") << "rest_id"
                                    << " " << h << " ";
    }
    void readsText()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, orientation);
        QFETCH(QString, expected);
        TestEnv env;
        if (!stored.isNull())
            QVERIFY(KeyConst::saveString(key, stored));
        QCOMPARE(KeyConst::retriveString(key, Qt::Orientation(orientation)), expected);
    }

    void readsOnOff_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // null: nothing stored
        QTest::addColumn<bool>("expected");
        QTest::newRow("unknown key") << "no_such_switch" << QString() << false;
        QTest::newRow("print_barcode default") << "print_barcode" << QString() << false;
        QTest::newRow("feature default on") << "tcust" << QString() << true;
        QTest::newRow("quick order alert on") << "quickorder_alert" << QString() << true;
        QTest::newRow("bill content on") << "print_duplicate" << QString() << true;
        QTest::newRow("order type on") << "print_order_type" << QString() << true;
        QTest::newRow("true") << "print_barcode"
                              << "true" << true;
        QTest::newRow("TRUE") << "print_barcode"
                              << "TRUE" << false;
        QTest::newRow("True") << "tcust"
                              << "True" << false;
        QTest::newRow("1") << "tcust"
                           << "1" << false;
        QTest::newRow("on") << "tcust"
                            << "on" << false;
        QTest::newRow("yes") << "tcust"
                             << "yes" << false;
        QTest::newRow("empty") << "tcust"
                               << "" << false;
        QTest::newRow("false") << "tcust"
                               << "false" << false;
        QTest::newRow("null text") << "tcust"
                                   << "null" << false;
    }
    void readsOnOff()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        TestEnv env;
        if (!stored.isNull())
            QVERIFY(KeyConst::saveString(key, stored));
        QCOMPARE(KeyConst::retriveVal(key), expected);
    }

    void writes()
    {
        TestEnv env;
        QVERIFY(KeyConst::saveString(QStringLiteral("brandname"), QString()));
        QCOMPARE(rawValue(QStringLiteral("brandname")), QString());
        QVERIFY(KeyConst::saveString(QStringLiteral("brandname"), QStringLiteral("Spice ' Hub")));
        QVERIFY(KeyConst::saveString(QStringLiteral("brandname"), QStringLiteral("Spice Hub")));
        QCOMPARE(rows("tblsavepref", "sp_key = 'brandname'"), 1);
        QCOMPARE(rawValue(QStringLiteral("brandname")), QStringLiteral("Spice Hub"));
        QVERIFY(KeyConst::saveVal(QStringLiteral("qty_dialog"), std::nullopt));
        QCOMPARE(rawValue(QStringLiteral("qty_dialog")), QStringLiteral("false"));
        QVERIFY(KeyConst::saveVal(QStringLiteral("qty_dialog"), true));
        QCOMPARE(rawValue(QStringLiteral("qty_dialog")), QStringLiteral("true"));
    }

    // The settings statements are kept between uses; a connection opened again on another
    // folder's file writes and reads that file, never the one left behind.
    void statementsFollowTheReopenedFile()
    {
        TestEnv env;
        QVERIFY(KeyConst::saveString(QStringLiteral("dval"), QStringLiteral("3")));
        QTemporaryDir other;
        AppPaths::setDataDirOverride(other.path());
        DBCuisine::resetConnection();
        QCOMPARE(KeyConst::retriveString(QStringLiteral("dval")), QStringLiteral("2"));
        QVERIFY(KeyConst::saveString(QStringLiteral("dval"), QStringLiteral("4")));
        QCOMPARE(rawValue(QStringLiteral("dval")), QStringLiteral("4"));
        AppPaths::setDataDirOverride(env.dir());
        DBCuisine::resetConnection();
        QCOMPARE(rawValue(QStringLiteral("dval")), QStringLiteral("3"));
        QCOMPARE(KeyConst::retriveString(QStringLiteral("dval")), QStringLiteral("3"));
    }

    void writtenKeyLeavesTheLegacyStore()
    {
        TestEnv env;
        env.legacy->values.insert(QStringLiteral("dval"), QStringLiteral("3"));
        env.legacy->values.insert(QStringLiteral("listType"), QStringLiteral("list"));
        QVERIFY(KeyConst::saveString(QStringLiteral("dval"), QStringLiteral("4")));
        QVERIFY(!env.legacy->values.contains(QStringLiteral("dval")));
        QVERIFY(env.legacy->values.contains(QStringLiteral("listType")));
        // After a restart the written value stands.
        DBCuisine::resetConnection();
        QCOMPARE(KeyConst::retriveString(QStringLiteral("dval")), QStringLiteral("4"));
    }

    void rolledBackBatchLeavesNoTrace()
    {
        TestEnv env;
        env.legacy->values.insert(QStringLiteral("rest_id"), QStringLiteral("41"));
        QVERIFY(KeyConst::saveString(QStringLiteral("dval"), QStringLiteral("3")));
        {
            KeyConst::Batch batch;
            QVERIFY(KeyConst::saveString(QStringLiteral("dval"), QStringLiteral("5")));
            QVERIFY(KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("42")));
            QCOMPARE(KeyConst::retriveString(QStringLiteral("dval")), QStringLiteral("5"));
        }
        QCOMPARE(KeyConst::retriveString(QStringLiteral("dval")), QStringLiteral("3"));
        QCOMPARE(KeyConst::retriveString(QStringLiteral("rest_id")), QString());
        QCOMPARE(env.legacy->values.value(QStringLiteral("rest_id")).toString(), QStringLiteral("41"));
        // The same through a plain transaction.
        {
            DbTransaction tx;
            QVERIFY(KeyConst::saveString(QStringLiteral("listType"), QStringLiteral("list")));
            QCOMPARE(KeyConst::retriveString(QStringLiteral("listType")), QStringLiteral("list"));
        }
        QCOMPARE(KeyConst::retriveString(QStringLiteral("listType")), QStringLiteral("grid"));
        {
            KeyConst::Batch batch;
            QVERIFY(KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("42")));
            QVERIFY(batch.commit());
        }
        QVERIFY(!env.legacy->values.contains(QStringLiteral("rest_id")));
        QCOMPARE(rawValue(QStringLiteral("rest_id")), QStringLiteral("42"));
    }

    void pinIsStoredHashedAndChecked()
    {
        TestEnv env;
        QVERIFY(KeyConst::saveString(QStringLiteral("pin_report"), QStringLiteral("4821")));
        QVERIFY(KeyConst::saveString(QStringLiteral("pin_report_status"), QStringLiteral("enable")));
        const QString stored = rawValue(QStringLiteral("pin_report"));
        QVERIFY(!stored.contains(QLatin1String("4821")));
        QCOMPARE(rawValue(QStringLiteral("pin_report_status")), QStringLiteral("enable"));
        QCOMPARE(
            KeyConst::checkPin(QStringLiteral("pin_report"), QStringLiteral("4821")), KeyConst::PinCheck::Accepted);
        QCOMPARE(
            KeyConst::checkPin(QStringLiteral("pin_report"), QStringLiteral("4822")), KeyConst::PinCheck::Rejected);
        QCOMPARE(KeyConst::checkPin(QStringLiteral("pin_report"), QString()), KeyConst::PinCheck::Rejected);
        // Writing back what was read does not hash twice.
        QVERIFY(
            KeyConst::saveString(QStringLiteral("pin_report"), KeyConst::retriveString(QStringLiteral("pin_report"))));
        QCOMPARE(rawValue(QStringLiteral("pin_report")), stored);
        QCOMPARE(
            KeyConst::checkPin(QStringLiteral("pin_report"), QStringLiteral("4821")), KeyConst::PinCheck::Accepted);
        QVERIFY(KeyConst::saveString(QStringLiteral("waiterpin"), QStringLiteral("2468")));
        QVERIFY(!rawValue(QStringLiteral("waiterpin")).contains(QLatin1String("2468")));
    }

    void noPinToCompare_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // null: nothing stored
        QTest::addColumn<QString>("defaultPin");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("result");
        const int ok = int(KeyConst::PinCheck::Accepted), bad = int(KeyConst::PinCheck::Rejected),
                  none = int(KeyConst::PinCheck::NotSet);
        QTest::newRow("no pin, no default") << "pin_cancel_order" << QString() << ""
                                            << "0000" << none;
        QTest::newRow("default accepted") << "pin_cancel_order" << QString() << "2580"
                                          << "2580" << ok;
        QTest::newRow("default wrong") << "pin_end_day" << QString() << "2580"
                                       << "2581" << bad;
        QTest::newRow("default empty code") << "pin_end_day" << QString() << "2580"
                                            << "" << bad;
        QTest::newRow("null text stored as no pin") << "pin_end_day"
                                                    << "null"
                                                    << "2580"
                                                    << "2580" << none;
        QTest::newRow("stored empty, default ignored") << "pin_manual_discount"
                                                       << ""
                                                       << "2580"
                                                       << "2580" << none;
        QTest::newRow("report has no default") << "pin_report" << QString() << "2580"
                                               << "2580" << none;
        QTest::newRow("outlet pin empty") << "outlet_pin"
                                          << ""
                                          << "2580"
                                          << "" << none;
        QTest::newRow("stored wins over default") << "pin_cancel_order"
                                                  << "1111"
                                                  << "2580"
                                                  << "2580" << bad;
    }
    void noPinToCompare()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, defaultPin);
        QFETCH(QString, code);
        QFETCH(int, result);
        TestEnv env;
        env.writeInstallation({QStringLiteral("security/default_pin=") + defaultPin});
        if (!stored.isNull()) {
            QVERIFY(KeyConst::saveString(key, stored));
            if (stored == QLatin1String("null"))
                QCOMPARE(rawValue(key), QString()); // "no PIN" stays visible
        }
        QCOMPARE(int(KeyConst::checkPin(key, code)), result);
    }

    void clearPinOfAnOlderVersionIsHashedOnUse()
    {
        TestEnv env;
        exec(QStringLiteral("INSERT INTO tblsavepref(sp_key, sp_val) VALUES('outlet_pin', '9753')"));
        QCOMPARE(
            KeyConst::checkPin(QStringLiteral("outlet_pin"), QStringLiteral("9750")), KeyConst::PinCheck::Rejected);
        QCOMPARE(
            KeyConst::checkPin(QStringLiteral("outlet_pin"), QStringLiteral("9753")), KeyConst::PinCheck::Accepted);
        QVERIFY(!rawValue(QStringLiteral("outlet_pin")).contains(QLatin1String("9753")));
        QCOMPARE(
            KeyConst::checkPin(QStringLiteral("outlet_pin"), QStringLiteral("9753")), KeyConst::PinCheck::Accepted);
    }

    void outletSignOut()
    {
        TestEnv env;
        fillSignedIn(true);
        env.legacy->values.insert(QStringLiteral("rest_id"), QStringLiteral("old"));
        QVERIFY(KeyConst::logoutOutlet());
        verifyOutletSignedOut();
        QVERIFY(!env.legacy->values.contains(QStringLiteral("rest_id")));
        // Staff keys that the outlet reset does not name stay.
        QCOMPARE(KeyConst::retriveString(QStringLiteral("role")), QStringLiteral("v-role"));
    }

    void staffSignOutOnADeviceCodeTerminal()
    {
        TestEnv env;
        fillSignedIn(true);
        QVERIFY(KeyConst::logoutWaiter());
        for (const char *k :
            {"waiterid", "username", "role", "order_token", "display_token", "user_token", "waiterpin"})
            QVERIFY2(KeyConst::retriveString(QString::fromLatin1(k)).isEmpty(), k);
        QVERIFY(KeyConst::retriveVal(QStringLiteral("cashier_per")));
        QCOMPARE(KeyConst::retriveString(QStringLiteral("allow_barcode")), QStringLiteral("false"));
        QVERIFY(!KeyConst::retriveVal(QStringLiteral("category_tag")));
        verifyOutletSignedOut();
    }

    void staffSignOutKeepsTheOutlet()
    {
        TestEnv env;
        fillSignedIn(false);
        QVERIFY(KeyConst::logoutWaiter());
        QVERIFY(KeyConst::retriveString(QStringLiteral("waiterid")).isEmpty());
        QVERIFY(!KeyConst::retriveVal(QStringLiteral("iswaiter")));
        QVERIFY(cartListsEmpty());
        QCOMPARE(rows("tblqueue"), 0);
        QCOMPARE(KeyConst::retriveString(QStringLiteral("rest_id")), QStringLiteral("v-rest_id"));
        QCOMPARE(KeyConst::retriveString(QStringLiteral("dval")), QStringLiteral("3"));
        QCOMPARE(
            KeyConst::checkPin(QStringLiteral("outlet_pin"), QStringLiteral("1357")), KeyConst::PinCheck::Accepted);
        QCOMPARE(rows("tblunit"), 1);
        QCOMPARE(rows("tblwaiter"), 3);
    }

    void kitchenSignOut_data()
    {
        QTest::addColumn<bool>("deviceCode");
        QTest::newRow("device code") << true;
        QTest::newRow("outlet sign-in") << false;
    }
    void kitchenSignOut()
    {
        QFETCH(bool, deviceCode);
        TestEnv env;
        fillSignedIn(deviceCode);
        QVERIFY(KeyConst::logoutKitchen());
        for (const char *k : {"username", "waiterid", "role", "server_lasttime"})
            QVERIFY2(KeyConst::retriveString(QString::fromLatin1(k)).isEmpty(), k);
        QCOMPARE(KeyConst::retriveString(QStringLiteral("rest_id")).isEmpty(), deviceCode);
        QCOMPARE(rows("tblunit"), deviceCode ? 0 : 1);
    }

    void staffDeletes()
    {
        TestEnv env;
        fillSignedIn(false);
        QVERIFY(DBWaiter::deleteSalesman());
        QCOMPARE(rows("tblwaiter", "role = 'Salesman'"), 0);
        QCOMPARE(rows("tblwaiter"), 2);
        QVERIFY(DBWaiter::deleteAll());
        QCOMPARE(rows("tblwaiter"), 0);
    }

    void messagesAndPlatform()
    {
        TestEnv env;
        QVERIFY(AppLocalizations::load(QStringLiteral("es")));
        QCOMPARE(KeyConst::noNetMsg(), AppLocalizations::of().translate(QStringLiteral("api_no_net_msg")));
        QCOMPARE(KeyConst::apiCatchErrorMsg(), AppLocalizations::of().translate(QStringLiteral("api_catch_error_msg")));
        QVERIFY(!KeyConst::noNetMsg().isEmpty());
        QVERIFY(AppLocalizations::load(QStringLiteral("en")));
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
        QCOMPARE(KeyConst::getPlatform(), QStringLiteral("tavikorn"));
#endif
    }
};

TAVIKORN_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
