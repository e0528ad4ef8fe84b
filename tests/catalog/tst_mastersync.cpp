#include "DemoBackOffice.h"
#include "FakeBackOffice.h"
#include "LogCapture.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "catalog/RoundingPojo.h"
#include "core/DBSavePref.h"
#include "core/DbConnection.h"
#include "core/DbSchema.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/ServiceBounds.h"
#include "signin/MasterDataSync.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <fstream>
#include <future>

using Reply = FakeBackOffice::Reply;
using Json = nlohmann::ordered_json;

namespace {

class RecordingHost : public MasterDataSync::Host
{
public:
    int lowStockShown = 0;
    int kitchenShown = 0;
    Json lastLow, lastExpiry;
    QCoro::Task<void> showLowStock(Json low, Json expiry) override
    {
        ++lowStockShown;
        lastLow = low;
        lastExpiry = expiry;
        co_return;
    }
    QCoro::Task<void> showKitchenChoice() override
    {
        ++kitchenShown;
        co_return;
    }
};

QString stored(const QString &key)
{
    return DBSavePref::getValue(key).value_or(QStringLiteral("<none>"));
}

int rows(const char *table)
{
    return CatalogSql::count(table);
}

// A small outlet: two of everything, table service, groups and salesmen on.
Json settingsReply()
{
    return {{"type_of_business", "3"}, {"category_tag", "enable"}, {"salesman_selection_setting", "enable"},
        {"name", "Cafe"}};
}

const std::map<std::string, Json> &outlet()
{
    static const std::map<std::string, Json> m {
        {"get_cuisine_by_restaurant",
            Json::array(
                {{{"cuisine_id", 1}, {"cuisine_name", "Soups"}}, {{"cuisine_id", 2}, {"cuisine_name", "Pizza"}}})},
        {"get_all_dish_modifier_new",
            Json::array({{{"dishid", 1}, {"cusineid", "1"}, {"dishname", "Tomato"}, {"price", "100"}},
                {{"dishid", 2}, {"cusineid", "2"}, {"dishname", "Margherita"}, {"price", "250"}}})},
        {"payment_mode", Json::array({{{"id", 1}, {"type", "Cash"}, {"is_rounding_on", "on"}}})},
        {"get_unit_list",
            Json::array({{{"purchased_unit_id", 1}, {"purchased_unit_name", "Kilogram"}, {"used_unit_id", 2},
                {"used_unit_name", "Gram"}, {"used_unit", "1000"}}})},
        {"get_item_comments", Json::array({{{"id", 1}, {"comment", "Less spicy"}}})},
        {"get_bill_amt_offer_data", Json::array({{{"id", 1}, {"name", "Ten off"}, {"bill_amt", "1000"}}})},
        {"get_loyalty_offer_data", Json::array({{{"id", 9}, {"name", "Loyal"}}})},
        {"get_alltables",
            Json::array({{{"id", 1}, {"name", "T1"}, {"status", "active"}, {"section_id", 1}},
                {{"id", 2}, {"name", "T2"}, {"status", "active"}}})},
        {"get_all_section", Json::array({{{"id", 1}, {"name", "Ground"}}})},
        {"get_category_groups", Json::array({{{"id", 1}, {"name", "Food"}, {"category_id", "1,2"}}})},
        {"get_salesman", Json::array({{{"user_id", 31}, {"user_name", "ravi"}, {"role", "2"}}})},
    };
    return m;
}

// The table each download step replaces, in step order.
const std::vector<std::pair<std::string, const char *>> &stepTables()
{
    static const std::vector<std::pair<std::string, const char *>> v {{"get_cuisine_by_restaurant", "tblcusines"},
        {"get_all_dish_modifier_new", "tblDishItemNew"}, {"payment_mode", "tblpaymenttype"},
        {"get_unit_list", "tblunit"}, {"get_item_comments", "tblitemcomment"},
        {"get_bill_amt_offer_data", "tbldiscount"}, {"get_alltables", "tbltable"}, {"get_all_section", "tblsection"},
        {"get_category_groups", "tblcusinesgroup"}, {"get_salesman", "tblwaiter"}};
    return v;
}

// A seeded row's key: a role text for the staff table, a number for the others.
QVariant marker(const char *table)
{
    return table == std::string("tblwaiter") ? QVariant("old") : QVariant(999999);
}

int seeded(const char *table)
{
    const QString column = table == std::string("tblwaiter") ? "role" : "id";
    return CatalogSql::scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {marker(table)})
        .toInt();
}

