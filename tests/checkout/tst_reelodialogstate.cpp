/*
 * Drives ReeloDialogState through its whole conversation: a phone look-up, the choice between
 * points and coupons, the OTP request and the OTP check. The helper lookedUp() scripts the look-up
 * reply and runs the search, so a test usually begins with a member already loaded and then
 * scripts the reply of the next step before running that step's task. What the cashier would see
 * is read from the state's show...() methods and from the messages the hook recorded, and what
 * went out is read from the fake back-office. The cart and the chosen customer are process-wide
 * statics, so cleanup() clears them between rows.
 */
#include "BackOfficeFixture.h"
#include "FakeClock.h"
#include "RecordingUiHook.h"
#include "ReeloFixtures.h"
#include "TestMain.h"
#include "checkout/reelo/ReeloDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/OrderValues.h"

#include <QSignalSpy>
#include <QTest>

using Reply = FakeBackOffice::Reply;
using namespace ReeloFixtures;

namespace {
// A discarded value differs from JSON null and from an empty string. The coupon labelled "No
// minimum" gets it, so the three forms of a missing minimum are tested apart.
const Json kAbsent(Json::value_t::discarded);
const std::string kLookUp = "reelo_get_customer_loyalty_details";
const std::string kSendOtp = "reelo_authenticate_redemption_send_otp";
const std::string kPointsOtp = "reelo_redeem_points_check_otp";
const std::string kCouponOtp = "reelo_redeem_coupon_check_otp";
} // namespace

// The Reelo dialog's look-up, choice and OTP steps against a fake back-office, without widgets.
class TestReeloDialogState : public QObject
{
    Q_OBJECT
    BackOfficeFixture f;
    // Records the messages and the progress display of one test. It is rebuilt in init(), so a
    // comparison with the full message list also proves that nothing extra was shown.
    std::unique_ptr<RecordingUiHook> hook;
    // Handed to the dialog state where a real screen would stand. It is declared as a member, so
    // it outlives the states that the tests create.
    QObject screen;

    // The reply has to be in place before searchCust() runs, because runTask() returns only when
    // the look-up is over. initState() is not called here, so the phone is typed directly and no
    // delayed look-up can interfere. The default bill of 250.0 is the figure that the coupon
    // minimums below are set against.
    std::unique_ptr<ReeloDialogState> lookedUp(const Json &reply, const QString &bill = u"250.0"_qs)
    {
        f.bo->setReply(kLookUp, Reply::json(reply));
        auto s = std::make_unique<ReeloDialogState>(ReeloDialogState::Inputs {.billAmount = bill}, &screen);
        s->phoneText = u"5550001"_qs;
        runTask(s->searchCust());
        return s;
    }
    // Gives the payload of the latest close signal. Without a signal it gives an empty map, so a
    // test fails on its comparison instead of reading the last item of an empty list.
    static QVariantMap closedWith(const QSignalSpy &spy)
    {
        return spy.isEmpty() ? QVariantMap() : spy.last().at(0).toMap();
    }

private slots:
    void init()
    {
        QVERIFY(f.start());
        hook = std::make_unique<RecordingUiHook>();
        // This id comes back as restaurant_id in the posted fields that minimumBill() checks.
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        QVERIFY(storeDishes());
    }
    // preFill() and cart() write to statics that survive the test object's reset between rows. A
    // customer left behind would pre-fill the next row's phone, and a cart left behind would let
    // an item coupon pass in the "empty cart" row.
    void cleanup()
    {
        AppConst::dishorederlist.clear();
        OrderValues::selCustomer.reset();
        OrderValues::deliveryOrderDetail.reset();
        hook.reset();
        f.reset();
    }

    // Pins a strict comparison: a bill of 200.0 against a minimum of 200.0 offers no points, while
    // 200.01 does. Coupons follow the other rule, see couponsTheBillReaches().
    void minimumBill_data()
    {
        QTest::addColumn<QString>("bill");
        QTest::addColumn<bool>("pointsShown");
        QTest::newRow("equal to the minimum") << "200.0" << false;
        QTest::newRow("a cent above") << "200.01" << true;
    }
    void minimumBill()
    {
        QFETCH(QString, bill);
        QFETCH(bool, pointsShown);
        auto s = lookedUp(member("true", "false"), bill);
        QCOMPARE(s->showPoints(), pointsShown);
        QCOMPARE(s->minBillNotice.has_value(), !pointsShown);
        // The notice and the points text exclude each other. When the bill is enough, the text
        // gives both the member's 300 points and the 100 that may be redeemed on this bill.
        if (pointsShown)
            QCOMPARE(s->pointsText(), tr_("txt_points") + u": 300.0\nMax points for redeem: 100.0"_qs);
        else
            QCOMPARE(s->noticeText(), u"For redeem allow minimum bill amount 200.0."_qs);
        const auto post = f.bo->last(kLookUp);
        QVERIFY(post);
        // The whole list of field names is compared, so an added, missing or reordered field fails
        // as well as a wrong one.
        QCOMPARE(post->fieldNames(), (std::vector<std::string> {"contact_number", "restaurant_id"}));
        QCOMPARE(post->qfield("restaurant_id"), u"4"_qs);
        QCOMPARE(hook->progressShown, 1);
    }

