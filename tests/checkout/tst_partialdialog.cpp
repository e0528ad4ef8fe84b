/*
 * Drives the part payment dialog by taps and keystrokes and compares the text its coroutine
 * returns. openPartial starts that coroutine and keeps it in task, so it stays suspended while the
 * test works on the shown dialog. A test that ends the dialog takes the answer out with runTask
 * and resets task; one that leaves it open relies on cleanup to finish it.
 */
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "checkout/PartialDialog.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>

// The part payment dialog: the amount due, the typed amount and its check.
class TestPartialDialog : public QObject, public PayDialogFixtures::PayDialogScreen
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QString>>> task;

    PartialDialog *openPartial(const QString &payAmt, std::optional<QString> amount = std::nullopt)
    {
        task.emplace(PartialDialog::open(screen.get(), payAmt, std::move(amount), *provider));
        settle();
        return topDialogPart<PartialDialog>();
    }

private slots:
    void init() { QVERIFY(setUpPayScreen()); }
    void cleanup()
    {
        // The coroutine was started on screen, so it has to end before tearDownPayScreen runs.
        finishDialogTask(task);
        tearDownPayScreen();
    }

    void emptyAmountStays()
    {
        PartialDialog *d = openPartial("250.0");
        QVERIFY(d);
        QCOMPARE(d->totalLine()->text(), "Rs 250.00");
        tapThroughWindow(d->submitButton());
        QCOMPARE(d->amountField()->error(), tr_("empty_amount"));
        QCOMPARE(topDialogPart<PartialDialog>(), d);
    }

    void typedAmountIsTheResult()
    {
        PartialDialog *d = openPartial("250.0");
        QVERIFY(d);
        QLineEdit *edit = d->amountField()->lineEdit();
        QTest::keyClicks(edit, "100.5");
        // A second point stays shown, refused with its message, and is no answer.
        QTest::keyClicks(edit, ".");
        QCOMPARE(edit->text(), "100.5.");
        QCOMPARE(d->amountField()->error(), tr_("amount_not_a_number"));
        tapThroughWindow(d->submitButton());
        QCOMPARE(topDialogPart<PartialDialog>(), d);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(d->amountField()->error(), QString());
        PayDialogFixtures::shootDialog(d, "PartialDialog");
        tapThroughWindow(d->submitButton());
        // The answer is the text as typed: 100.5 comes back as 100.5, not in the two-decimal form
        // of the total line.
        QCOMPARE(runTask(std::move(*task)), std::optional<QString>("100.5"));
        // runTask took the coroutine by move, so the optional is emptied; otherwise cleanup would
        // hand a moved-from task to finishDialogTask.
        task.reset();
    }

    void earlierPartPrefills()
    {
        PartialDialog *d = openPartial("250.0", QStringLiteral("120"));
        QVERIFY(d);
        QCOMPARE(d->amountField()->text(), "120");
        tapThroughWindow(d->submitButton());
        QCOMPARE(runTask(std::move(*task)), std::optional<QString>("120"));
        task.reset();
    }

    void closedAnswersNothing()
    {
        PartialDialog *d = openPartial("250.0");
        QVERIFY(d);
        auto *close = d->findChild<QWidget *>(QStringLiteral("velkoClose"));
        QVERIFY(close);
        tapThroughWindow(close);
        // Closing gives an empty optional, which is a different answer from an optional holding
        // empty text.
        QVERIFY(!runTask(std::move(*task)));
        task.reset();
    }
};

TAVIKORN_TEST_MAIN(TestPartialDialog)
#include "tst_partialdialog.moc"
