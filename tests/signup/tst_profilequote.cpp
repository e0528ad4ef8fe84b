/*
 * Drives the profile and quote screen states, and waiterAPI directly, against the fake
 * back-office, without any widgets. A test scripts a reply, runs the task, then looks at what was
 * sent, what was stored and which messages the user would see. SignupFixture supplies the server
 * and settings, and RecordingUiHook collects messages and progress calls. Settings and replies
 * must be in place before the state loads or sends.
 */
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "SignupFixture.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signin/waiterAPI.h"
#include "signup/ProfileScreenState.h"
#include "signup/QuoteScreenState.h"

using Reply = FakeBackOffice::Reply;
using Json = nlohmann::ordered_json;

class TestProfileQuote : public QObject
{
    Q_OBJECT

private slots:
    void updateSettingSendsOnlyGivenValues()
    {
        SignupFixture f;
        RecordingUiHook ui;
        waiterAPI::Settings some;
        some.name = "Cafe";
        // An empty value still counts as given, so gst_no is sent; the settings left untouched are
        // not. The field list is compared in order.
        some.gstno = "";
        runTask(waiterAPI::update_setting(some));
        QCOMPARE(f.names("menu_settings"), QStringList({"restaurant_id", "rest_unique_id", "name", "gst_no"}));
        // The dereference relies on the comparison above, which leaves the test if no request
        // arrived.
        const auto r = *f.bo.last("menu_settings");
        QCOMPARE(r.qfield("restaurant_id"), QString("4"));
        QCOMPARE(r.qfield("rest_unique_id"), QString("R4"));
        QCOMPARE(r.header("brand-id"), std::string("7"));
        QCOMPARE(ui.progressShown, 1);
        // Back at 0 means that the progress display was closed as often as it was opened.
        QCOMPARE(ui.progressDepth, 0);
    }

