/*
 * Exercises the loyalty look-up logic directly, with a fake back-office for the replies, a fake
 * clock for the delayed first look-up and a recording hook for progress and messages. A test
 * scripts a reply, builds a state through make, then either calls initState and advances the clock
 * or sets phoneText and runs searchCust itself. What the state hands to checkout is read from its
 * closeWith signal, so the spy must exist before apply or skip is called. The customer and
 * delivery order the pre-fill reads are global, so cleanup clears them between tests.
 */
#include "BackOfficeFixture.h"
#include "FakeClock.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "checkout/loyalty/VOLMDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/OrderValues.h"

#include <QSignalSpy>
#include <QTest>

using Reply = FakeBackOffice::Reply;

namespace {
const std::string kRewardInfo = "volm_customer_reward_info";

Json volmReward(Json points)
{
    return {{"success", 1}, {"reward_information", {{"redeemable_points", std::move(points)}}}};
}
} // namespace

// The VOLM dialog's pre-fill, look-up and results against a fake back-office, without widgets.
class TestVOLMDialogState : public QObject
{
    Q_OBJECT
    BackOfficeFixture f;
    std::unique_ptr<RecordingUiHook> hook;
    QObject screen;

    // Without arguments the state gets a bill total and neither a card customer nor a table order,
    // which is the plain counter case.
    std::unique_ptr<VOLMDialogState> make(VOLMDialogState::Inputs in = {.billTotal = u"250.0"_qs})
    {
        return std::make_unique<VOLMDialogState>(std::move(in), &screen);
    }

private slots:
    void init()
    {
        QVERIFY(f.start());
        hook = std::make_unique<RecordingUiHook>();
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
    }
    void cleanup()
    {
        // These values outlive a test, and a customer left here would pre-fill the field in the
        // next one.
        OrderValues::selCustomer.reset();
        OrderValues::deliveryOrderDetail.reset();
        hook.reset();
        f.reset();
    }

