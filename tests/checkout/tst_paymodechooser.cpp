/*
 * Opens the payment mode chooser on a test screen, taps it as a user would and checks what its
 * coroutine returns. openChooser starts the task and finds the dialog, the test taps, and result()
 * runs the task to its end for the answer. The task is a member, so cleanup can finish a dialog
 * that a test left open.
 */
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "catalog/PaymentModeDialog.h"
#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"

#include <QPushButton>

using PayDialogFixtures::payMode;

namespace {

// Row positions follow this order: row 0 is id 3, row 1 is id 7, row 2 is id 9.
const QList<PaymentMode> kChooserTypes {payMode("3", "Cash"), payMode("7", "Card"), payMode("9", "UPI")};

} // namespace

// The payment mode chooser: its rows, pre-selection and answers.
class TestPayModeChooser : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<PaymentMode>>> task;

    // Keeps the running task in the member while the dialog is open, then lets the event loop
    // settle before looking for the dialog. Callers check the pointer before using it.
    PaymentModeDialog *openChooser(QList<PaymentMode> types, std::optional<PaymentMode> selected)
    {
        task.emplace(PaymentModeDialog::open(screen.get(), std::move(types), std::move(selected)));
        settle();
        return topDialogPart<PaymentModeDialog>();
    }
    // Needs a task started by openChooser and a tap that closes the dialog. The moved-from task is
    // reset at once, so cleanup does not try to finish it again.
    std::optional<PaymentMode> result()
    {
        std::optional<PaymentMode> r = runTask(std::move(*task));
        task.reset();
        return r;
    }

private slots:
    void init() { QVERIFY(setUp(Hook | Screen)); }
    void cleanup()
    {
        // Comes before tearDown because a dialog may still be open on the screen, as after
        // nothingSelectedStays.
        finishDialogTask(task);
        tearDown();
    }

    // A pre-selected object outside the list still marks the row of its id, and comes back itself.
    void preSelectionSubmitsAtOnce()
    {
        // Shares id 7 with the second row but has another name, so the answer shows whether the
        // passed object or the list's own came back.
        PaymentMode outside = payMode("7", "Card (old name)");
        PaymentModeDialog *d = openChooser(kChooserTypes, outside);
        QVERIFY(d);
        QCOMPARE(d->rows().size(), 3);
        QVERIFY(d->rows().at(1)->property("selected").toBool());
        QVERIFY(!d->rows().at(0)->property("selected").toBool());
        tapThroughWindow(d->submitButton());
        const std::optional<PaymentMode> r = result();
        QVERIFY(r);
        QCOMPARE(r->type, OptText("Card (old name)"));
    }

    void tappedRowIsTheAnswer()
    {
        PaymentModeDialog *d = openChooser(kChooserTypes, std::nullopt);
        QVERIFY(d);
        tapThroughWindow(d->rows().at(2));
        QVERIFY(d->rows().at(2)->property("selected").toBool());
        tapThroughWindow(d->submitButton());
        const std::optional<PaymentMode> r = result();
        QVERIFY(r);
        QCOMPARE(r->id, OptText("9"));
    }

    void nothingSelectedStays_data()
    {
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("types") << false;
        QTest::newRow("empty list") << true;
    }
    void nothingSelectedStays()
    {
        QFETCH(bool, emptyList);
        PaymentModeDialog *d = openChooser(emptyList ? QList<PaymentMode>() : kChooserTypes, std::nullopt);
        QVERIFY(d);
        QCOMPARE(d->rows().size(), emptyList ? 0 : 3);
        tapThroughWindow(d->submitButton());
        // Comparing the whole list means exactly one message for the tap, with or without rows.
        QCOMPARE(hook->messages, QStringList {tr_("select_payment_type")});
        // The same pointer on top shows that the dialog stayed open and was not replaced by a new
        // one.
        QCOMPARE(topDialogPart<PaymentModeDialog>(), d);
    }

    void closeAnswersNothing_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("txt_close") << "close";
        QTest::newRow("outside") << "outside";
    }
    void closeAnswersNothing()
    {
        QFETCH(QString, press);
        // Cash is pre-selected, so an empty answer can only come from closing, not from a lack of
        // choice.
        PaymentModeDialog *d = openChooser(kChooserTypes, kChooserTypes.first());
        QVERIFY(d);
        // Only "close" has a button in the map; "outside" is passed to tapChoice by its word
        // alone.
        tapChoice(press, {{"close", d->closeButton()}});
        QVERIFY(!result());
    }
};

TAVIKORN_TEST_MAIN(TestPayModeChooser)
#include "tst_paymodechooser.moc"
