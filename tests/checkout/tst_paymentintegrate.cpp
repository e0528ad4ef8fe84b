/*
 * Runs PaymentIntegrateHelper::initIntegrate() against a fake back office and checks an electronic
 * payment from the first request to the status dialog's answer. init() sets up the fixture, a
 * fixed clock and empty recordings before each row; helperFor() then builds a helper whose dialogs
 * are answered by RecordingPaymentDialogs. Replies and dialog answers must be set before the
 * helper runs, since runTask() returns only with the result. The dispatch table covers providers
 * and kinds, while the other tests look at lost replies, a missing network and the cancel that
 * follows a closed Razorpay dialog.
 */
#include "DbFileProbe.h"
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "checkout/PaymentIntegrateHelper.h"
#include "core/KeyConst.h"
#include "orders/GenerateToken.h"

#include <QDateTime>
#include <QTimeZone>
#include <mutex>

using Reply = FakeBackOffice::Reply;

namespace {

// Fixed so that the timestamp sent can be compared exactly. The 7 milliseconds make a value cut to
// whole seconds fail, and UTC keeps the test independent of the machine's time zone.
const QDateTime kHelperNow(QDate(2026, 12, 16), QTime(11, 5, 0, 7), QTimeZone::utc());

// The dialogs of a payment as recorded: the Pine Labs answer and the status dialog's are set
// beforehand, what the status dialog was opened with is kept.
struct RecordingPaymentDialogs {
    // Left unset, it stands for a dismissed choice.
    std::optional<int> pineLabChoice;
    // Left unset, it stands for a status dialog closed without a record.
    std::optional<QString> statusResult;
    int pineLabShown = 0;
    QList<OnlineTransInput> statusShown;

