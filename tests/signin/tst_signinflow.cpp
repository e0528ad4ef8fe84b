/*
 * Checks the sign-in logic without pages: each call gets a canned back-office reply, and the test
 * looks at the next step it returns, the messages shown, the request sent and the settings stored.
 * Admin, outlet and device-code sign-in share one fixture, and their data rows splice JSON
 * fragments into whole replies. Saved settings are part of the input as well as of the result, so
 * the order in which a test saves, signs in and reads back matters. Some tests also ask which
 * screen a later start would choose from what was stored.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "app/FirstScreenChoice.h"
#include "core/AppLocalizations.h"
#include "core/DBSavePref.h"
#include "core/KeyConst.h"
#include "signin/SignInFlow.h"

using Reply = FakeBackOffice::Reply;
using Next = SignInFlow::Next;

namespace {

// The environment is declared first and so destroyed last, after the hook and the back office. The
// constructor starts the server before writing its URL to the settings, so a test can sign in as
// soon as it has a fixture.
struct Fixture {
    TestEnv env;
    FakeBackOffice bo;
    RecordingUiHook hook;
    Fixture()
    {
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl(), "backoffice/request_timeout_ms=1000"});
    }
    // Sets a standing reply: a test that signs in twice gets it both times, until another is set
    // for the endpoint.
    void reply(const char *endpoint, const QByteArray &json)
    {
        bo.setReply(endpoint, Reply::json(FakeBackOffice::Json::parse(json.toStdString())));
    }
};

QString stored(const char *key)
{
    return DBSavePref::getValue(QString::fromLatin1(key)).value_or(QStringLiteral("<none>"));
}

// "key=value" pairs that must hold after the call.
void checkStored(const QStringList &expected)
{
    // Splits at the first "=", so a value may contain further ones. The whole pair is compared, so
    // that a mismatch names its key. QCOMPARE returns from this function only: the remaining pairs
    // are skipped and the caller goes on, which is why the tests call it as their last step.
    for (const QString &line : expected) {
        const int eq = line.indexOf(u'=');
        QCOMPARE(line.left(eq) + u'=' + stored(line.left(eq).toLatin1().constData()), line);
    }
}

// Spliced into replies as the value of "restaurant". Its cash drawer is on, so a device-code reply
// built with it must also say whether the opening balance was added, or the sign-in fails.
const QByteArray kOutlet = R"({"id":4,"rest_unique_id":"R4","name":"Cafe","cash_drawer":"on"})";

} // namespace

class TestSignInFlow : public QObject
{
    Q_OBJECT
private slots:
    void adminSignIn_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<Next>("next");
        QTest::addColumn<QStringList>("messages"); // "@key" is a translation key
        QTest::addColumn<QStringList>("settings");
        // A fragment without outer braces; each row puts its own commas and braces around it.
        const QByteArray user = R"("user_data":{"name":"Brand","reseller_id":"9"},"brand_user_id":"7")";
        QTest::newRow("outlet admin") << (R"({"success":1,"role":"outlet_admin","username":"cafe1",)" + user
            + R"(,"restaurant":)" + kOutlet + "}")
                                      << Next::OutletDashboard << QStringList {}
                                      << QStringList {"reseller_id=9", "restaurant_user_name=cafe1", "rest_id=4"};
        // One outlet sends a brand admin straight to that outlet's dashboard. The reply has no
        // user_data, so reseller_id stays unwritten.
        QTest::newRow("brand with one outlet")
            << (R"({"success":1,"role":"brand_admin","outlet_count":1,"username":"b1","restaurant":)" + kOutlet + "}")
            << Next::OutletDashboard << QStringList {} << QStringList {"restaurant_user_name=b1", "reseller_id=<none>"};
        // No outlet is chosen yet: the "old" id saved by the test must be blanked and not
        // replaced.
        QTest::newRow("brand with three outlets")
            << (R"({"success":1,"role":"brand_admin","outlet_count":3,)" + user + "}") << Next::OutletList
            << QStringList {} << QStringList {"reseller_id=9", "brandname=Brand", "brand_id=7", "rest_id="};
        // The count is one here as well, yet the list opens: the shortcut to the dashboard depends
        // on the role too.
        QTest::newRow("other role takes the brand path")
            << (R"({"success":1,"role":"cashier","outlet_count":1,)" + user + "}") << Next::OutletList << QStringList {}
            << QStringList {"brand_id=7"};
        // The reply does carry brand_user_id, but as the account is missing nothing is stored: a
        // sign-in that fails halfway must not leave a brand behind.
        QTest::newRow("brand path without the brand account fails")
            << QByteArray(R"({"success":1,"role":"brand_admin","outlet_count":2,"brand_user_id":"7"})") << Next::Stay
            << QStringList {"@api_catch_error_msg"} << QStringList {"brand_id=<none>"};
        // The same rule on the outlet path: the account data is there, but neither it nor the user
        // name is stored without the outlet.
        QTest::newRow("outlet path without the outlet fails")
            << (R"({"success":1,"role":"outlet_admin","username":"cafe1",)" + user + "}") << Next::Stay
            << QStringList {"@api_catch_error_msg"}
            << QStringList {"reseller_id=<none>", "restaurant_user_name=<none>"};
        QTest::newRow("refusal shows its message")
            << QByteArray(R"({"success":0,"message":"Wrong password"})") << Next::Stay << QStringList {"Wrong password"}
            << QStringList {"rest_id="};
        QTest::newRow("refusal without a message shows nothing")
            << QByteArray(R"({"success":0})") << Next::Stay << QStringList {} << QStringList {};
        // Neither 0 nor 1: the server's text is dropped and the generic failure text shows, once.
        QTest::newRow("failure code gets only the request's message")
            << QByteArray(R"({"success":102,"message":"server says"})") << Next::Stay
            << QStringList {"@api_catch_error_msg"} << QStringList {};
        // Valid JSON, but an array where an object is needed.
        QTest::newRow("unreadable reply once")
            << QByteArray(R"([1,2])") << Next::Stay << QStringList {"@api_catch_error_msg"} << QStringList {};
    }
    void adminSignIn()
    {
        QFETCH(QByteArray, reply);
        QFETCH(Next, next);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, settings);
        Fixture f;
        // An id left from an earlier sign-in; initView() runs after it is saved, so the rows can
        // tell whether it was cleared.
        KeyConst::saveString("rest_id", "old");
        SignInFlow::initView();
        f.reply("admin_app_login", reply);
        const SignInFlow::Outcome out = runTask(SignInFlow::adminSignIn(" Boss ", "Pw 1", nullptr));
        QCOMPARE(out.next, next);
        const auto req = f.bo.requests("admin_app_login").at(0);
        QCOMPARE(req.qfield("username"), QStringLiteral(" Boss "));
        QCOMPARE(req.qfield("password"), QStringLiteral("Pw 1"));
        // Only the "@" entries are translated; the others are server texts and are compared as
        // they stand.
        for (QString &m : messages)
            if (m.startsWith(u'@'))
                m = AppLocalizations::of().translate(m.mid(1));
        QCOMPARE(f.hook.messages, messages);
        QCOMPARE(f.hook.progressDepth, 0);
        checkStored(settings);
    }

    void outletPasswordWithCallerStoresNothing()
    {
        Fixture f;
        f.reply("restaurant_login", R"({"success":1,"role":"outlet_admin","restaurant":)" + kOutlet + "}");
        // The terminal is signed in to the outlet the reply names.
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        RestaurantPojo outlet;
        outlet.username = "cafe1";
        QCOMPARE(runTask(SignInFlow::outletSignIn(outlet, "pw", true)).next, Next::Callback);
        QCOMPARE(stored("restaurant_user_name"), QStringLiteral("<none>"));
        QCOMPARE(runTask(SignInFlow::outletSignIn(outlet, "pw", false)).next, Next::OutletDashboard);
        QCOMPARE(stored("restaurant_user_name"), QStringLiteral("cafe1"));
        QCOMPARE(f.bo.requests("restaurant_login").at(0).qfield("username"), QStringLiteral("cafe1"));
    }

    // A password checked for a caller proves this outlet's: another outlet's name and password,
    // or a reply that names no outlet, unlock nothing.
    void callerCheckPassesOnlyThisOutlet_data()
    {
        QTest::addColumn<QByteArray>("outlet");
        QTest::addColumn<Next>("next");
        QTest::newRow("this outlet") << kOutlet << Next::Callback;
        QTest::newRow("another outlet") << QByteArray(R"({"id":5,"rest_unique_id":"R5"})") << Next::Stay;
        // One matching id is not enough: the unique id must agree as well.
        QTest::newRow("same id, other unique id") << QByteArray(R"({"id":4,"rest_unique_id":"R5"})") << Next::Stay;
        // Becomes "restaurant":null in the reply, which must be refused like a different outlet.
        QTest::newRow("no outlet named") << QByteArray("null") << Next::Stay;
    }
    void callerCheckPassesOnlyThisOutlet()
    {
        QFETCH(QByteArray, outlet);
        QFETCH(Next, next);
        Fixture f;
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("rest_uniq_id", "R4");
        f.reply("restaurant_login", R"({"success":1,"role":"outlet_admin","restaurant":)" + outlet + "}");
        RestaurantPojo typed;
        // Not the outlet's usual name, yet the first row still passes: the outlet named in the
        // reply decides, not the name typed.
        typed.username = "other1";
        QCOMPARE(runTask(SignInFlow::outletSignIn(typed, "pw", true)).next, next);
        const QStringList messages
            = next == Next::Stay ? QStringList {tr_("outlet_login_other_outlet")} : QStringList {};
        QCOMPARE(f.hook.messages, messages);
        // Holds in every row: neither a passed nor a refused check may switch the terminal to
        // another outlet.
        QCOMPARE(KeyConst::retriveString("rest_id"), u"4"_qs);
    }

    void deviceCode_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<Next>("next");
        QTest::addColumn<QStringList>("settings");
        // Ends in a comma, so each row must add at least one more field before closing the brace.
        // The role is left out because it differs from row to row.
        const QByteArray member = R"("success":1,"member_id":"21","member_username":"asha","pin":"1357",)";
        const QByteArray off = R"("restaurant":{"id":4,"cash_drawer":"off"})";
        const QByteArray on = R"("restaurant":{"id":4,"cash_drawer":"on"})";
        // The drawer is on and no balance was added, so the opening balance comes before the role
        // is looked at. The member is stored already, but balance_id 8 is not. The three d's in
        // daily_balance_addded belong to the field name and must be kept in new rows.
        QTest::newRow("no opening balance yet")
            << ("{" + member + R"("member_role_id":"2","daily_balance_addded":"false","balance_id":"8",)" + on + "}")
            << Next::OpeningBalance << QStringList {"daily_balance_id=<none>", "waiterid=21", "role=2"};
        QTest::newRow("balance recorded goes by role")
            << ("{" + member + R"("member_role_id":"2","daily_balance_addded":"true","balance_id":"8",)" + on + "}")
            << Next::Sync << QStringList {"daily_balance_id=8"};
        // With the drawer off, the balance state may be missing. cashier_per follows
        // allow_payment, and the topic is blanked when the reply has none.
        QTest::newRow("cashier syncs") << ("{" + member
            + R"("member_role_id":"2","balance_id":"8","allow_payment":"false",)" + off
            + "}") << Next::Sync << QStringList {"daily_balance_id=8", "cashier_per=false", "topic="};
        // Shows the values stored for missing fields: without allow_payment cashier_per is true,
        // and without a token order_token is the text "null". The topic is kept as compact JSON
        // text, so spacing and key order count.
        QTest::newRow("kitchen chooses") << ("{" + member
            + R"("member_role_id":"3","topic_data":{"category_name":"c","quote_text":"q","image_name":"i"},)" + off
            + "}") << Next::Kitchen
                                         << QStringList {"cashier_per=true",
                                                R"(topic={"category_name":"c","quote_text":"q","image_name":"i"})",
                                                "restaurant_user_name=asha", "username=asha", "order_token=null"};
        // Stay does not always mean failure: this sign-in succeeded and its settings are stored,
        // the code in upper case and the date from the fake clock.
        QTest::newRow("other role stays") << ("{" + member + R"("member_role_id":"4",)" + off + "}") << Next::Stay
                                          << QStringList {"device_code=AB12CD", "foc_dt=2026-03-04"};
        QTest::newRow("no outlet is a failure") << ("{" + member + R"("member_role_id":"2"})") << Next::Stay
                                                << QStringList {"device_code=<none>", "waiterid=<none>"};
        // The drawer is on but the reply does not say whether the balance was added. That fails
        // the sign-in before the device code is stored.
        QTest::newRow("cash drawer without the balance state is a failure")
            << ("{" + member + R"("member_role_id":"2",)" + on + "}") << Next::Stay
            << QStringList {"device_code=<none>"};
        QTest::newRow("refusal") << QByteArray(R"({"success":0,"message":"Invalid device code"})") << Next::Stay
                                 << QStringList {"device_code=<none>"};
    }
    void deviceCode()
    {
        QFETCH(QByteArray, reply);
        QFETCH(Next, next);
        QFETCH(QStringList, settings);
        Fixture f;
        // One minute before midnight, so the stored foc_dt must still be 2026-03-04.
        f.env.clock->setNow(QDateTime(QDate(2026, 3, 4), QTime(23, 59)));
        f.reply("device_code_login", reply);
        // Typed in lower case; the request must carry AB12CD.
        QCOMPARE(runTask(SignInFlow::deviceCodeSignIn("ab12cd")).next, next);
        QCOMPARE(f.bo.requests("device_code_login").at(0).qfield("device_code"), QStringLiteral("AB12CD"));
        QCOMPARE(f.hook.progressDepth, 0);
        checkStored(settings);
    }

    // A view chosen in an earlier session (a staff tap whose sign-in never finished) outlives the
    // outlet sign-out; a device sign-in left at its opening balance must not restart on the outlet
    // dashboard with it.
    void deviceCodeStartsWithoutAChosenView_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("firstScreen");
        const QByteArray member = R"({"success":1,"member_id":"21","member_username":"asha",)";
        QTest::newRow("cashier at the opening balance")
            << (member + R"("member_role_id":"2","daily_balance_addded":"false","restaurant":)" + kOutlet + "}")
            << QStringLiteral("Login");
        QTest::newRow("kitchen manager before the choice")
            << (member + R"("member_role_id":"3","daily_balance_addded":"true","restaurant":)" + kOutlet + "}")
            << QStringLiteral("Login");
    }
    void deviceCodeStartsWithoutAChosenView()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, firstScreen);
        Fixture f;
        // Saved before the sign-in, as leftovers from an earlier session that the sign-in has to
        // deal with.
        KeyConst::saveString("selview", "takeaway");
        KeyConst::saveString("brand_id", "7");
        f.reply("device_code_login", reply);
        // The rows lead to different next steps, so this asks only that the sign-in went through;
        // after a refusal the checks below would prove nothing.
        QVERIFY(runTask(SignInFlow::deviceCodeSignIn("AB12CD")).next != Next::Stay);
        QCOMPARE(stored("selview"), QString());
        // Works out the first screen from the stored settings alone, as if the program were
        // started again at this point.
        QCOMPARE(FirstScreenChoice::changeScreen(StartupKeys::stored()).route, firstScreen);
    }

    // The outlet's own sign-in after a device sign-in left at its opening balance.
    void outletSignInEndsAnUnfinishedDeviceSignIn_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::newRow("admin sign-in") << true;
        QTest::newRow("outlet password") << false;
    }
    void outletSignInEndsAnUnfinishedDeviceSignIn()
    {
        QFETCH(bool, admin);
        Fixture f;
        // kOutlet has its cash drawer on and the balance is not added, so this sign-in halts at
        // the opening balance with the member's settings already stored.
        f.reply("device_code_login",
            R"({"success":1,"member_id":"21","member_role_id":"2","daily_balance_addded":"false","restaurant":)"
                + kOutlet + "}");
        QCOMPARE(runTask(SignInFlow::deviceCodeSignIn("AB12CD")).next, Next::OpeningBalance);
        // Serves both endpoints: the row decides which one gets it and which call is made.
        const QByteArray outletReply
            = R"({"success":1,"role":"outlet_admin","restaurant":{"id":4,"brand_user_id":"7"}})";
        f.reply(admin ? "admin_app_login" : "restaurant_login", outletReply);
        RestaurantPojo outlet;
        outlet.username = QStringLiteral("cafe1");
        const Next next = admin ? runTask(SignInFlow::adminSignIn("cafe", "demo", nullptr)).next
                                : runTask(SignInFlow::outletSignIn(outlet, "demo", false)).next;
        QCOMPARE(next, Next::OutletDashboard);
        // The sign-in must blank the device code, and the next start must then go to the outlet
        // dashboard rather than back to the device sign-in.
        QCOMPARE(stored("device_code"), QString());
        QCOMPARE(FirstScreenChoice::changeScreen(StartupKeys::stored()).route, QStringLiteral("OutletDashboard"));
    }

    // An error page is not the service's refusal: the generic failure text, never its body.
    void errorStatusIsAFailure_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("admin") << "admin_app_login";
        QTest::newRow("outlet") << "restaurant_login";
        QTest::newRow("device code") << "device_code_login";
    }
    void errorStatusIsAFailure()
    {
        QFETCH(QString, endpoint);
        Fixture f;
        SignInFlow::initView();
        // The body alone would pass for an ordinary refusal, whose message is shown. Only the
        // status 500 marks it as a failure, so this text must not reach the user.
        f.bo.setReply(endpoint.toStdString(),
            Reply::json({{"success", 0}, {"message", "SQLSTATE[HY000] injected"}, {"role", "outlet_admin"}}, 500));
        RestaurantPojo outlet;
        outlet.username = "cafe1";
        // Each endpoint has its own entry point; a name that matches neither of the first two
        // falls through to the device code.
        const SignInFlow::Outcome out = endpoint == u"admin_app_login"_qs
            ? runTask(SignInFlow::adminSignIn("boss", "pw", nullptr))
            : endpoint == u"restaurant_login"_qs ? runTask(SignInFlow::outletSignIn(outlet, "pw", false))
                                                 : runTask(SignInFlow::deviceCodeSignIn("AB12CD"));
        QCOMPARE(out.next, Next::Stay);
        QCOMPARE(f.hook.messages, QStringList {KeyConst::apiCatchErrorMsg()});
        QCOMPARE(f.hook.progressDepth, 0);
        // A failed request must leave no trace of a sign-in in the settings.
        checkStored({"device_code=<none>", "restaurant_user_name=<none>"});
    }

    void deviceCodeValidation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        // Five and seven characters are refused and six pass, while an empty code has an error of
        // its own. Lower case is valid because the code is put in upper case before it is sent.
        QTest::newRow("empty") << ""
                               << "empty_device_code";
        QTest::newRow("short") << "AB12C"
                               << "error_device_code_validation";
        QTest::newRow("long") << "AB12CDE"
                              << "error_device_code_validation";
        QTest::newRow("lower case passes") << "ab12cd"
                                           << "";
    }
    void deviceCodeValidation()
    {
        QFETCH(QString, code);
        QFETCH(QString, error);
        // A valid code gives no error at all, which value_or() turns into the empty string of the
        // last row.
        QCOMPARE(SignInFlow::validateDeviceCode(code).value_or(QString()), error);
    }

    void leavingTheOutletListForgetsTheBrand()
    {
        // Settings are all this needs: no back office is started and no UI hook is set up.
        TestEnv env;
        KeyConst::saveString("brand_id", "7");
        KeyConst::saveString("brandname", "Brand");
        SignInFlow::leaveOutletList();
        QCOMPARE(stored("brand_id"), QString());
        QCOMPARE(stored("brandname"), QString());
    }
};

TAVIKORN_TEST_MAIN(TestSignInFlow)
#include "tst_signinflow.moc"
