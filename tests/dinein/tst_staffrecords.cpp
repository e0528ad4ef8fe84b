/*
 * Checks the staff records and the calls that go with them: reading and writing a waiter, finding
 * a salesman by code, reading the sign-in reply, and how the list, device change and kitchen check
 * behave when the back office refuses or cannot be reached. The fixture supplies a fake back
 * office, bo, which answers by endpoint name and counts the posts, and a hook that records
 * messages and dialogs and decides on retries. Network tests set the replies and the retries
 * first, run one coroutine to its end, and then compare counts and messages.
 */
#include "FakeBackOffice.h"
#include "RecordingUiHook.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "app/AppObjects.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/api_service.h"
#include "dinein/WaiterHelper.h"
#include "orders/DBWaiter.h"
#include "signin/WaiterLogin.h"
#include "signin/waiterAPI.h"
#include "ui/host/Navigator.h"

#include <QStackedWidget>

using Reply = FakeBackOffice::Reply;

namespace {

// The result of fromJson() is dereferenced unchecked, so it must be given JSON that reads as a
// waiter.
Waiter staffRecord(const char *json)
{
    return *Waiter::fromJson(Json::parse(json));
}

} // namespace

class TestStaffRecords : public QObject, public ScreenFixture
{
    Q_OBJECT

private slots:
    // Hook and BackOffice provide the hook and bo members used below; both start fresh for each
    // row, so counts begin at zero.
    void init() { QVERIFY(setUp(Hook | BackOffice | SignedIn)); }
    void cleanup() { tearDown(); }

    // The eleven keys in their order; a record read back from them is the same record.
    void waiterToJson()
    {
        const Waiter w = staffRecord(R"({"user_id":7,"user_name":"asha","kdk_show":"no","allow_payment":"true",)"
                                     R"("full_name":"Asha Patil","allow_barcode_payment":"false","role":"Cashier",)"
                                     R"("speciality":"","role_id":"2","color_code":"teal","emp_code":"E7"})");
        const Json j = w.toJson();
        QCOMPARE(JsonText::dump(j),
            QStringLiteral(R"({"user_id":7,"user_name":"asha","kdk_show":"no","allow_payment":"true",)"
                           R"("full_name":"Asha Patil","allow_barcode_payment":"false","role":"Cashier",)"
                           R"("speciality":"","role_id":"2","color_code":"teal","emp_code":"E7"})"));
        // Compared as dumped text, so the order of the keys counts as well as their values.
        QCOMPARE(JsonText::dump(Waiter::fromJson(j)->toJson()), JsonText::dump(j));

        // An untouched record still writes all eleven keys, with null where it has no value, so a
        // reader finds the same keys for every record.
        Waiter bare;
        const Json empty = bare.toJson();
        QCOMPARE(empty.size(), size_t(11));
        QVERIFY(empty.at("user_id").is_null());
        QVERIFY(empty.at("emp_code").is_null());
    }