    // The first reply asks for a minimum of 500, which the bill of 250 misses, and the second goes
    // back to the fixture's default, which it reaches. The notice must not outlive the reply that
    // caused it.
    void secondLookUpRemovesNotice()
    {
        auto s = lookedUp(member("true", "false", Json::array(), 500));
        QVERIFY(s->minBillNotice);
        f.bo->setReply(kLookUp, Reply::json(member("true", "false")));
        runTask(s->searchCust());
        QVERIFY(!s->minBillNotice);
        QVERIFY(s->showPoints());
    }

    // With a bill of 250.0, a minimum of exactly 250 passes and "250.5" does not, whether it
    // arrives as a number or as text. An absent, empty or null minimum counts as no minimum.
    void couponsTheBillReaches()
    {
        const Json coupons = Json::array({coupon("EQ", "Equal", 250), coupon("UP", "Above", "250.5"),
            coupon("NONE", "No minimum", kAbsent), coupon("EMPTY", "Empty", ""), coupon("NUL", "Null", nullptr)});
        auto s = lookedUp(member("false", "true", coupons));
        QStringList codes;
        QList<int> refs;
        for (const Json &c : s->couponList) {
            codes << JsonText::get(c, "coupon_code");
            refs << c["refId"].get<int>();
        }
        QCOMPARE(codes, (QStringList {"EQ", "NONE", "EMPTY", "NUL"}));
        // refId is the position in the reply, not in the filtered list. Dropping the second coupon
        // therefore leaves 0, 2, 3, 4, and closing the dialog can still name the right coupon of
        // the reply.
        QCOMPARE(refs, (QList<int> {0, 2, 3, 4}));
        QVERIFY(s->showOffers());
        QVERIFY(!s->showTabs());
    }

    // When both kinds are allowed, the coupon view opens first. Changing the view also drops the
    // chosen coupon, so a choice made on the hidden tab cannot be redeemed, and the skip button
    // returns because nothing is chosen any more.
    void bothFlagsOpenOffersWithTabs()
    {
        auto s = lookedUp(member("true", "true", Json::array({coupon("B1", "Bill off", 0)})));
        QCOMPARE(s->view, ReeloDialogState::COUPON);
        QVERIFY(s->showTabs());
        QVERIFY(s->showOffers());
        QVERIFY(!s->showPoints());
        s->chooseCoupon(0);
        QVERIFY(s->chosenCoupon);
        QVERIFY(!s->showSkip());
        s->setView(ReeloDialogState::LOYALTY);
        QVERIFY(s->showPoints());
        QVERIFY(!s->showOffers());
        QVERIFY(!s->chosenCoupon);
        QVERIFY(s->showSkip());
    }

    // A member without either flag can still be attached to the order: noOffer() closes with the
    // action and the phone and no discount keys, and the exact map comparison guards that.
    void neitherFlag()
    {
        auto s = lookedUp(member("false", "false"));
        QVERIFY(s->showAddWithReelo());
        QVERIFY(s->showSkip());
        QVERIFY(!s->showOffers());
        QVERIFY(!s->showPoints());
        QVERIFY(!s->showTabs());
        QSignalSpy closed(s.get(), &ReeloDialogState::closeWith);
        s->noOffer();
        QCOMPARE(closedWith(closed), (QVariantMap {{"action", "nooffer"}, {"phone", "5550001"}}));
    }

    // A reply with success 0 is not kept as a member, and the server's own text is what the
    // cashier reads. Skipping stays possible, so a failed look-up does not block the payment.
    void refusedLookUpShowsItsMessage()
    {
        auto s = lookedUp(Json {{"success", 0}, {"message", "Member not found"}});
        QCOMPARE(hook->messages, QStringList {u"Member not found"_qs});
        QVERIFY(!s->memberReply);
        QVERIFY(s->showSkip());
    }

