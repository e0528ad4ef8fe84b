/*
 * Drives the Reelo loyalty dialog with real key presses and taps against a fake back office, and
 * checks both the requests sent and the answer handed back. A test sets the replies, opens the
 * dialog, enters a phone number to load the member, then redeems, skips, adds or closes. Most
 * tests open it through CheckoutScreenDialogs and the shared task member; the last one goes
 * through TableOrderFinish with a task of its own. Replies come in through the event loop, so the
 * tests wait for the visible result of each step.
 */
#include "FakeClock.h"
#include "ReeloFixtures.h"
#include "ScreenFixture.h"
#include "checkout/CheckoutScreenDialogs.h"
#include "checkout/TableFinishDialogs.h"
#include "checkout/TableOrderFinish.h"
#include "checkout/reelo/ReeloDialog.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;
using namespace ReeloFixtures;

// The Reelo dialog as the cashier uses it, opened by checkout and by finishing a table: typing,
// tapping a coupon or the tabs, the OTP, and the value checkout is handed.
class TestReeloDialog : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    std::unique_ptr<CheckoutScreenDialogs> dialogs;
    // Set while a checkout dialog is open and emptied by answer(); cleanup finishes whatever is
    // left in it.
    std::optional<QCoro::Task<CheckoutAnswer>> task;

    ReeloDialog *openAtCheckout(const QString &bill)
    {
        task.emplace(dialogs->reelo(bill, std::nullopt));
        settle();
        return topDialogPart<ReeloDialog>();
    }
    // Runs the task until the dialog has given its answer, so the tap or key that closes the
    // dialog must come first. The reset keeps cleanup from handling a moved-from task.
    CheckoutAnswer answer()
    {
        CheckoutAnswer a = runTask(std::move(*task));
        task.reset();
        return a;
    }
    // Sends single key presses instead of setting the text, so the field's own input filtering
    // takes part. The closing Return submits the entry, which is why no test taps a button after
    // it.
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

