/*
 * Drives the payment status dialog through real taps and checks what it shows, what it asks the
 * back office and what it returns. openTrans starts the dialog as a coroutine task and hands back
 * the widget; the test queues replies, taps buttons, and calls result() to wait for the dialog's
 * final value. A record means the payment was confirmed, and an empty result means it was closed
 * without one. The provider is handed to the dialog on opening, so it must exist before openTrans
 * and stay until the task has ended.
 */
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "checkout/OnlineTransDialog.h"
#include "core/PlaceOrderProvider.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"

#include <QLabel>
#include <QPixmap>

using Reply = FakeBackOffice::Reply;

namespace {

const Json kQrInit {{"responseCode", 100}, {"transactionId", "BQ-3"}, {"upiString", "upi://pay?pa=cafe@bp&am=105.50"}};
const Json kQrPending {{"transactionStatus", "PENDING"}, {"gatewayResponseMessage", "Waiting for the customer"}};
const Json kQrApproved {{"transactionStatus", "APPROVED"}, {"transactionNum", "77"}};
// The expected record is built from the approved reply and the dialog's kind: transactionNum 77 is
// also written as the token, in place of the order token 14 that the input carries.
const QString kQrRecord
    = QStringLiteral(R"({"transactionStatus":"APPROVED","transactionNum":"77","type":"bharatpe_upi","token":"77"})");

// With a QR text the dialog shows a code; without one, as the default leaves it, it shows the
// waiting line.
OnlineTransInput dialogInput(const QString &kind, const Json &initReply, std::optional<QString> qr = std::nullopt)
{
    return OnlineTransInput {
        QStringLiteral("CAFE-88"), QStringLiteral("105.50"), kind, QStringLiteral("14"), std::move(qr), initReply};
}

} // namespace

// The transaction status dialog on screen, pressed as the cashier presses it.
class TestOnlineTransDialog : public QObject, ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    // Holds the open dialog's task. It is empty before openTrans and after result(), and what is
    // still in it at the end of a test is for cleanup to finish.
    std::optional<QCoro::Task<std::optional<QString>>> task;

    OnlineTransDialog *openTrans(OnlineTransInput input)
    {
        task.emplace(OnlineTransDialog::open(screen.get(), *provider, std::move(input)));
        // The dialog needs the event loop to get on screen before it can be found as the top one.
        // Callers check the returned pointer before they use it.
        settle();
        return topDialogPart<OnlineTransDialog>();
    }
    std::optional<QString> result()
    {
        // Moving the task out leaves a spent one behind, so the optional is cleared and cleanup
        // does not try to finish it a second time.
        std::optional<QString> r = runTask(std::move(*task));
        task.reset();
        return r;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen, {"backoffice/request_timeout_ms=2000"}));
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
    }
    void cleanup()
    {
        // A test that failed halfway may leave its dialog open; it has to end before the provider
        // it was opened with is destroyed.
        finishDialogTask(task);
        provider.reset();
        tearDown();
    }

    // A QR payment: the code and the print button; the first check is pending and leaves the
    // dialog open with the provider's text, the second confirms and closes it with the record.
    void qrPaymentCheckedTwice()
    {
        // Queued replies are used in order, so the first tap gets the pending one and the second
        // the approval.
        bo->enqueue("bharatpe_dynamicqr_check_txn_status", Reply::json(kQrPending));
        bo->enqueue("bharatpe_dynamicqr_check_txn_status", Reply::json(kQrApproved));
        OnlineTransDialog *d = openTrans(dialogInput("bharatpe_upi", kQrInit, JsonText::get(kQrInit, "upiString")));
        QVERIFY(d);
        QVERIFY(d->qrCode() && d->qrCode()->isVisible());
        QVERIFY(d->qrCode()->pixmap().width() >= 240);
        QVERIFY(!d->waitingLine());
        QVERIFY(d->printButton() && d->printButton()->isVisible());
        QVERIFY(d->invoiceLine()->text().endsWith(QStringLiteral(" # CAFE-88")));
        QVERIFY(d->amountLine()->text().endsWith(QStringLiteral("105.50")));
        PayDialogFixtures::shootDialog(d, QStringLiteral("onlinetrans-qr"));

        tapThroughWindow(d->checkButton());
        // The reply arrives some time after the tap, so the message is polled for instead of
        // compared at once.
        QTRY_COMPARE(hook->messages, QStringList {"Waiting for the customer"});
        settle();
        // Getting the same pointer shows that the dialog stayed open and was not replaced by a new
        // one.
        QCOMPARE(topDialogPart<OnlineTransDialog>(), d);

        tapThroughWindow(d->checkButton());
        const std::optional<QString> record = result();
        QCOMPARE(record, std::optional<QString>(kQrRecord));
        const auto checks = bo->requests("bharatpe_dynamicqr_check_txn_status");
        QCOMPARE(checks.size(), size_t(2));
        // The check uses the transaction id from the opening reply, BQ-3, and not the order number
        // CAFE-88.
        QCOMPARE(checks[1].qfield("transaction_id"), QStringLiteral("BQ-3"));
    }

    // A terminal payment: the waiting text and no print button; "txt_close" ends it with no
    // request of its own.
    void terminalPaymentWaits()
    {
        OnlineTransDialog *d = openTrans(dialogInput("bharatpe_edc", Json {{"success", 1}, {"transactionId", "B-2"}}));
        QVERIFY(d);
        QVERIFY(d->waitingLine() && d->waitingLine()->isVisible());
        QVERIFY(!d->qrCode());
        QVERIFY(!d->printButton());
        PayDialogFixtures::shootDialog(d, QStringLiteral("onlinetrans-terminal"));
        tapThroughWindow(d->closeButton());
        QCOMPARE(result(), std::nullopt);
        // Counts requests to every endpoint, so a stray status check would fail this as well as a
        // cancel.
        QCOMPARE(bo->requests().size(), size_t(0));
    }

    // Pine Labs "txt_close" asks the service; a refusal keeps the dialog, an acceptance closes it.
    void pinelabCloseCancelsOnTheService()
    {
        // Response code 2 is the refusal and code 0 the acceptance, in the order the two taps will
        // meet them.
        bo->enqueue("cancel_pine_labs_txn", Reply::json({{"ResponseCode", 2}, {"ResponseMessage", "TXN IN PROGRESS"}}));
        bo->enqueue("cancel_pine_labs_txn", Reply::json({{"ResponseCode", 0}}));
        OnlineTransDialog *d = openTrans(dialogInput("pinelab",
            Json {{"ResponseMessage", "APPROVED"}, {"transactionId", "T1"}, {"PlutusTransactionReferenceID", "P1"}}));
        QVERIFY(d);
        tapThroughWindow(d->closeButton());
        QTRY_COMPARE(hook->messages, QStringList {"TXN IN PROGRESS"});
        settle();
        QCOMPARE(topDialogPart<OnlineTransDialog>(), d);
        // After a refusal the button must be usable again, or the cashier could not try the second
        // time.
        QVERIFY(d->closeButton()->isEnabled());
        tapThroughWindow(d->closeButton());
        QCOMPARE(result(), std::nullopt);
        QCOMPARE(bo->count("cancel_pine_labs_txn"), 2);
        // The cancel runs without the progress display, even when it has to wait for the service
        // twice.
        QCOMPARE(hook->progressShown, 0);
    }
};

TAVIKORN_TEST_MAIN(TestOnlineTransDialog)
#include "tst_onlinetransdialog.moc"
