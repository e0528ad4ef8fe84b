/*
 * Drives the dialog that changes a stored order's payment type by tapping it on a test screen,
 * against a fake back office. openChange starts the dialog as a task, chooseType picks the new
 * type in the chooser, and a press of the change button either posts update_order_payment_mode at
 * once or first runs an electronic payment. That payment's own dialogs are replaced by
 * ChangePaymentDialogs, which records what it was shown and gives a scripted answer. A test whose
 * dialog closes collects the chosen type through result(); one whose dialog stays open leaves the
 * task for cleanup to finish.
 */
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "catalog/PaymentModeDialog.h"
#include "checkout/ChangePTDialog.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/velkoAlert.h"

#include <QLineEdit>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;

namespace {

// Compared as text with the txn_id posted, so the record has to reach the service character for
// character.
const QString kChangeRecord = QStringLiteral(R"({"transaction":{"condition":"complete","id":"9001"},"token":"9001"})");

// The status dialog of the payment taken before the change, as recorded: it answers `answer`.
struct ChangePaymentDialogs {
    // Empty means the status dialog was closed without a confirmed payment.
    std::optional<QString> answer;
    // One entry for each time the status dialog was opened, so its size tells how often a payment
    // was asked for.
    QList<OnlineTransInput> shown;

    PaymentDialogs dialogs()
    {
        PaymentDialogs d;
        d.choosePineLab = []() -> QCoro::Task<std::optional<int>> { co_return std::nullopt; };
        // The lambda holds this, so the struct has to outlive the dialog it is given to. The test
        // keeps it as a member and init only assigns over it, which leaves its address unchanged.
        d.showStatus = [this](OnlineTransInput input) -> QCoro::Task<std::optional<QString>> {
            shown.append(input);
            // A copy: GCC 12 moves from a member named in co_return.
            const std::optional<QString> reply = answer;
            co_return reply;
        };
        return d;
    }
};

ChangePTInput changeInput(const QString &payMode)
{
    // Filled by position. The name of the current type stays Cash whatever payMode is, and the
    // total is a text with one decimal, 1050.5, so a test can see whether it was reformatted on
    // the way.
    return ChangePTInput {payMode, QStringLiteral("Cash"), QStringLiteral("9101"), QStringLiteral("CAFE-88"),
        QStringLiteral("1050.5"), QStringLiteral("14")};
}

QStringList typeNames(const QList<PaymentMode> &types)
{
    QStringList out;
    // A type without a name becomes an empty entry instead of being dropped, so the list still
    // shows how many types there were.
    for (const PaymentMode &m : types)
        out << m.type.value_or(QString());
    return out;
}

// The types paid electronically before the change: the initiate and the kind it opens.
void paidFirstRows()
{
    QTest::addColumn<QString>("name");
    // The endpoint is the initiate call expected for the type, initReply the body it answers with,
    // and kind the type the status dialog must then be opened with.
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QByteArray>("initReply");
    QTest::addColumn<QString>("kind");
    QTest::newRow("bharatpe qr") << "BharatPe QR"
                                 << "bharatpe_dynamicqr_initiate_transaction"
                                 << QByteArray(R"({"responseCode":100,"upiString":"upi://x"})") << "bharatpe_upi";
    QTest::newRow("bharatpe card") << "BharatPe card"
                                   << "bharatpe_edc_initiate_transaction" << QByteArray(R"({"success":1})")
                                   << "bharatpe_edc";
    QTest::newRow("nmi") << "NMI"
                         << "nmi_initiate_transaction" << QByteArray(R"({"success":1})") << "nmi";
}

} // namespace

// The change of a stored order's payment type, with the electronic payment it may take first.
class TestChangePaymentType : public QObject, ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    // Holds a value only while a dialog is open: openChange fills it, result() or cleanup empties
    // it.
    std::optional<QCoro::Task<std::optional<PaymentMode>>> task;
    ChangePaymentDialogs payment;

