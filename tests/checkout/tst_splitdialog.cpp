/*
 * Works the split payment dialog with key presses and clicks, and checks the amounts it shows and
 * the rows it returns. openSplit() keeps the dialog's coroutine in task while a case types, and
 * runTask() then reads the rows from it after the charge. A case that has used up the task resets
 * it; otherwise cleanup() finishes it before the screen is torn down.
 */
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "catalog/PaymentModeDialog.h"
#include "checkout/SplitDialog.h"
#include "core/AppLocalizations.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoQty.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace PayDialogFixtures;

// The split payment dialog typed into and tapped as a cashier does.
class TestSplitDialog : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QList<SplitPojo>>>> task;

    // The task has to be kept, as it delivers the rows once the dialog closes. Returns null when
    // no split dialog is on top.
    SplitDialog *openSplit(const QString &total)
    {
        task.emplace(SplitDialog::open(screen.get(), total));
        settle();
        return topDialogPart<SplitDialog>();
    }
    // Looked up afresh on each call, because rows come and go during a case. The row must exist.
    QLineEdit *amountEdit(SplitDialog *d, int row) { return d->rowUi().at(row).amount->lineEdit(); }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | Screen));
        // Stored first, so this is the type the rows start with. Both ids come back as paymentMode
        // in the result.
        addPayType("3", "Cash");
        addPayType("7", "Card");
    }
    void cleanup()
    {
        finishDialogTask(task);
        tearDown();
    }

    void typedAmountsAreClampedWithTheCaretPutBack()
    {
        SplitDialog *d = openSplit("100.0");
        QVERIFY(d);
        QCOMPARE(d->rowUi().size(), 2);
        QCOMPARE(d->rowUi().at(0).type->text(), "Cash");
        QCOMPARE(d->remainingLine()->text(), tr_("remaining") + ": 100.00");

        QTest::keyClicks(amountEdit(d, 0), "60");
        QCOMPARE(d->remainingLine()->text(), tr_("remaining") + ": 40.00");
        // The second row may take only what the first leaves.
        QTest::keyClicks(amountEdit(d, 1), "50");
        // The 5 fits, but 50 is more than the 40 left, so the field is rewritten as "40.0" with
        // the caret behind its four characters.
        QCOMPARE(amountEdit(d, 1)->text(), "40.0");
        QCOMPARE(amountEdit(d, 1)->cursorPosition(), 4);
        QCOMPARE(d->remainingLine()->text(), tr_("remaining") + ": 0.00");

        // Back in the first row: a digit typed in front is within what is left, one more is not.
        amountEdit(d, 0)->setFocus();
        // Backspace has nothing to remove at the front; Delete then takes the 6 and leaves "0".
        QTest::keyClick(amountEdit(d, 0), Qt::Key_Home);
        QTest::keyClick(amountEdit(d, 0), Qt::Key_Backspace);
        QTest::keyClick(amountEdit(d, 0), Qt::Key_Delete);
        QCOMPARE(amountEdit(d, 0)->text(), "0");
        QTest::keyClicks(amountEdit(d, 0), "5");
        // 50 and the other row's 40 stay within 100, so the text is not rewritten and the caret
        // stays behind the typed digit.
        QCOMPARE(amountEdit(d, 0)->text(), "50");
        QCOMPARE(amountEdit(d, 0)->cursorPosition(), 1);
        QTest::keyClick(amountEdit(d, 0), Qt::Key_End);
        QTest::keyClicks(amountEdit(d, 0), "1");
        // "501" is more than the 60 the other row leaves, so it is cut to that.
        QCOMPARE(amountEdit(d, 0)->text(), "60.0");
        QCOMPARE(amountEdit(d, 0)->cursorPosition(), 4);
        // A second point never reaches the row: it stays shown with its message and holds the charge.
        QTest::keyClicks(amountEdit(d, 0), ".");
        QCOMPARE(amountEdit(d, 0)->text(), "60.0.");
        QCOMPARE(d->rowUi().at(0).amount->error(), tr_("amount_not_a_number"));
        QCOMPARE(d->remainingLine()->text(), tr_("remaining") + ": 0.00");
        tapThroughWindow(d->chargeButton());
        // The dialog is still waiting, so the charge was not accepted.
        QVERIFY(!task->isReady());
        QTest::keyClick(amountEdit(d, 0), Qt::Key_Backspace);
        QCOMPARE(d->rowUi().at(0).amount->error(), QString());

        shootDialog(d, "SplitDialog");
        tapThroughWindow(d->chargeButton());
        const std::optional<QList<SplitPojo>> rows = runTask(std::move(*task));
        // runTask() took the task by move, but the optional still counts as filled; without the
        // reset cleanup() would try to finish it again.
        task.reset();
        QVERIFY(rows);
        QCOMPARE(rows->size(), 2);
        QCOMPARE(rows->at(0).splitAmount, OptText("60.00"));
        QCOMPARE(rows->at(1).splitAmount, OptText("40.00"));
    }

    void rowChooserSetsTheType()
    {
        SplitDialog *d = openSplit("100.0");
        QVERIFY(d);
        QTest::mouseClick(d->rowUi().at(1).type->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(topDialogPart<PaymentModeDialog>());
        auto *chooser = topDialogPart<PaymentModeDialog>();
        // The row's type is the chooser's pre-selection.
        QCOMPARE(chooser->selected()->id, OptText("3"));
        QCOMPARE(chooser->rows().size(), 2);
        shootDialog(chooser, "PaymentModeDialog");
        tapThroughWindow(chooser->rows().at(1));
        tapThroughWindow(chooser->submitButton());
        // The same dialog is on top again, not a new one.
        QTRY_COMPARE(topDialogPart<SplitDialog>(), d);
        QCOMPARE(d->rowUi().at(1).type->text(), "Card");
        // 30 and 70 make up the full total; with less the dialog would not close.
        QTest::keyClicks(amountEdit(d, 0), "30");
        QTest::keyClicks(amountEdit(d, 1), "70");
        tapThroughWindow(d->chargeButton());
        const std::optional<QList<SplitPojo>> rows = runTask(std::move(*task));
        task.reset();
        QVERIFY(rows);
        QCOMPARE(rows->at(0).paymentMode, OptText("3"));
        QCOMPARE(rows->at(1).paymentMode, OptText("7"));
    }

    // 50 of 100 is typed, so the charge only reports the missing 50.0. The dialog stays open and
    // cleanup() finishes its task.
    void shortChargeStaysAndSaysWhatRemains()
    {
        SplitDialog *d = openSplit("100.0");
        QVERIFY(d);
        QTest::keyClicks(amountEdit(d, 0), "50");
        tapThroughWindow(d->chargeButton());
        QCOMPARE(hook->messages.value(0), "50.0 " + tr_("txt_amount_remaining"));
        QCOMPARE(topDialogPart<SplitDialog>(), d);
    }

    // Adding and removing other rows must not touch the 25 typed in the first. Three taps on minus
    // take three rows down to one, not to none; only the row's own remove button takes the last.
    void counterAndDeleteChangeTheRows()
    {
        SplitDialog *d = openSplit("100.0");
        QVERIFY(d);
        QTest::keyClicks(amountEdit(d, 0), "25");
        tapThroughWindow(d->counter()->plusButton());
        QCOMPARE(d->rowUi().size(), 3);
        tapThroughWindow(d->counter()->minusButton());
        tapThroughWindow(d->counter()->minusButton());
        tapThroughWindow(d->counter()->minusButton());
        QCOMPARE(d->rowUi().size(), 1);
        QCOMPARE(amountEdit(d, 0)->text(), "25");
        tapThroughWindow(d->rowUi().at(0).remove);
        QVERIFY(d->rowUi().isEmpty());
        // Without rows the line shows 0.00, not the full 100.
        QCOMPARE(d->remainingLine()->text(), tr_("remaining") + ": 0.00");
        tapThroughWindow(d->counter()->plusButton());
        QCOMPARE(d->rowUi().size(), 1);
        // A new row starts empty; the removed 25 does not come back.
        QCOMPARE(amountEdit(d, 0)->text(), "");
    }

    void noPaymentTypeClosesWithNothing()
    {
        // Deletes the two types that init() added, and the count confirms it.
        QCOMPARE(CatalogSql::execute(QStringLiteral("DELETE FROM %1").arg(DBPaymentType::TABLE)), 2);
        task.emplace(SplitDialog::open(screen.get(), "100.0"));
        QTRY_VERIFY(hook->messages.contains(tr_("select_payment_type")));
        QTRY_VERIFY(!topDialog());
        // The result is an empty optional, which differs from an empty list of rows.
        QVERIFY(!runTask(std::move(*task)));
        task.reset();
    }
};

TAVIKORN_TEST_MAIN(TestSplitDialog)
#include "tst_splitdialog.moc"
