#include "TestMain.h"
#include "dinein/Waiter.h"
#include "signin/DeviceCode.h"
#include "signin/MasterLogin.h"
#include "signin/MembershipPojo.h"
#include "signin/RestaurantPojo.h"
#include "signin/TopicData.h"
#include "signin/Type.h"

namespace {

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
    return v.value_or(QStringLiteral("<unset>"));
}
qint64 n(const std::optional<qint64> &v)
{
    return v.value_or(-999);
}

template <typename F> bool throws(F &&f)
{
    try {
        f();
    } catch (const std::runtime_error &) {
        return true;
    }
    return false;
}

} // namespace

class TestSigninRecords : public QObject
{
    Q_OBJECT

private slots:
    void jsonText_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray("12") << "12";
        QTest::newRow("real") << QByteArray("12.0") << "12.0";
        QTest::newRow("true") << QByteArray("true") << "true";
        QTest::newRow("false") << QByteArray("false") << "false";
        QTest::newRow("null") << QByteArray("null") << "null";
        QTest::newRow("text") << QByteArray("\"0.50\"") << "0.50";
    }

    void jsonText()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        QCOMPARE(RestaurantPojo::fromJson(parse("{\"name\":" + value + "}")).name, text);
    }

    void masterLogin()
    {
        MasterLogin m = MasterLogin::fromJson(parse(R"({"success":1,"role":"brand_admin","message":null,
            "restaurant":{"id":4,"name":"Cafe"},"username":"cafe1","brand_user_id":77,
            "user_data":{"id":3,"name":"Brand","reseller_id":9},"waiters":[{"user_id":5,"user_name":"ann"}]})"));
        QCOMPARE(n(m.success), qint64(1));
        QCOMPARE(s(m.role), QStringLiteral("brand_admin"));
        QCOMPARE(s(m.message), QString());
        QCOMPARE(n(m.restaurant->id), qint64(4));
        QCOMPARE(m.restaurant->name, QStringLiteral("Cafe"));
        QCOMPARE(s(m.username), QStringLiteral("cafe1"));
        QCOMPARE(m.outletCount, qint64(0));
        QCOMPARE(s(m.brandUserId), QStringLiteral("77"));
        QCOMPARE(s(m.userData->name), QStringLiteral("Brand"));
        QCOMPARE(m.userData->resellerId, QStringLiteral("9"));
        QCOMPARE(m.waiters->size(), 1);
        QCOMPARE(m.waiters->first().userName, QStringLiteral("ann"));

        MasterLogin empty = MasterLogin::fromJson(parse(R"({"success":1,"outlet_count":3,"waiters":[],"role":null})"));
        QCOMPARE(empty.outletCount, qint64(3));
        QVERIFY(empty.waiters && empty.waiters->isEmpty());
        QVERIFY(!empty.role);
        QVERIFY(!empty.restaurant);
        QVERIFY(!MasterLogin::fromJson(parse(R"({"success":1})")).waiters);

        MasterLogin refused = MasterLogin::fromJson(parse(R"({"success":null,"message":"Wrong password"})"));
        QVERIFY(!refused.success);
        QCOMPARE(refused.message, QStringLiteral("Wrong password"));

        QVERIFY(throws([] { MasterLogin::fromJson(parse(R"({"success":"1"})")); }));
        QVERIFY(throws([] { MasterLogin::fromJson(parse(R"({"success":1.0})")); }));
    }

    // A fault after success stops the reading where it happens and keeps what came before.
    void masterLoginKeepsWhatItReadBeforeAFault()
    {
        MasterLogin m = MasterLogin::fromJson(parse(R"({"success":1,"restaurant":{"id":4},"username":"cafe1",
            "outlet_count":2,"brand_user_id":"77","user_data":{"name":"Brand","latitude":12.5},
            "waiters":[{"user_id":5}]})"));
        QCOMPARE(n(m.success), qint64(1));
        QCOMPARE(n(m.restaurant->id), qint64(4));
        QCOMPARE(s(m.username), QStringLiteral("cafe1"));
        QCOMPARE(m.outletCount, qint64(2));
        QCOMPARE(s(m.brandUserId), QStringLiteral("77"));
        QVERIFY(!m.userData);
        QVERIFY(!m.waiters);

        MasterLogin early = MasterLogin::fromJson(parse(R"({"success":1,"username":"u","outlet_count":"2",
            "brand_user_id":"77"})"));
        QCOMPARE(s(early.username), QStringLiteral("u"));
        QCOMPARE(early.outletCount, qint64(0));
        QVERIFY(!early.brandUserId);

        MasterLogin badOutlet = MasterLogin::fromJson(parse(R"({"success":1,"restaurant":{"id":"4"},"username":"u"})"));
        QVERIFY(!badOutlet.restaurant);
        QVERIFY(!badOutlet.username);
    }

    void deviceCodePayment_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("missing") << QByteArray(R"({"success":1})") << true;
        QTest::newRow("text false") << QByteArray(R"({"allow_payment":"false"})") << false;
        QTest::newRow("boolean false") << QByteArray(R"({"allow_payment":false})") << false;
        QTest::newRow("text true") << QByteArray(R"({"allow_payment":"true"})") << true;
        QTest::newRow("no") << QByteArray(R"({"allow_payment":"no"})") << true;
        QTest::newRow("null") << QByteArray(R"({"allow_payment":null})") << true;
    }

    void deviceCodePayment()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, allowed);
        QCOMPARE(DeviceCode::fromJson(parse(reply)).allowPayment, allowed);
    }

    void deviceCode()
    {
        DeviceCode d = DeviceCode::fromJson(parse(R"({"success":1,"pin":"1234","member_id":8,"balance_id":null,
            "daily_balance_addded":"yes","topic_data":{"category_name":"Tip","quote_text":null},
            "restaurant":{"id":4,"cash_drawer":"yes"}})"));
        QCOMPARE(n(d.success), qint64(1));
        QCOMPARE(d.message, QString());
        QCOMPARE(s(d.pin), QStringLiteral("1234"));
        QCOMPARE(d.memberId, QStringLiteral("8"));
        QCOMPARE(d.balanceId, QStringLiteral("null"));
        QCOMPARE(s(d.dailyBalanceAddded), QStringLiteral("yes"));
        QVERIFY(!d.lastOrderNo);
        QCOMPARE(s(d.topicData->categoryName), QStringLiteral("Tip"));
        QCOMPARE(d.restaurant->cashDrawer, QStringLiteral("yes"));

        DeviceCode failure = DeviceCode::fromJson(parse(R"({"success":101})"));
        QCOMPARE(n(failure.success), qint64(101));
        QVERIFY(failure.message.isEmpty() && !failure.restaurant && !failure.topicData);

        // No guard of its own: one wrong type fails the whole record.
        for (const char *bad : {R"({"success":1,"pin":1234})", R"({"success":1,"admin_pin":7})",
                 R"({"success":1,"restaurant":{"po_request_to":3}})", R"({"success":1,"topic_data":"x"})",
                 R"({"success":"yes"})"})
            QVERIFY2(throws([&] { DeviceCode::fromJson(parse(bad)); }), bad);
    }

    void membership()
    {
        MembershipPojo m = MembershipPojo::fromJson(parse(R"({"decimal_value":2,"werafood_merchant_id":55,
            "add_item_stock_status":"enable"})"));
        QCOMPARE(m.success, QStringLiteral("1"));
        QCOMPARE(s(m.message), QString());
        QCOMPARE(m.decimalValue, QStringLiteral("2"));
        QCOMPARE(s(m.werafoodMerchantId), QStringLiteral("55"));
        QVERIFY(!m.werafoodsStatus);
        QCOMPARE(s(m.stockModules.value(QStringLiteral("add_item_stock_status"))), QStringLiteral("enable"));
        QVERIFY(!m.stockModules.value(QStringLiteral("transfer_item_stock_status")));

        MembershipPojo refused = MembershipPojo::fromJson(parse(R"({"success":0,"message":null,
            "werafood_merchant_id":null})"));
        QCOMPARE(refused.success, QStringLiteral("0"));
        QVERIFY(!refused.message);
        QVERIFY(!refused.werafoodMerchantId);
        QVERIFY(throws([] { MembershipPojo::fromJson(parse(R"({"urbanpiper_status":1})")); }));
    }

    void restaurant()
    {
        Restaurant r = Restaurant::fromJson(parse(R"({"food_court_id":7,"business_id":null,"outlet_type":null})"));
        QVERIFY(!r.id);
        QCOMPARE(r.name, QStringLiteral("null"));
        QCOMPARE(r.checkFoc, QString());
        QCOMPARE(r.urbanpiperStatus, QString());
        QCOMPARE(r.outletType, QStringLiteral("null"));
        QCOMPARE(Restaurant::fromJson(Json::object()).outletType, QStringLiteral("1"));
        QCOMPARE(s(r.foodCourtId), QStringLiteral("7"));
        QVERIFY(!r.businessId);
        QVERIFY(!r.poRequestTo);
        QVERIFY(throws([] { Restaurant::fromJson(parse(R"({"id":"12"})")); }));
        QVERIFY(throws([] { Restaurant::fromJson(parse(R"({"report_restriction_pin":1234})")); }));
        QVERIFY(throws([] { Restaurant::fromJson(parse(R"([1])")); }));
    }

    void listRows()
    {
        RestaurantPojo row = RestaurantPojo::fromJson(parse(R"({"id":3,"email":null,"total_sales_amount":10.5})"));
        QCOMPARE(row.email, QStringLiteral("null"));
        QCOMPARE(JsonText::dump(row.toJson()),
            QStringLiteral(R"({"id":"3","rest_unique_id":"null","stock_expiry_module":"null","name":"null",)"
                           R"("address":"null","phno":"null","logo":"null","email":"null","username":"null",)"
                           R"("total_sales_amount":"10.5"})"));

        QCOMPARE(JsonText::dump(Type::fromJson(parse(R"({"type":"Cafe","id":2})")).toJson()),
            QStringLiteral(R"({"id":"2","type":"Cafe"})"));
        QCOMPARE(JsonText::dump(TopicData::fromJson(parse(R"({"image_name":"a.png","category_name":"Tip"})")).toJson()),
            QStringLiteral(R"({"category_name":"Tip","quote_text":null,"image_name":"a.png"})"));
    }

    void waiter()
    {
        Waiter w = Waiter::fromJson(parse(R"({"user_id":5,"user_name":"ann","full_name":""})"));
        QCOMPARE(n(w.id), qint64(5));
        QCOMPARE(w.colorCode, QString());
        QCOMPARE(s(w.empCode), QString());
        QCOMPARE(w.kdkShow, QStringLiteral("null"));
        QCOMPARE(s(Waiter::fromJson(parse(R"({"emp_code":12})")).empCode), QStringLiteral("12"));
        QVERIFY(!Waiter::fromJson(parse(R"({"user_id":null})")).id);
        QVERIFY(throws([] { Waiter::fromJson(parse(R"({"user_id":"5"})")); }));
    }
};

TAVIKORN_TEST_MAIN(TestSigninRecords)
#include "tst_signinrecords.moc"
