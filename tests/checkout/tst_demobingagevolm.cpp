/*
 * Runs the Bingage and VOLM loyalty dialogs' state classes, without their widgets, against a demo
 * back-office started for each test. The helpers build a state, look up a phone number and hand
 * the state back with the reply already in it. Redemption goes on from there through the OTP to
 * the closeWith signal, whose map billOf() turns into a billing. The last test follows such a
 * billing through the local database and the upload service, across a stop and restart of the
 * back-office.
 */
#include "DemoWorld.h"
#include "FakeClock.h"
#include "TestMain.h"
#include "catalog/RoundingPojo.h"
#include "checkout/loyalty/BingageLoyaltyDialogState.h"
#include "checkout/loyalty/VOLMDialogState.h"
#include "core/DbTransaction.h"
#include "core/SettingKeys.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orders/DBLoyaltyPost.h"
#include "orders/DBOrder.h"
#include "orders/LoyaltyPosts.h"
#include "orders/UploadOrderService.h"

#include <QSignalSpy>
#include <QTemporaryDir>

// Bingage and VOLM at the demo bistro: its settings and offer rows, the members, and the OTP the
// README names.
class TestDemoBingageVolm : public QObject
{
    Q_OBJECT
    std::unique_ptr<DemoWorld> world;

    // Returns only after the search has finished, so the caller can read the show...() answers
    // straight away. The invoice is 350.0.
    std::unique_ptr<BingageLoyaltyDialogState> bingage(const QString &phone)
    {
        auto s = std::make_unique<BingageLoyaltyDialogState>(
            BingageLoyaltyDialogState::Inputs {.invoiceAmount = u"350.0"_qs});
        s->phoneText = phone;
        runTask(s->searchCust());
        return s;
    }
    // Runs one upload round and waits until its chain ends, for ten seconds at most.
    static void runUpload()
    {
        UploadOrderService svc(nullptr);
        // The spy is set before getData() because the chain may end inside that call. The count is
        // tested before wait(), which would only notice a further signal.
        QSignalSpy ended(&svc, &UploadOrderService::chainEnded);
        svc.getData();
        QVERIFY(ended.count() > 0 || ended.wait(10000));
    }

    // The same lookup for VOLM, again with a bill of 350.0.
    std::unique_ptr<VOLMDialogState> volm(const QString &phone)
    {
        auto s = std::make_unique<VOLMDialogState>(VOLMDialogState::Inputs {.billTotal = u"350.0"_qs});
        s->phoneText = phone;
        runTask(s->searchCust());
        return s;
    }

private slots:
    // The saved outlet id selects the bistro, so it must be there before a request is made.
    void init()
    {
        world = std::make_unique<DemoWorld>();
        KeyConst::saveString("rest_uniq_id", "DEMO-BISTRO-6");
    }
    void cleanup() { world.reset(); }

    // Saves the outlet's settings reply as the program would and reads the flags back. Both
    // loyalty programmes are on and the general offer flag is off; the two offer rows are compared
    // by position, so their order counts.
    void bistroHasVolmAndBingage()
    {
        const std::optional<RoundingPojo> outlet = RoundingPojo::fromJson(runTask(cuisineDishAPI::getRoundingInfo()));
        QVERIFY(outlet && outlet->saveToSettings(false));
        QVERIFY(KeyConst::retriveVal(SettingKey::VolmPoint));
        QVERIFY(KeyConst::retriveVal(SettingKey::BingageLoyalty));
        QVERIFY(!KeyConst::retriveVal(SettingKey::LoyaltyOffer));
        const Json offers = runTask(cuisineDishAPI::getLoyaltyOffers());
        QVERIFY(offers.is_array() && offers.size() == 2);
        QCOMPARE(offers[0].value("type", std::string()), std::string("bingage_offer"));
        QCOMPARE(offers[1].value("type", std::string()), std::string("volm_offer"));
    }

    // Walks the whole redemption: lookup, amount, a wrong OTP, then the right one. The member may
    // redeem at most 300 of the 350 bill, and 100 is asked for.
    void aBingageMemberRedeemsWithTheOtp()
    {
        auto s = bingage(u"9810000001"_qs);
        QVERIFY(s->showRedeemForm());
        QCOMPARE(s->maximum(), 300.0);
        s->redeemText = u"100"_qs;
        runTask(s->redeem());
        QVERIFY(s->showOtpForm());
        QSignalSpy closed(s.get(), &BingageLoyaltyDialogState::closeWith);
        for (const char *otp : {"1111", "4321"}) {
            s->otpText = QString::fromLatin1(otp);
            // verifyOTP() waits on the fake clock before it goes on, so it is kept suspended while
            // the test moves time. Running it directly would wait for a timer that nobody
            // advances.
            std::optional<QCoro::Task<void>> verifying;
            verifying.emplace(s->verifyOTP());
            // The timer must be registered before the clock moves, or the advance would pass it
            // by.
            QTRY_COMPARE(world->env.clock->activeTimers(), 1);
            world->env.clock->advance(BingageLoyaltyDialogState::VERIFY_WAIT_MS);
            runTask(std::move(*verifying));
        }
        // 1111 gives the one message and leaves the dialog open; 4321 closes it, so closeWith is
        // seen once over both rounds.
        QCOMPARE(world->ui.messages, QStringList {u"Invalid OTP"_qs});
        QCOMPARE(closed.size(), 1);
        const QVariantMap redeemed = closed.last().at(0).toMap();
        QCOMPARE(redeemed.value("payAmt").toDouble(), 100.0);
        const std::optional<Json> body = BingageLoyaltyDialogState::billOf(redeemed);
        QVERIFY(body);
        QCOMPARE(JsonText::get(*body, "redeemVerify"), u"BTO-1001"_qs);
    }