    // The lambdas hold a pointer to this object, so it has to stay alive and in place while a
    // helper uses them. Assigning a fresh value to it, as init() does, keeps them valid.
    PaymentDialogs dialogs()
    {
        PaymentDialogs d;
        d.choosePineLab = [this]() -> QCoro::Task<std::optional<int>> {
            ++pineLabShown;
            // A copy: GCC 12 moves from a member named in co_return.
            const std::optional<int> choice = pineLabChoice;
            co_return choice;
        };
        d.showStatus = [this](OnlineTransInput input) -> QCoro::Task<std::optional<QString>> {
            statusShown.append(input);
            const std::optional<QString> result = statusResult;
            co_return result;
        };
        return d;
    }
};

const QString kStatusRecord = QStringLiteral(R"({"token":"R-1"})");
const QString kRazorpayRecord = QStringLiteral(R"({"token":"RZ-77"})");
const char *const kNoDialog = "";
// A marker for "no QR text was passed", kept distinct from any text a reply could deliver.
// dispatch() turns it into a has_value() check.
const char *const kNoQr = "-";

// One row per provider step and its outcome.
void dispatchRows()
{
    // Provider and kind together select the step. The same kind may work for one provider and do
    // nothing for another, as "qr_code" does for bharatpe and paytm.
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("choice"); // the Pine Labs answer; 0 dismissed
    QTest::addColumn<QString>("endpoint"); // "" nothing sent
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("dialogKind"); // "" no status dialog
    QTest::addColumn<QString>("qr");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // Dismissing the choice ends the payment before anything is sent.
    QTest::newRow("pinelab dismissed") << "pinelab"
                                       << "pinelab" << 0 << "" << QByteArray() << kNoDialog << kNoQr << none;
    // Approval is read from ResponseMessage. The chosen 10 has to arrive in the request as
    // allowed_payement_type.
    QTest::newRow("pinelab approved") << "pinelab"
                                      << "pinelab" << 10 << "init_txn_pine_labs"
                                      << QByteArray(R"({"ResponseMessage":"APPROVED","transactionId":"T1"})")
                                      << "pinelab" << kNoQr << none;
    // A declined answer ends silently: no status dialog and no message.
    QTest::newRow("pinelab refused") << "pinelab"
                                     << "pinelab" << 1 << "init_txn_pine_labs"
                                     << QByteArray(R"({"ResponseMessage":"DECLINED"})") << kNoDialog << kNoQr << none;
    QTest::newRow("razorpay 1") << "razorpay"
                                << "razorpay" << 0 << "initiate_payment_ezetap_razorpay"
                                << QByteArray(R"({"success":1,"transactionId":"RZ-1"})") << "razorpay" << kNoQr << none;
    // For Razorpay only the number 1 counts as success. The text "1" opens no dialog, and the
    // reply's message is not shown either.
    QTest::newRow("razorpay text 1") << "razorpay"
                                     << "razorpay" << 0 << "initiate_payment_ezetap_razorpay"
                                     << QByteArray(R"({"success":"1","message":"queued"})") << kNoDialog << kNoQr
                                     << none;
    // Paytm reports its outcome inside body.resultInfo, and the dialog opens with kind "paytm_edc"
    // instead of the "card_machine" asked for.
    QTest::newRow("paytm accepted")
        << "paytm"
        << "card_machine" << 0 << "sale_request_paytm"
        << QByteArray(R"({"body":{"resultInfo":{"resultStatus":"ACCEPTED_SUCCESS","resultMsg":"ok"}}})") << "paytm_edc"
        << kNoQr << none;
    // A refusal with a result block shows its resultMsg to the user.
    QTest::newRow("paytm refused")
        << "paytm"
        << "card_machine" << 0 << "sale_request_paytm"
        << QByteArray(R"({"body":{"resultInfo":{"resultStatus":"FAIL","resultMsg":"Terminal busy"}}})") << kNoDialog
        << kNoQr << QStringList {"Terminal busy"};
    // Without the body there is no result to read, and the message at the top level is not shown
    // in its place.
    QTest::newRow("paytm without body") << "paytm"
                                        << "card_machine" << 0 << "sale_request_paytm"
                                        << QByteArray(R"({"success":0,"message":"nope"})") << kNoDialog << kNoQr
                                        << none;
    QTest::newRow("paytm qr kind") << "paytm"
                                   << "qr_code" << 0 << "" << QByteArray() << kNoDialog << kNoQr << none;
    // NMI takes the text "1" as success, unlike Razorpay above, so the two checks cannot be merged
    // without changing one of them.
    QTest::newRow("nmi text 1") << "nmi"
                                << "nmi" << 0 << "nmi_initiate_transaction"
                                << QByteArray(R"({"success":"1","transactionId":"N-5"})") << "nmi" << kNoQr << none;
    // An NMI refusal does show the message at the top level of the reply.
    QTest::newRow("nmi refused") << "nmi"
                                 << "nmi" << 0 << "nmi_initiate_transaction"
                                 << QByteArray(R"({"success":0,"message":"Device offline"})") << kNoDialog << kNoQr
                                 << QStringList {"Device offline"};
    QTest::newRow("bharatpe terminal") << "bharatpe"
                                       << "card_machine" << 0 << "bharatpe_edc_initiate_transaction"
                                       << QByteArray(R"({"success":1,"transactionId":"B-2"})") << "bharatpe_edc"
                                       << kNoQr << none;
    // Success for the QR step is responseCode 100, and upiString is handed to the status dialog
    // unchanged. The next row expects the same for the code as text.
    QTest::newRow("bharatpe qr number") << "bharatpe"
                                        << "qr_code" << 0 << "bharatpe_dynamicqr_initiate_transaction"
                                        << QByteArray(
                                               R"({"responseCode":100,"upiString":"upi://pay?pa=cafe@bp&am=1234.50"})")
                                        << "bharatpe_upi"
                                        << "upi://pay?pa=cafe@bp&am=1234.50" << none;
    QTest::newRow("bharatpe qr text") << "bharatpe"
                                      << "qr_code" << 0 << "bharatpe_dynamicqr_initiate_transaction"
                                      << QByteArray(R"({"responseCode":"100","upiString":"upi://x"})") << "bharatpe_upi"
                                      << "upi://x" << none;
    // Any code but 100 here means no dialog, and the reply's message stays unshown.
    QTest::newRow("bharatpe qr refused") << "bharatpe"
                                         << "qr_code" << 0 << "bharatpe_dynamicqr_initiate_transaction"
                                         << QByteArray(R"({"responseCode":101,"message":"bad"})") << kNoDialog << kNoQr
                                         << none;
    // A kind that bharatpe does not handle sends nothing and ends without a result, just as an
    // unknown provider does.
    QTest::newRow("bharatpe other kind") << "bharatpe"
                                         << "nmi" << 0 << "" << QByteArray() << kNoDialog << kNoQr << none;
    QTest::newRow("unknown provider") << "phonepe"
                                      << "qr_code" << 0 << "" << QByteArray() << kNoDialog << kNoQr << none;
}

} // namespace

// One electronic payment from the initiate to the status dialog, by provider and kind.
class TestPaymentIntegrate : public QObject, ScreenFixture
{
    Q_OBJECT
    RecordingPaymentDialogs recorded;

    // Call it after init(), since it uses the fixture's screen. The amount keeps its grouping
    // comma on purpose of the comparison in dispatch(): request and status dialog must both carry
    // "1,234.50" as written.
    PaymentIntegrateHelper helperFor(const QString &provider, const QString &kind)
    {
        PaymentIntegrateHelper h;
        h.provider = provider;
        h.type = kind;
        h.orderNo = QStringLiteral("CAFE-88");
        h.amount = QStringLiteral("1,234.50");
        h.token = QStringLiteral("14");
        h.context = screen.get();
        h.dialogs = recorded.dialogs();
        return h;
    }

private slots:
    void init()
    {
        // Comes first because the settings, the clock and the screen used below exist only after
        // the setup.
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen, {"backoffice/request_timeout_ms=2000"}));
        KeyConst::saveString("waiterid", "21");
        KeyConst::saveString("pinelab_paymode", "12");
        env->clock->setNow(kHelperNow);
        // Qt Test uses one object for all tests and rows, so dialog answers and recordings of the
        // previous row would otherwise remain.
        recorded = RecordingPaymentDialogs {};
    }
    void cleanup() { tearDown(); }

