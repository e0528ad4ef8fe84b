#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/ApiResponse.h"
#include "core/DBSavePref.h"
#include "core/KeyConst.h"
#include "core/ServiceBounds.h"

namespace {

// "key=value" lines into settings.
void store(const QStringList &lines)
{
    for (const QString &line : lines) {
        const int eq = line.indexOf(u'=');
        KeyConst::saveString(line.left(eq), line.mid(eq + 1));
    }
}

// The text as stored, so "null" and "" stay apart.
QString stored(const QString &key)
{
    return DBSavePref::getValue(key).value_or(QStringLiteral("<none>"));
}

Json parse(const char *text)
{
    return *JsonText::parse(QByteArray(text));
}

} // namespace

class TestSaveRest : public QObject
{
    Q_OBJECT

private slots:
    void settingsFromTheOutletRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("expected");

        // Without decimal_value the stored decimal places stay: "null" is no number of places.
        QTest::newRow("identity") << QByteArray(R"({"id":12,"name":"Cafe","brand_user_id":7,"email":"a@b.c"})")
                                  << QStringList {"dval=3"}
                                  << QStringList {"rest_id=12", "restaurant_name=Cafe", "brand_id=7",
                                         "restaurant_email=a@b.c", "restaurant_address=null", "currency=null",
                                         "dval=3"};
        QTest::newRow("no id") << QByteArray("{}") << QStringList {} << QStringList {"rest_id=null"};
        QTest::newRow("foc missing") << QByteArray("{}") << QStringList {} << QStringList {"foc_limit_val=0"};
        QTest::newRow("foc 250") << QByteArray(R"({"foc_amt":250,"check_foc":"true"})") << QStringList {}
                                 << QStringList {"foc_limit_val=250", "checkfoc=true"};
        QTest::newRow("service charge missing")
            << QByteArray("{}") << QStringList {} << QStringList {"service_charge=true"};
        QTest::newRow("service charge disable")
            << QByteArray(R"({"service_charges":"disable"})") << QStringList {} << QStringList {"service_charge=false"};
        QTest::newRow("service charge empty")
            << QByteArray(R"({"service_charges":""})") << QStringList {} << QStringList {"service_charge=false"};
        QTest::newRow("item master empty")
            << QByteArray(R"({"item_master_on_app":""})") << QStringList {} << QStringList {"item_master=true"};
        QTest::newRow("item master disable")
            << QByteArray(R"({"item_master_on_app":"disable"})") << QStringList {} << QStringList {"item_master=false"};
        QTest::newRow("switches") << QByteArray(
            R"({"is_customer_app_enabled":"yes","urbanpiper_status":"on","check_pin_admin":"true",
                           "check_pin_cashier":"false","allow_update_order":"enable","allow_item_wise_discount":"no"})")
                                  << QStringList {}
                                  << QStringList {"cust_app=true", "online_order=true", "askpin=true",
                                         "cashierPin=false", "allow_update_order=true", "item_discount=false"};
        QTest::newRow("switches missing") << QByteArray("{}") << QStringList {}
                                          << QStringList {"cust_app=false", "online_order=false", "checkfoc=false"};
        QTest::newRow("rounding id 0") << QByteArray(R"({"is_rounding_on":"on","rounding_id":"0"})")
                                       << QStringList {"roundinfo=old", "isRoundFmt=true"}
                                       << QStringList {"isRoundFmt=false", "roundinfo=old"};
        QTest::newRow("rounding on") << QByteArray(
            R"({"is_rounding_on":"on","rounding_id":2,"interval_number":"0.50","rounding_tag":"up"})")
                                     << QStringList {"roundinfo=old"}
                                     << QStringList {"isRoundFmt=true",
                                            R"(roundinfo={"val_interval":"0.50","rule_tag":"up","rounding_id":"2"})"};
        QTest::newRow("rounding off") << QByteArray(R"({"is_rounding_on":"off","rounding_id":2})")
                                      << QStringList {"roundinfo=old"}
                                      << QStringList {"isRoundFmt=false", "roundinfo=old"};
        QTest::newRow("empty email") << QByteArray(R"({"email":""})") << QStringList {"restaurant_email=old@x.y"}
                                     << QStringList {"restaurant_email=old@x.y"};
        // A counter outlet that belongs to a food court keeps the court's ids, without quick mode.
        QTest::newRow("outlet type missing")
            << QByteArray(R"({"food_court_id":3,"food_court_uniqueid":"fc"})")
            << QStringList {"quick_mode=true", "foodcourt_id=9", "foodcourt_uniq_id=z"}
            << QStringList {"outlet_type=1", "foodcourt_id=3", "foodcourt_uniq_id=fc", "quick_mode=true"};
        QTest::newRow("food court") << QByteArray(R"({"outlet_type":"5","food_court_id":3,"food_court_uniqueid":"fc"})")
                                    << QStringList {"quick_mode=false"}
                                    << QStringList {"outlet_type=5", "foodcourt_id=3", "foodcourt_uniq_id=fc",
                                           "quick_mode=true"};
        QTest::newRow("food court nulls")
            << QByteArray(R"({"outlet_type":5,"food_court_id":null})") << QStringList {"foodcourt_id=9"}
            << QStringList {"foodcourt_id=", "foodcourt_uniq_id=", "quick_mode=true"};
        QTest::newRow("po approval without request-to")
            << QByteArray(R"({"po_stock_approval":"yes"})") << QStringList {"po_stock_approval=x", "po_request_to=y"}
            << QStringList {"po_stock_approval=", "po_request_to="};
        QTest::newRow("po approval with request-to")
            << QByteArray(R"({"po_stock_approval":"yes","po_request_to":"brand"})") << QStringList {}
            << QStringList {"po_stock_approval=yes", "po_request_to=brand"};
        QTest::newRow("stock modules") << QByteArray(
            R"({"add_item_stock_status":"enable","transfer_recipe_stock_status":null})")
                                       << QStringList {"transfer_recipe_stock_status=enable",
                                              "reconcile_item_stock_status=enable"}
                                       << QStringList {"add_item_stock_status=enable",
                                              "transfer_recipe_stock_status=", "reconcile_item_stock_status=enable"};
        QTest::newRow("report pin and business")
            << QByteArray(R"({"report_restriction_pin_status":"enable","business_id":44})") << QStringList {}
            << QStringList {"pin_report_status=enable", "business_id=44"};
        QTest::newRow("nulls as empty") << QByteArray("{}") << QStringList {"business_id=1", "pin_report_status=x"}
                                        << QStringList {"business_id=", "pin_report_status=", "rest_country=null"};
    }

    void settingsFromTheOutletRecord()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, before);
        QFETCH(QStringList, expected);
        TestEnv env;
        RecordingUiHook ui;
        store(before);
        QVERIFY(ApiResponse::saveRest(Restaurant::fromJson(*JsonText::parse(record))));
        for (const QString &line : expected) {
            const int eq = line.indexOf(u'=');
            QCOMPARE(line.left(eq) + u'=' + stored(line.left(eq)), line);
        }
        QCOMPARE(ui.progressDepth, 0);
    }

    void noRecordWritesNothing()
    {
        TestEnv env;
        store({"rest_id=5", "restaurant_name=Old"});
        QVERIFY(!ApiResponse::saveRest(std::nullopt));
        QCOMPARE(stored(QStringLiteral("rest_id")), QStringLiteral("5"));
        QCOMPARE(stored(QStringLiteral("restaurant_name")), QStringLiteral("Old"));
        QCOMPARE(stored(QStringLiteral("currency")), QStringLiteral("<none>"));
    }

    // The outlet's name and address go on every screen and receipt: cut to what those show.
    void overlongOutletTextsAreCut()
    {
        TestEnv env;
        Json record = {
            {"id", 4}, {"name", std::string(300000, 'n')}, {"address", std::string(50000, 'a')}, {"currency", "INR"}};
        QVERIFY(ApiResponse::saveRest(Restaurant::fromJson(record)));
        QCOMPARE(stored(QStringLiteral("restaurant_name")), QString(ServiceBounds::NAME_CHARS, u'n'));
        QCOMPARE(stored(QStringLiteral("restaurant_address")), QString(ServiceBounds::TEXT_CHARS, u'a'));
        QCOMPARE(stored(QStringLiteral("currency")), QStringLiteral("INR"));
    }

    void outletPinIsStoredHashed()
    {
        TestEnv env;
        QVERIFY(ApiResponse::saveRest(Restaurant::fromJson(parse(R"({"id":4,"pin":"2468"})"))));
        QVERIFY(!stored(QStringLiteral("outlet_pin")).contains(u"2468"));
        QCOMPARE(
            KeyConst::checkPin(QStringLiteral("outlet_pin"), QStringLiteral("2468")), KeyConst::PinCheck::Accepted);
        QCOMPARE(
            KeyConst::checkPin(QStringLiteral("outlet_pin"), QStringLiteral("1111")), KeyConst::PinCheck::Rejected);
    }

    void showFailure()
    {
        TestEnv env;
        RecordingUiHook ui;
        int retried = 0;
        QVERIFY(!ApiResponse::showFailure(parse(R"({"success":0,"message":"No"})"), [&] { ++retried; }));
        QVERIFY(!ApiResponse::showFailure(parse("[]")));
        QVERIFY(ui.messages.isEmpty());

        QVERIFY(ApiResponse::showFailure(parse(R"({"success":102})"), [&] { ++retried; }));
        QCOMPARE(ui.messages, QStringList {KeyConst::apiCatchErrorMsg()});
        QVERIFY(ApiResponse::showFailure(parse(R"({"success":101})")));
        QCOMPARE(ui.messages.last(), KeyConst::noNetMsg());
        QCOMPARE(ui.noInternetShown, 0);

        ui.retriesLeft = 1;
        QVERIFY(ApiResponse::showFailure(parse(R"({"success":101})"), [&] { ++retried; }));
        QCOMPARE(ui.noInternetShown, 1);
        QCOMPARE(retried, 1);
        QVERIFY(ApiResponse::showFailure(parse(R"({"success":101})"), [&] { ++retried; }));
        QCOMPARE(ui.noInternetShown, 2);
        QCOMPARE(retried, 1);
    }
};

TAVIKORN_TEST_MAIN(TestSaveRest)
#include "tst_saverest.moc"