struct Fixture {
    TestEnv env;
    FakeBackOffice bo;
    RecordingUiHook ui;
    RecordingHost host;
    PlaceOrderProvider provider;
    Fixture()
    {
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl(), "backoffice/request_timeout_ms=2000"});
        KeyConst::saveString(QStringLiteral("rest_id"), QStringLiteral("4"));
        KeyConst::saveString(QStringLiteral("rest_uniq_id"), QStringLiteral("R4"));
        bo.setReply("sync_data", Reply::json(settingsReply()));
        for (const auto &[endpoint, reply] : outlet())
            bo.setReply(endpoint, Reply::json(reply));
        bo.setHandler(
            "get_rest_logo_footer", [](const FakeBackOffice::Request &) { return Reply::json(Json::array()); });
    }
    MasterDataSync::Ending run(bool fromHome = false)
    {
        MasterDataSync sync(fromHome, provider, host);
        const auto ending = runTask(sync.run());
        step = sync.step();
        return ending;
    }
    // One old row in every table a step replaces, to see which were touched.
    void seedOldRows()
    {
        for (const auto &[endpoint, table] : stepTables())
            CatalogSql::insert(table, {{table == std::string("tblwaiter") ? "role" : "id", marker(table)}});
    }
    MasterDataSync::Step step = MasterDataSync::Step::Settings;
};

} // namespace