    // The record keeps what it read; only the shown name treats a missing full name as none.
    void displayName_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("full name") << QByteArray(R"({"user_name":"sam","full_name":"Sam Rao"})") << "Sam Rao"
                                   << "Sam Rao";
        QTest::newRow("empty") << QByteArray(R"({"user_name":"sam","full_name":""})") << ""
                               << "sam";
        // Both a null and an absent full name are read as the text "null". displayName() has to
        // treat that text like an empty name and fall back to the user name.
        QTest::newRow("null") << QByteArray(R"({"user_name":"sam","full_name":null})") << "null"
                              << "sam";
        QTest::newRow("absent") << QByteArray(R"({"user_name":"sam"})") << "null"
                                << "sam";
    }
    void displayName()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, fullName);
        QFETCH(QString, shown);
        const Waiter w = staffRecord(json.constData());
        QCOMPARE(w.fullName, fullName);
        // The raw name and the shown name are checked separately, since the record may hold "null"
        // while the user sees "sam".
        QCOMPARE(w.displayName(), shown);
        // Stored and read back, the same.
        QVERIFY(DBWaiter::addwaiter(w) > 0);
        QCOMPARE(Waiter::fromMap(w.toMap()).displayName(), shown);
    }

    void salesmanByCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("found"); // the user id, 0 for none
        // Users 1 and 2 are both salesmen with the code E1; the one stored first is found.
        QTest::newRow("first of two with the code") << "E1" << 1;
        // The code exists but belongs to a cashier, so the role has to match too.
        QTest::newRow("a cashier's code") << "E2" << 0;
        // The quotes are ordinary characters of the code here, so no stored code equals it; the
        // next row finds a stored code that contains one.
        QTest::newRow("typed with a quote") << "E1' OR '1'='1" << 0;
        QTest::newRow("a quote in a stored code") << "E'3" << 3;
        // An empty code must not find user 5, the salesman stored without a code.
        QTest::newRow("no code") << "" << 0;
        QTest::newRow("case differs") << "e1" << 0;
    }
    void salesmanByCode()
    {
        QFETCH(QString, code);
        QFETCH(int, found);
        for (const char *json :
            {R"({"user_id":1,"role":"Salesman","emp_code":"E1"})", R"({"user_id":2,"role":"Salesman","emp_code":"E1"})",
                R"({"user_id":4,"role":"Cashier","emp_code":"E2"})",
                "{\"user_id\":3,\"role\":\"Salesman\",\"emp_code\":\"E'3\"}"}) {
            QVERIFY(DBWaiter::addwaiter(staffRecord(json)) > 0);
        }
        Waiter noCode = staffRecord(R"({"user_id":5,"role":"Salesman"})");
        // Cleared by hand, so that the record has no code at all, whatever reading made of the
        // absent key.
        noCode.empCode.reset();
        QVERIFY(DBWaiter::addwaiter(noCode) > 0);
        const std::optional<Waiter> got = DBWaiter::getSalesman(code);
        // None counts as 0. A record found without an id would give -1, which no row expects, so
        // it cannot pass for "none".
        QCOMPARE(got ? int(got->id.value_or(-1)) : 0, found);
        if (got)
            QCOMPARE(got->role, QString("Salesman"));
    }

    void signInReply_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("read"); // "field=value"
        // Only the fields named in a row's list are compared; the other keys just have to be
        // accepted.
        QTest::newRow("full") << QByteArray(
            R"({"success":1,"message":"ok","allow_payment":"true",)"
            R"("allow_barcode_payment":"false","pin":"1357","admin_pin":"2468",)"
            R"("daily_balance_addded":"true","balance_id":17,"opening_bal":"500",)"
            R"("op_time":"09:00","last_order_no":"A-41","check_foc":"true",)"
            R"("foc_amt":"500","foc_order_amt":120.5,"topic_data":{"category_name":"c"}})")
                              << QStringList {"success=1", "message=ok", "allowPayment=true", "pin=1357",
                                     "balanceId=17", "focOrderAmt=120.5", "topic=yes"};
        // What an almost empty reply gives: payment is allowed, the PIN is missing, and the
        // balance id and order amount are the text "null".
        QTest::newRow("bare") << QByteArray(R"({"success":0})")
                              << QStringList {"success=0", "message=", "allowPayment=true", "pin=<none>",
                                     "balanceId=null", "focOrderAmt=null", "topic=no"};
        QTest::newRow("payment off only for the text false")
            << QByteArray(R"({"allow_payment":"false"})") << QStringList {"allowPayment=false"};
        QTest::newRow("payment false as a truth value")
            << QByteArray(R"({"allow_payment":false})") << QStringList {"allowPayment=false"};
        // Only false or the text "false" turns payment off; any other text, even "no", leaves it
        // on.
        QTest::newRow("payment by other text")
            << QByteArray(R"({"allow_payment":"no"})") << QStringList {"allowPayment=true"};
        // A null message becomes an empty text, so nothing like "null" can be shown to the user.
        QTest::newRow("null message") << QByteArray(R"({"success":0,"message":null})") << QStringList {"message="};
        QTest::newRow("null topic") << QByteArray(R"({"topic_data":null})") << QStringList {"topic=no"};
        // One value of the wrong type makes the whole reply unreadable, even though success is
        // fine here.
        QTest::newRow("a number for the PIN") << QByteArray(R"({"success":1,"pin":1357})") << QStringList {};
        QTest::newRow("success as text") << QByteArray(R"({"success":"1"})") << QStringList {};
        QTest::newRow("topic not a map") << QByteArray(R"({"success":1,"topic_data":"tip"})") << QStringList {};
        QTest::newRow("a list") << QByteArray("[]") << QStringList {};
    }
    // An empty "read" list: the reply cannot be read.
    void signInReply()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, read);
        const std::optional<WaiterLogin> w = WaiterLogin::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(bool(w), !read.isEmpty());
        if (!w)
            return;
        const QMap<QString, QString> got {{"success", w->success ? QString::number(*w->success) : "<none>"},
            {"message", w->message}, {"allowPayment", w->allowPayment ? "true" : "false"},
            {"pin", w->pin.value_or("<none>")}, {"balanceId", w->balanceId}, {"focOrderAmt", w->focOrderAmt},
            {"topic", w->topicData ? "yes" : "no"}};
        // For "pin=1357" the part before the equals sign looks up the value, and the pair is built
        // again from it. A mismatch therefore prints the field's name along with both values.
        for (const QString &pair : read)
            QCOMPARE(pair.section(u'=', 0, 0) + u'=' + got.value(pair.section(u'=', 0, 0)), pair);
        // Written back, it reads the same; the topic only when there is one.
        const Json back = w->toJson();
        // The topic key must be left out when there is no topic, not written as null.
        QCOMPARE(back.contains("topic_data"), bool(w->topicData));
        QCOMPARE(JsonText::dump(WaiterLogin::fromJson(back)->toJson()), JsonText::dump(back));
    }

    void staffListRetry_data()
    {
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("posts");
        QTest::addColumn<int>("dialogs");
        // First post: no network, one dialog. The retry is the second post and brings the two
        // waiters.
        QTest::newRow("retried: the retry's list") << 1 << 2 << 2 << 1;
        QTest::newRow("not retried: none") << 0 << 0 << 1 << 1;
        // Two posts without network show two dialogs; the third fails with status 503, which ends
        // in a message and no third dialog.
        QTest::newRow("retried into another failure") << 2 << 0 << 3 << 2;
    }
    // What the no-network dialog's retry brings is the list handed on.
    void staffListRetry()
    {
        QFETCH(int, retries);
        QFETCH(int, listed);
        QFETCH(int, posts);
        QFETCH(int, dialogs);
        // The number of times the hook answers the no-network dialog with a retry; after that it
        // declines.
        hook->retriesLeft = retries;
        // Queued replies are used up first, in order, and only then does the standing reply set
        // below apply.
        bo->enqueue("get_waiters", Reply::json({{"success", api_service::NO_NETWORK}}));
        if (retries > 1) {
            bo->enqueue("get_waiters", Reply::json({{"success", api_service::NO_NETWORK}}));
            bo->enqueue("get_waiters", Reply::json({{"message", "down"}}, 503));
        }
        bo->setReply("get_waiters", Reply::json(Json::array({{{"user_id", 1}}, {{"user_id", 2}}})));
        const QList<Waiter> got = runTask(waiterAPI::getWaiters());
        QCOMPARE(got.size(), listed);
        QCOMPARE(bo->count("get_waiters"), posts);
        QCOMPARE(hook->noInternetShown, dialogs);
        // Back at zero, each progress display that was opened has been closed again, on the
        // failing paths too.
        QCOMPARE(hook->progressDepth, 0);
        // Being without network is handled by the dialog alone; the generic message comes only
        // from the 503.
        QCOMPARE(hook->messages, retries > 1 ? QStringList {KeyConst::apiCatchErrorMsg()} : QStringList {});
    }

    // The device change is not sent again: its retry only says there is no network.
    void deviceChangeFailures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("success");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no network") << QByteArray(R"({"success":101})") << 200 << 101
                                    << QStringList {KeyConst::noNetMsg()};
        // An error status and an unreadable body end alike, with 102 and the generic message; the
        // server's own "boom" is not shown.
        QTest::newRow("failed") << QByteArray(R"({"message":"boom"})") << 500 << 102
                                << QStringList {KeyConst::apiCatchErrorMsg()};
        QTest::newRow("unreadable") << QByteArray(R"({"success":"1"})") << 200 << 102
                                    << QStringList {KeyConst::apiCatchErrorMsg()};
        // A readable refusal is passed back with its 0 and without a message, so telling the user
        // is left to the caller.
        QTest::newRow("refused") << QByteArray(R"({"success":0,"message":"no"})") << 200 << 0 << QStringList {};
    }
    void deviceChangeFailures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(int, success);
        QFETCH(QStringList, messages);
        // One retry is granted, yet the post count below must stay at 1.
        hook->retriesLeft = 1;
        bo->setReply("change_waiter_device_id", Reply::raw(reply.toStdString(), "application/json", status));
        const WaiterLogin got = runTask(waiterAPI::changeWaiterDevice(nullptr, "23"));
        // Waits for the messages, because one may arrive only after the task has returned.
        QTRY_COMPARE(hook->messages, messages);
        // A reply without a success value would show up as -1, which no row expects.
        QCOMPARE(got.success.value_or(-1), qint64(success));
        QCOMPARE(bo->count("change_waiter_device_id"), 1);
        QCOMPARE(hook->progressDepth, 0);
    }

    void kitchenCheck_data()
    {
        QTest::addColumn<QString>("deviceCode");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("withCallback");
        QTest::addColumn<int>("checks");
        QTest::addColumn<int>("callbacks");
        QTest::addColumn<int>("signOuts");
        QTest::addColumn<QStringList>("messages");
        // The reply would refuse the device, but without a code nothing may be asked, so it is
        // never fetched.
        QTest::newRow("no device code: nothing")
            << "" << QByteArray(R"({"user_exist":"no"})") << true << 0 << 0 << 0 << QStringList {};
        QTest::newRow("valid") << "D1" << QByteArray(R"({"user_exist":"yes"})") << true << 1 << 0 << 0
                               << QStringList {};
        // An answer without user_exist is no refusal: a failed check must not sign the kitchen
        // out.
        QTest::newRow("no answer") << "D1" << QByteArray(R"({"success":102})") << true << 1 << 0 << 0 << QStringList {};
        // With a callback, the callback does the signing out, and neither logout endpoint is
        // called.
        QTest::newRow("refused, the screen's own sign-out")
            << "D1" << QByteArray(R"({"user_exist":"no","message":"Code expired"})") << true << 1 << 1 << 0
            << QStringList {"Code expired"};
        // A null message is no text to show: the generic failure text is.
        QTest::newRow("refused with a null message") << "D1" << QByteArray(R"({"user_exist":"no","message":null})")
                                                     << true << 1 << 1 << 0 << QStringList {"<generic>"};
        // Without a callback the back office is asked to sign out instead. The reply has no
        // message key, so nothing is shown, whereas a null message brings the generic text.
        QTest::newRow("refused, the service sign-out")
            << "D1" << QByteArray(R"({"user_exist":"no"})") << false << 1 << 0 << 1 << QStringList {};
    }
    void kitchenCheck()
    {
        QFETCH(QString, deviceCode);
        QFETCH(QByteArray, reply);
        QFETCH(bool, withCallback);
        QFETCH(int, checks);
        QFETCH(int, callbacks);
        QFETCH(int, signOuts);
        QFETCH(QStringList, messages);
        KeyConst::saveString("device_code", deviceCode);
        bo->setReply("check_device_code", Reply::raw(reply.toStdString(), "application/json"));
        bo->setReply("waiter_logout", Reply::json({{"success", 1}}));
        AppObjects scope;
        QStackedWidget stack;
        // A blank widget stands for any page, so a page opened during the check needs no real
        // screen.
        Navigator nav(&stack, [](const QString &, const QVariant &) { return new QWidget; });
        scope.setNavigator(&nav);
        int called = 0;
        // Left empty when the row has no callback; an empty function is what selects the service
        // sign-out.
        std::function<void()> logoutLocal;
        if (withCallback)
            logoutLocal = [&called] { ++called; };
        runTask(WaiterHelper::checkKitchenUser(scope, logoutLocal));
        QCOMPARE(bo->count("check_device_code"), checks);
        QCOMPARE(called, callbacks);
        // Both logout endpoints are added up, so the row asks for one sign-out without fixing
        // which of the two carries it.
        QCOMPARE(bo->count("waiter_logout") + bo->count("kitchen_mngr_logout"), signOuts);
        // Data functions run before init(), so the row carries a marker that is exchanged for the
        // translated text here, with the fixture in place.
        if (messages == QStringList {"<generic>"})
            messages = QStringList {tr_("api_catch_error_msg")};
        QCOMPARE(hook->messages, messages);
        // The kitchen check must stay clear of the waiters' login check, whatever the reply.
        QCOMPARE(bo->count("check_waiter_login"), 0);
    }
};

TAVIKORN_TEST_MAIN(TestStaffRecords)
#include "tst_staffrecords.moc"