private slots:
    void init()
    {
        // Everything below depends on this: the dishes need the environment, and the dialogs need
        // the screen.
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        QVERIFY(storeDishes());
        provider = std::make_unique<PlaceOrderProvider>();
        dialogs = std::make_unique<CheckoutScreenDialogs>(screen.get(), *provider);
    }
    void cleanup()
    {
        finishDialogTask(task);
        // This list is global and would otherwise carry its dishes into the next test.
        AppConst::dishorederlist.clear();
        // Goes before the provider, which it was given by reference, and before tearDown takes
        // down the screen.
        dialogs.reset();
        provider.reset();
        tearDown();
    }

    void couponRedeemedWithRealClicks()
    {
        cart(u"11"_qs, u"2"_qs);
        // Replies are set before the dialog opens, because entering the number already triggers
        // the request. The array order decides the chip order: chip 0 is the bill coupon, chip 1
        // the item coupon.
        bo->setReply("reelo_get_customer_loyalty_details",
            Reply::json(member("true", "true", Json::array({coupon("B1", "Bill off", 0), itemCoupon()}))));
        bo->setReply("reelo_authenticate_redemption_send_otp", Reply::json({{"status_code", 200}}));
        bo->setReply("reelo_redeem_coupon_check_otp", Reply::json({{"status_code", 200}}));
        ReeloDialog *dialog = openAtCheckout(u"350.0"_qs);
        QVERIFY(dialog);
        typeInto(dialog->phoneField()->lineEdit(), u"9810000001"_qs);
        // The chips appear only after the member reply has been handled, so this polls instead of
        // checking once.
        QTRY_COMPARE(dialog->couponChips().size(), 2);
        QCOMPARE(bo->last("reelo_get_customer_loyalty_details")->qfield("contact_number"), u"9810000001"_qs);
        QVERIFY(dialog->pointsTab()->isVisible());
        QVERIFY(dialog->skipButton()->isVisible());
        QVERIFY(dialog->couponChips().at(0)->height() >= 48);
        saveScreenshot(topDialog(), u"98-offers"_qs);

        tapThroughWindow(dialog->couponChips().at(1));
        settle();
        QTRY_VERIFY(dialog->state().chosenCoupon);
        QVERIFY(dialog->couponChips().at(1)->property("selected").toBool());
        tapThroughWindow(dialog->offersRedeemNow());
        // The OTP field marks the second step. The tab and the skip button, both checked as
        // visible before, must then be gone, and the chosen coupon is described in their place.
        QTRY_VERIFY(dialog->otpField()->isVisible());
        QVERIFY(!dialog->pointsTab()->isVisible());
        QVERIFY(!dialog->skipButton()->isVisible());
        QVERIFY(dialog->chosenLine()->isVisible());
        QCOMPARE(dialog->chosenLine()->text(), u"Free tea\nPoints Value:40\nApply on: Tea,Coffee"_qs);
        saveScreenshot(topDialog(), u"98-otp"_qs);

        // The letter is dropped on entry: "12a34" reaches the back office as "1234", as the last
        // check shows.
        typeInto(dialog->otpField()->lineEdit(), u"12a34"_qs);
        const CheckoutAnswer a = answer();
        QVERIFY(a.map);
        QCOMPARE(a.map->value("coupon_code"), QVariant(u"TEA1"_qs));
        QCOMPARE(a.map->value("itemOffer"), QVariant(true));
        QCOMPARE(bo->last("reelo_redeem_coupon_check_otp")->qfield("otp"), u"1234"_qs);
    }

    void emptyOtpIsRefusedUnderTheField()
    {
        bo->setReply("reelo_get_customer_loyalty_details", Reply::json(member("true", "false")));
        bo->setReply("reelo_authenticate_redemption_send_otp", Reply::json({{"status_code", 200}}));
        ReeloDialog *dialog = openAtCheckout(u"350.0"_qs);
        typeInto(dialog->phoneField()->lineEdit(), u"9810000001"_qs);
        QTRY_VERIFY(dialog->pointsLine()->isVisible());
        saveScreenshot(topDialog(), u"98-points"_qs);
        // Typed before redeeming, since the field becomes read-only afterwards. Typing 500 still
        // leaves 100.0, the same amount the table test below redeems without typing any.
        QTest::keyClicks(dialog->redeemField()->lineEdit(), u"500"_qs);
        QCOMPARE(dialog->redeemField()->text(), u"100.0"_qs);
        tapThroughWindow(dialog->pointsRedeemNow());
        QTRY_VERIFY(dialog->otpField()->isVisible());
        // Once the OTP step has begun the amount can no longer be changed.
        QVERIFY(dialog->redeemField()->lineEdit()->isReadOnly());
        tapThroughWindow(dialog->verifyButton());
        settle();
        QCOMPARE(dialog->otpField()->error(), tr_("empty_value"));
        // The empty OTP is caught in the dialog itself: the error stands under the field and no
        // check request goes out.
        QVERIFY(bo->requests("reelo_redeem_points_check_otp").empty());
    }

    void minimumBillNoticeInRed()
    {
        bo->setReply("reelo_get_customer_loyalty_details", Reply::json(member("true", "false")));
        // With a bill of 200.0 the notice takes the place of the points line, which the same
        // member reply does show for a bill of 350.0.
        ReeloDialog *dialog = openAtCheckout(u"200.0"_qs);
        typeInto(dialog->phoneField()->lineEdit(), u"9810000001"_qs);
        QTRY_VERIFY(dialog->noticeLine()->isVisible());
        QCOMPARE(dialog->noticeLine()->text(), u"For redeem allow minimum bill amount 200.0."_qs);
        QVERIFY(!dialog->pointsLine()->isVisible());
        saveScreenshot(topDialog(), u"98-notice"_qs);
    }

    void answersReachCheckout_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        // Each answer has its own shape: skipping gives a text, adding gives a map with an action,
        // and closing gives a dismissed answer, so its two empty columns are not compared.
        QTest::newRow("skip") << "skip"
                              << "skip"
                              << "";
        QTest::newRow("add with Reelo") << "add"
                                        << ""
                                        << "nooffer";
        QTest::newRow("close box") << "close"
                                   << ""
                                   << "";
    }
    void answersReachCheckout()
    {
        QFETCH(QString, press);
        QFETCH(QString, text);
        QFETCH(QString, action);
        // This reply leads to the button for adding the customer, where the "true" replies of the
        // other tests lead to coupons, points or the notice.
        bo->setReply("reelo_get_customer_loyalty_details", Reply::json(member("false", "false")));
        ReeloDialog *dialog = openAtCheckout(u"350.0"_qs);
        typeInto(dialog->phoneField()->lineEdit(), u"9810000002"_qs);
        QTRY_VERIFY(dialog->addWithReeloButton()->isVisible());
        if (press == u"add")
            saveScreenshot(topDialog(), u"98-nooffer"_qs);
        // The close box is found by its object name, while the other two buttons come from the
        // dialog's accessors.
        tapChoice(press,
            {{"skip", dialog->skipButton()}, {"add", dialog->addWithReeloButton()},
                {"close", dialog->findChild<QToolButton *>(QStringLiteral("velkoClose"))}});
        const CheckoutAnswer a = answer();
        if (press == u"close") {
            QVERIFY(a.dismissed());
            return;
        }
        // A missing text or map is turned into an empty string, so the data rows can write "" for
        // a part that is not expected.
        QCOMPARE(a.text.value_or(QString()), text);
        QCOMPARE(a.map ? a.map->value("action").toString() : QString(), action);
        if (a.map)
            QCOMPARE(a.map->value("phone"), QVariant(u"9810000002"_qs));
    }

    void tableFinishPreFillsAndRedeemsPoints()
    {
        bo->setReply("reelo_get_customer_loyalty_details", Reply::json(member("true", "false")));
        bo->setReply("reelo_authenticate_redemption_send_otp", Reply::json({{"status_code", 200}}));
        bo->setReply("reelo_redeem_points_check_otp", Reply::json({{"status_code", 200}}));
        // Has to run before TableOrderFinish::dialogs() is used below, as it puts the real dialogs
        // in place there.
        TableFinishDialogs::install();
        OfflineOrder order;
        order.cust_phone = u"9810000001"_qs;
        // Kept apart from the member task, because this dialog is not opened through
        // openAtCheckout; the answer is therefore fetched with runTask directly.
        std::optional<QCoro::Task<CheckoutAnswer>> finishTask;
        finishTask.emplace(TableOrderFinish::dialogs().reelo(screen.get(), u"350.0"_qs, order));
        settle();
        ReeloDialog *dialog = topDialogPart<ReeloDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->phoneField()->lineEdit()->text(), u"9810000001"_qs);
        // Nobody types or presses Return here: the number comes from the order. The fake clock
        // does not move by itself, so it is advanced by hand before the points line is awaited.
        env->clock->advance(10);
        QTRY_VERIFY(dialog->pointsLine()->isVisible());
        tapThroughWindow(dialog->pointsRedeemNow());
        QTRY_VERIFY(dialog->otpField()->isVisible());
        typeInto(dialog->otpField()->lineEdit(), u"1234"_qs);
        const CheckoutAnswer a = runTask(std::move(*finishTask));
        QVERIFY(a.map);
        // The whole map is compared, so an extra key fails as well as a missing one. The 100.0 is
        // the amount the dialog offered, as none was typed.
        QCOMPARE(*a.map, (QVariantMap {{"phone", "9810000001"}, {"applyDis", true}, {"discount_value", 100.0}}));
    }
};

TAVIKORN_TEST_MAIN(TestReeloDialog)
#include "tst_reelodialog.moc"
