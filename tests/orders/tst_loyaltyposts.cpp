/*
 * Runs three loyalty requests of orderAPI against a fake back office and checks the bodies that
 * reach it. Each test sets the reply for its endpoint, runs the task to its end and reads back the
 * last request recorded there, while a RecordingUiHook notes spinners and messages. The outlet id
 * 4 in the bodies is not an argument of the calls: init stores it through KeyConst before each
 * test. Awarding and reversing points are data-driven, with rows for the redemption choices and
 * for the replies.
 */
#include "BackOfficeFixture.h"
#include "CategoryFixtures.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "orders/orderAPI.h"

#include <QTest>

using Reply = FakeBackOffice::Reply;

namespace {

// The two totals differ, 95.00 and 100.00, so the test can tell which one is sent as the amount.
// The dish carries category id 7, which reeloAward adds before the call so that the item comes out
// as Drinks.
SendOrderPojo reeloOrder()
{
    SendOrderPojo o;
    o.custName = u"Ann"_qs;
    o.custPhone = u"5550001"_qs;
    o.custEmail = u"ann@example.com"_qs;
    o.orderNo = u"ORD-9"_qs;
    o.payModeTxt = u"Cash"_qs;
    o.totalAmt = u"95.00"_qs;
    o.grandTotal = u"100.00"_qs;
    o.orderTime = u"2026-12-15 10:00:00"_qs;
    o.order = QList<Order> {Order {.dishid = u"11"_qs,
        .dishnm = u"Tea"_qs,
        .price = u"40.00"_qs,
        .priceWithoutTax = u"38.10"_qs,
        .quantity = u"2"_qs,
        .cusineid = u"7"_qs}};
    return o;
}

} // namespace

class TestLoyaltyPosts : public QObject
{
    Q_OBJECT
    BackOfficeFixture f;

private slots:
    void init()
    {
        QVERIFY(f.start());
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("brand_id", "7");
    }
    void cleanup() { f.reset(); }

    void volmTransactionForm()
    {
        RecordingUiHook hook;
        f.bo->setReply("volm_init_transaction", Reply::json({{"success", 1}}));
        QObject screen;
        runTask(orderAPI::initVOLMTrans(u"5550001"_qs, u"100.00"_qs, u"103.00"_qs, u"10"_qs, &screen));
        const auto post = f.bo->last("volm_init_transaction");
        QVERIFY(post);
        // The whole list is compared, so an extra, missing or reordered field fails the test.
        QCOMPARE(post->fieldNames(),
            (std::vector<std::string> {
                "contact_number", "outlet_id", "bill_amount", "redeemable_points", "payable_amount"}));
        QCOMPARE(post->qfield("outlet_id"), u"4"_qs);
        QCOMPARE(post->qfield("payable_amount"), u"103.00"_qs);
        QCOMPARE(hook.progressShown, 0);
    }

    void reeloAward_data()
    {
        QTest::addColumn<QVariantMap>("reelo");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("dob");
        QTest::addColumn<QString>("redemption");
        // An empty map stands for no choice at all: reeloAward turns it into an empty optional.
        QTest::newRow("skipped dialog") << QVariantMap() << ""
                                        << ""
                                        << "";
        // Both a coupon and an amount of 15 are given, and the expected redemption holds the
        // reward id alone. The birth date goes in as 1990-04-07 and must come out as 07/04/1990.
        QTest::newRow("coupon wins over amount")
            << QVariantMap {{u"coupon_code"_qs, u"C9"_qs}, {u"discount_value"_qs, 15}} << "1990-04-07"
            << "07/04/1990"
            << "{\"reward_id\":\"C9\"}";
        // A map that is not empty may still redeem nothing: no redemption member is expected here.
        QTest::newRow("nooffer") << QVariantMap {{u"action"_qs, u"nooffer"_qs}, {u"phone"_qs, u"5550001"_qs}} << ""
                                 << ""
                                 << "";
        QTest::newRow("points") << QVariantMap {{u"discount_value"_qs, 12.5}} << ""
                                << ""
                                << "{\"redeemed_amount\":12.5}";
    }
    void reeloAward()
    {
        QFETCH(QVariantMap, reelo);
        QFETCH(QString, birth);
        QFETCH(QString, redemption);
        CategoryFixtures::addCategory(u"7"_qs, u"Drinks"_qs);
        RecordingUiHook hook;
        f.bo->setReply("reelo_add_award_points_to_customer_by_fetching_bill", Reply::json({{"success", 0}}));
        SendOrderPojo order = reeloOrder();
        if (!birth.isEmpty())
            order.custBirthDate = birth;
        std::optional<QVariantMap> value;
        if (!reelo.isEmpty())
            value = reelo;
        runTask(orderAPI::initTransReelo(order, value));
        const auto post = f.bo->last("reelo_add_award_points_to_customer_by_fetching_bill");
        QVERIFY(post && post->json);
        const Json &body = *post->json;
        QCOMPARE(body.value("customer_key", std::string()), std::string("4"));
        // A missing dob reads as "?" and so fails even in the rows that expect an empty text.
        QTEST(QString::fromStdString(body["customer"].value("dob", std::string("?"))), "dob");
        const Json &tx = body["transaction"];
        QCOMPARE(tx.value("type", std::string()), std::string("DINE-IN"));
        QCOMPARE(tx.value("amount", std::string()), std::string("100.00"));
        QCOMPARE(tx["items"][0].value("category", std::string()), std::string("Drinks"));
        // The member is compared as compact JSON text and an absent one as an empty text, so an
        // empty redemption object would fail too.
        QCOMPARE(tx.contains("redemption") ? QString::fromStdString(tx["redemption"].dump()) : QString(), redemption);
        QCOMPARE(hook.messages, QStringList());
        QCOMPARE(hook.progressShown, 0);
    }

    void reeloReversal_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("accepted") << Json {{"success", 1}, {"message", "Bill reverted"}} << QStringList();
        // The refusal text is not shown to the user, whereas 101 and 102 each bring up their own
        // fixed message.
        QTest::newRow("refused says nothing") << Json {{"success", 0}, {"message", "No such bill"}} << QStringList();
        QTest::newRow("no network") << Json {{"success", 101}} << QStringList {KeyConst::noNetMsg()};
        QTest::newRow("failure") << Json {{"success", 102}} << QStringList {KeyConst::apiCatchErrorMsg()};
    }
    void reeloReversal()
    {
        QFETCH(Json, reply);
        QFETCH(QStringList, shown);
        RecordingUiHook hook;
        f.bo->setReply("reelo_revert_points_delete_bill", Reply::json(reply));
        QObject screen;
        const Json answer = runTask(orderAPI::deleteBillReelo(u"ORD-9"_qs, &screen));
        QCOMPARE(JsonText::get(answer, "success"), JsonText::get(reply, "success"));
        const auto post = f.bo->last("reelo_revert_points_delete_bill");
        QVERIFY(post);
        QCOMPARE(post->fieldNames(), (std::vector<std::string> {"restaurant_id", "transaction_id"}));
        QCOMPARE(post->qfield("restaurant_id"), u"4"_qs);
        QCOMPARE(post->qfield("transaction_id"), u"ORD-9"_qs);
        QCOMPARE(hook.messages, shown);
        QCOMPARE(hook.progressShown, 0);
    }
};

TAVIKORN_TEST_MAIN(TestLoyaltyPosts)
#include "tst_loyaltyposts.moc"