    // One row for each place a phone can come from. The "table order without a phone" row shows
    // that a table order with no number leaves the field empty and starts no look-up.
    void preFill_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("phone");
        QTest::newRow("table order") << "table"
                                     << "5551111";
        QTest::newRow("card customer") << "card"
                                       << "5552222";
        QTest::newRow("order customer") << "customer"
                                        << "5553333";
        QTest::newRow("delivery order") << "delivery"
                                        << "5554444";
        QTest::newRow("table order without a phone") << "emptyTable"
                                                     << "";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void preFill()
    {
        QFETCH(QString, source);
        QFETCH(QString, phone);
        f.bo->setReply(kLookUp, Reply::json(member("false", "false")));
        // Set for all rows at first and taken away again further down unless the row is "customer"
        // or "card". In the "card" row both customers are present, so that row also proves that
        // the card's customer wins over the order's.
        OrderValues::selCustomer = CustomerPojo(u"Cy"_qs, u"5553333"_qs);
        ReeloDialogState::Inputs in {.billAmount = u"250.0"_qs};
        if (source == u"table" || source == u"emptyTable") {
            in.tableOrder = OfflineOrder {};
            if (source == u"table")
                in.tableOrder->cust_phone = u"5551111"_qs;
        }
        if (source == u"card")
            in.cardCust = CustomerPojo(u"Bo"_qs, u"5552222"_qs);
        if (source != u"customer" && source != u"card")
            OrderValues::selCustomer.reset();
        if (source == u"delivery") {
            OrderValues::deliveryOrderDetail = Order_DetailPojo {};
            OrderValues::deliveryOrderDetail->cust_phone = u"5554444"_qs;
        }
        ReeloDialogState s(in, &screen);
        QSignalSpy changed(&s, &ReeloDialogState::changed);
        s.initState();
        QCOMPARE(s.phoneText, phone);
        // initState() schedules the look-up 10 ms ahead on the fake clock: nothing has gone out
        // after 9 ms, and the tenth releases it. With an empty phone even another 1000 ms sends
        // nothing.
        f.env->clock->advance(9);
        QVERIFY(f.bo->requests(kLookUp).empty());
        f.env->clock->advance(1);
        if (phone.isEmpty()) {
            f.env->clock->advance(1000);
            QVERIFY(f.bo->requests(kLookUp).empty());
            return;
        }
        // The fake clock only releases the request. Its reply arrives through the event loop, so
        // the test has to poll here before it counts requests.
        QTRY_VERIFY(s.showAddWithReelo());
        QCOMPARE(f.bo->requests(kLookUp).size(), std::size_t(1));
        QCOMPARE(f.bo->last(kLookUp)->qfield("contact_number"), phone);
        QCOMPARE(s.phone, phone);
    }

