/*
 * Feeds JSON literals to the fromJson readers of the sign-in, waiter and catalogue records, and
 * checks how present, missing, null and wrongly typed fields come out. A literal goes through
 * parse and then through readRecord, which aborts the run if the record will not read, or through
 * refused, which expects a failure with a reason. The helpers s and n turn optionals into plain
 * values for comparison. The tests share no state, so their order does not matter. The defaults
 * differ from field to field, and these tests pin them down one by one.
 */
#include "TestMain.h"
#include "orders/Waiter.h"
#include "signin/DeviceCode.h"
#include "signin/MasterLogin.h"
#include "signin/MembershipPojo.h"
#include "catalog/RestaurantPojo.h"
#include "signin/TopicData.h"
#include "signin/Type.h"

namespace {

// Malformed JSON aborts here, so a typing slip in a fixture cannot pass for a record that was
// refused.
Json parse(const QByteArray &text)
{
    auto j = JsonText::parse(text);
    if (!j)
        qFatal("bad fixture: %s", text.constData());
    return *j;
}

// Optional fields compared as values; unset reads as "<unset>" / -999.
QString s(const std::optional<QString> &v)
{
    // The fallback differs from both an empty string and the text "null", so a comparison can tell
    // all three outcomes apart.
    return v.value_or(QStringLiteral("<unset>"));
}
qint64 n(const std::optional<qint64> &v)
{
    // No fixture may use -999 as a real number, or a set field would look unset.
    return v.value_or(-999);
}

// The record of a fixture that must read.
template <typename Record> Record readRecord(const QByteArray &text)
{
    QString why;
    std::optional<Record> record = Record::fromJson(parse(text), &why);
    if (!record)
        qFatal("fixture not read: %s", qPrintable(why));
    return *record;
}

// True when the record refuses the text, with a reason.
template <typename Record> bool refused(const QByteArray &text)
{
    QString why;
    // The && runs left to right, so why has been filled by the time it is looked at. A reader that
    // returns no record but gives no reason does not count as refusing.
    return !Record::fromJson(parse(text), &why) && !why.isEmpty();
}

} // namespace

