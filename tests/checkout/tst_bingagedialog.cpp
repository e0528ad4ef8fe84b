/*
 * Drives the dialog through real key presses and mouse clicks while a fake back-office answers its
 * requests. A test queues the replies it needs, opens the dialog through the same settlement step
 * the payment uses, works the widgets, and then takes the step's answer. The step is a coroutine
 * that stays suspended while the dialog is open, so it is kept in a member that either the answer
 * helper or the cleanup uses up. Timers follow the fake clock and fire only when a test advances
 * it, so replies are awaited first and time is moved afterwards.
 */
#include "BingageFixtures.h"
#include "FakeClock.h"
#include "ScreenFixture.h"
#include "checkout/AppSettlementDialogs.h"
#include "checkout/loyalty/BingageLoyaltyDialog.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "customers/DBCustomer.h"
#include "customers/VelkoAutoComplete.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;
using namespace BingageFixtures;

// The Bingage dialog as the cashier uses it, opened by the payment dialogs' step: typing the
// phone, redeeming with an OTP, signing a new customer up, and the value the payment is handed.
class TestBingageDialog : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    // Holds the suspended step from openAtPayment() until answer() moves it out. A test that fails
    // halfway leaves it filled, and cleanup() then finishes it.
    std::optional<QCoro::Task<CheckoutAnswer>> task;

    // Opens without a card customer. The default invoice of 250.0 is the figure the balances in
    // the tests are measured against.
    BingageLoyaltyDialog *openAtPayment(const QString &amount = u"250.0"_qs)
    {
        const SettlementDialogs d = appSettlementDialogs(screen.get(), provider.get());
        task.emplace(d.bingageLoyalty(std::nullopt, amount));
        // The pre-fill step runs (there is no customer to fill in).
        env->clock->advance(BingageLoyaltyDialogState::CHECK_DELAY_MS);
        settle();
        return topDialogPart<BingageLoyaltyDialog>();
    }
    // Waits for the step to end, so the test must already have done what closes the dialog. The
    // reset leaves cleanup() nothing to finish and means one call for each opening.
    CheckoutAnswer answer()
    {
        CheckoutAnswer a = runTask(std::move(*task));
        task.reset();
        return a;
    }
    // The closing Return submits the field: it starts the look-up in the phone field and the check
    // in the OTP field.
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    static QLineEdit *phoneEdit(BingageLoyaltyDialog *d) { return d->phoneField()->search()->lineEdit(); }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        QVERIFY(storeCatalog());
        fillCart();
        provider = std::make_unique<PlaceOrderProvider>();
    }
    // The step was given the screen and the provider, so it is finished before either of them
    // goes.
    void cleanup()
    {
        finishDialogTask(task);
        AppConst::dishorederlist.clear();
        provider.reset();
        tearDown();
    }

    void redeemedWithRealTaps()
    {
        // A balance of 100 lies below the invoice of 250, so the balance line must be marked short
        // and at most 100 may be redeemed.
        bo->setReply(kMemberInfo, Reply::json(member(100)));
        bo->setReply(kInitTrans, Reply::json(started()));
        bo->setReply(kVerify, Reply::json({{"transactionIdOtp", "OTP-100"}}));
        BingageLoyaltyDialog *dialog = openAtPayment();
        QVERIFY(dialog);
        QVERIFY(!dialog->memberBlock()->isVisible());
        QVERIFY(dialog->skipButton()->isVisible());
        typeInto(phoneEdit(dialog), u"9810000001"_qs);
        QTRY_VERIFY(dialog->memberBlock()->isVisible());
        QVERIFY(dialog->redeemForm()->isVisible());
        QVERIFY(!dialog->otpForm()->isVisible());
        QVERIFY(dialog->balanceLine()->property("short").toBool());
        QVERIFY(dialog->redeemField()->lineEdit()->alignment() & Qt::AlignHCenter);
        QVERIFY(dialog->redeemButton()->height() >= 44);
        saveScreenshot(topDialog(), u"106-bingage-member"_qs);

        // 150 would fit the invoice but not the balance of 100. The field must refuse it before a
        // transaction is started.
        QTest::keyClicks(dialog->redeemField()->lineEdit(), u"150"_qs);
        tapThroughWindow(dialog->redeemButton());
        settle();
        QCOMPARE(dialog->redeemField()->error(), tr_("txt_max") + u" 100.0 "_qs + tr_("txt_allowd"));
        QCOMPARE(bo->count(kInitTrans), 0);
        // Key clicks add to the text that is there, so without the clearing the field would read
        // 15060.
        dialog->redeemField()->lineEdit()->clear();
        QTest::keyClicks(dialog->redeemField()->lineEdit(), u"60"_qs);
        // Typing alone has to remove the old error, before the button is pressed again.
        QCOMPARE(dialog->redeemField()->error(), QString());
        tapThroughWindow(dialog->redeemButton());
        QTRY_VERIFY(dialog->otpForm()->isVisible());
        QVERIFY(!dialog->redeemForm()->isVisible());
        QVERIFY(dialog->otpField()->lineEdit()->alignment() & Qt::AlignHCenter);
        QVERIFY(dialog->resendButton()->height() >= 44);
        saveScreenshot(topDialog(), u"106-bingage-otp"_qs);

        tapThroughWindow(dialog->submitButton());
        settle();
        QCOMPARE(dialog->otpField()->error(), tr_("empty_otp"));
        QCOMPARE(bo->count(kVerify), 0);
        // The letter must be dropped on the way: 43a21 is sent as 4321.
        typeInto(dialog->otpField()->lineEdit(), u"43a21"_qs);
        QTRY_COMPARE(bo->count(kVerify), 1);
        QCOMPARE(bo->last(kVerify)->qfield("otpCode"), u"4321"_qs);
        // The wait after the reply must have been started before the clock moves, as advancing
        // earlier would not let it run out.
        QTRY_COMPARE(env->clock->activeTimers(), 1);
        env->clock->advance(BingageLoyaltyDialogState::VERIFY_WAIT_MS);
        const CheckoutAnswer a = answer();
        QVERIFY(a.map);
        QCOMPARE(a.map->value("payAmt").toDouble(), 60.0);
        QCOMPARE(a.map->value("custName"), QVariant(u"Asha Rao"_qs));
        // The sale's body travels inside the answer, with the id from the OTP reply in it. The
        // dialog itself sends no billing request.
        const std::optional<Json> body = BingageLoyaltyDialogState::billOf(*a.map);
        QVERIFY(body);
        QCOMPARE(JsonText::get(*body, "redeemVerify"), u"OTP-100"_qs);
        QCOMPARE(bo->count(kBilling), 0);
    }

    void aNewCustomerSignsUp()
    {
        bo->setReply(kMemberInfo, Reply::json(notMember()));
        BingageLoyaltyDialog *dialog = openAtPayment();
        typeInto(phoneEdit(dialog), u"9000000002"_qs);
        QTRY_VERIFY(dialog->signUpForm()->isVisible());
        QVERIFY(!dialog->memberBlock()->isVisible());
        saveScreenshot(topDialog(), u"106-bingage-signup"_qs);
        // Both errors must appear at one press. The phone typed into the search is not carried
        // over to the form, so its phone field is still empty here.
        tapThroughWindow(dialog->saveButton());
        settle();
        QCOMPARE(dialog->nameField()->error(), tr_("empty_name"));
        QCOMPARE(dialog->signUpPhoneField()->error(), tr_("empty_phone"));
        QTest::keyClicks(dialog->nameField()->lineEdit(), u"Ravi"_qs);
        QTest::keyClicks(dialog->signUpPhoneField()->lineEdit(), u"9000000002"_qs);
        tapThroughWindow(dialog->saveButton());
        const CheckoutAnswer a = answer();
        QVERIFY(a.map);
        QCOMPARE(a.map->value("custName"), QVariant(u"Ravi"_qs));
        QCOMPARE(a.map->value("custPhone"), QVariant(u"9000000002"_qs));
        QCOMPARE(a.map->value("payAmt").toDouble(), 0.0);
        QVERIFY(BingageLoyaltyDialogState::billOf(*a.map));
    }

    // The phone field suggests the local customers; a chosen one's phone is looked up.
    void aSuggestedCustomerIsLookedUp()
    {
        QVERIFY(DBCustomer::addCust(CustomerPojo(u"Asha Rao"_qs, u"9810000001"_qs)) >= 0);
        bo->setReply(kMemberInfo, Reply::json(member()));
        BingageLoyaltyDialog *dialog = openAtPayment();
        phoneEdit(dialog)->setFocus();
        // Lower-case "as" must find "Asha Rao", so the suggestions ignore case.
        QTest::keyClicks(phoneEdit(dialog), u"as"_qs);
        QTRY_VERIFY(dialog->phoneField()->suggestionList() && dialog->phoneField()->suggestionList()->isVisible());
        QCOMPARE(dialog->phoneField()->suggestionList()->count(), 1);
        QListWidget *list = dialog->phoneField()->suggestionList();
        // Item rectangles are in the viewport's coordinates, so the click has to go to the
        // viewport and not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTRY_COMPARE(phoneEdit(dialog)->text(), u"9810000001"_qs);
        QTest::keyClick(phoneEdit(dialog), Qt::Key_Return);
        QTRY_VERIFY(dialog->memberBlock()->isVisible());
        QCOMPARE(bo->last(kMemberInfo)->qfield("contact_number"), u"9810000001"_qs);
    }

    void skipWithoutAMember()
    {
        BingageLoyaltyDialog *dialog = openAtPayment();
        tapThroughWindow(dialog->skipButton());
        const CheckoutAnswer a = answer();
        QCOMPARE(a.text.value_or(QString()), u"skip"_qs);
        QCOMPARE(bo->count(kMemberInfo), 0);
    }

    void dismissedGivesNothing_data() { dismissRows(); }
    void dismissedGivesNothing()
    {
        QFETCH(QString, press);
        BingageLoyaltyDialog *dialog = openAtPayment();
        tapDismiss(press, dialog);
        // A dismissal must be distinguishable from a skip, which answers with the text "skip".
        QVERIFY(answer().dismissed());
    }
};

// The class with Q_OBJECT is declared in a source file, so its generated moc code has to be
// included here, after the class.
TAVIKORN_TEST_MAIN(TestBingageDialog)
#include "tst_bingagedialog.moc"