    // The "shown" column is what the field displays after typing and "sent" is the points value
    // posted. An empty "sent" means that the request must not go out at all.
    void pointsAsked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty redeems the maximum") << ""
                                                   << ""
                                                   << "100.0";
        QTest::newRow("above the maximum is cut back") << "150"
                                                       << "100.0"
                                                       << "100.0";
        QTest::newRow("within") << "50"
                                << "50"
                                << "50.0";
        QTest::newRow("a lone point is refused") << "."
                                                 << "."
                                                 << "";
        QTest::newRow("zero is refused") << "0"
                                         << "0"
                                         << "";
    }
    void pointsAsked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        auto s = lookedUp(member("true", "false"));
        // setRedeemText() returns the text the field should now hold. Typing 150 against a maximum
        // of 100 gives "100.0", while 50 stays as typed and only becomes "50.0" in the post.
        QCOMPARE(s->setRedeemText(typed), shown);
        f.bo->setReply(kSendOtp, Reply::json({{"status_code", 200}}));
        runTask(s->verifyCoupon());
        if (sent.isEmpty()) {
            // A refused amount leaves the field editable with an error beside it, so the cashier
            // can correct it. Once the OTP has been requested, the field locks, which keeps the
            // amount that was posted equal to the amount later checked.
            QVERIFY(f.bo->requests(kSendOtp).empty());
            QCOMPARE(s->redeemError, tr_("invalid_redeem_points"));
            QVERIFY(s->redeemEditable);
            return;
        }
        const auto post = f.bo->last(kSendOtp);
        QVERIFY(post);
        QCOMPARE(post->fieldNames(), (std::vector<std::string> {"contact_number", "restaurant_id", "points"}));
        QCOMPARE(post->qfield("points"), sent);
        QVERIFY(!s->redeemEditable);
        QVERIFY(s->showOtpForm());
        QVERIFY(!s->showSkip());
        QVERIFY(!s->showTabs());
    }

    // The item coupon is met by two of dish 11 or by one of dish 12. One of dish 11 is too few,
    // and five of a dish outside the coupon do not help.
    void itemCouponNeedsItsCart_data()
    {
        QTest::addColumn<QString>("dish");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("stays");
        QTest::newRow("empty cart") << ""
                                    << "" << false;
        QTest::newRow("too few") << "11"
                                 << "1" << false;
        QTest::newRow("another dish") << "13"
                                      << "5" << false;
        QTest::newRow("enough of the first") << "11"
                                             << "2" << true;
        QTest::newRow("the second") << "12"
                                    << "1" << true;
    }
    void itemCouponNeedsItsCart()
    {
        QFETCH(QString, dish);
        QFETCH(QString, qty);
        QFETCH(bool, stays);
        if (!dish.isEmpty())
            cart(dish, qty);
        auto s = lookedUp(member("false", "true", Json::array({itemCoupon()})));
        s->chooseCoupon(0);
        QCOMPARE(s->chosenCoupon.has_value(), stays);
        // A choice the cart cannot satisfy is taken back at once with a message. A choice that
        // stays must show none.
        QCOMPARE(hook->messages, stays ? QStringList() : QStringList {ReeloDialogState::NOT_IN_CART});
    }

    // chooseCoupon() works as a toggle on the same index, which is how a cashier gets back to
    // having no coupon.
    void chosenChipTappedAgainIsDropped()
    {
        auto s = lookedUp(member("false", "true", Json::array({coupon("B1", "Bill off", 0)})));
        s->chooseCoupon(0);
        QVERIFY(s->chosenCoupon);
        s->chooseCoupon(0);
        QVERIFY(!s->chosenCoupon);
    }

    // The missing choice is caught before any request, so no OTP reaches the customer for a coupon
    // that was not picked.
    void redeemNowNeedsACoupon()
    {
        auto s = lookedUp(member("false", "true", Json::array({coupon("B1", "Bill off", 0)})));
        runTask(s->redeemCoupon());
        QCOMPARE(hook->messages, QStringList {tr_("offer_not_selected")});
        QVERIFY(f.bo->requests(kSendOtp).empty());
    }

    void couponOtpAccepted()
    {
        // Three of dish 11 exceed the two that the coupon needs, so the choice below is kept.
        cart(u"11"_qs, u"3"_qs);
        auto s = lookedUp(member("false", "true", Json::array({coupon("UP", "Above", 900), itemCoupon()})));
        QCOMPARE(ReeloDialogState::couponLabel(s->couponList.at(0)), u"Free tea\nPoints Value:40"_qs);
        // Index 0 refers to the filtered list. The coupon with the minimum of 900 has dropped out,
        // so this picks the item coupon, whose refId is still 1 as checked at the end.
        s->chooseCoupon(0);
        f.bo->setReply(kSendOtp, Reply::json({{"status_code", 200}}));
        runTask(s->redeemCoupon());
        const auto otp = f.bo->last(kSendOtp);
        QVERIFY(otp);
        QCOMPARE(otp->fieldNames(), (std::vector<std::string> {"contact_number", "restaurant_id", "coupon_code"}));
        QCOMPARE(otp->qfield("coupon_code"), u"TEA1"_qs);
        QVERIFY(s->showChosenBox());
        QVERIFY(!s->showOffers());
        QCOMPARE(s->appliesTo, u"Tea,Coffee"_qs);

        QSignalSpy closed(s.get(), &ReeloDialogState::closeWith);
        // The signal spy and the OTP are set before verifyOTP(), since an accepted code emits the
        // close signal while that task runs.
        s->otpText = u"1234"_qs;
        f.bo->setReply(kCouponOtp, Reply::json({{"status_code", 200}}));
        runTask(s->verifyOTP());
        const auto check = f.bo->last(kCouponOtp);
        QVERIFY(check);
        QCOMPARE(
            check->fieldNames(), (std::vector<std::string> {"contact_number", "restaurant_id", "coupon_code", "otp"}));
        QCOMPARE(check->qfield("otp"), u"1234"_qs);
        const QVariantMap value = closedWith(closed);
        QCOMPARE(value.value("coupon_code"), QVariant(u"TEA1"_qs));
        QCOMPARE(value.value("refId").toInt(), 1);
        QCOMPARE(value.value("phone"), QVariant(u"5550001"_qs));
        QCOMPARE(value.value("applyDis"), QVariant(true));
        QCOMPARE(value.value("itemOffer"), QVariant(true));
        QCOMPARE(value.value("products").toList().size(), 2);
    }

    void pointsOtpAccepted()
    {
        auto s = lookedUp(member("true", "false"));
        s->setRedeemText(u"40"_qs);
        f.bo->setReply(kSendOtp, Reply::json({{"status_code", 200}}));
        runTask(s->verifyCoupon());
        QSignalSpy closed(s.get(), &ReeloDialogState::closeWith);
        s->otpText = u"1234"_qs;
        f.bo->setReply(kPointsOtp, Reply::json({{"status_code", 200}}));
        runTask(s->verifyOTP());
        const auto check = f.bo->last(kPointsOtp);
        QVERIFY(check);
        QCOMPARE(check->fieldNames(), (std::vector<std::string> {"contact_number", "restaurant_id", "points", "otp"}));
        QCOMPARE(check->qfield("points"), u"40.0"_qs);
        const QVariantMap value = closedWith(closed);
        QCOMPARE(value, (QVariantMap {{"phone", "5550001"}, {"applyDis", true}, {"discount_value", 40.0}}));
        // QVariant compares numbers across numeric types, so the map comparison alone would also
        // accept an integer 40. The type is checked separately to pin a double.
        QCOMPARE(value.value("discount_value").typeId(), QMetaType::Double);
    }

    // The text is taken from the top-level message, or else from the one nested under "response".
    // When both are missing, no message appears, not even an empty one.
    void refusedOtp_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("message") << Json {{"status_code", 400}, {"message", "Wrong OTP"}} << "Wrong OTP";
        QTest::newRow("response message")
            << Json {{"status_code", 400}, {"response", {{"message", "Expired"}}}} << "Expired";
        QTest::newRow("neither") << Json {{"status_code", 400}} << "";
    }
    void refusedOtp()
    {
        QFETCH(Json, reply);
        QFETCH(QString, shown);
        auto s = lookedUp(member("true", "false"));
        f.bo->setReply(kSendOtp, Reply::json({{"status_code", 200}}));
        runTask(s->verifyCoupon());
        QSignalSpy closed(s.get(), &ReeloDialogState::closeWith);
        s->otpText = u"9999"_qs;
        f.bo->setReply(kPointsOtp, Reply::json(reply));
        runTask(s->verifyOTP());
        QVERIFY(closed.isEmpty());
        QCOMPARE(hook->messages, shown.isEmpty() ? QStringList() : QStringList {shown});
        // The form stays up after a refusal, so the customer can give the code again without a new
        // look-up.
        QVERIFY(s->showOtpForm());
    }

    // The empty field is caught locally with an error at the field, and the code that was already
    // sent remains usable because no check was posted.
    void emptyOtpPostsNothing()
    {
        auto s = lookedUp(member("true", "false"));
        f.bo->setReply(kSendOtp, Reply::json({{"status_code", 200}}));
        runTask(s->verifyCoupon());
        runTask(s->verifyOTP());
        QCOMPARE(s->otpError, tr_("empty_value"));
        QVERIFY(f.bo->requests(kPointsOtp).empty());
    }

    // A refused OTP request must leave the dialog as it was before the press: points still shown
    // and editable, and no OTP form for a code that was never sent.
    void otpRequestRefusedKeepsTheChoice()
    {
        auto s = lookedUp(member("true", "false"));
        f.bo->setReply(kSendOtp, Reply::json({{"status_code", 500}, {"message", "Reelo is down"}}));
        runTask(s->verifyCoupon());
        QCOMPARE(hook->messages, QStringList {u"Reelo is down"_qs});
        QVERIFY(!s->showOtpForm());
        QVERIFY(s->redeemEditable);
        QVERIFY(s->showPoints());
    }

    // The connection is dropped instead of answered. Comparing with a one-item list proves that
    // the network error is reported once, not by both the request layer and the dialog.
    void failedLookUpShowsTheLayerTextOnce()
    {
        f.bo->setReply(kLookUp, Reply::dropped());
        ReeloDialogState s({.billAmount = u"250.0"_qs}, &screen);
        s.phoneText = u"5550001"_qs;
        runTask(s.searchCust());
        QCOMPARE(hook->messages, QStringList {KeyConst::apiCatchErrorMsg()});
        QVERIFY(!s.memberReply);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
TAVIKORN_TEST_MAIN(TestReeloDialogState)
#include "tst_reelodialogstate.moc"
