/*
 * Signs staff in by taps and key presses in a window, against a scripted back office, then checks
 * the request sent, the settings stored and the dialog left on top. A typical test scripts the
 * waiter_login reply, opens the staff list with openList, taps a row and, when cashierPin is on,
 * taps digits on the pad. Replies start from signedIn() and patched() varies them, so a data row
 * names just the members it changes. The reply must be scripted before the tap, because without
 * the PIN the tap itself posts. Replies arrive later, so tests wait with QTRY macros, and call
 * settle() before checking that nothing more happened.
 */
#include "FakeBackOffice.h"
#include "FakeClock.h"
#include "PlaceholderWindow.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/CatalogSql.h"
#include "core/AppLocalizations.h"
#include "core/DBSavePref.h"
#include "core/KeyConst.h"
#include "core/api_service.h"
#include "dinein/WaiterLoginDialog.h"
#include "dinein/WaiterScreen.h"
#include "kitchen/ChooseKitchenDialog.h"
#include "signin/OpeningBalanceDialog.h"
#include "signin/SyncDialog.h"
#include "ui/controls/KeyPadKey.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using Reply = FakeBackOffice::Reply;

namespace {

// The settings a staff sign-in writes, in the order it writes them.
const QStringList kSignInRows = {"selview", "waiterid", "username", "waiterpin", "allow_barcode", "topic",
    "cashier_per", "order_token", "foc_limit_val", "foc_used_val", "foc_dt", "checkfoc", "daily_balance_id"};

// Which of them are stored, in the order they were first written (a new setting gets the next row).
QStringList signInRowsWritten()
{
    // The result keeps row order, so comparing it with part of kSignInRows checks the sequence of
    // writes as well as which settings exist.
    QStringList out;
    const QString sql = QStringLiteral("SELECT sp_key FROM %1 ORDER BY rowid").arg(QLatin1String(DBSavePref::TABLE));
    for (const QVariantMap &row : CatalogSql::select(sql)) {
        const QString key = row.value("sp_key").toString();
        // Other keys in the table are skipped, so settings a test stores for itself do not disturb
        // the comparison.
        if (kSignInRows.contains(key))
            out.append(key);
    }
    return out;
}

// Builds one staff entry for Waiter::fromJson. A discarded Json as fullName leaves the full_name
// key out, while a JSON null keeps the key with a null value; displayName depends on that
// difference. The kdk_show value is "no" here and kitchenManager replaces it afterwards.
Json cashier(int id, const char *userName, const Json &fullName)
{
    Json j = {{"user_id", id}, {"user_name", userName}, {"kdk_show", "no"}, {"role", "Cashier"}};
    if (!fullName.is_discarded())
        j["full_name"] = fullName;
    return j;
}

// A successful sign-in reply.
Json signedIn()
{
    // Several tests depend on these values: "1357" is the PIN that waiterpin must accept later,
    // foc_amt is text while foc_order_amt is a number, and both must end up stored as text. The
    // key daily_balance_addded has to keep this spelling, because the data rows patch it by the
    // same name.
    return {{"success", 1}, {"message", "Login successfully"}, {"allow_payment", "true"},
        {"allow_barcode_payment", "true"}, {"pin", "1357"}, {"admin_pin", nullptr}, {"daily_balance_addded", "true"},
        {"balance_id", 17}, {"opening_bal", nullptr}, {"op_time", nullptr}, {"last_order_no", "A-41"},
        {"check_foc", "true"}, {"foc_amt", "500"}, {"foc_order_amt", 120.5},
        {"topic_data", {{"category_name", "Tip"}, {"quote_text", "Smile"}, {"image_name", nullptr}}}};
}

// The reply with `patch` laid over it; a member "<absent>" removes the key.
Json patched(Json reply, const QByteArray &patch)
{
    // The reply is taken by value, so the caller's object stays as it was. A patch of "{}" changes
    // nothing.
    const Json changes = Json::parse(patch.toStdString());
    // The overlay is one level deep: a nested object such as topic_data is replaced whole, not
    // merged. A JSON null is stored as null and does not remove the key, so "null topic" and "no
    // topic" are two different replies.
    for (const auto &[key, value] : changes.items()) {
        if (value == "<absent>")
            reply.erase(key);
        else
            reply[key] = value;
    }
    return reply;
}

} // namespace

