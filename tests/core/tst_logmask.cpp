/*
 * Checks that LogMask hides secret values before anything is logged, whether they come as JSON, as
 * a variant map or as the text of a request body, and that other values stay readable. The key
 * rules are tested first by name, then through nested values, JSON kept inside texts and nesting
 * far past the depth bound. bodyLine() is measured against the dump of masked(), so the cut line
 * and the full masked value have to agree byte for byte.
 */
#include "TestMain.h"
#include "core/LogMask.h"

class TestLogMask : public QObject
{
    Q_OBJECT
private slots:
    void secretKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("secret");
        QTest::newRow("password") << "password" << true;
        QTest::newRow("suffix password") << "new_password" << true;
        // Letter case does not matter, nor what stands before the word.
        QTest::newRow("upper case") << "Current_PASSWORD" << true;
        QTest::newRow("pin") << "pin" << true;
        QTest::newRow("outlet pin") << "outlet_pin" << true;
        QTest::newRow("waiter pin") << "waiterpin" << true;
        // A leading pin_ is enough to make a key secret, unless it ends as in the status row
        // below.
        QTest::newRow("action pin") << "pin_cancel_order" << true;
        QTest::newRow("report pin") << "pin_report" << true;
        QTest::newRow("otp") << "login_otp" << true;
        QTest::newRow("otp code") << "otpCode" << true;
        QTest::newRow("salt") << "phonepe_salt" << true;
        QTest::newRow("razorpay") << "razorpay_key_secret" << true;
        QTest::newRow("stripe") << "stripe_secret_key" << true;
        QTest::newRow("mpesa") << "mpesa_consumer_secret" << true;
        QTest::newRow("phonepe") << "phonepe_salt_key" << true;
        QTest::newRow("viva") << "vivawallet_api_key" << true;
        QTest::newRow("user token") << "user_token" << true;
        QTest::newRow("device code") << "Device_Code" << true;
        // This key starts with pin_ like the action pin above, but its value is an on or off
        // setting, so the _status ending wins.
        QTest::newRow("pin status switch") << "pin_cancel_order_status" << false;
        // The word token does not decide by itself: user_token is secret, while order_token and
        // display_token stay readable.
        QTest::newRow("order token") << "order_token" << false;
        QTest::newRow("display token") << "display_token" << false;
        QTest::newRow("restaurant id") << "restaurant_id" << false;
        // Only the secret half of the key pair is hidden; the id beside it is kept.
        QTest::newRow("razorpay key id") << "razorpay_key_id" << false;
    }
    void secretKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, secret);
        QCOMPARE(LogMask::isSecretKey(key), secret);
    }

    void nestedReplyShowsNoSecret()
    {
        // This object is stored below as text, under a key that is not secret. Masking therefore
        // has to look inside the text, hide dc-FFF and keep D07.
        const Json settings = {{"device_code", "dc-FFF"}, {"display_token", "D07"}};
        const Json data = {
            {"outlet_pin", "4821"},
            {"pin_end_day", "7310"},
            {"pin_end_day_status", "enable"},
            {"gateways",
                {{{"name", "razorpay"}, {"razorpay_key_id", "rzp_id"}, {"razorpay_key_secret", "rzp-BBB"}},
                    {{"name", "stripe"}, {"STRIPE_SECRET_KEY", "sk-CCC"}},
                    {{"mpesa_consumer_secret", "mp-DDD"}, {"phonepe_salt_key", "pp-EEE"},
                        {"vivawallet_api_key", 991}}}},
            {"staff", {{{"user_name", "ann"}, {"waiterpin", "1111"}, {"order_token", "T12"}}}},
            {"settings_json", settings.dump()},
            {"empty_pin", ""},
        };
        const std::optional<Json> reply = Json {{"success", 1}, {"user_token", "tok-AAA"}, {"data", data}};
        QVERIFY(reply);
        // The search runs over the whole dump, so a secret is found wherever it might come
        // through. The marker values must therefore not occur in any key or kept value.
        const QString logged = JsonText::dump(LogMask::masked(*reply));
        // 991 is stored as a number, so this also covers a secret that is not a text.
        for (const char *secret :
            {"tok-AAA", "4821", "7310", "rzp-BBB", "sk-CCC", "mp-DDD", "pp-EEE", "991", "1111", "dc-FFF"})
            QVERIFY2(!logged.contains(QLatin1String(secret)), secret);
        for (const char *kept : {"rzp_id", "T12", "D07", "enable", "ann"})
            QVERIFY2(logged.contains(QLatin1String(kept)), kept);
        // Keys and order survive; nothing secret was stored, so nothing is hidden.
        const Json masked = LogMask::masked(*reply);
        QCOMPARE(masked["data"]["empty_pin"], Json(""));
        QCOMPARE(masked["data"]["outlet_pin"], Json(LogMask::MASK));
        // An alphabetical order would put data first.
        QCOMPARE(masked.begin().key(), std::string("success"));
    }

    // Far deeper than any reply may be: masking neither recurses without end nor lets a secret
    // through; below the bound a value is masked as a whole.
    void deepValuesMaskedAsAWhole()
    {
        Json deep = Json {{"password", "pw-deep"}};
        // Each turn moves the value built so far into a new list. Copying it instead would walk
        // the whole depth again on every turn.
        for (int i = 0; i < 20000; ++i) {
            Json outer = Json::array();
            outer.push_back(std::move(deep));
            deep = std::move(outer);
        }
        const QString logged = JsonText::dump(LogMask::masked(deep));
        QVERIFY(!logged.contains(u"pw-deep"));
        QVERIFY(logged.contains(QLatin1String(LogMask::MASK)));
        // A list costs two brackets per level, so the dump stays below this size only if the
        // levels under the bound were replaced by one mask. Writing out 20000 levels would take
        // over 40000 characters.
        QVERIFY(logged.size() < 2 * JsonText::MAX_DEPTH + 16);

        const QString text = JsonText::dump(deep);
        QVERIFY(!LogMask::maskedText(text).contains(u"pw-deep"));
        // The key data is not secret by its name. Its text is JSON nested too deeply to look
        // through, so the whole text is replaced, while name beside it stays.
        const Json holder {{"data", JsonText::toStd(text)}, {"name", "ann"}};
        QCOMPARE(LogMask::masked(holder), (Json {{"data", LogMask::MASK}, {"name", "ann"}}));
        const QVariantMap form {{QStringLiteral("data"), text}};
        QCOMPARE(LogMask::masked(form).value(QStringLiteral("data")).toString(), QString::fromLatin1(LogMask::MASK));
    }

    // A long body's log line is the start and the end of its masked text, byte for byte, whatever
    // the cut falls on: a list, a map, a key, a masked value, an inner JSON text or a character.
    void bodyLineIsTheMaskedTextCut_data()
    {
        QTest::addColumn<Json>("body");
        Json lines = Json::array();
        // Cust_Pin is filled in when i is 0, 3, 6 or 9 and empty otherwise, so masked and
        // untouched values alternate. The dish name mixes characters of one to four bytes for the
        // cut to fall on.
        for (int i = 0; i < 12; ++i)
            lines.push_back(
                {{"dishid", std::to_string(100 + i)}, {"dishname", "Caf\u00e9 \u263a \U0001F600 " + std::to_string(i)},
                    {"price", 12.5 * i}, {"qty", i}, {"Cust_Pin", i % 3 ? "" : "77" + std::to_string(i)},
                    {"taxes_data", Json::array({{{"tax_id", "1"}, {"tax_value", "1.90"}}})},
                    {"note", "a\"b\\c\n\t\x01"}, {"empty", Json::object()}, {"none", Json::array()}});
        QTest::newRow("order") << Json {{"order_no", "A1"}, {"password", "pw-1"}, {"order", lines},
            {"customer_data", R"({"id":"5","pin":"9999","list":[{"otp":"1"}]})"}, {"real", 12.0}, {"big", 1e100},
            {"flag", true}, {"nothing", nullptr}, {"device_code", ""}, {"user_token", "tk"}};
        // Each turn puts a number behind the nested list, so the end of the text holds numbers as
        // well as closing brackets.
        Json deep = Json {{"password", "pw-deep"}, {"name", "ann"}};
        for (int i = 0; i < 600; ++i)
            deep = Json::array({deep, i});
        QTest::newRow("deeper than the bound") << Json {{"list", deep}, {"after", "x"}};
        QTest::newRow("one long text") << Json {{"text", std::string(5000, 'y') + "\u00e9\n" + std::string(3000, 'z')}};
        // The 3000 characters shrink to the mask, so head and tail must be counted on the masked
        // text and not on the body as it came.
        QTest::newRow("long secret") << Json {{"a", "1"}, {"salt", std::string(3000, 's')}, {"b", "2"}};
        QTest::newRow("list of numbers") << Json(std::vector<int>(900, 7));
    }
    void bodyLineIsTheMaskedTextCut()
    {
        QFETCH(Json, body);
        const QByteArray full = JsonText::dumpUtf8(LogMask::masked(body));
        // A head longer than the text leaves nothing to cut, so no marker may appear. 4242 is an
        // arbitrary size handed in, used to see that the marker shows the given number.
        QCOMPARE(LogMask::bodyLine(body, 4242, full.size() * 2, 0).toUtf8(), full);
        const QByteArray marker = " ... (4242 bytes) ... ";
        const qsizetype n = full.size();
        // Returns a bool instead of using QVERIFY inside, so that the calls below can name the
        // head and tail that failed.
        const auto check = [&](qsizetype head, qsizetype tail) {
            const QByteArray line = LogMask::bodyLine(body, 4242, head, tail).toUtf8();
            // When the two parts cover the text it must come back whole: with 100 bytes, head 60
            // and tail 40 give the full text, head 60 and tail 39 a cut one.
            if (head + tail >= n)
                return line == full;
            const qsizetype cut = line.indexOf(marker);
            if (cut < 0)
                return false;
            // Suppose head is 10 and a four-byte character starts after 7 bytes. Ten bytes would
            // hold three of its four, so the part stops at 7, which is head - 3.
            const QByteArray start = line.left(cut), end = line.mid(cut + marker.size());
            // Cuts fall between characters, so a part may be up to three bytes short.
            return full.startsWith(start) && start.size() <= head && start.size() >= head - 3 && full.endsWith(end)
                && end.size() <= tail && end.size() >= tail - 3;
        };
        // One side is zero and the other stays below n, so each call really cuts. Stepping a byte
        // at a time puts the cut at every place in the first and last 300 bytes.
        for (qsizetype k = 0; k < qMin(n, qsizetype(300)); ++k) {
            QVERIFY2(check(k, 0), qPrintable(QStringLiteral("head %1").arg(k)));
            QVERIFY2(check(0, k), qPrintable(QStringLiteral("tail %1").arg(k)));
        }
        // Uses both sides together, with sizes that overlap or reach n and so expect the full
        // text. qMax keeps the head from going negative when the text is shorter than 40 bytes.
        for (qsizetype head : {qsizetype(1), qsizetype(100), n / 3, qMax(n - 40, qsizetype(0)), n})
            for (qsizetype tail : {qsizetype(1), qsizetype(57), n / 2, n})
                QVERIFY2(check(head, tail), qPrintable(QStringLiteral("head %1 tail %2").arg(head).arg(tail)));
    }

    void requestBodies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("logged");
        QTest::newRow("form") << "username=ann&password=s3cret&rest_id=7"
                              << "username=ann&password=*****&rest_id=7";
        // %5F is an encoded underscore. The key is decoded to judge it but written back as it
        // came, and the empty otp stays empty.
        QTest::newRow("form encoded key") << "new%5Fpassword=x1&otp=&a=b"
                                          << "new%5Fpassword=*****&otp=&a=b";
        // A body that is JSON is masked by its structure, down into the list, and not as a form.
        QTest::newRow("json") << R"({"device_code":"dc1","list":[{"pin":"1234"}]})"
                              << R"({"device_code":"*****","list":[{"pin":"*****"}]})";
        QTest::newRow("loyalty one-time code") << "transactionId=T1&otpCode=4321&restaurant_id=4"
                                               << "transactionId=T1&otpCode=*****&restaurant_id=4";
        QTest::newRow("plain text") << "<html>Bad gateway</html>"
                                    << "<html>Bad gateway</html>";
    }
    void requestBodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, logged);
        QCOMPARE(LogMask::maskedText(body), logged);
    }

    void formFieldsAsMap()
    {
        QVariantMap order {{QStringLiteral("order_token"), QStringLiteral("17")},
            {QStringLiteral("Cust_Pin"), QStringLiteral("9876")}};
        const QVariantMap form {{QStringLiteral("device_code"), QStringLiteral("dc-1")},
            {QStringLiteral("orders"), QVariantList {order}},
            {QStringLiteral("data"), QStringLiteral(R"({"password":"pw-2"})")}};
        const QVariantMap masked = LogMask::masked(form);
        QCOMPARE(masked.value(QStringLiteral("device_code")).toString(), QString::fromLatin1(LogMask::MASK));
        // value(0) and toMap() give empty defaults for a missing or wrong value, so a lost list
        // fails the comparison below instead of crashing.
        const QVariantMap line = masked.value(QStringLiteral("orders")).toList().value(0).toMap();
        QCOMPARE(line.value(QStringLiteral("Cust_Pin")).toString(), QString::fromLatin1(LogMask::MASK));
        QCOMPARE(line.value(QStringLiteral("order_token")).toString(), QStringLiteral("17"));
        QVERIFY(!masked.value(QStringLiteral("data")).toString().contains(QLatin1String("pw-2")));
    }
};

TAVIKORN_TEST_MAIN(TestLogMask)
#include "tst_logmask.moc"
