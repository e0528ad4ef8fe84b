/*
 * Runs the dialog that lists a table order's new items over a seeded cart, and checks which rows
 * it shows, that later cart changes leave them alone, and whether its task ends true (confirmed)
 * or false (dismissed). A test fills the static cart lists first and then calls openOver(), which
 * starts the coroutine, keeps it in task and returns the dialog on top. Tests that answer the
 * dialog take the result and reset task themselves; the others leave the open one to cleanup(),
 * which finishes it before the screen goes.
 */
#include "ScreenFixture.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "dinein/NewItemDialog.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"

#include <QLabel>
#include <QPushButton>

namespace {

// sentQty reaches tempQty only when the line is not new: qty "3" with sentQty "2" makes a changed
// line, "2" with "2" an unchanged one.
DishOrderPojo cartLine(const QString &name, const QString &qty, bool isNew, const QString &sentQty = {})
{
    DishOrderPojo l;
    l.dishid = name;
    l.dishname = name;
    l.qty = qty;
    l.isnew = isNew;
    if (!isNew)
        l.tempQty = sentQty;
    return l;
}

// The name and quantity texts of the rows, in order.
QStringList shownRows(NewItemDialog *dialog)
{
    QStringList rows;
    for (QWidget *row : dialog->findChildren<QWidget *>("newItemRow"))
        rows << row->findChild<QLabel *>("newItemName")->text() + u'|' + row->findChild<QLabel *>("newItemQty")->text();
    return rows;
}

} // namespace

// What goes to the kitchen when a table order's new items are sent.
class TestNewItemDialog : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<bool>> task;

    NewItemDialog *openOver()
    {
        // The task has to outlive this call, because the dialog waits inside it for an answer.
        task.emplace(NewItemDialog::open(screen.get(), u"T4"_qs));
        settle();
        return topDialogPart<NewItemDialog>();
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Screen));
        PlaceOrderState::newCartLists();
    }
    void cleanup()
    {
        finishDialogTask(task);
        PlaceOrderState::newCartLists();
        tearDown();
    }

    void listsNewLinesThenChangedOnes()
    {
        DishOrderPojo soup = cartLine("Soup", "1", true);
        soup.prenm = u"Less salt, No cream"_qs;
        AppConst::dishorederlist = {
            cartLine("Naan", "3", false, "2"),
            cartLine("Dal", "2", false, "2"),
            soup,
            cartLine("Rice", "2.0", false, "2"),
        };
        OfferHelper::offerItemList = {cartLine("Free lassi", "1", true), cartLine("Kheer", "2", false, "1")};
        NewItemDialog *dialog = openOver();
        QVERIFY(dialog);
        // Dal (2 against 2) and Rice ("2.0" against "2") are missing, so quantities count as
        // numbers, not as text. New lines of both lists come before changed ones, and the cart
        // comes before the offers in each group.
        QCOMPARE(
            shownRows(dialog), QStringList({"Soup\n\t\tLess salt, No cream|1", "Free lassi|1", "Naan|3", "Kheer|2"}));
        auto *title = dialog->findChild<QLabel *>("velkoAppBarTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), QString("T4"));
    }

    // The list is taken when the dialog opens; a later change of the cart does not reach it.
    void keepsTheLinesItOpenedWith()
    {
        AppConst::dishorederlist = {cartLine("Soup", "1", true)};
        NewItemDialog *dialog = openOver();
        QVERIFY(dialog);
        AppConst::dishorederlist.append(cartLine("Naan", "1", true));
        QCOMPARE(dialog->state().lines.size(), 1);
    }

    void confirmGivesAdd()
    {
        AppConst::dishorederlist = {cartLine("Soup", "1", true)};
        NewItemDialog *dialog = openOver();
        QVERIFY(dialog);
        QPushButton *confirm = buttonWithText(dialog, tr_("btn_confirm"));
        QVERIFY(confirm);
        tapThroughWindow(confirm);
        settle();
        // Moving the task out leaves the optional engaged, so it is reset before cleanup() looks
        // at it.
        QVERIFY(runTask(std::move(*task)));
        task.reset();
    }

    void closesWithoutAResult_data() { dismissRows(); }
    void closesWithoutAResult()
    {
        QFETCH(QString, press);
        AppConst::dishorederlist = {cartLine("Soup", "1", true)};
        NewItemDialog *dialog = openOver();
        QVERIFY(dialog);
        tapDismiss(press, dialog);
        QVERIFY(!topDialog());
        QVERIFY(!runTask(std::move(*task)));
        task.reset();
    }
};

TAVIKORN_TEST_MAIN(TestNewItemDialog)
#include "tst_newitemdialog.moc"
