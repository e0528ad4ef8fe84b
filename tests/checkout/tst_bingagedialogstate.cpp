/*
 * Runs the dialog's logic without widgets: tests write the typed texts into public fields, run the
 * step coroutines and read back which forms would show. Helpers bring a state to a looked-up
 * member or to a started redemption, and tests go on from there. Results arrive through the
 * closeWith signal, as a map that carries the sale's body or as plain text. Bodies are compared as
 * whole texts including their time, so the fake clock decides what they must contain. A step that
 * waits on a timer is started and held, the clock is advanced, and only then is it run to its end.
 */
#include "BackOfficeFixture.h"
#include "BingageFixtures.h"
#include "FakeClock.h"
#include "LogCapture.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "checkout/loyalty/BingageLoyaltyDialogState.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "customers/DBCustomer.h"
#include "orders/OrderValues.h"

#include <QSignalSpy>
#include <QTest>

using Reply = FakeBackOffice::Reply;
using namespace BingageFixtures;

namespace {
// A discarded value is neither null nor zero. It stands for a reply without a balance, which is a
// different case from the balance of 0 in the rows below.
const Json kNoBalance(Json::value_t::discarded);
} // namespace

// The Bingage dialog's look-up, sign-up, redemption and OTP steps against a fake back-office,
// without widgets, and the billing of a recorded sale.
class TestBingageDialogState : public QObject
{
    Q_OBJECT
    BackOfficeFixture f;
    // Created anew for each test, because the tests compare the complete list of recorded messages
    // and the count of progress displays.
    std::unique_ptr<RecordingUiHook> hook;
    // The state only needs some object for its screen, so a plain QObject will do. As a member it
    // outlives the states, which are local to the tests.
    QObject screen;

    // Does not call initState(), so no pre-fill timer runs unless a test asks for it.
    std::unique_ptr<BingageLoyaltyDialogState> make(
        const QString &invoice = u"250.0"_qs, std::optional<CustomerPojo> card = std::nullopt)
    {
        BingageLoyaltyDialogState::Inputs in {.cardCust = std::move(card), .invoiceAmount = invoice};
        return std::make_unique<BingageLoyaltyDialogState>(std::move(in), &screen);
    }
    // Calls searchCust() directly, without the click handler. The reply stays set on the fake
    // back-office, so a second look-up in the same test gets the same answer.
    std::unique_ptr<BingageLoyaltyDialogState> lookedUp(const Json &reply, const QString &invoice = u"250.0"_qs)
    {
        f.bo->setReply(kMemberInfo, Reply::json(reply));
        auto s = make(invoice);
        s->phoneText = u"9810000001"_qs;
        runTask(s->searchCust());
        return s;
    }
    // A member's transaction of 50 started; its OTP form shows.
    std::unique_ptr<BingageLoyaltyDialogState> startedRedemption()
    {
        // The default member may redeem up to the whole invoice of 250, so 50 passes the amount
        // check and the request is sent.
        auto s = lookedUp(member());
        f.bo->setReply(kInitTrans, Reply::json(started()));
        s->redeemText = u"50"_qs;
        runTask(s->redeem());
        return s;
    }
    // Empty when the dialog never closed, which lets a caller check for a body without first
    // checking the spy.
    static std::optional<Json> billOf(const QSignalSpy &spy)
    {
        if (spy.isEmpty())
            return std::nullopt;
        return BingageLoyaltyDialogState::billOf(spy.last().at(0).toMap());
    }
    // The fake clock's time at the start of each test. A body made before the clock is advanced
    // must carry exactly this time.
    static QString now() { return u"2026-12-15 10:00:00"_qs; }

private slots:
    void init()
    {
        QVERIFY(f.start());
        hook = std::make_unique<RecordingUiHook>();
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        QVERIFY(storeCatalog());
        fillCart();
    }
    // The cart and the order's customer are shared by the whole process and would otherwise reach
    // the next test, where a leftover customer would be looked up.
    void cleanup()
    {
        AppConst::dishorederlist.clear();
        OrderValues::selCustomer.reset();
        hook.reset();
        f.reset();
    }