    ChangePTDialog *openChange(const QString &payMode)
    {
        auto *d = new ChangePTDialog(changeInput(payMode), *provider, screen.get());
        // The scripted dialogs go in before the dialog is opened, so no press can reach the ones
        // it would otherwise use.
        d->setPaymentDialogs(payment.dialogs());
        // The dialog closes with a variant; a dismissal, or a value of another type, becomes an
        // empty result here.
        task.emplace(velkoAlert::openAlertDialog(screen.get(), d).then([](std::optional<QVariant> v) {
            return v && v->canConvert<PaymentMode>() ? std::optional<PaymentMode>(v->value<PaymentMode>())
                                                     : std::optional<PaymentMode>();
        }));
        settle();
        // Looked up on the screen instead of returning d, so a dialog that did not open shows up
        // in the test as null.
        return topDialogPart<ChangePTDialog>();
    }
    // Taps the new-type field and the chooser's row of that name, then its submit.
    void chooseType(ChangePTDialog *d, const QString &name)
    {
        tapThroughWindow(d->newField()->lineEdit());
        settle();
        PaymentModeDialog *chooser = topDialogPart<PaymentModeDialog>();
        QVERIFY(chooser);
        // Tapping a row only marks it; the choice reaches the field with the submit below. The
        // names set up in init differ, so one row at most matches.
        for (QPushButton *row : chooser->rows()) {
            if (row->text() == name)
                tapThroughWindow(row);
        }
        tapThroughWindow(chooser->submitButton());
        settle();
    }
    // Compares the pointer of the topmost dialog, so it is also false while another dialog lies
    // over this one.
    bool stillOpen(ChangePTDialog *d) { return topDialogPart<ChangePTDialog>() == d; }
    std::optional<PaymentMode> result()
    {
        // Waits until the dialog closes, so it needs an open task and a press that ends it. Moving
        // out of the optional leaves it engaged; the reset is what tells cleanup that nothing is
        // pending.
        std::optional<PaymentMode> r = runTask(std::move(*task));
        task.reset();
        return r;
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen, {"backoffice/request_timeout_ms=2000"}));
        KeyConst::saveString("waiterid", "21");
        provider = std::make_unique<PlaceOrderProvider>();
        provider->getConfig();
        const std::pair<const char *, const char *> types[] = {{"1", "Cash"}, {"3", "BharatPe QR"},
            {"4", "BharatPe card"}, {"5", "NMI"}, {"7", "Paytm"}, {"8", "Razorpay"}, {"9", "Pine Labs"}};
        for (const auto &[id, name] : types)
            PayDialogFixtures::addPayType(id, name);
        // These settings hold ids from the list above and have to agree with it: they tie an id to
        // its provider. Cash has no such setting and stays a plain type.
        KeyConst::saveString("bharatpe_paymode_qrcode", "3");
        KeyConst::saveString("bharatpe_paymode_cm", "4");
        KeyConst::saveString("nmi_paymode", "5");
        KeyConst::saveString("paytm_paymode_cm", "7");
        KeyConst::saveString("razorpay_payment_mode", "8");
        KeyConst::saveString("pinelab_paymode", "9");
        payment = ChangePaymentDialogs {};
    }
    void cleanup()
    {
        // The task goes first, because an open dialog still refers to the provider and sits on the
        // screen that the next lines take down.
        finishDialogTask(task);
        provider.reset();
        tearDown();
    }

    // The current type is left out; an order paid by none of them (split) lists every type.
    void currentTypeLeftOut_data()
    {
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("cash") << "1"
                              << QStringList {"BharatPe QR", "BharatPe card", "NMI", "Paytm", "Razorpay", "Pine Labs"};
        // No type has the id 0, so nothing is filtered out and all seven are listed; with id 1
        // Cash goes and six remain.
        QTest::newRow("split") << "0"
                               << QStringList {
                                      "Cash", "BharatPe QR", "BharatPe card", "NMI", "Paytm", "Razorpay", "Pine Labs"};
    }
    void currentTypeLeftOut()
    {
        QFETCH(QString, payMode);
        QFETCH(QStringList, listed);
        ChangePTDialog *d = openChange(payMode);
        QVERIFY(d);
        QCOMPARE(d->currentField()->text(), QStringLiteral("Cash"));
        QCOMPARE(typeNames(d->state().types()), listed);
    }

    // Without a new type the field says so and nothing is posted.
    void noTypeChosen()
    {
        ChangePTDialog *d = openChange("1");
        tapThroughWindow(d->changeButton());
        settle();
        QCOMPARE(d->newField()->error(), tr_("select_payment_type"));
        // Counts requests to every endpoint, so an initiate call would fail this as well as a
        // posted change.
        QCOMPARE(bo->requests().size(), size_t(0));
        QVERIFY(stillOpen(d));
    }

    // Types of the other providers and plain types are posted at once, with no txn_id.
    void postedAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::newRow("paytm") << "Paytm"
                               << "7";
        QTest::newRow("razorpay") << "Razorpay"
                                  << "8";
        QTest::newRow("pinelab") << "Pine Labs"
                                 << "9";
    }
    void postedAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        bo->enqueue("update_order_payment_mode", Reply::json({{"success", 1}}));
        ChangePTDialog *d = openChange("1");
        chooseType(d, name);
        QCOMPARE(d->newField()->text(), name);
        tapThroughWindow(d->changeButton());
        const std::optional<PaymentMode> r = result();
        QVERIFY(r);
        QCOMPARE(r->id, OptText(id));
        QVERIFY(payment.shown.isEmpty());
        // The one request is the change itself; a payment started with a provider would have made
        // it two.
        QCOMPARE(bo->requests().size(), size_t(1));
        const auto sent = bo->last("update_order_payment_mode");
        // The exact list of names proves that txn_id is left out altogether, not sent empty.
        QCOMPARE(sent->fieldNames(),
            (std::vector<std::string> {"restaurant_id", "rest_unique_id", "order_id", "pay_mode", "user_id"}));
        QCOMPARE(sent->qfield("pay_mode"), id);
    }

    // BharatPe and NMI are paid first, charged the grand total as the service sent it; a payment
    // closed unconfirmed posts nothing.
    void paidFirst_data() { paidFirstRows(); }
    void paidFirst()
    {
        QFETCH(QString, name);
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, initReply);
        QFETCH(QString, kind);
        bo->setReply(endpoint.toStdString(), Reply::raw(initReply.toStdString(), "application/json"));
        ChangePTDialog *d = openChange("1");
        chooseType(d, name);
        tapThroughWindow(d->changeButton());
        QTRY_COMPARE(payment.shown.size(), 1);
        // Lets the dialog act on the unconfirmed answer first; checked earlier, a count of 0 would
        // prove nothing.
        settle();
        QCOMPARE(payment.shown.first().type, kind);
        QCOMPARE(bo->last(endpoint.toStdString())->qfield("amount"), QStringLiteral("1050.5"));
        QCOMPARE(bo->count("update_order_payment_mode"), 0);
        QVERIFY(stillOpen(d));
    }

    // A confirmed payment goes as txn_id; the service's text "1" is no acceptance, and the next
    // press posts again with the same record, charging nothing twice; the type stays meanwhile.
    void refusedChangeKeepsThePayment()
    {
        bo->setReply("nmi_initiate_transaction", Reply::json({{"success", 1}, {"transactionId", "N-5"}}));
        // The two replies differ only in the type of success, the text "1" and then the number 1,
        // and only the number closes the dialog.
        bo->enqueue("update_order_payment_mode", Reply::json({{"success", "1"}}));
        bo->enqueue("update_order_payment_mode", Reply::json({{"success", 1}}));
        payment.answer = kChangeRecord;
        ChangePTDialog *d = openChange("1");
        chooseType(d, "NMI");
        tapThroughWindow(d->changeButton());
        QTRY_COMPARE(bo->count("update_order_payment_mode"), 1);
        settle();
        QVERIFY(stillOpen(d));
        QCOMPARE(bo->last("update_order_payment_mode")->qfield("txn_id"), kChangeRecord);

        // The kept payment's type cannot be swapped for another.
        tapThroughWindow(d->newField()->lineEdit());
        settle();
        QVERIFY(!topDialogPart<PaymentModeDialog>());
        QCOMPARE(d->newField()->text(), QStringLiteral("NMI"));

        tapThroughWindow(d->changeButton());
        const std::optional<PaymentMode> r = result();
        QVERIFY(r);
        QCOMPARE(r->id, OptText("5"));
        // Two presses, yet one initiate and one status dialog: the second press reuses the record
        // kept from the first payment.
        QCOMPARE(bo->count("nmi_initiate_transaction"), 1);
        QCOMPARE(payment.shown.size(), 1);
        const auto posts = bo->requests("update_order_payment_mode");
        QCOMPARE(posts.size(), size_t(2));
        QCOMPARE(posts[1].qfield("txn_id"), kChangeRecord);
        QCOMPARE(posts[1].qfield("pay_mode"), QStringLiteral("5"));
    }
};

TAVIKORN_TEST_MAIN(TestChangePaymentType)
#include "tst_changepaymenttype.moc"