class TestSigninRecords : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this first and then runs jsonText once for each row. The first column is raw
    // JSON, the second the text it must become.
    void jsonText_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray("12") << "12";
        // The decimal part must survive: 12.0 may not shrink to "12".
        QTest::newRow("real") << QByteArray("12.0") << "12.0";
        QTest::newRow("true") << QByteArray("true") << "true";
        QTest::newRow("false") << QByteArray("false") << "false";
        QTest::newRow("null") << QByteArray("null") << "null";
        // The JSON quotes go, but the trailing zero stays, because text is taken over as it is.
        QTest::newRow("text") << QByteArray("\"0.50\"") << "0.50";
    }

    void jsonText()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        // The value is spliced in without quotes, so the "text" row brings its own and yields
        // {"name":"0.50"}.
        QCOMPARE(readRecord<RestaurantPojo>("{\"name\":" + value + "}").name, text);
    }

    void masterLogin()
    {
        MasterLogin m = readRecord<MasterLogin>(R"({"success":1,"role":"brand_admin","message":null,
            "restaurant":{"id":4,"name":"Cafe"},"username":"cafe1","brand_user_id":77,
            "user_data":{"id":3,"name":"Brand","reseller_id":9},"waiters":[{"user_id":5,"user_name":"ann"}]})");
        QCOMPARE(n(m.success), qint64(1));
        QCOMPARE(s(m.role), QStringLiteral("brand_admin"));
        // A null message reads as set but empty. Were it left unset, s would give "<unset>" and
        // this would fail.
        QCOMPARE(s(m.message), QString());
        QCOMPARE(n(m.restaurant->id), qint64(4));
        QCOMPARE(m.restaurant->name, QStringLiteral("Cafe"));
        QCOMPARE(s(m.username), QStringLiteral("cafe1"));
        // The reply has no outlet_count, and the plain integer falls back to 0.
        QCOMPARE(m.outletCount, qint64(0));
        // The number 77 arrives as text here, while the restaurant's id above stays a number.
        QCOMPARE(s(m.brandUserId), QStringLiteral("77"));
        QCOMPARE(s(m.userData->name), QStringLiteral("Brand"));
        QCOMPARE(m.userData->resellerId, QStringLiteral("9"));
        QCOMPARE(m.waiters->size(), 1);
        QCOMPARE(m.waiters->first().userName, QStringLiteral("ann"));

        MasterLogin empty = readRecord<MasterLogin>(R"({"success":1,"outlet_count":3,"waiters":[],"role":null})");
        QCOMPARE(empty.outletCount, qint64(3));
        // An empty list is still a list: the optional is set and holds no waiters. Only with the
        // key absent, as checked below, is it unset.
        QVERIFY(empty.waiters && empty.waiters->isEmpty());
        // A null role is unset, unlike a null message, which reads as empty text.
        QVERIFY(!empty.role);
        QVERIFY(!empty.restaurant);
        QVERIFY(!readRecord<MasterLogin>(R"({"success":1})").waiters);

        // A null success does not refuse the record; it leaves the field unset, and the message is
        // still read.
        MasterLogin declined = readRecord<MasterLogin>(R"({"success":null,"message":"Wrong password"})");
        QVERIFY(!declined.success);
        QCOMPARE(declined.message, QStringLiteral("Wrong password"));

        // Success must be a JSON integer or null. The text "1" and the real 1.0 each refuse the
        // whole record, with no conversion.
        QVERIFY(refused<MasterLogin>(R"({"success":"1"})"));
        QVERIFY(refused<MasterLogin>(R"({"success":1.0})"));
    }

    // A fault after success stops the reading where it happens and keeps what came before.
    void masterLoginKeepsWhatItReadBeforeAFault()
    {
        // The fault is latitude, a number where the reader does not take one. Everything up to
        // brand_user_id is kept, user_data is dropped whole although its name was good, and the
        // valid waiters list is never reached.
        MasterLogin m = readRecord<MasterLogin>(R"({"success":1,"restaurant":{"id":4},"username":"cafe1",
            "outlet_count":2,"brand_user_id":"77","user_data":{"name":"Brand","latitude":12.5},
            "waiters":[{"user_id":5}]})");
        QCOMPARE(n(m.success), qint64(1));
        QCOMPARE(n(m.restaurant->id), qint64(4));
        QCOMPARE(s(m.username), QStringLiteral("cafe1"));
        QCOMPARE(m.outletCount, qint64(2));
        QCOMPARE(s(m.brandUserId), QStringLiteral("77"));
        QVERIFY(!m.userData);
        QVERIFY(!m.waiters);

        // The text "2" is no valid count, so outletCount keeps its default 0 and brand_user_id,
        // which follows it, stays unset.
        MasterLogin early = readRecord<MasterLogin>(R"({"success":1,"username":"u","outlet_count":"2",
            "brand_user_id":"77"})");
        QCOMPARE(s(early.username), QStringLiteral("u"));
        QCOMPARE(early.outletCount, qint64(0));
        QVERIFY(!early.brandUserId);

        // A fault inside the nested restaurant stops the outer reading too, so username is lost
        // although it is valid.
        MasterLogin badOutlet = readRecord<MasterLogin>(R"({"success":1,"restaurant":{"id":"4"},"username":"u"})");
        QVERIFY(!badOutlet.restaurant);
        QVERIFY(!badOutlet.username);
    }

    void deviceCodePayment_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("allowed");
        // This reply leaves the key out, and payment is then allowed.
        QTest::newRow("missing") << QByteArray(R"({"success":1})") << true;
        QTest::newRow("text false") << QByteArray(R"({"allow_payment":"false"})") << false;
        QTest::newRow("boolean false") << QByteArray(R"({"allow_payment":false})") << false;
        QTest::newRow("text true") << QByteArray(R"({"allow_payment":"true"})") << true;
        // In these rows only false, as text or boolean, forbids payment; other text such as "no"
        // leaves it allowed, and so does null.
        QTest::newRow("no") << QByteArray(R"({"allow_payment":"no"})") << true;
        QTest::newRow("null") << QByteArray(R"({"allow_payment":null})") << true;
    }

    void deviceCodePayment()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, allowed);
        QCOMPARE(readRecord<DeviceCode>(reply).allowPayment, allowed);
    }

    void deviceCode()
    {
        DeviceCode d = readRecord<DeviceCode>(R"({"success":1,"pin":"1234","member_id":8,"balance_id":null,
            "daily_balance_addded":"yes","topic_data":{"category_name":"Tip","quote_text":null},
            "restaurant":{"id":4,"cash_drawer":"yes"}})");
        QCOMPARE(n(d.success), qint64(1));
        QCOMPARE(d.message, QString());
        QCOMPARE(s(d.pin), QStringLiteral("1234"));
        QCOMPARE(d.memberId, QStringLiteral("8"));
        // A null balance_id becomes the four-letter text "null", not an empty or unset value, so
        // an isEmpty check would not catch it.
        QCOMPARE(d.balanceId, QStringLiteral("null"));
        QCOMPARE(s(d.dailyBalanceAddded), QStringLiteral("yes"));
        QVERIFY(!d.lastOrderNo);
        QCOMPARE(s(d.topicData->categoryName), QStringLiteral("Tip"));
        QCOMPARE(d.restaurant->cashDrawer, QStringLiteral("yes"));

        // A success code other than 1 still gives a record: the code is kept, the message is empty
        // and the nested records are unset.
        DeviceCode failure = readRecord<DeviceCode>(R"({"success":101})");
        QCOMPARE(n(failure.success), qint64(101));
        QVERIFY(failure.message.isEmpty() && !failure.restaurant && !failure.topicData);

        // No guard of its own: one wrong type fails the whole record.
        for (const char *bad : {R"({"success":1,"pin":1234})", R"({"success":1,"admin_pin":7})",
                 R"({"success":1,"restaurant":{"po_request_to":3}})", R"({"success":1,"topic_data":"x"})",
                 R"({"success":"yes"})"})
            QVERIFY2(refused<DeviceCode>(bad), bad);
    }

    void membership()
    {
        MembershipPojo m = readRecord<MembershipPojo>(R"({"decimal_value":2,"werafood_merchant_id":55,
            "add_item_stock_status":"enable"})");
        // With no success key the field defaults to the text "1"; a number such as the 0 below is
        // turned into text.
        QCOMPARE(m.success, QStringLiteral("1"));
        // An absent message is set but empty here, while a null one, in the declined reply below,
        // is unset.
        QCOMPARE(s(m.message), QString());
        QCOMPARE(m.decimalValue, QStringLiteral("2"));
        QCOMPARE(s(m.werafoodMerchantId), QStringLiteral("55"));
        QVERIFY(!m.werafoodsStatus);
        QCOMPARE(s(m.stockModules.value(QStringLiteral("add_item_stock_status"))), QStringLiteral("enable"));
        // A module the reply does not name gives an unset value, so it can be told from one that
        // has a status.
        QVERIFY(!m.stockModules.value(QStringLiteral("transfer_item_stock_status")));

        MembershipPojo declined = readRecord<MembershipPojo>(R"({"success":0,"message":null,
            "werafood_merchant_id":null})");
        QCOMPARE(declined.success, QStringLiteral("0"));
        QVERIFY(!declined.message);
        QVERIFY(!declined.werafoodMerchantId);
        // This status takes no number, whereas werafood_merchant_id above turns 55 into "55".
        QVERIFY(refused<MembershipPojo>(R"({"urbanpiper_status":1})"));
    }

    void restaurant()
    {
        Restaurant r = readRecord<Restaurant>(R"({"food_court_id":7,"business_id":null,"outlet_type":null})");
        QVERIFY(!r.id);
        // The name is absent from the fixture and still reads as the text "null", while checkFoc
        // and urbanpiperStatus, absent as well, read as empty.
        QCOMPARE(r.name, QStringLiteral("null"));
        QCOMPARE(r.checkFoc, QString());
        QCOMPARE(r.urbanpiperStatus, QString());
        QCOMPARE(r.outletType, QStringLiteral("null"));
        // An absent outlet_type defaults to "1", but an explicit null gives the text "null".
        QCOMPARE(readRecord<Restaurant>("{}").outletType, QStringLiteral("1"));
        QCOMPARE(s(r.foodCourtId), QStringLiteral("7"));
        QVERIFY(!r.businessId);
        QVERIFY(!r.poRequestTo);
        // The id must be a number and the pin below must be text; neither is converted. The last
        // case shows that a list is refused as well.
        QVERIFY(refused<Restaurant>(R"({"id":"12"})"));
        QVERIFY(refused<Restaurant>(R"({"report_restriction_pin":1234})"));
        QVERIFY(refused<Restaurant>(R"([1])"));
    }

    void listRows()
    {
        RestaurantPojo row = readRecord<RestaurantPojo>(R"({"id":3,"email":null,"total_sales_amount":10.5})");
        QCOMPARE(row.email, QStringLiteral("null"));
        // The whole dump is compared, so key order counts too. Numbers come out as text (3 as "3",
        // 10.5 as "10.5"), and absent fields as the quoted text "null".
        QCOMPARE(JsonText::dump(row.toJson()),
            QStringLiteral(R"({"id":"3","rest_unique_id":"null","stock_expiry_module":"null","name":"null",)"
                           R"("address":"null","phno":"null","logo":"null","email":"null","username":"null",)"
                           R"("total_sales_amount":"10.5"})"));

        // Keys follow the record's own order: id comes first although the fixture gives type
        // first.
        QCOMPARE(JsonText::dump(readRecord<Type>(R"({"type":"Cafe","id":2})").toJson()),
            QStringLiteral(R"({"id":"2","type":"Cafe"})"));
        // Here an absent quote_text is written as a real JSON null, neither quoted nor left out.
        QCOMPARE(JsonText::dump(readRecord<TopicData>(R"({"image_name":"a.png","category_name":"Tip"})").toJson()),
            QStringLiteral(R"({"category_name":"Tip","quote_text":null,"image_name":"a.png"})"));
    }

    void waiter()
    {
        Waiter w = readRecord<Waiter>(R"({"user_id":5,"user_name":"ann","full_name":""})");
        QCOMPARE(n(w.id), qint64(5));
        QCOMPARE(w.colorCode, QString());
        // Two absent fields, two defaults: empCode is set but empty, kdkShow is the text "null".
        QCOMPARE(s(w.empCode), QString());
        QCOMPARE(w.kdkShow, QStringLiteral("null"));
        QCOMPARE(s(readRecord<Waiter>(R"({"emp_code":12})").empCode), QStringLiteral("12"));
        QVERIFY(!readRecord<Waiter>(R"({"user_id":null})").id);
        QVERIFY(refused<Waiter>(R"({"user_id":"5"})"));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is declared in this .cpp.
TAVIKORN_TEST_MAIN(TestSigninRecords)
#include "tst_signinrecords.moc"
