/*
 * Checks the sign-up state and its form rules without a screen: how a country or a place fills the
 * fields, what register_brand posts, and what its reply leads to. A test sets up the environment
 * and, where the server matters, its reply first, then runs the state's task to the end and reads
 * the state, the recorded messages or the request. The request and reply tests start from the same
 * filled form.
 */
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "SignupFixture.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "signup/CountryCodes.h"
#include "signup/FormRules.h"
#include "signup/SignUpScreenState.h"

using Reply = FakeBackOffice::Reply;
using Json = nlohmann::ordered_json;

class TestSignUpForm : public QObject
{
    Q_OBJECT

    static SignUpScreenState filled()
    {
        SignUpScreenState s;
        s.brandName = "Spice Hub";
        s.email = "a@b.co";
        s.phone = "9876543210";
        s.contactPersonName = "Asha";
        s.address = "1 Main Rd";
        // Choosing the country fills both the country name and the dial code, so requestBody can
        // expect India and +91. The lookup takes either case: "in" here, "AE" further down.
        s.chooseCountry(*CountryCodes::byIso("in"));
        s.city = "Pune";
        s.chosenType = Type {"2", "Cafe"};
        return s;
    }

private slots:
    void email_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty") << ""
                               << "empty_email";
        QTest::newRow("no dot") << "a@bco"
                                << "invalid_email";
        QTest::newRow("no at") << "ab.co"
                               << "invalid_email";
        QTest::newRow("both") << "a@b.co"
                              << "";
    }
    void email()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        TestEnv env;
        const auto err = FormRules::email(text);
        QCOMPARE(err.value_or(QString()), key.isEmpty() ? QString() : tr_(key.toLatin1().constData()));
    }

    void countryPickerSetsPrefixAndSearchCountry()
    {
        TestEnv env;
        SignUpScreenState s;
        QCOMPARE(s.phonePrefix(), QString());
        // The place search has a country before any is chosen, while the phone prefix stays empty
        // until then.
        QCOMPARE(s.placeQuery("Pun").country, QString("in"));
        s.chooseCountry(*CountryCodes::byIso("AE"));
        QCOMPARE(s.phonePrefix(), QString("+971 (AE)"));
        QCOMPARE(s.country, QString("United Arab Emirates"));
        const PlaceSearch::Query q = s.placeQuery("Dub");
        QCOMPARE(q.country, QString("ae"));
        QCOMPARE(q.types, QString("(cities)"));
        QCOMPARE(q.language, QString("en"));
    }

    void pickedPlaceFillsCityCountryAndLocation()
    {
        TestEnv env;
        env.places->places.insert("p1",
            PlaceSearch::Details {"Dubai", 25.2048, 55.2708,
                {{"Dubai", {"locality", "political"}}, {"UAE", {"country"}},
                    {"United Arab Emirates", {"country", "political"}}}});
        // This place has neither coordinates nor address parts: picking it clears the coordinates
        // but keeps the country of the place before it.
        env.places->places.insert("bare", PlaceSearch::Details {"Nowhere", std::nullopt, std::nullopt, {}});
        SignUpScreenState s;
        s.chooseCountry(*CountryCodes::byIso("in"));
        QVERIFY(runTask(s.getplace("p1")));
        QCOMPARE(s.city, QString("Dubai"));
        QCOMPARE(s.country, QString("United Arab Emirates")); // the last country part wins
        QCOMPARE(s.latitude, QString("25.2048"));
        QCOMPARE(s.longitude, QString("55.2708"));
        // A place changes the country name but not the dial code: +91 stays from the picker's
        // India although the country now reads United Arab Emirates.
        QCOMPARE(s.dialCode, QString("+91"));

        // No location: no stale coordinates are kept.
        QVERIFY(runTask(s.getplace("bare")));
        QCOMPARE(s.latitude, QString());
        QCOMPARE(s.country, QString("United Arab Emirates"));

        RecordingUiHook ui;
        // The fake knows no place "gone": the task returns false and the city from the last good
        // answer stays.
        QVERIFY(!runTask(s.getplace("gone")));
        QCOMPARE(s.city, QString("Nowhere"));
    }

    void requestBody_data()
    {
        QTest::addColumn<QString>("outlets");
        QTest::newRow("untouched") << "1";
        // A cleared count is posted as an empty field, not turned back into 1.
        QTest::newRow("cleared") << "";
        QTest::newRow("typed") << "12";
    }
    void requestBody()
    {
        QFETCH(QString, outlets);
        SignupFixture f(false);
        RecordingUiHook ui;
        SignUpScreenState s = filled();
        s.approxOutlets = outlets;
        s.deviceDetails = "{\"device_name\":\"x\"}";
        runTask(s.registerBrand());
        // The list is compared in order, so a field added, dropped or moved makes this fail.
        QCOMPARE(f.names("register_brand"),
            QStringList({"email", "name", "phone_number", "type_of_business", "contact_person_name",
                "contact_person_number", "address", "latitude", "longitude", "country", "city", "radiopre",
                "country_code", "approx_outlets", "is_verified", "timezone_id", "platform_type", "device_details"}));
        const auto r = *f.bo.last("register_brand");
        // The form has one phone number, which goes out under both names.
        QCOMPARE(r.qfield("contact_person_number"), QString("9876543210"));
        QCOMPARE(r.qfield("phone_number"), QString("9876543210"));
        QCOMPARE(r.qfield("approx_outlets"), outlets);
        QCOMPARE(r.qfield("type_of_business"), QString("2"));
        QCOMPARE(r.qfield("country_code"), QString("+91"));
        QCOMPARE(r.qfield("country"), QString("India"));
        QCOMPARE(r.qfield("radiopre"), QString("yes"));
        QCOMPARE(r.qfield("is_verified"), QString("no"));
        QCOMPARE(r.qfield("timezone_id"), QString());
        QCOMPARE(r.qfield("platform_type"), KeyConst::getPlatform());
        QCOMPARE(r.qfield("device_details"), QString("{\"device_name\":\"x\"}"));
        QVERIFY(!r.hasHeader("brand-id"));
    }

    void deviceDetailsAreJsonWithTheirKeys()
    {
        TestEnv env;
        const QString d = SignUpScreenState::buildDeviceDetails();
        // An empty text means the system gave no device name, which skips the test instead of
        // failing it. Otherwise the size of three and the three names below together rule out
        // further keys.
        if (d.isEmpty())
            QSKIP("this system gives no device name");
        const auto json = JsonText::parse(d);
        QVERIFY(json && json->is_object());
        QCOMPARE(json->size(), size_t(3));
        for (const char *k : {"device_name", "manufacturer", "market_name"})
            QVERIFY(json->contains(k));
    }

    void outcome_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("success");
        // Leaving the form and showing success are separate: a reply with success 1 closes the
        // form whatever its msg, but the success view needs msg to be new or existing.
        QTest::addColumn<bool>("close");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("new") << QByteArray(R"({"success":1,"msg":"new"})") << true << true << none;
        // The flag counts as the text "1" as well as the number 1.
        QTest::newRow("existing") << QByteArray(R"({"success":"1","msg":"existing"})") << true << true << none;
        QTest::newRow("other msg") << QByteArray(R"({"success":1,"msg":"Pending review"})") << false << true
                                   << QStringList {"Pending review"};
        QTest::newRow("empty msg") << QByteArray(R"({"success":1,"msg":""})") << false << true << none;
        QTest::newRow("refused") << QByteArray(R"({"success":0,"msg":"E-mail taken"})") << false << false
                                 << QStringList {"E-mail taken"};
        // The mark @fail is replaced by the translated failure text in outcome(), after the
        // fixture is set up.
        QTest::newRow("refused bare") << QByteArray(R"({"success":0})") << false << false << QStringList {"@fail"};
        // Without a success value nothing is shown and the form stays open, even though msg says
        // new; a body that is a list ends the same way.
        QTest::newRow("no success") << QByteArray(R"({"msg":"new"})") << false << false << none;
        QTest::newRow("list") << QByteArray(R"([1,2])") << false << false << none;
    }
    void outcome()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, success);
        QFETCH(bool, close);
        QFETCH(QStringList, messages);
        SignupFixture f(false);
        RecordingUiHook ui;
        // Raw bytes keep the difference between 1 and "1" that the rows rely on.
        f.bo.setReply("register_brand", Reply::raw(reply.toStdString(), "application/json"));
        SignUpScreenState s = filled();
        const auto out = runTask(s.registerBrand());
        QCOMPARE(out.showSuccess, success);
        QCOMPARE(out.close, close);
        messages.replaceInStrings("@fail", tr_("txt_register_fail"));
        QCOMPARE(ui.messages, messages);
    }

    void noNetworkShowsBothTexts()
    {
        SignupFixture f(false);
        RecordingUiHook ui;
        f.env.reachability->connected = false;
        SignUpScreenState s = filled();
        const auto out = runTask(s.registerBrand());
        QVERIFY(!out.close);
        QCOMPARE(ui.messages, QStringList({KeyConst::noNetMsg(), tr_("txt_register_fail")}));
    }

    void typesChooseTheFirst()
    {
        SignupFixture f(false);
        RecordingUiHook ui;
        f.bo.setReply(
            "get_business_types", Reply::json(Json::parse(R"([{"id":"5","type":"Bar"},{"id":"6","type":"Cafe"}])")));
        SignUpScreenState s;
        runTask(s.fetchTypes());
        QCOMPARE(s.types.size(), 2);
        QCOMPARE(s.chosenType.id, QString("5"));

        f.bo.setReply("get_business_types", Reply::dropped());
        // A new state is used, so the types loaded above can't hide that the dropped request left
        // the list empty.
        SignUpScreenState failed;
        runTask(failed.fetchTypes());
        QVERIFY(failed.types.isEmpty());
        QCOMPARE(failed.chosenType.type, QString());
    }
};

TAVIKORN_TEST_MAIN(TestSignUpForm)
#include "tst_signupform.moc"
