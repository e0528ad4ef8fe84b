/*
 * Looks up Reelo members at the demo kiosk and redeems a coupon, using the dialog's state class
 * without its widgets. lookedUp() finishes the search before it returns, so a test starts from the
 * reply and reads which part of the dialog would show. Messages are gathered by the demo world's
 * user interface, and a completed redemption is seen as the closeWith signal.
 */
#include "DemoWorld.h"
#include "TestMain.h"
#include "catalog/RoundingPojo.h"
#include "checkout/reelo/ReeloDialogState.h"
#include "core/SettingKeys.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QSignalSpy>

// Reelo at the demo kiosk: its settings, its Reelo offer row, the two members and the OTP the
// README names.
class TestDemoReelo : public QObject
{
    Q_OBJECT
    std::unique_ptr<DemoWorld> world;

    // The phone number must be set before searchCust(), which reads it from the state.
    std::unique_ptr<ReeloDialogState> lookedUp(const QString &phone)
    {
        auto s = std::make_unique<ReeloDialogState>(ReeloDialogState::Inputs {.billAmount = u"350.0"_qs});
        s->phoneText = phone;
        runTask(s->searchCust());
        return s;
    }

private slots:
    void init()
    {
        world = std::make_unique<DemoWorld>();
        KeyConst::saveString("rest_uniq_id", "DEMO-KIOSK-5");
    }
    void cleanup() { world.reset(); }

    // Reelo must be the first offer row; rows after it are not checked.
    void kioskHasReeloFirst()
    {
        const std::optional<RoundingPojo> outlet = RoundingPojo::fromJson(runTask(cuisineDishAPI::getRoundingInfo()));
        QVERIFY(outlet && outlet->saveToSettings(false));
        QVERIFY(KeyConst::retriveVal(SettingKey::Reelo));
        QVERIFY(!KeyConst::retriveVal(SettingKey::LoyaltyOffer));
        const Json offers = runTask(cuisineDishAPI::getLoyaltyOffers());
        QVERIFY(offers.is_array() && !offers.empty());
        QCOMPARE(offers[0].value("type", std::string()), std::string("reelo_offer"));
    }

    // Follows one coupon from the list to the accepted OTP. Index 0 is BILL50, the first of the
    // two codes, and the same code must come back in the closing map.
    void memberWithPointsAndCoupons()
    {
        auto s = lookedUp(u"9810000001"_qs);
        QVERIFY(s->showTabs());
        QStringList codes;
        for (const Json &c : s->couponList)
            codes << JsonText::get(c, "coupon_code");
        QCOMPARE(codes, (QStringList {"BILL50", "SOUPFREE"}));
        s->chooseCoupon(0);
        runTask(s->redeemCoupon());
        QVERIFY(s->showOtpForm());
        s->otpText = u"9999"_qs;
        runTask(s->verifyOTP());
        // value(0) gives an empty string if no message came, so the comparison fails cleanly
        // instead of reading past the list.
        QCOMPARE(world->ui.messages.value(0), u"Invalid OTP"_qs);
        // The spy starts after the refused 9999, so the one signal it counts belongs to 1234.
        QSignalSpy closed(s.get(), &ReeloDialogState::closeWith);
        s->otpText = u"1234"_qs;
        runTask(s->verifyOTP());
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.at(0).at(0).toMap().value("coupon_code"), QVariant(u"BILL50"_qs));
    }

    // A known member with no points and no coupons gets the add view in place of the tabs.
    void memberWithNeither()
    {
        auto s = lookedUp(u"9810000002"_qs);
        QVERIFY(s->showAddWithReelo());
    }

    // An unknown number leaves no member reply behind and tells the cashier so in one message.
    void unknownNumber()
    {
        auto s = lookedUp(u"9000000000"_qs);
        QVERIFY(!s->memberReply);
        QCOMPARE(world->ui.messages, QStringList {u"Customer not found in Reelo"_qs});
    }
};

TAVIKORN_TEST_MAIN(TestDemoReelo)
#include "tst_demoreelo.moc"