    void profileStoredOnlyWhenAccepted_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("stored");
        QTest::newRow("accepted") << QByteArray(R"({"success":1})") << true;
        QTest::newRow("refused") << QByteArray(R"({"success":0,"message":"no"})") << false;
        // A reply without success, or one that is not even an object, counts as refused, not as
        // accepted.
        QTest::newRow("no success") << QByteArray(R"({})") << false;
        QTest::newRow("list") << QByteArray(R"([])") << false;
    }
    void profileStoredOnlyWhenAccepted()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, stored);
        SignupFixture f;
        RecordingUiHook ui;
        KeyConst::saveString("restaurant_name", "Old");
        KeyConst::saveString("gstno", "G1");
        f.bo.setReply("menu_settings", Reply::raw(reply.toStdString(), "application/json"));
        ProfileScreenState p;
        p.getData();
        QCOMPARE(p.name, QString("Old"));
        // Only the state is edited here; the stored "Old" must survive until the reply accepts the
        // change.
        p.name = "New";
        p.phone = "";
        p.taxNo = "";
        QCOMPARE(runTask(p.updateData()), stored);
        // All four profile fields go out even when blank, unlike the direct call above, which
        // sends only what was given.
        QCOMPARE(f.names("menu_settings"),
            QStringList({"restaurant_id", "rest_unique_id", "name", "address", "phno", "gst_no"}));
        QCOMPARE(KeyConst::retriveString("restaurant_name"), stored ? QString("New") : QString("Old"));
        // On acceptance an emptied tax number overwrites the stored G1, so a blank field clears
        // the setting.
        QCOMPARE(KeyConst::retriveString("gstno"), stored ? QString() : QString("G1"));
        // The refusal's own text "no" is not among the messages; only success reports anything
        // here.
        QCOMPARE(ui.messages, stored ? QStringList {tr_("update_success_msg")} : QStringList {});
    }

    void profileOfflineChangesNothing()
    {
        SignupFixture f;
        RecordingUiHook ui;
        KeyConst::saveString("restaurant_name", "Old");
        // The server is still running; only the reachability check says offline, and that alone
        // must stop the update.
        f.env.reachability->connected = false;
        ProfileScreenState p;
        p.name = "New";
        QVERIFY(!runTask(p.updateData()));
        QCOMPARE(KeyConst::retriveString("restaurant_name"), QString("Old"));
        QCOMPARE(ui.messages, QStringList {KeyConst::noNetMsg()});
    }

    void quoteSignedInPrefillsAndLocksType()
    {
        SignupFixture f;
        RecordingUiHook ui;
        KeyConst::saveString("restaurant_name", "Spice Hub");
        KeyConst::saveString("restaurant_phone", "555");
        KeyConst::saveString("restaurant_address", "1 Main Rd");
        KeyConst::saveString("type", "1");
        f.bo.setReply("get_business_types", Reply::json(Json::parse(R"([{"id":"2","type":"Cafe"}])")));
        f.bo.setReply("get_country", Reply::json(Json::parse(R"([{"id":3,"name":"Spain"},{"id":4,"name":"India"}])")));
        QuoteScreenState q;
        q.getInfo();
        QCOMPARE(q.name, QString("Spice Hub"));
        QCOMPARE(q.phone, QString("555"));
        QCOMPARE(q.address, QString("1 Main Rd"));
        QVERIFY(!q.canChooseType());
        runTask(q.fetchTypes());
        // The reply lists one type, yet two are expected, so the list also holds an entry that did
        // not come from the reply.
        QCOMPARE(q.types.size(), 2);
        // The saved type "1" is not in the reply, which has only "2", and the choice must still
        // carry its name.
        QCOMPARE(q.chosenType.type, QString("Self Order Fine Dine Restaurant/Cafe"));
        QCOMPARE(q.chosenCountry.name, tr_("select_country"));
        // The prompt entry counts as no choice, so it gives an error, and offeredCountries()
        // leaves it out: two countries, Spain first.
        QCOMPARE(q.countryError().value_or(QString()), tr_("empty_country"));
        QCOMPARE(q.offeredCountries().size(), 2);
        QCOMPARE(q.offeredCountries().first().name, QString("Spain"));

        // The last one is India with id 4, which is the country_id expected in the request below.
        q.chosenCountry = q.offeredCountries().last();
        QVERIFY(!q.countryError());
        q.email = "a@b.co";
        q.city = "Pune";
        f.bo.setReply("add_quotes", Reply::json(Json::parse(R"({"success":1})")));
        QVERIFY(runTask(q.sendQuote()));
        QCOMPARE(f.names("add_quotes"),
            QStringList({"name", "phone", "email", "country_id", "city", "address", "business_type_id"}));
        const auto r = *f.bo.last("add_quotes");
        QCOMPARE(r.qfield("country_id"), QString("4"));
        QCOMPARE(r.qfield("business_type_id"), QString("1"));
        // The quote goes out without the brand header although a brand is saved; update_setting
        // does send it.
        QVERIFY(!r.hasHeader("brand-id"));
        QCOMPARE(ui.messages.last(), tr_("quote_added"));
    }

    void quoteSignedOutStartsEmpty()
    {
        SignupFixture f(false);
        RecordingUiHook ui;
        // Saved although nobody is signed in, to show that getInfo() does not prefill from
        // leftover settings.
        KeyConst::saveString("restaurant_name", "Stale");
        // With the connection dropped, fetchTypes() must still finish, leaving no countries and
        // the country error in place.
        f.bo.setReply("get_country", Reply::dropped());
        QuoteScreenState q;
        q.getInfo();
        QCOMPARE(q.name, QString());
        QVERIFY(q.canChooseType());
        runTask(q.fetchTypes());
        QVERIFY(q.countries.isEmpty());
        QCOMPARE(q.countryError().value_or(QString()), tr_("empty_country"));
    }

    void quoteReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << QByteArray(R"({"success":1})") << true << "quote_added";
        QTest::newRow("refused") << QByteArray(R"({"success":0})") << false << "quote_add_fail";
        // Without a success field the quote fails silently; only an explicit 0 shows
        // quote_add_fail. An empty message column stands for no message at all.
        QTest::newRow("no success") << QByteArray(R"({"status":1})") << false << "";
        QTest::newRow("list") << QByteArray(R"([1])") << false << "";
    }
    void quoteReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        SignupFixture f;
        RecordingUiHook ui;
        f.bo.setReply("add_quotes", Reply::raw(reply.toStdString(), "application/json"));
        QuoteScreenState q;
        // The form is left blank on purpose: sendQuote() sends it as it is, so the outcome depends
        // on the reply alone.
        QCOMPARE(runTask(q.sendQuote()), accepted);
        QCOMPARE(ui.messages, message.isEmpty() ? QStringList {} : QStringList {tr_(message.toLatin1().constData())});
    }
};

TAVIKORN_TEST_MAIN(TestProfileQuote)
#include "tst_profilequote.moc"