// The fixture supplies env, bo and hook, and this class adds the window. QObject has to stay the
// first base, because moc requires it of a class with Q_OBJECT.
class TestStaffSignIn : public QObject, public ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceholderWindow> window;

    // The staff list over the dashboard, as the dashboard opens it.
    WaiterScreen *openList(const QList<Json> &staff, const QString &role = "takeaway")
    {
        // The result of Waiter::fromJson is dereferenced without a check, so each staff entry
        // passed in must be one it can read.
        QVariantList waiters;
        for (const Json &j : staff)
            waiters.append(QVariant::fromValue(*Waiter::fromJson(j)));
        // The role given as roleView is what the sign-in later stores as selview, which is why
        // tests expect "takeaway" there unless they pass another role.
        auto *screen = new WaiterScreen(
            window->scope, {{"roleView", role}, {"waiters", waiters}, {"title", tr_("selectcashier")}});
        window->nav.push(screen, "WaiterList");
        return screen;
    }

    // Taps one key per character. QChar::digitValue() gives -1 for anything that is not a digit,
    // so the text must hold digits alone.
    static void type(WaiterLoginDialog *d, const QString &digits)
    {
        for (QChar k : digits)
            tapThroughWindow(d->digitKey(k.digitValue()));
    }

    void checkSettings(const QStringList &expected)
    {
        for (const QString &pair : expected) {
            const QString key = pair.section(u'=', 0, 0);
            // Takes everything after the first equals sign, so a value may itself contain one:
            // "a=b=c" gives the key "a" and the value "b=c".
            const QString value = pair.section(u'=', 1);
            if (value == u"<none>"_qs)
                QVERIFY2(!DBSavePref::keyExist(key), qPrintable(key));
            else
                QCOMPARE(KeyConst::retriveString(key), value);
        }
    }