    // The first source there is fills the field, even when it has no phone.
    void prefill_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("phone");
        QTest::newRow("table order") << "table"
                                     << "9100000001";
        QTest::newRow("table order without a phone") << "empty table"
                                                     << "";
        QTest::newRow("card customer") << "card"
                                       << "9200000002";
        QTest::newRow("order customer") << "order"
                                        << "9300000003";
        QTest::newRow("delivery order being changed") << "delivery"
                                                      << "9400000004";
    }
    void prefill()
    {
        QFETCH(QString, source);
        QFETCH(QString, phone);
        VOLMDialogState::Inputs in {.billTotal = u"250.0"_qs};
        Order_DetailPojo delivery;
        delivery.cust_phone = u"9400000004"_qs;
        // Set for each row, as the source of last resort. A row adds the sources that rank above
        // its own level of the chain, so the expected phone also proves the order: table order,
        // card customer, order customer, delivery order.
        OrderValues::deliveryOrderDetail = delivery;
        if (source != u"delivery")
            OrderValues::selCustomer = CustomerPojo(u"Mira"_qs, u"9300000003"_qs);
        if (source == u"card" || source.contains(u"table"))
            in.cardCust = CustomerPojo(u"Card"_qs, u"9200000002"_qs);
        // Both table rows also carry the card customer 9200000002. The "empty table" row still
        // expects an empty field, because a table order that is present wins even with a blank
        // phone.
        if (source.contains(u"table")) {
            in.tableOrder = OfflineOrder();
            if (source == u"table")
                in.tableOrder->cust_phone = u"9100000001"_qs;
        }
        f.bo->setReply(kRewardInfo, Reply::json(volmReward(25)));
        auto s = make(in);
        s->initState();
        QCOMPARE(s->phoneText, phone);
        // One millisecond short of the delay nothing may have started; the single millisecond
        // after it triggers the look-up. Together the two steps pin the delay exactly.
        f.env->clock->advance(VOLMDialogState::LOOK_UP_DELAY_MS - 1);
        QCOMPARE(hook->progressShown, 0);
        f.env->clock->advance(1);
        // The delayed look-up passes over an empty field, with neither progress nor a request.
        if (phone.isEmpty()) {
            QCOMPARE(hook->progressShown, 0);
            QCOMPARE(f.bo->count(kRewardInfo), 0);
            return;
        }
        QTRY_VERIFY(s->showPoints());
        const auto post = f.bo->last(kRewardInfo);
        // The names are compared as an ordered list, so a reordered, added or missing field fails
        // here.
        QCOMPARE(post->fieldNames(), (std::vector<std::string> {"contact_number", "outlet_id", "bill_amount"}));
        QCOMPARE(post->qfield("contact_number"), phone);
        QCOMPARE(post->qfield("outlet_id"), u"4"_qs);
        QCOMPARE(post->qfield("bill_amount"), u"250.0"_qs);
    }

    void anEmptyFieldIsSentWhenSearched()
    {
        f.bo->setReply(kRewardInfo, Reply::json(Json::object()));
        auto s = make();
        s->initState();
        f.env->clock->advance(VOLMDialogState::LOOK_UP_DELAY_MS);
        QCOMPARE(f.bo->count(kRewardInfo), 0);
        // The delay skipped the empty field, but an explicit search sends it as an empty
        // contact_number. The reply has no reward in it, so no points appear.
        runTask(s->searchCust());
        QCOMPARE(f.bo->count(kRewardInfo), 1);
        QCOMPARE(f.bo->last(kRewardInfo)->qfield("contact_number"), QString());
        QVERIFY(!s->showPoints());
    }

    // The points as the reply gives them, and what apply closes with.
    void pointsAsGiven_data()
    {
        QTest::addColumn<Json>("points");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << Json(25) << "25";
        QTest::newRow("fraction") << Json(12.5) << "12.5";
        // Zero still counts as points: the block is shown and apply closes with "0".
        QTest::newRow("zero") << Json(0) << "0";
        QTest::newRow("text") << Json("40") << "40";
    }
    void pointsAsGiven()
    {
        QFETCH(Json, points);
        QFETCH(QString, shown);
        f.bo->setReply(kRewardInfo, Reply::json(volmReward(points)));
        auto s = make();
        // Setting the phone directly and running the search avoids initState, so the delay plays
        // no part here.
        s->phoneText = u"9810000001"_qs;
        runTask(s->searchCust());
        QVERIFY(s->showPoints());
        QCOMPARE(s->points, shown);
        QSignalSpy closed(s.get(), &VOLMDialogState::closeWith);
        s->apply();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(
            closed.last().at(0).toMap(), (QVariantMap {{u"phone"_qs, u"9810000001"_qs}, {u"redeem_point"_qs, shown}}));
    }

    // Apply after editing the field carries the number that was looked up.
    void applyCarriesTheLookedUpPhone()
    {
        f.bo->setReply(kRewardInfo, Reply::json(volmReward(25)));
        auto s = make();
        s->phoneText = u"9810000001"_qs;
        runTask(s->searchCust());
        // The edit comes after the look-up and before apply, so the two numbers differ when the
        // answer is built.
        s->phoneText = u"9999999999"_qs;
        QSignalSpy closed(s.get(), &VOLMDialogState::closeWith);
        s->apply();
        QCOMPARE(closed.last().at(0).toMap().value(u"phone"_qs), QVariant(u"9810000001"_qs));
    }

    // A second look-up that fails, or finds no reward, takes the points away.
    void aFailedSecondLookUpHidesApply_data()
    {
        QTest::addColumn<bool>("network");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("failed") << false << Json() << QStringList {tr_("api_catch_error_msg")};
        // A refusal in the reply hides the points without a message, even though the reply brings
        // a text; of these rows only the broken connection reports an error.
        QTest::newRow("not a member") << true << Json {{"success", 0}, {"message", "Not a member"}} << QStringList();
        QTest::newRow("no points in the reward")
            << true << Json {{"reward_information", Json::object()}} << QStringList();
    }
    void aFailedSecondLookUpHidesApply()
    {
        QFETCH(bool, network);
        QFETCH(Json, reply);
        QFETCH(QStringList, messages);
        f.bo->setReply(kRewardInfo, Reply::json(volmReward(25)));
        auto s = make();
        s->phoneText = u"9810000001"_qs;
        runTask(s->searchCust());
        QVERIFY(s->showPoints());
        // The first look-up succeeded, so the points and phone to be removed really exist before
        // this reply replaces the first one.
        f.bo->setReply(kRewardInfo, network ? Reply::json(reply) : Reply::closedUnanswered());
        runTask(s->searchCust());
        QVERIFY(!s->showPoints());
        QVERIFY(s->phone.isEmpty());
        QCOMPARE(hook->messages, messages);
        QSignalSpy closed(s.get(), &VOLMDialogState::closeWith);
        // Apply is called although it would be hidden, to show that it emits nothing once the
        // looked-up phone and points are gone.
        s->apply();
        QVERIFY(closed.isEmpty());
    }

    void skipOnlyWithoutATableOrder()
    {
        auto counter = make();
        QVERIFY(counter->showSkip());
        QSignalSpy closed(counter.get(), &VOLMDialogState::closeWith);
        counter->skip();
        // Skip closes with a plain true where apply closes with a map, so the receiver can tell
        // the two apart.
        QCOMPARE(closed.last().at(0), QVariant(true));
        auto table = make({.billTotal = u"250.0"_qs, .tableOrder = OfflineOrder()});
        QVERIFY(!table->showSkip());
    }
};

TAVIKORN_TEST_MAIN(TestVOLMDialogState)
#include "tst_volmdialogstate.moc"