    // The maximum is the smaller of balance and invoice: a balance of 400 against 250 gives 250,
    // while 100.5 gives 100.5. A balance equal to the invoice is not short. A zero balance is
    // short and hides the redeem form as well.
    void balanceAgainstTheInvoice_data()
    {
        QTest::addColumn<Json>("balance");
        QTest::addColumn<bool>("redeemForm");
        QTest::addColumn<bool>("isShort");
        QTest::addColumn<double>("maximum");
        QTest::newRow("equal to the invoice") << Json(250) << true << false << 250.0;
        // The service may send the balance as text, which must count just like a number.
        QTest::newRow("below, as text") << Json("100.5") << true << true << 100.5;
        QTest::newRow("above") << Json(400) << true << false << 250.0;
        QTest::newRow("zero") << Json(0) << false << true << 0.0;
    }
    void balanceAgainstTheInvoice()
    {
        QFETCH(Json, balance);
        QFETCH(bool, redeemForm);
        QFETCH(bool, isShort);
        QFETCH(double, maximum);
        auto s = lookedUp(member(balance));
        QVERIFY(s->showMember());
        QVERIFY(!s->showSignUp());
        QCOMPARE(s->showRedeemForm(), redeemForm);
        QCOMPARE(s->balanceShort(), isShort);
        QCOMPARE(s->maximum(), maximum);
        QCOMPARE(s->balanceLine(), tr_("current_balance") + u": "_qs + PrintFormat::setFormat(JsonText::text(balance)));
        QCOMPARE(s->payableLine(), tr_("txt_payable_amount") + u": "_qs + PrintFormat::setFormat(u"250.0"_qs));
        const auto post = f.bo->last(kMemberInfo);
        QVERIFY(post);
        // The whole ordered list is compared, so an extra, missing or moved field fails the test.
        QCOMPARE(post->fieldNames(), (std::vector<std::string> {"outlet_id", "contact_number"}));
        QCOMPARE(post->qfield("contact_number"), u"9810000001"_qs);
        QCOMPARE(hook->progressShown, 1);
    }

    // The customer still counts as a member here. Only the redeeming is left out.
    void aMemberWithoutBalanceHasNoRedeemForm()
    {
        auto s = lookedUp(member(kNoBalance));
        QVERIFY(s->showMember());
        QVERIFY(!s->hasBalance());
        QVERIFY(!s->showRedeemForm());
    }