    void dispatch_data() { dispatchRows(); }
    // What each step sends, whether it opens the status dialog (with which kind and QR text),
    // and what it says; the status dialog's answer is the result.
    void dispatch()
    {
        QFETCH(QString, provider);
        QFETCH(QString, kind);
        QFETCH(int, choice);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, reply);
        QFETCH(QString, dialogKind);
        QFETCH(QString, qr);
        QFETCH(QStringList, messages);
        // 0 in the table leaves the answer unset, which the helper sees as a dismissal.
        if (choice)
            recorded.pineLabChoice = choice;
        // Queued before the helper runs, and only for rows that expect a request.
        if (!endpoint.isEmpty())
            bo->enqueue(endpoint.toStdString(), Reply::raw(reply.toStdString(), "application/json"));
        // Set for every row, including those that expect no dialog. An empty result there shows
        // that the status dialog's answer was never taken.
        recorded.statusResult = kStatusRecord;
        PaymentIntegrateHelper h = helperFor(provider, kind);
        const std::optional<QString> result = runTask(h.initIntegrate());

        // The Pine Labs choice is asked for once even when it is dismissed, and never for another
        // provider.
        QCOMPARE(recorded.pineLabShown, provider == QLatin1String("pinelab") ? 1 : 0);
        const size_t sent = bo->requests().size();
        // Counts all requests, so a call to a wrong endpoint fails the row as well.
        QCOMPARE(sent, endpoint.isEmpty() ? size_t(0) : size_t(1));
        if (!endpoint.isEmpty()) {
            const auto request = bo->last(endpoint.toStdString());
            QVERIFY(request);
            QCOMPARE(request->qfield("amount"), h.amount);
            // The timestamp goes out in milliseconds since the epoch, taken from the fake clock.
            QCOMPARE(request->qfield("order_timestamp"), QString::number(kHelperNow.toMSecsSinceEpoch()));
            // The field name is compared as it is sent, spelling included.
            if (choice)
                QCOMPARE(request->qfield("allowed_payement_type"), QString::number(choice));
        }
        QCOMPARE(recorded.statusShown.size(), dialogKind.isEmpty() ? 0 : 1);
        if (!dialogKind.isEmpty()) {
            const OnlineTransInput &in = recorded.statusShown.first();
            QCOMPARE(in.type, dialogKind);
            QCOMPARE(in.qrTxt.has_value(), qr != QLatin1String(kNoQr));
            if (in.qrTxt)
                QCOMPARE(*in.qrTxt, qr);
            QCOMPARE(in.orderNo, QStringLiteral("CAFE-88"));
            QCOMPARE(in.amount, h.amount);
            // The dialog gets the complete initiate reply, not just the fields that decided about
            // success.
            QCOMPARE(in.initReply, *JsonText::parse(reply));
            QCOMPARE(result, recorded.statusResult);
        } else {
            QCOMPARE(result, std::nullopt);
        }
        // Compares the whole list, so an extra or repeated message fails too.
        QCOMPARE(hook->messages, messages);
    }

    // The provider keeps the order number of an initiate whose answer never came: the number is
    // used up in the file before the request arrives, and the next order gets another.
    void aLostInitiateReplyNeverGivesItsNumberAgain()
    {
        GenerateToken numbers;
        // Takes a number from the real generator, because the fixed "CAFE-88" would say nothing
        // about numbers being used up.
        const QString orderNo = runTask(numbers.generateToken()).value("orderno");
        const QString file = DbFileProbe::path();
        std::mutex seen;
        QString usedAtArrival;
        // Reads the setting from the database file at the moment the request arrives. A number
        // marked as used only after the reply would be missing here.
        bo->setHandler("nmi_initiate_transaction", [&](const FakeBackOffice::Request &) {
            const QString used = DbFileProbe::setting(file, QStringLiteral("used_order_numbers"));
            // The handler and the test may run on different threads, so both take the lock around
            // the shared text.
            std::lock_guard lock(seen);
            usedAtArrival = used;
            // Closing the connection without an answer leaves the helper with no outcome, hence
            // the empty result below.
            return Reply::closedUnanswered();
        });
        PaymentIntegrateHelper h = helperFor("nmi", "nmi");
        h.orderNo = orderNo;
        QCOMPARE(runTask(h.initIntegrate()), std::nullopt);
        QCOMPARE(bo->last("nmi_initiate_transaction")->qfield("order_no"), orderNo);
        {
            std::lock_guard lock(seen);
            QVERIFY2(usedAtArrival.contains(orderNo), qPrintable(usedAtArrival));
        }
        // A new generator cannot rely on what the first one held in its members, so the different
        // number has to come from what was stored.
        GenerateToken next;
        QVERIFY(runTask(next.generateToken()).value("orderno") != orderNo);
    }

    // No network for an NMI initiate: the no-network text once, nothing else.
    void nmiWithoutNetworkSaysSoOnce()
    {
        env->reachability->connected = false;
        PaymentIntegrateHelper h = helperFor("nmi", "nmi");
        QCOMPARE(runTask(h.initIntegrate()), std::nullopt);
        // One entry in the list proves that the text is neither missing nor repeated by a second
        // layer.
        QCOMPARE(hook->messages, QStringList {KeyConst::noNetMsg()});
        QVERIFY(recorded.statusShown.isEmpty());
    }

    // A Razorpay status dialog closed without a record: one cancel with the initiate's id, which
    // goes on after the helper has returned; a confirmed one is not cancelled.
    void razorpayClosedIsCancelledOnce_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<QString>("transactionId"); // "" none in the initiate reply
        QTest::addColumn<QString>("cancelled"); // the id the cancel carries
        QTest::newRow("closed") << false << "RZ-77"
                                << "RZ-77";
        // When the reply brings no transaction id, the cancel carries the order number, here
        // "CAFE-88" from helperFor().
        QTest::newRow("closed, no id") << false << ""
                                       << "CAFE-88";
        QTest::newRow("confirmed") << true << "RZ-77"
                                   << "";
    }
    void razorpayClosedIsCancelledOnce()
    {
        QFETCH(bool, confirmed);
        QFETCH(QString, transactionId);
        QFETCH(QString, cancelled);
        // The success value has to be the number 1; as text it would not open the Razorpay status
        // dialog, and there would be nothing to cancel.
        Json init {{"success", 1}};
        // The key is left out altogether for the row without an id.
        if (!transactionId.isEmpty())
            init["transactionId"] = JsonText::toStd(transactionId);
        bo->enqueue("initiate_payment_ezetap_razorpay", Reply::json(init));
        // In the other rows the answer stays unset from init(), which is the dialog closed without
        // a record.
        if (confirmed)
            recorded.statusResult = kRazorpayRecord;
        PaymentIntegrateHelper h = helperFor("razorpay", "razorpay");
        const std::optional<QString> result = runTask(h.initIntegrate());
        QCOMPARE(result, recorded.statusResult);
        if (confirmed) {
            // The cancel would be sent after the helper has returned, so pending work has to run
            // out before a count of 0 means anything.
            settle();
            QCOMPARE(bo->count("cancel_transaction_ezetap_razorpay"), 0);
            return;
        }
        // Waits for the cancel, which may still be under way although the result is already there.
        QTRY_COMPARE(bo->count("cancel_transaction_ezetap_razorpay"), 1);
        QCOMPARE(bo->last("cancel_transaction_ezetap_razorpay")->qfield("transaction_id"), cancelled);
        // Gives a second cancel time to show up; without this the count of 1 would only repeat the
        // check above.
        settle();
        QCOMPARE(bo->count("cancel_transaction_ezetap_razorpay"), 1);
        QCOMPARE(hook->messages, QStringList {});
    }
};

// The moc include that follows is required for a Q_OBJECT class defined in a .cpp file.
TAVIKORN_TEST_MAIN(TestPaymentIntegrate)
#include "tst_paymentintegrate.moc"