class TestMasterSync : public QObject
{
    Q_OBJECT

private slots:
    void settingsRows_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("fromHome");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("rounding on") << QByteArray(R"({"is_rounding_on":"on","rounding_id":4})") << false
                                     << QStringList {}
                                     << QStringList {"isRoundFmt=true",
                                            R"(roundinfo={"val_interval":"","rule_tag":"","rounding_id":"4"})"};
        QTest::newRow("rounding id 0") << QByteArray(R"({"is_rounding_on":"on","rounding_id":"0"})") << false
                                       << QStringList {"roundinfo=old"}
                                       << QStringList {"isRoundFmt=false", "roundinfo=old"};
        QTest::newRow("payment allowed by default")
            << QByteArray("{}") << false << QStringList {} << QStringList {"cashier_per=true", "item_master=true"};
        QTest::newRow("payment refused") << QByteArray(R"({"allow_payment":"false","item_master_on_app":"disable"})")
                                         << false << QStringList {}
                                         << QStringList {"cashier_per=false", "item_master=false"};
        QTest::newRow("item master empty") << QByteArray(R"({"item_master_on_app":""})") << false << QStringList {}
                                           << QStringList {"item_master=true"};
        QTest::newRow("foc empty") << QByteArray(R"({"foc_amt":""})") << false << QStringList {}
                                   << QStringList {"foc_limit_val=0"};
        QTest::newRow("foc absent") << QByteArray("{}") << false << QStringList {}
                                    << QStringList {"foc_limit_val=null"};
        QTest::newRow("texts absent") << QByteArray("{}") << false << QStringList {}
                                      << QStringList {
                                             "restaurant_name=null", "pin_end_day=", "endday_restriction=", "upi_id="};
        QTest::newRow("canteen at sign-in")
            << QByteArray(R"({"canteen_module":"enable"})") << false << QStringList {"quick_mode=false"}
            << QStringList {"canteen=true", "quick_mode=true"};
        QTest::newRow("canteen from home")
            << QByteArray(R"({"canteen_module":"enable"})") << true << QStringList {"quick_mode=false"}
            << QStringList {"canteen=true", "quick_mode=false"};
        QTest::newRow("wera on without merchant")
            << QByteArray(R"({"werafoods_status":"on","werafood_merchant_id":""})") << false
            << QStringList {"wera_food_merchantid=M1"} << QStringList {"wera_food_order=true", "wera_food_merchantid="};
        QTest::newRow("wera on") << QByteArray(R"({"werafoods_status":"on","werafood_merchant_id":77})") << false
                                 << QStringList {} << QStringList {"wera_food_order=true", "wera_food_merchantid=77"};
        QTest::newRow("wera off") << QByteArray(R"({"werafoods_status":"off","werafood_merchant_id":77})") << false
                                  << QStringList {"wera_food_merchantid=M1"}
                                  << QStringList {"wera_food_order=false", "wera_food_merchantid="};
        QTest::newRow("dine-in view never off") << QByteArray(R"({"pelmo_dinein_status":"disable"})") << false
                                                << QStringList {"dinein_view=true"} << QStringList {"dinein_view=true"};
        QTest::newRow("sms kept when null") << QByteArray(R"({"sms_setting":null})") << false
                                            << QStringList {"sms_settings=on"} << QStringList {"sms_settings=on"};
        QTest::newRow("paytm mode by status")
            << QByteArray(R"({"dynamicqr_status":"true","dynamicqr_payment_mode":"5","edc_status":"false",
                             "edc_payment_mode":"6"})")
            << false << QStringList {} << QStringList {"paytm_paymode_qrcode=5", "paytm_paymode_cm="};
        QTest::newRow("bharatpe off keeps mode")
            << QByteArray(R"({"bharatpe_enable":"false","bharatpe_edc_status":"true"})") << false
            << QStringList {"bharatpe_paymode_cm=3"} << QStringList {"bharatpe_paymode_cm=3"};
        QTest::newRow("service charge") << QByteArray(R"({"service_charges":"enable"})") << false << QStringList {}
                                        << QStringList {"service_charge=true"};
    }
    void settingsRows()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, fromHome);
        QFETCH(QStringList, before);
        QFETCH(QStringList, expected);
        TestEnv env;
        for (const QString &line : before)
            KeyConst::saveString(line.section(u'=', 0, 0), line.section(u'=', 1));
        const auto record = RoundingPojo::fromJson(*JsonText::parse(reply));
        QVERIFY(record);
        QVERIFY(record->saveToSettings(fromHome));
        for (const QString &line : expected)
            QCOMPARE(line.section(u'=', 0, 0) + u'=' + stored(line.section(u'=', 0, 0)), line);
        // The sync stamps it once its catalog is stored, not the settings step.
        QCOMPARE(stored(QStringLiteral("updatetime")), QStringLiteral("<none>"));
    }

    void pinsStoredHashedEmptyStaysNone()
    {
        TestEnv env;
        const auto record
            = RoundingPojo::fromJson(Json {{"pin", "2468"}, {"end_day_pin", "5566"}, {"cancel_order_pin", ""}});
        QVERIFY(record && record->saveToSettings(false));
        QVERIFY(stored("outlet_pin") != "2468");
        QCOMPARE(KeyConst::checkPin("outlet_pin", "2468"), KeyConst::PinCheck::Accepted);
        QCOMPARE(KeyConst::checkPin("pin_end_day", "5566"), KeyConst::PinCheck::Accepted);
        QCOMPARE(stored("pin_cancel_order"), QString(""));
        QCOMPARE(KeyConst::checkPin("pin_cancel_order", ""), KeyConst::PinCheck::NotSet);
    }

    void customFieldsReplaced()
    {
        TestEnv env;
        auto record = RoundingPojo::fromJson(Json::parse(R"({"customer_custom_fields":[
            {"id":5,"field_belongs_to":"customer","field_name":"Diet","is_required":1,"field_type":"radio",
             "options_data":[{"option_text":"Veg"}],"default_value":"Veg","value":null}]})"));
        QVERIFY(record && record->saveToSettings(false));
        const auto row = CatalogSql::select("SELECT * FROM tblcustfields");
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0]["id"].toInt(), 5);
        QCOMPARE(row[0]["options_data"].toString(), QString(R"([{"option_text":"Veg"}])"));
        QVERIFY(row[0]["value"].isNull());
        // Absent: the table is still emptied.
        record = RoundingPojo::fromJson(Json::object());
        QVERIFY(record && record->saveToSettings(false));
        QCOMPARE(rows("tblcustfields"), 0);
    }

    void mistypedSettingsRefused_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("list") << QByteArray("[]");
        QTest::newRow("number name") << QByteArray(R"({"name":12})");
        QTest::newRow("fields not a list") << QByteArray(R"({"customer_custom_fields":"x"})");
    }
    void mistypedSettingsRefused()
    {
        QFETCH(QByteArray, reply);
        Fixture f;
        KeyConst::saveString("restaurant_name", "Old");
        f.bo.setReply("sync_data", Reply::raw(reply.toStdString(), "application/json"));
        QCOMPARE(f.run(), MasterDataSync::Ending::Failed);
        QCOMPARE(stored("restaurant_name"), QString("Old"));
        QCOMPARE(f.bo.count("get_cuisine_by_restaurant"), 0);
    }

    // An error status or an unreadably deep reply is a failure: nothing of it is stored, neither
    // as settings nor by the later steps.
    void failedSettingsStoreNothing_data()
    {
        QTest::addColumn<Reply>("reply");
        QTest::newRow("500 with a map") << Reply::json({{"message", "injected"}}, 500);
        QTest::newRow("500 with settings") << Reply::json(settingsReply(), 500);
        QTest::newRow("nested 20000 deep") << Reply::nested(20000);
    }
    void failedSettingsStoreNothing()
    {
        QFETCH(Reply, reply);
        Fixture f;
        f.seedOldRows();
        KeyConst::saveString("restaurant_name", "Old");
        KeyConst::saveVal("salseman_selection", false);
        const auto settingsBefore
            = CatalogSql::select(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(DBSavePref::TABLE));
        f.bo.setReply("sync_data", reply);
        QCOMPARE(f.run(), MasterDataSync::Ending::Failed);
        QCOMPARE(
            CatalogSql::select(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(DBSavePref::TABLE)), settingsBefore);
        for (const auto &[endpoint, table] : stepTables()) {
            QCOMPARE(rows(table), 1);
            QCOMPARE(f.bo.count(endpoint), 0);
        }
        QCOMPARE(f.step, MasterDataSync::Step::Settings);
        QVERIFY(!f.ui.messages.contains(KeyConst::noNetMsg()));
    }

    // A later step's error page keeps that step's table as it was.
    void failedStepStoresNothing()
    {
        Fixture f;
        f.seedOldRows();
        f.bo.setReply("get_unit_list", Reply::json(outlet().at("get_unit_list"), 500));
        QCOMPARE(f.run(), MasterDataSync::Ending::Failed);
        QCOMPARE(f.step, MasterDataSync::Step::Units);
        QCOMPARE(seeded("tblunit"), 1);
        QCOMPARE(rows("tblunit"), 1);
        QCOMPARE(f.bo.count("get_item_comments"), 0);
    }

    void fullSignInSync()
    {
        Fixture f;
        KeyConst::saveVal("lowstock_alert", false);
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        QCOMPARE(rows("tblcusines"), 2);
        QCOMPARE(rows("tblDishItemNew"), 2);
        QCOMPARE(rows("tbldiscount"), 2);
        QCOMPARE(rows("tbltable"), 2);
        QCOMPARE(rows("tblsection"), 1);
        QCOMPARE(rows("tblcusinesgroup"), 1);
        QCOMPARE(CatalogSql::scalar("SELECT role FROM tblwaiter").toString(), QString("Salesman"));
        QCOMPARE(stored("iswaiter"), QString("true"));
        QVERIFY(f.ui.messages.isEmpty());
        const auto sent = f.bo.last("sync_data");
        QVERIFY(sent);
        QCOMPARE(sent->fieldNames(),
            (std::vector<std::string> {"restaurant_id", "rest_unique_id", "cashier_id", "last_updated"}));
    }

    // A failure at any step, or a reply that cannot be stored, leaves every table and
    // `updatetime` as they were: the order screen never reads new categories beside old dishes.
    void failureLeavesTheCatalogAsItWas_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("allAnswered"); // the reply is a list that fails only when stored
        for (int i = 0; i < int(stepTables().size()); ++i) {
            const std::string &ep = stepTables()[i].first;
            QTest::newRow((ep + " map").c_str()) << i << QByteArray(R"({"success":0,"message":"no"})") << false;
            QTest::newRow((ep + " null").c_str()) << i << QByteArray("null") << false;
        }
        QTest::newRow("dish record mistyped") << 1 << QByteArray(R"([{"dishid":1,"dishname":5}])") << true;
        QTest::newRow("cuisine element a number") << 0 << QByteArray("[1]") << true;
        QTest::newRow("group element a number") << 8 << QByteArray("[1]") << true;
        QTest::newRow("salesman id mistyped") << 9 << QByteArray(R"([{"user_id":"x"}])") << false;
    }
    void failureLeavesTheCatalogAsItWas()
    {
        QFETCH(int, failing);
        QFETCH(QByteArray, reply);
        QFETCH(bool, allAnswered);
        Fixture f;
        f.seedOldRows();
        KeyConst::saveString("updatetime", "2024-01-02 03:04:05");
        f.bo.setReply(stepTables()[failing].first, Reply::raw(reply.toStdString(), "application/json"));
        QCOMPARE(f.run(), MasterDataSync::Ending::Failed);
        QVERIFY(f.ui.messages.isEmpty());
        for (int i = 0; i < int(stepTables().size()); ++i) {
            const auto &[endpoint, table] = stepTables()[i];
            QVERIFY2(seeded(table) == 1 && rows(table) == 1, table);
            if (i > failing && !allAnswered)
                QCOMPARE(f.bo.count(endpoint), 0);
        }
        QCOMPARE(stored("updatetime"), QString("2024-01-02 03:04:05"));
        const MasterDataSync::Step steps[] = {MasterDataSync::Step::Cuisines, MasterDataSync::Step::Dishes,
            MasterDataSync::Step::PaymentModes, MasterDataSync::Step::Units, MasterDataSync::Step::ItemComments,
            MasterDataSync::Step::Offers, MasterDataSync::Step::Tables, MasterDataSync::Step::Sections,
            MasterDataSync::Step::CuisineGroups, MasterDataSync::Step::Salesmen};
        QCOMPARE(f.step, steps[failing]);
    }

    // A list longer than any real outlet's is refused with a log line: the sync fails at its step
    // and every table, the replaced ones included, stays as it was.
    void overlongListsAreRefused_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<Json>("reply");
        const auto many = [](qsizetype n, const auto &element) {
            Json list = Json::array();
            for (qsizetype i = 1; i <= n; ++i)
                list.push_back(element(i));
            return list;
        };
        QTest::newRow("50,015 categories") << 0 << "get_cuisine_by_restaurant" << many(50015, [](qsizetype i) {
            return Json {{"cuisine_id", i}, {"cuisine_name", "C"}};
        });
        QTest::newRow("100,001 dishes") << 1 << "get_all_dish_modifier_new"
                                        << many(ServiceBounds::DISHES + 1, [](qsizetype i) {
                                               return Json {{"dishid", i}, {"dishname", "D"}};
                                           });
        Json options = many(ServiceBounds::PARTS + 1, [](qsizetype i) { return Json {{"preid", i}, {"prenm", "P"}}; });
        QTest::newRow("a dish with 1,001 options")
            << 1 << "get_all_dish_modifier_new"
            << Json::array({{{"dishid", 1}, {"dishname", "D"}, {"preflag", "true"}, {"pre", options}}});
        QTest::newRow("10,001 units") << 3 << "get_unit_list" << many(ServiceBounds::ROWS + 1, [](qsizetype i) {
            return Json {{"purchased_unit_id", i}, {"purchased_unit_name", "U"}};
        });
        QTest::newRow("10,001 bill offers")
            << 5 << "get_bill_amt_offer_data" << many(ServiceBounds::ROWS + 1, [](qsizetype i) {
                   return Json {{"id", i}, {"name", "O"}};
               });
        QTest::newRow("10,001 salesmen") << 9 << "get_salesman" << many(ServiceBounds::ROWS + 1, [](qsizetype i) {
            return Json {{"user_id", i}, {"user_name", "S"}};
        });
    }
    void overlongListsAreRefused()
    {
        QFETCH(int, failing);
        QFETCH(QString, endpoint);
        QFETCH(Json, reply);
        Fixture f;
        f.seedOldRows();
        KeyConst::saveString("updatetime", "2024-01-02 03:04:05");
        f.bo.setReply(endpoint.toStdString(), Reply::json(reply));
        ::LogCapture log;
        QCOMPARE(f.run(), MasterDataSync::Ending::Failed);
        QVERIFY2(log.contains(QStringLiteral("nothing stored")), qPrintable(log.captured().join(u'\n').right(2000)));
        for (const auto &[ep, table] : stepTables())
            QVERIFY2(seeded(table) == 1 && rows(table) == 1, table);
        QCOMPARE(stored("updatetime"), QString("2024-01-02 03:04:05"));
        if (failing + 1 < int(stepTables().size()))
            QCOMPARE(f.bo.count(stepTables()[failing + 1].first), 0);
    }

    // Names and texts longer than screens and receipts show are cut, each with a log line, and
    // never inside a character; the rest of the record is stored as sent.
    void overlongTextsAreCut()
    {
        Fixture f;
        KeyConst::saveVal("lowstock_alert", false);
        const std::string accents = [] {
            std::string s;
            for (int i = 0; i < 300; ++i)
                s += "\u00e9";
            return s;
        }();
        f.bo.setReply(
            "get_cuisine_by_restaurant", Reply::json(Json::array({{{"cuisine_id", 1}, {"cuisine_name", accents}}})));
        f.bo.setReply("get_all_dish_modifier_new",
            Reply::json(Json::array({{{"dishid", 1}, {"cusineid", "1"}, {"dishname", std::string(50000, 'n')},
                {"description", std::string(200000, 'd')}, {"price", "100"}}})));
        ::LogCapture log;
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        QCOMPARE(CatalogSql::scalar("SELECT dishnmae FROM tblDishItemNew").toString(),
            QString(ServiceBounds::NAME_CHARS, u'n'));
        QCOMPARE(CatalogSql::scalar("SELECT discription FROM tblDishItemNew").toString(),
            QString(ServiceBounds::TEXT_CHARS, u'd'));
        QCOMPARE(CatalogSql::scalar("SELECT price FROM tblDishItemNew").toString(), QString("100"));
        QCOMPARE(CatalogSql::scalar("SELECT cuisine_name FROM tblcusines").toString(),
            QString(ServiceBounds::NAME_CHARS, QChar(0xe9)));
        QVERIFY(log.contains(QStringLiteral("dishname of 50000 characters cut to 200")));
        QVERIFY(log.contains(QStringLiteral("description of 200000 characters cut to 4000")));
        QVERIFY(log.contains(QStringLiteral("cuisine_name of 300 characters cut to 200")));
    }

    // A list of long names read on several threads: every name cut, and the log names the first
    // three of the whole list and counts the rest, as for a list read at once.
    void overlongTextsOfALargeListAreCutOnce()
    {
        Fixture f;
        KeyConst::saveVal("lowstock_alert", false);
        constexpr int kDishes = 600; // about 600 kB: several batches of the dish reader
        Json dishes = Json::array();
        for (int i = 1; i <= kDishes; ++i)
            dishes.push_back({{"dishid", i}, {"cusineid", "1"}, {"dishname", std::string(1000, 'n')}, {"price", "1"}});
        f.bo.setReply("get_all_dish_modifier_new", Reply::json(dishes));
        ::LogCapture log;
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        QCOMPARE(CatalogSql::scalar(
                     "SELECT COUNT(*) FROM tblDishItemNew WHERE length(dishnmae) = ?", {int(ServiceBounds::NAME_CHARS)})
                     .toInt(),
            kDishes);
        const QStringList lines = log.captured();
        const auto cutLines = std::count_if(lines.begin(), lines.end(),
            [](const QString &l) { return l.contains(QStringLiteral("dishname of 1000 characters cut to 200")); });
        QCOMPARE(cutLines, 3);
        QVERIFY2(log.contains(QStringLiteral("dishes: %1 texts cut in all").arg(kDishes)),
            qPrintable(lines.join(u'\n').right(2000)));
    }

    void noNetworkShowsSnackbar()
    {
        Fixture f;
        f.bo.setReply("get_unit_list", Reply::dropped());
        f.bo.setReply("payment_mode", Reply::json({{"success", 101}}));
        QCOMPARE(f.run(), MasterDataSync::Ending::Failed);
        QCOMPARE(f.ui.messages, QStringList {KeyConst::noNetMsg()});
        QCOMPARE(f.step, MasterDataSync::Step::PaymentModes);
    }

    void emptyListEmptiesAndAdvances()
    {
        Fixture f;
        f.seedOldRows();
        KeyConst::saveVal("lowstock_alert", false);
        KeyConst::saveString("updatetime", "");
        f.bo.setReply("get_unit_list", Reply::json(Json::array()));
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        QCOMPARE(rows("tblunit"), 0);
        QVERIFY(!stored("updatetime").isEmpty());
        QCOMPARE(seeded("tblcusines"), 0);
    }

    void offersKeptWhenLoyaltyFails()
    {
        Fixture f;
        f.seedOldRows();
        f.bo.setReply("get_loyalty_offer_data", Reply::json({{"success", 102}}));
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        QCOMPARE(rows("tbldiscount"), 1);
        QCOMPARE(rows("tblsection"), 1);
        QCOMPARE(seeded("tblsection"), 0);
    }

    void stepsSkippedBySettings_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("salesmen");
        QTest::addColumn<QStringList>("skipped");
        QTest::newRow("takeaway outlet") << "1"
                                         << "enable"
                                         << "enable" << QStringList {"get_alltables", "get_all_section"};
        QTest::newRow("groups off") << "3"
                                    << "disable"
                                    << "enable" << QStringList {"get_category_groups"};
        QTest::newRow("salesmen off") << "3"
                                      << "enable"
                                      << "disable" << QStringList {"get_salesman"};
    }
    void stepsSkippedBySettings()
    {
        QFETCH(QString, type);
        QFETCH(QString, groups);
        QFETCH(QString, salesmen);
        QFETCH(QStringList, skipped);
        Fixture f;
        f.seedOldRows();
        CatalogSql::insert("tblwaiter", {{"role", "Salesman"}});
        f.bo.setReply("sync_data",
            Reply::json({{"type_of_business", type.toStdString()}, {"category_tag", groups.toStdString()},
                {"salesman_selection_setting", salesmen.toStdString()}}));
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        for (const QString &endpoint : skipped)
            QCOMPARE(f.bo.count(endpoint.toStdString()), 0);
        if (type == "1")
            QCOMPARE(seeded("tblsection"), 1);
        if (groups == "disable")
            QCOMPARE(seeded("tblcusinesgroup"), 1);
        // Salesmen go either way; with the download off none come back.
        QCOMPARE(CatalogSql::scalar("SELECT COUNT(*) FROM tblwaiter WHERE role = 'Salesman'").toInt(),
            salesmen == "enable" ? 1 : 0);
    }

    void knownTablesKeepTheirState()
    {
        Fixture f;
        CatalogSql::insert("tbltable",
            {{"id", 1}, {"table_id", "1"}, {"table_name", "Window"}, {"table_status", "active"}, {"section_id", "9"}});
        f.bo.setReply("get_alltables",
            Reply::json(Json::array({{{"id", 1}, {"name", "T1"}}, {{"id", 3}, {"name", "T3"}, {"section_id", 2}}})));
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        const auto t
            = CatalogSql::select("SELECT table_id, table_name, table_status, section_id FROM tbltable ORDER BY id");
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0]["table_name"].toString(), QString("Window"));
        QCOMPARE(t[0]["table_status"].toString(), QString("active"));
        QVERIFY(t[0]["section_id"].isNull());
        QCOMPARE(t[1]["table_status"].toString(), QString("inactive"));
        QCOMPARE(t[1]["section_id"].toString(), QString("2"));
    }

    void notUpdatedSkipsCatalog()
    {
        Fixture f;
        f.bo.setReply("sync_data", Reply::json({{"is_data_updated", "no"}}));
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        QCOMPARE(f.bo.count("get_cuisine_by_restaurant"), 0);
        QCOMPARE(stored("iswaiter"), QString("true"));
        QVERIFY(stored("updatetime") != QString("<none>"));
    }

    void stockAlert_data()
    {
        QTest::addColumn<QByteArray>("low");
        QTest::addColumn<QByteArray>("expiry");
        QTest::addColumn<QString>("brandExpiry");
        QTest::addColumn<int>("shown");
        QTest::newRow("low stock") << QByteArray(R"([{"dish_name":"Tea","in_stock":"2"}])") << QByteArray("[]") << "on"
                                   << 1;
        QTest::newRow("expiry, brand off")
            << QByteArray("[]") << QByteArray(R"([{"item_name":"Cream"}])") << "off" << 0;
        QTest::newRow("expiry, both on") << QByteArray("[]") << QByteArray(R"([{"item_name":"Cream"}])") << "on" << 1;
        QTest::newRow("low stock fails") << QByteArray(R"({"success":102})") << QByteArray("[]") << "on" << 0;
        QTest::newRow("low stock null") << QByteArray("null") << QByteArray("[]") << "on" << 0;
    }
    void stockAlert()
    {
        QFETCH(QByteArray, low);
        QFETCH(QByteArray, expiry);
        QFETCH(QString, brandExpiry);
        QFETCH(int, shown);
        Fixture f;
        KeyConst::saveVal("lowstock_alert", true);
        KeyConst::saveString("stock_expiry", "on");
        KeyConst::saveString("brand_stock_expiry", brandExpiry);
        f.bo.setReply("low_stock_item_list", Reply::raw(low.toStdString(), "application/json"));
        f.bo.setReply("expiry_date_wise_item_stock_list", Reply::raw(expiry.toStdString(), "application/json"));
        // The alert is optional: the user is led on in every case.
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        QCOMPARE(f.host.lowStockShown, shown);
        QCOMPARE(stored("iswaiter"), QString("true"));
    }

    void redirectByRole_data()
    {
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("fromHome");
        QTest::addColumn<int>("ending");
        QTest::addColumn<QString>("selview");
        QTest::newRow("device cashier") << "DEMO01"
                                        << "2" << false << int(MasterDataSync::Ending::HomeScreen) << "takeaway";
        QTest::newRow("device kitchen") << "DEMO01"
                                        << "3" << false << int(MasterDataSync::Ending::KitchenChoice) << "dinein";
        QTest::newRow("device other role") << "DEMO01"
                                           << "5" << false << int(MasterDataSync::Ending::HomeScreen) << "dinein";
        QTest::newRow("staff list") << ""
                                    << "3" << false << int(MasterDataSync::Ending::HomeScreen) << "dinein";
        QTest::newRow("home, dine-in view") << "DEMO01"
                                            << "3" << true << int(MasterDataSync::Ending::HomeScreen) << "dinein";
    }
    void redirectByRole()
    {
        QFETCH(QString, deviceCode);
        QFETCH(QString, role);
        QFETCH(bool, fromHome);
        QFETCH(int, ending);
        QFETCH(QString, selview);
        Fixture f;
        KeyConst::saveVal("lowstock_alert", true);
        KeyConst::saveString("device_code", deviceCode);
        KeyConst::saveString("role", role);
        KeyConst::saveString("selview", "dinein");
        KeyConst::saveVal("iswaiter", false);
        QCOMPARE(int(f.run(fromHome)), ending);
        QCOMPARE(f.host.kitchenShown, ending == int(MasterDataSync::Ending::KitchenChoice) ? 1 : 0);
        QCOMPARE(stored("selview"), selview);
        // From the home screen: no stock alert and iswaiter as it was.
        QCOMPARE(f.bo.count("low_stock_item_list"), fromHome ? 0 : 1);
        QCOMPARE(stored("iswaiter"), QString(fromHome ? "false" : "true"));
    }

    // The dish rows are written off the event loop into a file beside the database, which the one
    // transaction copies in; where that file cannot be made they are written on the loop. Either
    // way the catalog is the one a direct write stores, and no file is left behind.
    void dishesStoredWhereverTheyAreWritten_data()
    {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("staged beside the database") << false;
        QTest::newRow("no staging file can be made") << true;
    }
    void dishesStoredWhereverTheyAreWritten()
    {
        QFETCH(bool, blocked);
        // The demo menu: options, modifiers, combos and packages, so every dish table has rows.
        std::ifstream in(DemoBackOffice::defaultDataDir() + "/get_all_dish_modifier_new.json");
        const Json menu = Json::parse(in, nullptr, false);
        QVERIFY(menu.is_array() && menu.size() > 100);
        const DbSchema::TableDef *const tables[]
            = {&DbSchema::Dishes, &DbSchema::Preference, &DbSchema::Modifier, &DbSchema::Combo};
        const auto catalog = [&] {
            QStringList all;
            for (const DbSchema::TableDef *t : tables) {
                QStringList columns = DbSchema::columns(*t);
                columns.removeOne(QStringLiteral("id"));
                for (const QVariantMap &row : CatalogSql::select(
                         QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns.join(u','), t->name))) {
                    QStringList values;
                    for (const QVariant &v : row)
                        values << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                    all << QString::fromLatin1(t->name) + u':' + values.join(u'|');
                }
            }
            return all;
        };

        Fixture f;
        f.seedOldRows();
        const QString staging = DbConnection::filePath() + QStringLiteral("-catalog");
        if (blocked)
            QVERIFY(QDir().mkpath(staging));
        f.bo.setReply("get_all_dish_modifier_new", Reply::json(menu));
        ::LogCapture log;
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        QCOMPARE(log.contains(QStringLiteral("catalog not staged")), blocked);
        QVERIFY(!log.contains(QStringLiteral("staged catalog not attached")));
        const QStringList synced = catalog();
        QCOMPARE(QFileInfo::exists(staging), blocked);
        for (const DbSchema::TableDef *t : tables)
            QVERIFY2(CatalogSql::count(t->name) > 0, t->name);

        QString error;
        QVERIFY2(DBDishes::addDishes(menu, &error), qPrintable(error));
        QCOMPARE(synced, catalog());
    }

    void slowPictureDownloadDoesNotHoldTheSync()
    {
        Fixture f;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        f.bo.setHandler("get_rest_logo_footer", [released](const FakeBackOffice::Request &) {
            released.wait();
            return Reply::json(Json::array());
        });
        // Finishing at all proves the sync did not wait for the picture.
        QCOMPARE(f.run(), MasterDataSync::Ending::HomeScreen);
        QCOMPARE(rows("tblwaiter"), 1);
        release.set_value();
    }
};

TAVIKORN_TEST_MAIN(TestMasterSync)
#include "tst_mastersync.moc"