    void redeemAmountsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The limit is the invoice of 250.0, printed with its decimal.
        const QString tooMuch = tr_("txt_max") + u" 250.0 "_qs + tr_("txt_allowd");
        // Empty, unreadable and zero amounts share one message. "1.2.3" must be refused as a whole
        // and not read as 1.2.
        QTest::newRow("empty") << "" << tr_("empty_value");
        QTest::newRow("not a number") << "1.2.3" << tr_("empty_value");
        QTest::newRow("zero") << "0" << tr_("empty_value");
        // Just past the limit: 250.00 would be the largest amount allowed, so 250.01 has to fail.
        QTest::newRow("a cent above the invoice") << "250.01" << tooMuch;
    }
    void redeemAmountsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        auto s = lookedUp(member());
        s->redeemText = typed;
        runTask(s->redeem());
        QCOMPARE(s->redeemError, message);
        // The amount is checked before anything is sent, so a refused one leaves no transaction at
        // the service.
        QCOMPARE(f.bo->count(kInitTrans), 0);
        QVERIFY(!s->showOtpForm());
    }

    // The transaction starts with the body of the sale; the verified OTP closes the dialog with
    // that same body marked as redeemed, 20 ms after the check's reply. Nothing is billed yet.
    void aVerifiedRedemptionClosesWithItsBody()
    {
        // Capturing starts before the redemption does, so the check at the end covers the log of
        // the whole flow.
        LogCapture log;
        auto s = startedRedemption();
        QVERIFY(s->showOtpForm());
        QVERIFY(!s->showRedeemForm());
        const auto start = f.bo->last(kInitTrans);
        QVERIFY(start && start->json);
        QCOMPARE(JsonText::dump(*start->json), transactionText(now()));

        // Moves the time away from the start of the transaction. A body built again at the OTP
        // step would carry 10:00:05, while the one expected below still has 10:00:00.
        f.env->clock->advance(5000);
        f.bo->setReply(kVerify, Reply::json({{"transactionIdOtp", "OTP-100"}}));
        s->otpText = u"4321"_qs;
        QSignalSpy closed(s.get(), &BingageLoyaltyDialogState::closeWith);
        // The step waits for a fake timer after its reply, so running it to the end here would
        // never finish. It is started and held until the clock has been moved.
        std::optional<QCoro::Task<void>> verifying;
        verifying.emplace(s->verifyOTP());
        QTRY_COMPARE(f.bo->count(kVerify), 1);
        // One active timer shows that the reply has been handled and the wait has begun. Only then
        // does advancing the clock count towards it.
        QTRY_COMPARE(f.env->clock->activeTimers(), 1);
        // Tests both sides of the limit: one millisecond before the end the dialog must still be
        // open, and the next one closes it.
        f.env->clock->advance(BingageLoyaltyDialogState::VERIFY_WAIT_MS - 1);
        QVERIFY(closed.isEmpty());
        f.env->clock->advance(1);
        QTRY_COMPARE(closed.size(), 1);
        runTask(std::move(*verifying));

        const auto check = f.bo->last(kVerify);
        QCOMPARE(check->fieldNames(), (std::vector<std::string> {"transactionId", "otpCode", "outlet_id"}));
        // The start gives two ids. The OTP check goes out under OTP-100, while a resend uses
        // T-100, so the two must not be swapped.
        QCOMPARE(check->qfield("transactionId"), u"OTP-100"_qs);
        QCOMPARE(check->qfield("otpCode"), u"4321"_qs);
        const QVariantMap result = closed.last().at(0).toMap();
        QCOMPARE(result.value("action"), QVariant(u"redeem"_qs));
        QCOMPARE(result.value("custName"), QVariant(u"Asha Rao"_qs));
        QCOMPARE(result.value("custPhone"), QVariant(u"9810000001"_qs));
        QCOMPARE(result.value("payAmt").toDouble(), 50.0);
        const std::optional<Json> body = billOf(closed);
        QVERIFY(body);
        // Apart from the id that marks it as redeemed, the body must equal the one sent at the
        // start, down to its time.
        QCOMPARE(JsonText::dump(*body), transactionText(now(), u"OTP-100"_qs));
        QCOMPARE(f.bo->count(kBilling), 0);
        // The OTP the customer gave must not end up in the log.
        QVERIFY(!log.contains(u"4321"_qs));
    }

    void resendAsksForTheStartedTransaction()
    {
        auto s = startedRedemption();
        f.bo->setReply(kResend, Reply::json({{"message", "OTP sent again"}}));
        runTask(s->resendOtp());
        const auto resend = f.bo->last(kResend);
        QVERIFY(resend);
        QCOMPARE(resend->fieldNames(), (std::vector<std::string> {"transactionId", "outlet_id"}));
        // The resend names the transaction itself, not the id used for the OTP check.
        QCOMPARE(resend->qfield("transactionId"), u"T-100"_qs);
        QCOMPARE(hook->messages, QStringList {u"OTP sent again"_qs});
        QVERIFY(s->showOtpForm());
    }

    // Skipping with a member shown, or saving a sign-up, closes with a sale of nothing redeemed,
    // billed under a number of its own time; skipping without a member closes with "skip".
    void skipAndSignUp_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("custName");
        QTest::addColumn<QString>("custPhone");
        QTest::newRow("skip with a member") << "member skip"
                                            << "Asha Rao"
                                            << "9810000001";
        QTest::newRow("sign-up") << "sign-up"
                                 << "Ravi"
                                 << "9000000002";
        QTest::newRow("skip without a member") << "plain skip"
                                               << ""
                                               << "";
    }
    void skipAndSignUp()
    {
        QFETCH(QString, how);
        QFETCH(QString, custName);
        QFETCH(QString, custPhone);
        std::unique_ptr<BingageLoyaltyDialogState> s;
        if (how == u"member skip") {
            // Starts with a redemption of 50 already under way, so the zero amount expected below
            // shows that skipping gives it up.
            s = startedRedemption();
        } else if (how == u"sign-up") {
            s = lookedUp(notMember());
            QVERIFY(s->showSignUp());
            QVERIFY(!s->showMember());
            // A customer who is not a member leads to the sign-up form and is not reported as an
            // error.
            QVERIFY(hook->messages.isEmpty());
        } else {
            s = make();
        }
        // Puts 61 seconds between opening and closing. The body must then read 10:01:01, which
        // shows that it is made at closing and not taken from the started transaction.
        f.env->clock->advance(61000);
        QSignalSpy closed(s.get(), &BingageLoyaltyDialogState::closeWith);
        if (how == u"sign-up") {
            // The blanks around the name must be gone in the result and in the body.
            s->signUpName = u" Ravi "_qs;
            s->signUpPhone = u"9000000002"_qs;
            s->save();
        } else {
            s->skip();
        }
        // Neither save() nor skip() waits for anything, so the signal has already been sent when
        // the call returns.
        QCOMPARE(closed.size(), 1);
        QCOMPARE(f.bo->count(kBilling), 0);
        // The empty name marks the row without a member. Its answer is plain text, so there is no
        // map or body to look into.
        if (custName.isEmpty()) {
            QCOMPARE(closed.last().at(0), QVariant(u"skip"_qs));
            return;
        }
        const QVariantMap result = closed.last().at(0).toMap();
        QCOMPARE(result.value("custName"), QVariant(custName));
        QCOMPARE(result.value("custPhone"), QVariant(custPhone));
        QCOMPARE(result.value("payAmt").toDouble(), 0.0);
        const std::optional<Json> body = billOf(closed);
        QVERIFY(body);
        QCOMPARE(JsonText::dump(*body), billingText(custPhone, custName, u"2026-12-15 10:01:01"_qs));
    }

    void aSignUpNeedsNameAndPhone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        // A name of blanks only counts as missing.
        QTest::newRow("no name") << " "
                                 << "9000000002";
        QTest::newRow("no phone") << "Ravi"
                                  << "";
    }
    void aSignUpNeedsNameAndPhone()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        // The static checks and save() have to agree: what at least one check refuses must not
        // close the dialog.
        QVERIFY(BingageLoyaltyDialogState::nameError(name) || BingageLoyaltyDialogState::phoneError(phone));
        auto s = lookedUp(notMember());
        QSignalSpy closed(s.get(), &BingageLoyaltyDialogState::closeWith);
        s->signUpName = name;
        s->signUpPhone = phone;
        s->save();
        QVERIFY(closed.isEmpty());
    }

    // A refusal shows its message and leaves the dialog where it stood for another try.
    void refusalsKeepTheDialog_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QString>("message");
        // Refusals come in two forms, with "success" at 0 or with a "code" of 417. Both must show
        // the service's own message.
        QTest::newRow("look-up refused") << "look-up" << Json {{"success", 0}, {"message", "Outlet not linked"}}
                                         << "Outlet not linked";
        QTest::newRow("start refused") << "start" << Json {{"success", 0}, {"message", "Try later"}} << "Try later";
        QTest::newRow("start refused by Bingage")
            << "start" << Json {{"code", 417}, {"message", "Low balance"}} << "Low balance";
        QTest::newRow("OTP refused by Bingage")
            << "verify" << Json {{"code", 417}, {"message", "Wrong OTP"}} << "Wrong OTP";
        QTest::newRow("OTP refused") << "verify" << Json {{"success", 0}, {"message", "Expired"}} << "Expired";
        // The started transaction expects OTP-100, so a reply with OTP-999 must not close the
        // dialog even though it reports no error. There is no text to show for it.
        QTest::newRow("another transaction's OTP") << "verify" << Json {{"transactionIdOtp", "OTP-999"}} << "";
    }
    void refusalsKeepTheDialog()
    {
        QFETCH(QString, step);
        QFETCH(Json, reply);
        QFETCH(QString, message);
        std::unique_ptr<BingageLoyaltyDialogState> s;
        if (step == u"look-up") {
            s = lookedUp(reply);
            // A refused look-up says nothing about the customer, so it must not open the sign-up
            // form as a "not a member" reply does.
            QVERIFY(!s->showMember());
            QVERIFY(!s->showSignUp());
        } else if (step == u"start") {
            s = lookedUp(member());
            f.bo->setReply(kInitTrans, Reply::json(reply));
            s->redeemText = u"50"_qs;
            runTask(s->redeem());
            QVERIFY(!s->showOtpForm());
            QVERIFY(s->showRedeemForm());
        } else {
            s = startedRedemption();
            f.bo->setReply(kVerify, Reply::json(reply));
            s->otpText = u"1111"_qs;
            QSignalSpy closed(s.get(), &BingageLoyaltyDialogState::closeWith);
            std::optional<QCoro::Task<void>> verifying;
            verifying.emplace(s->verifyOTP());
            // The wait also follows a refused reply. Without advancing the clock the step would
            // never end.
            QTRY_COMPARE(f.env->clock->activeTimers(), 1);
            f.env->clock->advance(BingageLoyaltyDialogState::VERIFY_WAIT_MS);
            runTask(std::move(*verifying));
            QVERIFY(closed.isEmpty());
            QVERIFY(s->showOtpForm());
        }
        // An empty message in the row means that nothing at all was shown, not that an empty text
        // was.
        QCOMPARE(hook->messages, message.isEmpty() ? QStringList() : QStringList {message});
    }

    // A start that never got its reply shows the failure and no OTP form; the member stays.
    void aFailedStartShowsNoOtpForm()
    {
        auto s = lookedUp(member());
        // The connection closes without an answer, so there is no message from the service and the
        // general one has to appear.
        f.bo->setReply(kInitTrans, Reply::closedUnanswered());
        s->redeemText = u"50"_qs;
        runTask(s->redeem());
        QVERIFY(!s->showOtpForm());
        QVERIFY(s->showMember());
        QCOMPARE(hook->messages, QStringList {tr_("api_catch_error_msg")});
    }

    void aNewLookUpDropsTheStartedTransaction()
    {
        auto s = startedRedemption();
        // The same phone finds the same member again. The redeem form can only return if the
        // started reply and its body are both dropped, since otherwise the OTP form would stay.
        runTask(s->searchCust());
        QVERIFY(!s->transReply);
        QVERIFY(!s->transBody);
        QVERIFY(s->showRedeemForm());
    }

    void anEmptySearchIsRefused()
    {
        auto s = make();
        // Blanks count as an empty search. They must be refused before any request goes out.
        s->phoneText = u"  "_qs;
        runTask(s->searchClick());
        QCOMPARE(hook->messages, QStringList {tr_("empty_search")});
        QCOMPARE(f.bo->count(kMemberInfo), 0);
    }

    // The card customer, else the order's, fills the phone 10 ms after opening, is kept in the
    // local customers when missing there, and is looked up.
    void theOrderCustomerIsLookedUp_data()
    {
        QTest::addColumn<bool>("card");
        QTest::newRow("card customer") << true;
        QTest::newRow("order customer") << false;
    }
    void theOrderCustomerIsLookedUp()
    {
        QFETCH(bool, card);
        f.bo->setReply(kMemberInfo, Reply::json(member()));
        const CustomerPojo customer(u"Mira"_qs, u"9333000003"_qs);
        // In the card row this customer stays in the order, which shows that the card's customer
        // wins over it.
        OrderValues::selCustomer = CustomerPojo(u"Other"_qs, u"9444000004"_qs);
        auto s = card ? make(u"250.0"_qs, customer) : make();
        // Changed after the state was made but before initState(), so the order's customer must
        // not be read as early as the constructor.
        if (!card)
            OrderValues::selCustomer = customer;
        QSignalSpy filled(s.get(), &BingageLoyaltyDialogState::phoneFilled);
        s->initState();
        // One millisecond short of the delay nothing may be filled in yet. The next one fills the
        // phone.
        f.env->clock->advance(BingageLoyaltyDialogState::CHECK_DELAY_MS - 1);
        QVERIFY(filled.isEmpty());
        f.env->clock->advance(1);
        QCOMPARE(filled.size(), 1);
        QCOMPARE(filled.last().at(0), QVariant(u"9333000003"_qs));
        // Filling the phone starts the look-up by itself, with no click or Return.
        QTRY_VERIFY(s->showMember());
        QCOMPARE(f.bo->last(kMemberInfo)->qfield("contact_number"), u"9333000003"_qs);
        QStringList phones;
        for (const CustomerPojo &c : DBCustomer::searchList())
            phones << c.phone_no.value_or(QString());
        // Exactly one entry shows that the chosen customer was stored once and that the other one
        // was not stored at all.
        QCOMPARE(phones, QStringList {u"9333000003"_qs});
    }

    void withoutACustomerNothingIsLookedUp()
    {
        auto s = make();
        QSignalSpy filled(s.get(), &BingageLoyaltyDialogState::phoneFilled);
        s->initState();
        f.env->clock->advance(BingageLoyaltyDialogState::CHECK_DELAY_MS);
        // With neither a card customer nor one in the order, the delay runs out without an empty
        // phone being filled in or looked up.
        QVERIFY(filled.isEmpty());
        QCOMPARE(f.bo->count(kMemberInfo), 0);
    }
};

TAVIKORN_TEST_MAIN(TestBingageDialogState)
#include "tst_bingagedialogstate.moc"