private slots:
    // Runs before each test function and again before each data row, so no row sees settings or
    // requests left by another.
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        // The fixed date is what foc_dt is compared with, as 2026-03-04; with the real clock that
        // expectation would fail.
        env->clock->setNow(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
        // With the drawer off a successful sign-in goes straight to the download. Tests of the
        // opening balance store "on" over this before they tap.
        KeyConst::saveString("cash_drawer", "off");
        window = std::make_unique<PlaceholderWindow>();
        // The list needs a route beneath it, since waysBack expects its back arrow and Escape to
        // uncover this one.
        window->nav.pushNamed("OutletDashboard");
        QVERIFY(window->show(QSize(1024, 700)));
    }
    // Runs after a failed test too, so dialogs left open by an early return are dismissed here.
    // The order matters: dismissals are given time to finish, then the window goes, and the
    // fixture it was running on is torn down last.
    void cleanup()
    {
        for (VelkoDialog *d : VelkoDialog::openDialogs())
            d->dismiss();
        settle();
        window.reset();
        tearDown();
    }

    // Without the cashier PIN a tap signs in at once, with an empty code.
    void pinOffPostsAtOnce()
    {
        KeyConst::saveVal("cashierPin", false);
        bo->setReply("waiter_login", Reply::json(signedIn()));
        WaiterScreen *screen = openList({cashier(21, "asha", "Asha Patil"), cashier(22, "ravi", "Ravi Kumar")});
        // Taps the second row, so the expected "ravi" and 22 also prove that the row leads to the
        // right person and not simply to the first.
        tapThroughWindow(screen->rows().at(1));
        // Compared without waiting: the list mode must be stored during the tap itself, before any
        // reply is handled.
        QCOMPARE(KeyConst::retriveString("selview"), QString("takeaway"));
        QTRY_COMPARE(bo->count("waiter_login"), 1);
        const auto req = bo->last("waiter_login");
        // The whole list of names is compared, so a missing, extra or reordered field fails here,
        // before the values are looked at.
        QCOMPARE(req->fieldNames(),
            (std::vector<std::string> {
                "restaurant_id", "rest_unique_id", "username", "password", "checkpin", "device_id"}));
        QCOMPARE(req->qfield("restaurant_id"), QString("4"));
        QCOMPARE(req->qfield("rest_unique_id"), QString("R4"));
        QCOMPARE(req->qfield("username"), QString("ravi"));
        QCOMPARE(req->qfield("password"), QString());
        QCOMPARE(req->qfield("checkpin"), QString("false"));
        QCOMPARE(req->qfield("device_id"), env->device->id);
        // The download dialog marks the end of the sign-in, so the settings are read after it
        // appears.
        QTRY_VERIFY(topDialogPart<SyncDialog>());
        QCOMPARE(KeyConst::retriveString("waiterid"), QString("22"));
    }

    // With it the request waits for the fourth digit; no network keeps the pad and its digits,
    // and a fifth digit changes nothing.
    void pinOnWaitsForTheFourthDigit()
    {
        KeyConst::saveVal("cashierPin", true);
        // This reply stands for every request in the test, so a second post would be answered the
        // same way and would show in the count.
        bo->setReply("waiter_login", Reply::json({{"success", api_service::NO_NETWORK}}));
        WaiterScreen *screen = openList({cashier(21, "asha", "Asha Patil")});
        tapThroughWindow(screen->rows().at(0));
        auto *pad = topDialogPart<WaiterLoginDialog>();
        QVERIFY(pad);
        QCOMPARE(screen->pinDialog(), pad);
        // Opening the pad stores nothing. The list mode appears once the fourth digit sends the
        // request, as checked further down.
        QVERIFY(!DBSavePref::keyExist("selview"));
        type(pad, "135");
        // A check for zero requests would pass at once if it did not wait, so pending events are
        // run first to give a wrong early post time to arrive.
        settle();
        QCOMPARE(bo->count("waiter_login"), 0);
        type(pad, "7");
        QTRY_COMPARE(hook->noInternetShown, 1);
        QCOMPARE(bo->count("waiter_login"), 1);
        QCOMPARE(bo->last("waiter_login")->qfield("password"), QString("1357"));
        QCOMPARE(bo->last("waiter_login")->qfield("checkpin"), QString("true"));
        QCOMPARE(KeyConst::retriveString("selview"), QString("takeaway"));
        type(pad, "9");
        settle();
        // The same pointer is expected, so the pad must have stayed open rather than been closed
        // and opened anew.
        QCOMPARE(topDialogPart<WaiterLoginDialog>(), pad);
        QCOMPARE(pad->pad().code(), QString("1357"));
        QCOMPARE(pad->deleteKey()->text(), tr_("btn_delete"));
        QCOMPARE(bo->count("waiter_login"), 1);
        QVERIFY(!DBSavePref::keyExist("waiterid"));
    }

    // The no-network dialog's retry sends the same sign-in, and its reply signs the person in.
    void retryAfterNoNetworkSignsIn()
    {
        KeyConst::saveVal("cashierPin", true);
        // Allows the hook one retry, so the no-network dialog is answered once and the second
        // attempt has to succeed by itself.
        hook->retriesLeft = 1;
        // The queued reply answers the first request; the standing reply set on the next line
        // answers the retry.
        bo->enqueue("waiter_login", Reply::json({{"success", api_service::NO_NETWORK}}));
        bo->setReply("waiter_login", Reply::json(signedIn()));
        WaiterScreen *screen = openList({cashier(21, "asha", "Asha Patil")});
        tapThroughWindow(screen->rows().at(0));
        type(topDialogPart<WaiterLoginDialog>(), "1357");
        QTRY_VERIFY(topDialogPart<SyncDialog>());
        QCOMPARE(hook->noInternetShown, 1);
        const auto sent = bo->requests("waiter_login");
        QCOMPARE(sent.size(), size_t(2));
        // All fields are compared at once, so the retry must carry the typed PIN again without the
        // pad being used a second time.
        QCOMPARE(sent.at(1).fields, sent.at(0).fields);
        QCOMPARE(KeyConst::retriveString("waiterid"), QString("21"));
        // The pad may still be closing when the download dialog appears, so events are run before
        // checking that it is gone.
        settle();
        QVERIFY(!screen->pinDialog());
    }

    // Each row gives a change to the reply, the cash drawer setting, whether the opening balance
    // comes first, and the settings to check. A row lists just the settings it is about; their
    // order of writing is checked for every row in the test itself.
    void settingsByReply_data()
    {
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<QString>("cashDrawer");
        QTest::addColumn<bool>("balanceDialog");
        QTest::addColumn<QStringList>("settings");
        // Eleven of the thirteen settings. The other two are selview, which comes from the list
        // and not the reply, and waiterpin, which is tested through checkPin. The topic is
        // expected with its keys in the order of the reply, not sorted.
        const QStringList all {"waiterid=21", "username=Asha Patil", "allow_barcode=true",
            R"(topic={"category_name":"Tip","quote_text":"Smile","image_name":null})", "cashier_per=true",
            "order_token=A-41", "foc_limit_val=500", "foc_used_val=120.5", "foc_dt=2026-03-04", "checkfoc=true",
            "daily_balance_id=17"};
        QTest::newRow("signed in") << QByteArray("{}") << "off" << false << all;
        // Of the values tried, just the text "false" turns cashier_per off. "no" and a missing key
        // both leave it "true", as the next two rows show.
        QTest::newRow("payment refused") << QByteArray(R"({"allow_payment":"false"})") << "off" << false
                                         << QStringList {"cashier_per=false"};
        QTest::newRow("payment by any other text")
            << QByteArray(R"({"allow_payment":"no"})") << "off" << false << QStringList {"cashier_per=true"};
        QTest::newRow("payment not said")
            << QByteArray(R"({"allow_payment":"<absent>"})") << "off" << false << QStringList {"cashier_per=true"};
        // A missing or null topic still writes its setting, with empty text, because the test
        // expects the full sequence of rows here too.
        QTest::newRow("no topic") << QByteArray(R"({"topic_data":"<absent>"})") << "off" << false
                                  << QStringList {"topic="};
        QTest::newRow("null topic") << QByteArray(R"({"topic_data":null})") << "off" << false << QStringList {"topic="};
        // The opposite default to allow_payment: here the text must match "true" exactly, so
        // "TRUE" counts as no.
        QTest::newRow("free-of-charge check only for true")
            << QByteArray(R"({"check_foc":"TRUE"})") << "off" << false << QStringList {"checkfoc=false"};
        // The opening balance is asked for when the drawer is on and the day is not open. Either
        // condition alone, in this row and the next, leads to the download.
        QTest::newRow("drawer on, day open")
            << QByteArray("{}") << "on" << false << QStringList {"daily_balance_id=17"};
        QTest::newRow("drawer off, day not open") << QByteArray(R"({"daily_balance_addded":"false"})") << "off" << false
                                                  << QStringList {"daily_balance_id=17"};
        QTest::newRow("drawer on, day not open: balance first")
            << QByteArray(R"({"daily_balance_addded":"false"})") << "on" << true
            << QStringList {"checkfoc=true", "daily_balance_id=<none>"};
    }
    // A direct success writes rows 1 to 11 in order, then row 12 and the download, or the
    // opening balance first; closed without a balance, nothing more happens.
    void settingsByReply()
    {
        QFETCH(QByteArray, patch);
        QFETCH(QString, cashDrawer);
        QFETCH(bool, balanceDialog);
        QFETCH(QStringList, settings);
        KeyConst::saveString("cash_drawer", cashDrawer);
        bo->setReply("waiter_login", Reply::json(patched(signedIn(), patch)));
        WaiterScreen *screen = openList({cashier(21, "asha", "Asha Patil")});
        tapThroughWindow(screen->rows().at(0));
        if (balanceDialog) {
            QTRY_VERIFY(topDialogPart<OpeningBalanceDialog>());
            // Closing the balance dialog must end the sign-in there: no download dialog may take
            // its place.
            topDialog()->dismiss();
            settle();
            QVERIFY(!topDialog());
            // The first twelve entries, indexes 0 to 11, run from selview to checkfoc. The entry
            // at index 12, daily_balance_id, is still missing because no balance was given.
            QCOMPARE(signInRowsWritten(), kSignInRows.mid(0, 12));
        } else {
            QTRY_VERIFY(topDialogPart<SyncDialog>());
            QCOMPARE(signInRowsWritten(), kSignInRows);
        }
        checkSettings(settings);
        // The PIN is tested through checkPin instead of being read back as text. The second try
        // differs in the last digit alone, which shows that the check does not accept just any
        // code.
        QCOMPARE(KeyConst::checkPin("waiterpin", "1357"), KeyConst::PinCheck::Accepted);
        QCOMPARE(KeyConst::checkPin("waiterpin", "1358"), KeyConst::PinCheck::Rejected);
        QCOMPARE(hook->messages, QStringList());
    }

    void kitchenManager_data()
    {
        QTest::addColumn<int>("success");
        QTest::addColumn<QStringList>("written");
        // The first seven entries end at cashier_per, so the order token, the foc settings and the
        // balance id must not be written for this role.
        QTest::newRow("signed in: the identity only") << 1 << kSignInRows.mid(0, 7);
        QTest::newRow("signed in elsewhere: nothing") << 2 << QStringList {"selview"};
    }
    // A kitchen manager is tied to no terminal and goes to the kitchen choice.
    void kitchenManager()
    {
        QFETCH(int, success);
        QFETCH(QStringList, written);
        KeyConst::saveString("cash_drawer", "on");
        // Builds a patch such as {"success":2}, laid over an otherwise complete reply, so the
        // success number alone decides which settings are written.
        bo->setReply("waiter_login",
            Reply::json(patched(signedIn(), QByteArray("{\"success\":") + QByteArray::number(success) + "}")));
        Json manager = cashier(22, "kitchen1", "Ravi Kumar");
        manager["kdk_show"] = "yes";
        WaiterScreen *screen = openList({manager}, "Kitchen Manager");
        tapThroughWindow(screen->rows().at(0));
        QTRY_VERIFY(topDialogPart<ChooseKitchenDialog>());
        // A cashier's request carries the device id, as pinOffPostsAtOnce checks; this one must
        // read empty.
        QCOMPARE(bo->last("waiter_login")->qfield("device_id"), QString());
        QCOMPARE(signInRowsWritten(), written);
        QCOMPARE(KeyConst::retriveString("selview"), QString("Kitchen Manager"));
        // For a cashier success 2 leads to the question about moving the sign-in. Here both data
        // rows must reach the kitchen choice without sending that request.
        QCOMPARE(bo->count("change_waiter_device_id"), 0);
    }

    void signedInElsewhere_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QByteArray>("changeReply");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("moved here") << "yes" << QByteArray(R"({"success":1})") << kSignInRows << QStringList {};
        // The change replies are patches over signedIn(), so a refusal still carries all the
        // sign-in members. That none of them is stored shows that success is what decides.
        QTest::newRow("move refused") << "yes" << QByteArray(R"({"success":0,"message":"Close the open till first"})")
                                      << QStringList {"selview"} << QStringList {"Close the open till first"};
        // Without a message nothing is shown, unlike a refused waiter_login, which falls back to
        // the login_fail text.
        QTest::newRow("move refused without a reason") << "yes" << QByteArray(R"({"success":0,"message":"<absent>"})")
                                                       << QStringList {"selview"} << QStringList {};
        QTest::newRow("not moved") << "no" << QByteArray() << QStringList {"selview"} << QStringList {};
        QTest::newRow("tapped outside") << "outside" << QByteArray() << QStringList {"selview"} << QStringList {};
    }
    // A cashier signed in on another device may move the sign-in here; moved, it signs in as a
    // direct success does.
    void signedInElsewhere()
    {
        QFETCH(QString, press);
        QFETCH(QByteArray, changeReply);
        QFETCH(QStringList, written);
        QFETCH(QStringList, messages);
        bo->setReply("waiter_login", Reply::json({{"success", 2}, {"message", "Signed in elsewhere"}}));
        // An empty patch marks the rows that must not send the change request, so no reply is
        // scripted for them.
        if (!changeReply.isEmpty())
            bo->setReply("change_waiter_device_id", Reply::json(patched(signedIn(), changeReply)));
        WaiterScreen *screen = openList({cashier(23, "meera", "Meera Shah")});
        tapThroughWindow(screen->rows().at(0));
        QPushButton *yes = nullptr;
        // The button is assigned inside the waited condition, so the wait ends once the dialog
        // exists and its button is found. The test for topDialog() comes first because the search
        // needs a dialog.
        QTRY_VERIFY(topDialog() && (yes = buttonWithText(topDialog(), tr_("txt_yes"))));
        QVERIFY(topDialog()->findChild<QWidget *>("velkoAlertMessage"));
        tapChoice(press, {{"yes", yes}, {"no", buttonWithText(topDialog(), tr_("txt_no"))}});
        if (press == u"yes"_qs) {
            QTRY_COMPARE(bo->count("change_waiter_device_id"), 1);
            const auto req = bo->last("change_waiter_device_id");
            QCOMPARE(req->fieldNames(),
                (std::vector<std::string> {"restaurant_id", "rest_unique_id", "user_id", "device_id"}));
            // The move names the person by user id, whereas waiter_login sends the user name.
            QCOMPARE(req->qfield("user_id"), QString("23"));
            QCOMPARE(req->qfield("device_id"), env->device->id);
        }
        if (written == kSignInRows) {
            QTRY_VERIFY(topDialogPart<SyncDialog>());
            // The order token and balance id can come only from the change reply, since the first
            // reply held just success and message.
            checkSettings({"waiterid=23", "username=Meera Shah", "order_token=A-41", "daily_balance_id=17"});
        } else {
            // With no dialog to expect, the test waits for the question to close and then runs
            // pending events, so a late request or message would still be caught.
            QTRY_VERIFY(!topDialog());
            settle();
            QCOMPARE(bo->count("change_waiter_device_id"), press == u"yes"_qs ? 1 : 0);
        }
        QCOMPARE(signInRowsWritten(), written);
        QCOMPARE(hook->messages, messages);
    }

    void refused_data()
    {
        // The reply is given as raw text so that bodies that are not valid sign-in maps can be
        // sent too. The padStays column separates an answer that refuses from a request that gave
        // no usable answer.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("padStays");
        QTest::newRow("the service's reason") << QByteArray(R"({"success":0,"message":"The PIN is not correct"})")
                                              << 200 << "The PIN is not correct" << false;
        QTest::newRow("no reason") << QByteArray(R"({"success":0})") << 200 << tr_("login_fail") << false;
        // Success 3 is handled as a refusal like 0, and a null message gets the same fallback text
        // as a missing one.
        QTest::newRow("a null reason") << QByteArray(R"({"success":3,"message":null})") << 200 << tr_("login_fail")
                                       << false;
        // The body's own message, "boom", must not be shown; a failed request gives the general
        // error text.
        QTest::newRow("request failed") << QByteArray(R"({"message":"boom"})") << 500 << KeyConst::apiCatchErrorMsg()
                                        << true;
        // Success as the text "1" must not count as a sign-in: this reply is reported as an error
        // and stores nothing from it.
        QTest::newRow("unreadable reply")
            << QByteArray(R"({"success":"1","pin":1357})") << 200 << KeyConst::apiCatchErrorMsg() << true;
        QTest::newRow("not a map") << QByteArray(R"([1])") << 200 << KeyConst::apiCatchErrorMsg() << true;
    }
    // Only the list mode is kept; a refusal closes the pad, a request that failed leaves it.
    void refused()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(bool, padStays);
        KeyConst::saveVal("cashierPin", true);
        bo->setReply("waiter_login", Reply::raw(reply.toStdString(), "application/json", status));
        WaiterScreen *screen = openList({cashier(21, "asha", "Asha Patil")});
        tapThroughWindow(screen->rows().at(0));
        type(topDialogPart<WaiterLoginDialog>(), "1357");
        // The message is the sign that the reply has been handled. Checking the pad earlier could
        // find it open merely because no answer had come yet.
        QTRY_COMPARE(hook->messages, QStringList {shown});
        settle();
        QCOMPARE(bool(topDialogPart<WaiterLoginDialog>()), padStays);
        QCOMPARE(signInRowsWritten(), QStringList {"selview"});
    }

    void displayName_data()
    {
        QTest::addColumn<QByteArray>("fullName"); // JSON, or empty for no key at all
        QTest::addColumn<QString>("shown");
        QTest::newRow("full name") << QByteArray(R"("Sam Rao")") << "Sam Rao";
        QTest::newRow("empty") << QByteArray(R"("")") << "sam";
        QTest::newRow("null") << QByteArray("null") << "sam";
        QTest::newRow("absent") << QByteArray() << "sam";
    }
    // A staff member without a full name is listed and signed in under the user name.
    void displayName()
    {
        QFETCH(QByteArray, fullName);
        QFETCH(QString, shown);
        bo->setReply("waiter_login", Reply::json(signedIn()));
        // Parsing empty text would throw, so the empty case becomes a discarded value, which
        // cashier() takes as no full_name key.
        const Json name = fullName.isEmpty() ? Json(Json::value_t::discarded) : Json::parse(fullName.toStdString());
        WaiterScreen *screen = openList({cashier(24, "sam", name)});
        QCOMPARE(screen->rows().at(0)->text(), shown);
        tapThroughWindow(screen->rows().at(0));
        QTRY_VERIFY(topDialogPart<SyncDialog>());
        QCOMPARE(KeyConst::retriveString("username"), shown);
        // The shown name never replaces the login name: each row sends "sam", whatever the list
        // displays.
        QCOMPARE(bo->last("waiter_login")->qfield("username"), QString("sam"));
    }

    // The pad's back arrow and Escape close it with nothing sent; the list's back arrow and
    // Escape return to the dashboard.
    void waysBack()
    {
        KeyConst::saveVal("cashierPin", true);
        WaiterScreen *screen = openList({cashier(21, "asha", "Asha Patil")});
        QCOMPARE(window->nav.depth(), 2);
        tapThroughWindow(screen->rows().at(0));
        auto *pad = topDialogPart<WaiterLoginDialog>();
        QVERIFY(pad);
        QCOMPARE(pad->findChild<QWidget *>("velkoAppBarTitle")->property("text").toString(), tr_("plz_type_pwd"));
        for (int d = 0; d <= 9; ++d)
            QVERIFY(pad->digitKey(d)->height() >= KeyPadKey::MIN_HEIGHT);
        // Two digits are typed and abandoned. The pad opened next must start empty, so digits do
        // not carry over from one opening to another.
        type(pad, "13");
        tapThroughWindow(pad->backButton());
        settle();
        QVERIFY(!topDialog());
        tapThroughWindow(screen->rows().at(0));
        pad = topDialogPart<WaiterLoginDialog>();
        QVERIFY(pad);
        QCOMPARE(pad->pad().code(), QString());
        // The letter is ignored, leaving "24", and Backspace then removes the 4, leaving "2".
        QTest::keyClicks(pad, "2a4");
        QTest::keyClick(pad, Qt::Key_Backspace);
        QCOMPARE(pad->pad().code(), QString("2"));
        QTest::keyClick(pad, Qt::Key_Escape);
        settle();
        QVERIFY(!topDialog());
        QCOMPARE(bo->count("waiter_login"), 0);
        QVERIFY(!DBSavePref::keyExist("selview"));

        tapThroughWindow(screen->backButton());
        QCOMPARE(window->nav.routeNames(), QStringList {"OutletDashboard"});
        // The back arrow has removed the first list, so a second one is opened to try Escape. It
        // needs no staff, as no row is tapped.
        openList({});
        QTest::keyClick(window->nav.currentPage(), Qt::Key_Escape);
        QCOMPARE(window->nav.routeNames(), QStringList {"OutletDashboard"});
    }
};

// The include that follows brings in the meta-object code moc generates, needed because a class
// with Q_OBJECT is defined in this .cpp; without it the test does not link.
TAVIKORN_TEST_MAIN(TestStaffSignIn)
#include "tst_staffsignin.moc"
