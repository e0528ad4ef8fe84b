/*
 * Drives the loyalty dialog through the checkout call that opens it, with real taps, a fake clock
 * and a scripted back-office. The helper openAtCheckout starts the coroutine and keeps it in the
 * shared task while the test acts on the dialog; answer then runs that task to its end and hands
 * back what checkout would receive. A test must open the dialog before it asks for an answer, and
 * cleanup finishes a task left behind.
 */
#include "FakeClock.h"
#include "ScreenFixture.h"
#include "checkout/CheckoutScreenDialogs.h"
#include "checkout/loyalty/VOLMDialog.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoSearch.h"

#include <QLabel>
#include <QLineEdit>

using Reply = FakeBackOffice::Reply;

namespace {
const std::string kVolmInfo = "volm_customer_reward_info";

Json volmPoints(Json points)
{
    return {{"reward_information", {{"redeemable_points", std::move(points)}}}};
}
} // namespace

// The VOLM dialog as checkout opens it: the card holder looked up at once, the points shown
// large, and the value checkout goes on with.
class TestVOLMDialog : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    std::unique_ptr<CheckoutScreenDialogs> dialogs;
    std::optional<QCoro::Task<CheckoutAnswer>> task;

    VOLMDialog *openAtCheckout(std::optional<CustomerPojo> card = std::nullopt)
    {
        task.emplace(dialogs->volm(u"250.0"_qs, std::move(card)));
        settle();
        return topDialogPart<VOLMDialog>();
    }
    // Moves the task out and then clears the optional, so cleanup finds no task left to finish.
    // Call it once for each opened dialog, since it dereferences the task without a check.
    CheckoutAnswer answer()
    {
        CheckoutAnswer a = runTask(std::move(*task));
        task.reset();
        return a;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        provider = std::make_unique<PlaceOrderProvider>();
        dialogs = std::make_unique<CheckoutScreenDialogs>(screen.get(), *provider);
    }
    void cleanup()
    {
        // A test that stops early leaves its dialog open, so the task is finished first, while the
        // dialogs and the provider it was started from still exist.
        finishDialogTask(task);
        dialogs.reset();
        provider.reset();
        tearDown();
    }

    void theCardHolderIsLookedUpAndApplied()
    {
        bo->setReply(kVolmInfo, Reply::json(volmPoints(25)));
        VOLMDialog *dialog = openAtCheckout(CustomerPojo(u"Mira"_qs, u"9810000001"_qs));
        QVERIFY(dialog);
        QCOMPARE(dialog->phoneField()->lineEdit()->text(), u"9810000001"_qs);
        QVERIFY(!dialog->pointsBlock()->isVisible());
        QVERIFY(dialog->skipButton()->isVisible());
        // The look-up waits for this delay on the fake clock, so up to here the points are hidden
        // and the plain skip button shows.
        env->clock->advance(VOLMDialogState::LOOK_UP_DELAY_MS);
        QTRY_VERIFY(dialog->pointsBlock()->isVisible());
        QCOMPARE(dialog->pointsLine()->text(), u"25"_qs);
        QVERIFY(dialog->pointsLine()->font().bold());
        // A QFont sized in pixels reports a point size of -1 and the other way round, so either
        // measure may meet the limit.
        QVERIFY(dialog->pointsLine()->font().pointSizeF() >= 24 || dialog->pointsLine()->font().pixelSize() >= 24);
        QVERIFY(!dialog->skipButton()->isVisible());
        QVERIFY(dialog->pointsSkipButton()->isVisible());
        QVERIFY(dialog->applyButton()->height() >= 44);
        saveScreenshot(topDialog(), u"106-volm-points"_qs);
        tapThroughWindow(dialog->applyButton());
        const CheckoutAnswer a = answer();
        QVERIFY(a.map);
        QCOMPARE(*a.map, (QVariantMap {{u"phone"_qs, u"9810000001"_qs}, {u"redeem_point"_qs, u"25"_qs}}));
    }

    void skipGoesOnWithout()
    {
        VOLMDialog *dialog = openAtCheckout();
        env->clock->advance(VOLMDialogState::LOOK_UP_DELAY_MS);
        // No card holder was handed in, so the field is empty and the delay passes without a
        // request.
        QCOMPARE(bo->count(kVolmInfo), 0);
        saveScreenshot(topDialog(), u"106-volm-search"_qs);
        tapThroughWindow(dialog->skipButton());
        QVERIFY(answer().flag == std::optional<bool>(true));
    }

    void dismissedStopsTheCheckout_data() { dismissRows(); }
    void dismissedStopsTheCheckout()
    {
        QFETCH(QString, press);
        VOLMDialog *dialog = openAtCheckout();
        tapDismiss(press, dialog);
        QVERIFY(answer().dismissed());
    }
};

TAVIKORN_TEST_MAIN(TestVOLMDialog)
#include "tst_volmdialog.moc"