    // Three lookups that don't lead to a redemption: a member with nothing left, a number that may
    // sign up, and a refusal, which shows neither form but a message.
    void bingageOthers_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("member");
        QTest::addColumn<bool>("signUp");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("balance spent") << "9810000002" << true << false << QStringList();
        QTest::newRow("not a member") << "9000000000" << false << true << QStringList();
        QTest::newRow("refused") << "9810000009" << false << false
                                 << QStringList {u"This outlet is not linked to Bingage"_qs};
    }
    void bingageOthers()
    {
        QFETCH(QString, phone);
        QFETCH(bool, member);
        QFETCH(bool, signUp);
        QFETCH(QStringList, messages);
        auto s = bingage(phone);
        QCOMPARE(s->showMember(), member);
        QVERIFY(!s->showRedeemForm());
        QCOMPARE(s->showSignUp(), signUp);
        QCOMPARE(world->ui.messages, messages);
    }

    // "0" and an empty string differ: the first is a member without points, the second a number
    // that is no member.
    void volmPoints_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("points");
        QTest::newRow("member") << "9810000001"
                                << "120";
        QTest::newRow("member without points") << "9810000003"
                                               << "0";
        QTest::newRow("not a member") << "9000000000"
                                      << "";
    }
    // An unknown number is an ordinary answer here, so no message may appear in the three cases.
    void volmPoints()
    {
        QFETCH(QString, phone);
        QFETCH(QString, points);
        QCOMPARE(volm(phone)->points, points);
        QVERIFY(world->ui.messages.isEmpty());
    }
    // A cash order with a redemption while the back-office is down: started again on the same
    // state folder, it receives the order, then the billing, and keeps the billing once.
    void aRedemptionBilledWhileTheBackOfficeIsDownIsKeptOnce()
    {
        // The back-office keeps what it received in this folder, and the later instances open it
        // by the same path.
        QTemporaryDir state;
        world = std::make_unique<DemoWorld>(state.path());
        KeyConst::saveString("rest_uniq_id", "DEMO-BISTRO-6");
        SendOrderPojo order;
        order.orderNo = u"BISTRO-7"_qs;
        order.restaurantId = u"6"_qs;
        LocalOrderPojo row;
        row.orderdata = JsonText::dump(order.toJson(true));
        row.issend = DBOrder::SEND_NO;
        {
            // The order and its billing are written in one transaction, so neither is kept without
            // the other. The order goes first because the billing refers to it by its outbox row
            // id.
            DbTransaction tx;
            const qint64 id = DBOrder::addOrder(row);
            const Json sale {{"outlet_id", "6"}, {"contactNo", "9810000001"}, {"invoiceNo", "2026-12-15 10:00:00"},
                {"isBillingWithRedeem", true}};
            QVERIFY(LoyaltyPosts::keepBingage(sale, u"BISTRO-7"_qs, LoyaltyPosts::OrderRef::outbox(QString::number(id))));
            QVERIFY(tx.commit());
        }
        // The port is read while the server runs, so that its successor can listen where the
        // uploads are sent.
        const int port = world->demo.port();
        world->demo.stop();
        runUpload();
        // With nobody listening, the billing must stay unsent for a later round.
        QCOMPARE(DBLoyaltyPost::all().first().sendStatus, DBOrder::SEND_NO);

        DemoBackOffice again(DemoBackOffice::defaultDataDir(), state.path().toStdString());
        QVERIFY(again.start(port));
        runUpload();
        QCOMPARE(DBLoyaltyPost::all().first().sendStatus, DBOrder::SEND_YES);
        // As if its answer had been lost: sent again, it is the same billing.
        QVERIFY(DBLoyaltyPost::setOutcome(DBLoyaltyPost::all().first().id, DBOrder::SEND_NO));
        runUpload();
        // Stopped before the folder is read, so that the next instance sees a finished state. That
        // one is never started and only loads what was kept.
        again.stop();
        const DemoBackOffice::Json kept = DemoBackOffice(DemoBackOffice::defaultDataDir(), state.path().toStdString())
                                              .loyaltyReceived("bingage")["bingage_transaction_billing"];
        // Billings are kept by order number, so the second sending of BISTRO-7 falls on the same
        // entry and the size stays 1.
        QCOMPARE(kept.size(), size_t(1));
        QCOMPARE(kept["BISTRO-7"]["contactNo"].get<std::string>(), std::string("9810000001"));
        QCOMPARE(again.orderCount(), size_t(1));
    }
};

TAVIKORN_TEST_MAIN(TestDemoBingageVolm)
#include "tst_demobingagevolm.moc"
