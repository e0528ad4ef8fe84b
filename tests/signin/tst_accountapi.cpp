/*
 * Runs the sign-in and account request functions against a fake back office and checks three
 * things: the fields sent, the record returned and what the user gets to see. The fixture starts
 * the service, points the installation at it and saves the ids the requests are built from. A
 * table of calls keyed by endpoint lets one test body cover all the functions in it. Failures come
 * back as values, 101 for no network and 102 for a failed or unreadable reply, while a recording
 * hook counts dialogs, messages and spinners.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "signin/adminAPI.h"
#include "signin/authenticationAPI.h"

#include <functional>

using Reply = FakeBackOffice::Reply;

namespace {

// The no-network dialog stays open until the fake clock moves on, then the user presses try again.
class LaterRetryHook : public RecordingUiHook
{
public:
    // The wait runs on the fake clock, so the dialog stays open until a test advances it by 1000
    // ms. Returning true stands for pressing try again.
    QCoro::Task<bool> showNoInternet() override
    {
        ++noInternetShown;
        co_await Platform::clock().delay(1000);
        co_return true;
    }
};

struct Fixture {
    TestEnv env;
    FakeBackOffice bo;
    Fixture()
    {
        // The service has to run before its base URL is written into the installation, and both
        // must be done before the first request.
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl(), "backoffice/request_timeout_ms=1000"});
        // These values turn up in the requests: rest_id as restaurant_id, rest_uniq_id as
        // rest_unique_id, brand_id in the brand-id header and waiterid as user_id. The empty
        // restaurant_user_name makes checkMembership() leave out its username field.
        for (const auto &[key, value] : {std::pair {"rest_id", "4"}, {"rest_uniq_id", "R4"}, {"brand_id", "7"},
                 {"restaurant_user_name", ""}, {"waiterid", "11"}})
            KeyConst::saveString(QString::fromLatin1(key), QString::fromLatin1(value));
    }
};

using Call = std::function<void()>;

// Each request function, called and run to its end.
const QMap<QString, Call> &calls()
{
    // The key is the endpoint's name, and the tests use it both to find the call and to script or
    // count its requests. A data row must use a key from this map: value() gives an empty function
    // for an unknown one, and calling that throws.
    static const QMap<QString, Call> map {
        {"admin_app_login", [] { runTask(authenticationAPI::masterLogin("boss", "pw")); }},
        {"restaurant_login", [] { runTask(authenticationAPI::login("cafe1", "pw")); }},
        {"device_code_login", [] { runTask(authenticationAPI::deviceCodeLogin("ABC123")); }},
        {"rest_list", [] { runTask(authenticationAPI::getRestList()); }},
        {"outlet_forgot_pwd", [] { runTask(authenticationAPI::forgotRestpwd("cafe1")); }},
        {"outlet_change_pwd", [] { runTask(authenticationAPI::changeoutletPwd("old", "new")); }},
        {"get_outlet_details", [] { runTask(authenticationAPI::getOutletDetail()); }},
        {"splashscreen_api", [] { runTask(authenticationAPI::checkMembership()); }},
        {"check_waiter_login", [] { runTask(authenticationAPI::checkUser()); }},
        {"check_device_code", [] { runTask(authenticationAPI::checkCode("ABC123")); }},
        {"get_country", [] { runTask(authenticationAPI::getCountry()); }},
        {"send_mail_query", [] { runTask(authenticationAPI::sendQuery("hello")); }},
        {"get_business_types", [] { runTask(adminAPI::getTypes()); }},
        {"register_brand",
            [] {
                runTask(adminAPI::brand_signup({{"brand_name", "B"}}));
            }},
    };
    return map;
}

} // namespace

// Qt Test pairs a function with the one of the same name ending in _data and runs it once for each
// row. Each run builds its own Fixture, so replies and request counts don't carry over.
class TestAccountApi : public QObject
{
    Q_OBJECT

private slots:
    // What each function shows for the two failure maps of the request layer.
    void failureHandling_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("onNoNetwork"); // "dialog", "text" or "none"
        QTest::addColumn<bool>("errorText");
        QTest::addColumn<bool>("spinner");
        QTest::newRow("masterLogin") << "admin_app_login"
                                     << "dialog" << true << true;
        QTest::newRow("login") << "restaurant_login"
                               << "dialog" << true << true;
        QTest::newRow("deviceCodeLogin") << "device_code_login"
                                         << "dialog" << true << true;
        QTest::newRow("getRestList") << "rest_list"
                                     << "dialog" << true << true;
        QTest::newRow("forgotRestpwd") << "outlet_forgot_pwd"
                                       << "dialog" << true << true;
        QTest::newRow("changeoutletPwd") << "outlet_change_pwd"
                                         << "text" << true << true;
        // Four functions fail without a message. getOutletDetail still shows its spinner, while
        // checkMembership, checkUser and checkCode show nothing at all.
        QTest::newRow("getOutletDetail") << "get_outlet_details"
                                         << "none" << false << true;
        QTest::newRow("checkMembership") << "splashscreen_api"
                                         << "none" << false << false;
        QTest::newRow("checkUser") << "check_waiter_login"
                                   << "none" << false << false;
        QTest::newRow("checkCode") << "check_device_code"
                                   << "none" << false << false;
        // The country list reports its failures as text but never shows a spinner.
        QTest::newRow("getCountry") << "get_country"
                                    << "text" << true << false;
        QTest::newRow("sendQuery") << "send_mail_query"
                                   << "text" << true << true;
        QTest::newRow("getTypes") << "get_business_types"
                                  << "dialog" << true << true;
        QTest::newRow("brand_signup") << "register_brand"
                                      << "text" << true << true;
    }

    void failureHandling()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, onNoNetwork);
        QFETCH(bool, errorText);
        QFETCH(bool, spinner);
        Fixture f;
        RecordingUiHook ui;
        const Call call = calls().value(endpoint);

        // The body has three steps on one fixture: no network, a dropped connection, then a
        // refusal. The messages are cleared between them, but the dialog and spinner counters run
        // on.
        f.env.reachability->connected = false;
        call();
        QCOMPARE(ui.noInternetShown, onNoNetwork == u"dialog" ? 1 : 0);
        QCOMPARE(ui.messages, onNoNetwork == u"text" ? QStringList {KeyConst::noNetMsg()} : QStringList {});
        QCOMPARE(ui.progressShown, spinner ? 1 : 0);
        // Each spinner shown must also be taken down on the failure path, or it would stay over
        // the screen.
        QCOMPARE(ui.progressDepth, 0);
        // Without a network the function gives up before it sends anything.
        QCOMPARE(f.bo.requests().size(), size_t(0));

        ui.messages.clear();
        f.env.reachability->connected = true;
        f.bo.setReply(endpoint.toStdString(), Reply::dropped());
        call();
        QCOMPARE(ui.messages, errorText ? QStringList {KeyConst::apiCatchErrorMsg()} : QStringList {});
        // The counter still holds the value from the first step, so an unchanged 1 means that the
        // dropped connection opened no second dialog.
        QCOMPARE(ui.noInternetShown, onNoNetwork == u"dialog" ? 1 : 0);

        // A refusal is for the screen to show.
        ui.messages.clear();
        // The same refusal goes to every endpoint, including those that normally answer with a
        // list. It must not count as an unreadable reply, which would show the error text.
        f.bo.setReply(endpoint.toStdString(), Reply::json({{"success", 0}, {"message", "Refused"}}));
        call();
        QCOMPARE(ui.messages, QStringList {});
    }

    void retrySendsTheRequestAgain_data()
    {
        QTest::addColumn<QString>("endpoint");
        // These are the six endpoints marked "dialog" in failureHandling_data(); a function that
        // gains or loses the dialog has to change in both places.
        for (const char *e : {"admin_app_login", "restaurant_login", "device_code_login", "rest_list",
                 "outlet_forgot_pwd", "get_business_types"})
            QTest::newRow(e) << QString::fromLatin1(e);
    }

    void retrySendsTheRequestAgain()
    {
        QFETCH(QString, endpoint);
        Fixture f;
        LaterRetryHook ui;
        f.env.reachability->connected = false;
        // The call returns while the dialog is still open, since the clock has not moved yet. The
        // function therefore doesn't wait for the user, and the retry runs later on its own.
        calls().value(endpoint)();
        QCOMPARE(ui.noInternetShown, 1);
        QCOMPARE(f.bo.count(endpoint.toStdString()), 0);

        // The network must be back before the clock moves. Otherwise the retry would find no
        // connection again and open another dialog instead of sending the request.
        f.env.reachability->connected = true;
        f.env.clock->advance(1000);
        QTRY_COMPARE(f.bo.count(endpoint.toStdString()), 1);
        // One spinner belongs to the offline attempt and one to the retry. Depth 0 shows that both
        // are gone, so the retry has also run to its end.
        QTRY_VERIFY(ui.progressShown == 2 && ui.progressDepth == 0);
    }

    void noNetworkRecords()
    {
        Fixture f;
        RecordingUiHook ui;
        f.env.reachability->connected = false;
        const MasterLogin m = runTask(authenticationAPI::masterLogin("boss", "pw"));
        // The code sits in the success field, and -1 stands for a field that is not set, so the
        // check tells 101 from "no value".
        QCOMPARE(m.success.value_or(-1), qint64(101));
        QVERIFY(m.message.isEmpty() && !m.restaurant && !m.userData && m.outletCount == 0);
        QCOMPARE(runTask(authenticationAPI::deviceCodeLogin("X")).success.value_or(-1), qint64(101));
        // This record keeps its success as text, unlike the sign-in records, so the code is
        // compared as "101".
        QCOMPARE(runTask(authenticationAPI::checkMembership()).success, QStringLiteral("101"));
        QVERIFY(runTask(authenticationAPI::getRestList()).isEmpty());
        // A record does come back here, and its name is the text "null", not an empty string.
        // Callers can't detect the failure by testing for a missing record.
        QCOMPARE(runTask(authenticationAPI::getOutletDetail())->name, QStringLiteral("null"));
    }

    void signInReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("success"); // -1: unset
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("errorShown");
        QTest::addColumn<bool>("hasOutlet");
        QTest::newRow("accepted") << QByteArray(R"({"success":1,"restaurant":{"id":4},"username":"u"})") << qint64(1)
                                  << "" << false << true;
        QTest::newRow("brand without outlet") << QByteArray(R"({"success":1,"role":"brand_admin","outlet_count":3})")
                                              << qint64(1) << "" << false << false;
        // A latitude sent as a number makes the user data unreadable, but that alone doesn't spoil
        // the sign-in: success stays 1 and the outlet is kept.
        QTest::newRow("user data unreadable")
            << QByteArray(R"({"success":1,"restaurant":{"id":4},"user_data":{"latitude":1.5}})") << qint64(1) << ""
            << false << true;
        // A null success leaves the field unset, which reads as -1 here. It is handled as a
        // refusal with the service's message and not as a broken reply.
        QTest::newRow("null success refuses") << QByteArray(R"({"success":null,"message":"Wrong password"})")
                                              << qint64(-1) << "Wrong password" << false << false;
        QTest::newRow("refused") << QByteArray(R"({"success":0,"message":"Wrong password"})") << qint64(0)
                                 << "Wrong password" << false << false;
        // Success has to be a number. The text "1" makes the whole reply unreadable, so the result
        // is 102, without an outlet and with the error text shown.
        QTest::newRow("text success") << QByteArray(R"({"success":"1","restaurant":{"id":4}})") << qint64(102) << ""
                                      << true << false;
        QTest::newRow("outlet unreadable")
            << QByteArray(R"({"success":1,"restaurant":{"id":"4"}})") << qint64(102) << "" << true << false;
        // The same broken outlet as above, but with success 0. The refusal stands and no error is
        // shown, because an outlet matters only once the sign-in is accepted.
        QTest::newRow("outlet unreadable, refused")
            << QByteArray(R"({"success":0,"restaurant":{"id":"4"}})") << qint64(0) << "" << false << false;
        QTest::newRow("list") << QByteArray("[]") << qint64(102) << "" << true << false;
    }

    void signInReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(qint64, success);
        QFETCH(QString, message);
        QFETCH(bool, errorShown);
        QFETCH(bool, hasOutlet);
        Fixture f;
        RecordingUiHook ui;
        // The reply goes out byte for byte as the row spells it, so the difference between 1, "1"
        // and null reaches the parser.
        f.bo.setReply("restaurant_login", Reply::raw(reply.toStdString(), "application/json"));
        const MasterLogin m = runTask(authenticationAPI::login("cafe1", "pw"));
        QCOMPARE(m.success.value_or(-1), success);
        QCOMPARE(m.message, message);
        QCOMPARE(ui.messages, errorShown ? QStringList {KeyConst::apiCatchErrorMsg()} : QStringList {});
        QCOMPARE(bool(m.restaurant), hasOutlet);
        QCOMPARE(f.bo.last("restaurant_login")->fieldNames(), (std::vector<std::string> {"username", "password"}));
    }

    void deviceCodeLogin()
    {
        Fixture f;
        RecordingUiHook ui;
        // Two replies are queued and used up in order: the first has its pin as text, the second
        // as a number.
        f.bo.enqueue("device_code_login", Reply::json({{"success", 1}, {"pin", "1234"}, {"restaurant", {{"id", 4}}}}));
        f.bo.enqueue("device_code_login", Reply::json({{"success", 1}, {"pin", 1234}}));
        const DeviceCode ok = runTask(authenticationAPI::deviceCodeLogin("ABC123"));
        QCOMPARE(ok.success.value_or(-1), qint64(1));
        QCOMPARE(ok.restaurant->id.value_or(-1), qint64(4));
        const auto sent = f.bo.last("device_code_login");
        QCOMPARE(sent->fieldNames(), (std::vector<std::string> {"device_code", "device_id", "platform"}));
        QCOMPARE(sent->field("device_code"), std::string("ABC123"));
        QCOMPARE(sent->field("device_id"), std::string("test-device-id"));
        QCOMPARE(sent->field("platform"), std::string("linux"));
        // A brand id is saved in the fixture, yet this request must go out without it.
        QVERIFY(!sent->hasHeader("brand-id"));
        QVERIFY(ui.messages.isEmpty());

        const DeviceCode bad = runTask(authenticationAPI::deviceCodeLogin("ABC123"));
        // The numeric pin 1234 makes the reply unreadable although its success is 1. The result is
        // 102 with no pin, and the error text is shown.
        QCOMPARE(bad.success.value_or(-1), qint64(102));
        QVERIFY(!bad.pin);
        QCOMPARE(ui.messages, QStringList {KeyConst::apiCatchErrorMsg()});
    }

    void checkMembershipFields_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("no user name") << "" << QStringList {"restaurant_id", "rest_unique_id"};
        QTest::newRow("user name") << "cafe1" << QStringList {"restaurant_id", "rest_unique_id", "username"};
    }

    void checkMembershipFields()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, fields);
        Fixture f;
        KeyConst::saveString(QStringLiteral("restaurant_user_name"), user);
        f.bo.setReply("splashscreen_api", Reply::json({{"success", 1}, {"decimal_value", 3}}));
        const MembershipPojo m = runTask(authenticationAPI::checkMembership());
        // The numbers 1 and 3 in the reply are read into text fields, so they compare as "1" and
        // "3".
        QCOMPARE(m.success, QStringLiteral("1"));
        QCOMPARE(m.decimalValue, QStringLiteral("3"));
        const auto sent = f.bo.last("splashscreen_api");
        QStringList names;
        for (const auto &n : sent->fieldNames())
            names << QString::fromStdString(n);
        QCOMPARE(names, fields);
        QCOMPARE(sent->qfield("restaurant_id"), QStringLiteral("4"));
        QCOMPARE(sent->qfield("rest_unique_id"), QStringLiteral("R4"));
        QCOMPARE(sent->header("brand-id"), std::string("7"));

        // A boolean is not accepted where the record reads urbanpiper_status, so an otherwise good
        // reply turns into 102.
        f.bo.setReply("splashscreen_api", Reply::json({{"success", 1}, {"urbanpiper_status", true}}));
        QCOMPARE(runTask(authenticationAPI::checkMembership()).success, QStringLiteral("102"));
    }

    void lists()
    {
        Fixture f;
        RecordingUiHook ui;
        f.bo.enqueue("rest_list",
            Reply::json(Json::array({{{"id", 1}, {"name", "North"}, {"username", "n1"}},
                {{"id", 2}, {"name", "South"}, {"username", "s1"}}})));
        // A map in place of the list gives an empty list without a message, so the caller can't
        // tell a refusal from a brand with no outlets.
        f.bo.enqueue("rest_list", Reply::json({{"success", 0}, {"message", "No outlets"}}));
        const QList<RestaurantPojo> outlets = runTask(authenticationAPI::getRestList());
        QCOMPARE(outlets.size(), 2);
        QCOMPARE(outlets[0].name, QStringLiteral("North"));
        QCOMPARE(outlets[1].username, QStringLiteral("s1"));
        QCOMPARE(f.bo.last("rest_list")->header("brand-id"), std::string("7"));
        QVERIFY(runTask(authenticationAPI::getRestList()).isEmpty());
        QVERIFY(ui.messages.isEmpty());

        f.bo.enqueue("get_business_types", Reply::json(Json::array({{{"id", 1}, {"type", "Cafe"}}})));
        f.bo.enqueue("get_business_types", Reply::json("types"));
        // Passing false switches off the spinner. The count stays at 2 after this call and rises
        // to 3 with the default argument below.
        const QList<Type> types = runTask(adminAPI::getTypes(false));
        QCOMPARE(types.size(), 1);
        QCOMPARE(types[0].type, QStringLiteral("Cafe"));
        QCOMPARE(ui.progressShown, 2); // the two outlet lists only
        // This takes the second queued reply, a bare text instead of a list, which also ends as an
        // empty list.
        QVERIFY(runTask(adminAPI::getTypes()).isEmpty());
        QCOMPARE(ui.progressShown, 3);
    }

    void mapReplies()
    {
        Fixture f;
        RecordingUiHook ui;
        // A list where a map is expected comes back as the empty map {}, while a proper map is
        // returned as received with its keys in the same order.
        f.bo.enqueue("register_brand", Reply::json(Json::array({1, 2})));
        f.bo.enqueue("register_brand", Reply::json({{"success", 1}, {"message", "Welcome"}}));
        QCOMPARE(JsonText::dump(runTask(adminAPI::brand_signup({{"brand_name", "B"}, {"password", "x"}}))),
            QStringLiteral("{}"));
        QCOMPARE(JsonText::dump(runTask(adminAPI::brand_signup({}))),
            QStringLiteral(R"({"success":1,"message":"Welcome"})"));
        // The map given to brand_signup() becomes the form: its keys are the field names. Index 0
        // is the first of the two calls, as the second sent an empty map.
        QCOMPARE(
            f.bo.requests("register_brand")[0].fieldNames(), (std::vector<std::string> {"brand_name", "password"}));

        // Three replies for three different results: a list gives no record at all, a readable map
        // gives the real record, and an id sent as the text "4" gives a record whose fields read
        // "null". A caller has to allow for both the missing record and the "null" text.
        f.bo.enqueue("get_outlet_details", Reply::json(Json::array()));
        f.bo.enqueue("get_outlet_details", Reply::json({{"id", 4}, {"pack_charge_type", "peritem"}}));
        f.bo.enqueue("get_outlet_details", Reply::json({{"id", "4"}, {"pack_charge_type", "peritem"}}));
        QVERIFY(!runTask(authenticationAPI::getOutletDetail()));
        QCOMPARE(runTask(authenticationAPI::getOutletDetail())->packChargeType, QStringLiteral("peritem"));
        QCOMPARE(runTask(authenticationAPI::getOutletDetail())->packChargeType, QStringLiteral("null"));
        QCOMPARE(f.bo.last("get_outlet_details")->fieldNames(), std::vector<std::string> {"outlet_id"});
        QVERIFY(ui.messages.isEmpty());

        // The name is saved first because changeoutletPwd() takes the username from the settings,
        // not from its arguments.
        KeyConst::saveString(QStringLiteral("restaurant_user_name"), QStringLiteral("cafe1"));
        // The remaining endpoints have no scripted reply. The results are ignored, and just the
        // recorded requests are compared.
        runTask(authenticationAPI::changeoutletPwd("old", "new"));
        const auto pwd = f.bo.last("outlet_change_pwd");
        QCOMPARE(pwd->fieldNames(),
            (std::vector<std::string> {
                "restaurant_id", "rest_unique_id", "current_password", "new_password", "username"}));
        QCOMPARE(pwd->field("new_password"), std::string("new"));
        QCOMPARE(pwd->field("username"), std::string("cafe1"));

        runTask(authenticationAPI::checkUser());
        const auto user = f.bo.last("check_waiter_login");
        QCOMPARE(
            user->fieldNames(), (std::vector<std::string> {"restaurant_id", "rest_unique_id", "user_id", "device_id"}));
        QCOMPARE(user->field("user_id"), std::string("11"));
        QCOMPARE(user->field("device_id"), std::string("test-device-id"));

        runTask(authenticationAPI::sendQuery("Printer broken"));
        QCOMPARE(f.bo.last("send_mail_query")->field("query_message"), std::string("Printer broken"));
    }
};

// The class is declared in a source file, so its moc output has to be included below it; without
// that the Q_OBJECT parts would not link.
TAVIKORN_TEST_MAIN(TestAccountApi)
#include "tst_accountapi.moc"
