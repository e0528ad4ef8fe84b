/*
 * Settles an unpaid delivery order through the payment page, driven by taps and key presses
 * instead of direct calls to its state. A test calls openPage(), which starts the page's coroutine
 * and keeps it in task, then works the chips and keys and compares the labels and state() after
 * each step. Done or close ends the dialog, and running the kept task to its end then yields the
 * JSON result or nothing. Tests that leave the page open rely on cleanup() to finish the task
 * while the provider still exists.
 */
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "TestMain.h"
#include "checkout/CheckoutParts.h"
#include "checkout/DeliveryPaymentDialog.h"
#include "checkout/PaymentDialog.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "online/DeliveryOrderHelper.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {

// The due amount is grand_total, and amount appears as the subtotal. 99.60 is 0.40 short of 100,
// which gives both the change for a 100.00 chip and the rounding in roundingRow().
Order_DetailPojo unpaidDelivery()
{
    Order_DetailPojo o;
    o.grand_total = QStringLiteral("99.60");
    o.amount = QStringLiteral("84.41");
    o.order_type = QStringLiteral("delivery");
    o.order_no = QStringLiteral("CAFE-9204");
    o.token = QStringLiteral("14");
    return o;
}

} // namespace

// The delivery payment page driven by taps: mode and amount chips, the custom amount with the
// keypad and the keyboard, the totals and done; the keypad's place by the window's shape.
class TestDeliveryPaymentDialog : public QObject, ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // The outer optional tells whether a page's coroutine is still held here; the inner one is the
    // page's answer, empty when it was closed without settling.
    std::optional<QCoro::Task<std::optional<Json>>> task;

    // Starts the page and returns a borrowed pointer to it; the dialog, not the test, owns it. The
    // coroutine stays suspended in task until the page is settled or dismissed.
    DeliveryPaymentDialog *openPage(Order_DetailPojo order = unpaidDelivery())
    {
        // Read here and not in init(), so that settings a test saves for itself, as roundingRow()
        // does, are already in place.
        provider->getConfig();
        const DeliveryPaymentPage &page = DeliveryOrderHelper::paymentPage();
        // QVERIFY returns without a value on failure, which a function returning a pointer can't
        // do, so the check sits in a void lambda.
        [&] { QVERIFY(page); }();
        task = page(screen.get(), provider.get(), std::move(order), 0);
        settle();
        auto *part = topDialogPart<DeliveryPaymentDialog>();
        [&] { QVERIFY(part); }();
        return part;
    }
    // Checks visibility first, because a cashier could not tap a hidden control, and settles
    // afterwards so the caller can compare the page at once.
    static void tap(QWidget *w)
    {
        QVERIFY(w);
        QVERIFY(w->isVisible());
        tapThroughWindow(w);
        settle();
    }
    static void tapKey(DeliveryPaymentDialog *page, const char *label)
    {
        tap(page->keyPad()->key(QString::fromLatin1(label)));
    }
    // Saves a picture for people to look at. The result of save() is not used, so a picture that
    // can't be written doesn't fail the test.
    static void shoot(DeliveryPaymentDialog *page, const char *name)
    {
        page->window()->grab().save(QStringLiteral("/work/shots/91-%1.png").arg(QString::fromLatin1(name)));
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // The currency saved here is the "Rs" in the expected lines, and ids 1 and 2 are what payMode
    // holds in the results.
    void init()
    {
        QVERIFY(setUp(Hook | SignedIn | Screen));
        provider = std::make_unique<PlaceOrderProvider>();
        KeyConst::saveString(SettingKey::Currency, "Rs");
        PayDialogFixtures::addPayType("1", "Cash");
        PayDialogFixtures::addPayType("2", "Card");
    }
    void cleanup()
    {
        // The task comes first: its coroutine was given raw pointers to the screen and the
        // provider, so it must end before either goes.
        finishDialogTask(task);
        provider.reset();
        tearDown();
    }

    // Cash, the custom chip, keys on the pad and on the keyboard, then done: the result holds
    // what was typed and its change.
    void customCashByTaps()
    {
        screen->resize(1000, 700);
        settle();
        DeliveryPaymentDialog *page = openPage();
        // The amount section stays hidden until a mode is chosen, and the keypad until the custom
        // chip is tapped.
        QVERIFY(!page->amountSection()->isVisible());
        QCOMPARE(page->titleLine()->text(), tr_("txt_payable_amount").toUpper() + u": Rs 99.60"_qs);
        tap(page->modeChips()->chip("Cash"));
        QVERIFY(page->amountSection()->isVisible());
        QCOMPARE(page->amountChips()->entries().first(), u"99.60"_qs);
        QVERIFY(!page->keyPad()->isVisible());
        tap(page->amountChips()->chip(tr_("custom").toUpper()));
        QVERIFY(page->amountField()->isVisible());
        QVERIFY(page->keyPad()->isVisible());
        tapKey(page, "1");
        tapKey(page, "2");
        tapKey(page, "0");
        QCOMPARE(page->amountField()->text(), u"120"_qs);
        // 120 typed against 99.60 due leaves 20.40.
        QCOMPARE(page->changeLine()->text(), tr_("txt_change_due").toUpper() + u": Rs 20.40"_qs);
        // The desktop keyboard reaches the pad too.
        QTest::keyClick(page, Qt::Key_5, Qt::NoModifier);
        QCOMPARE(page->state().amount.text(), u"1205"_qs);
        QTest::keyClick(page, Qt::Key_Backspace);
        // The pad and the field edit one text: 1205 loses its 5 through the page, then 20 through
        // the field, and the 8 makes 18. Both state() and the field must show it.
        QTest::keyClick(page->amountField()->lineEdit(), Qt::Key_Backspace);
        QTest::keyClick(page->amountField()->lineEdit(), Qt::Key_Backspace);
        QTest::keyClick(page->amountField()->lineEdit(), Qt::Key_8);
        QCOMPARE(page->state().amount.text(), u"18"_qs);
        QCOMPARE(page->amountField()->text(), u"18"_qs);
        // 18 is less than 99.60, so the change line is marked negative.
        QCOMPARE(page->changeLine()->property("negative").toBool(), true);
        shoot(page, "landscape");
        // Short cash is refused and the page stays for the rest.
        tap(page->doneButton());
        QCOMPARE(hook->messages, QStringList {tr_("cash_below_due")});
        // Compares the pointer, so a page closed and opened again would not pass.
        QCOMPARE(topDialogPart<DeliveryPaymentDialog>(), page);
        // The refused 18 is still in the field, so one more key makes it 180, and 180.00 - 99.60
        // gives the 80.40 of change checked below.
        tapKey(page, "0");
        tap(page->doneButton());
        QTRY_VERIFY(!topDialog());
        const std::optional<Json> result = runTask(std::move(*task));
        // Moving out of the task leaves the optional filled, so it is emptied here to keep
        // cleanup() from finishing a task that has already been used.
        task.reset();
        QVERIFY(result);
        QCOMPARE(JsonText::get(*result, "cash", "-"), u"180.00"_qs);
        QCOMPARE(JsonText::get(*result, "changeCash", "-"), u"80.40"_qs);
        QCOMPARE(JsonText::get(*result, "payMode", "-"), u"1"_qs);
        // The grand total comes back without its trailing zero, unlike cash and changeCash, which
        // keep two decimals.
        QCOMPARE(JsonText::get(*result, "grand", "-"), u"99.6"_qs);
    }

    // An amount chip settles with its amount; a tap on the chosen mode deselects it, and done
    // then only says a mode is missing.
    void chipsAndDeselect()
    {
        DeliveryPaymentDialog *page = openPage();
        tap(page->modeChips()->chip("Cash"));
        tap(page->amountChips()->chip("100.00"));
        QCOMPARE(page->state().amount.text(), u"100.00"_qs);
        QCOMPARE(page->changeLine()->text(), tr_("txt_change_due").toUpper() + u": Rs 0.40"_qs);
        tap(page->modeChips()->chip("Cash"));
        // Deselecting clears the mode in the state and hides the amount section with it.
        QVERIFY(!page->state().paymentMode);
        QVERIFY(!page->amountSection()->isVisible());
        tap(page->doneButton());
        QCOMPARE(hook->messages, QStringList {tr_("empty_payment_type")});
        QVERIFY(topDialog());
        // Card settles without an amount being tapped.
        tap(page->modeChips()->chip("Card"));
        tap(page->doneButton());
        QTRY_VERIFY(!topDialog());
        const std::optional<Json> result = runTask(std::move(*task));
        task.reset();
        QVERIFY(result);
        QCOMPARE(JsonText::get(*result, "payMode", "-"), u"2"_qs);
    }

    // The rounding row shows only a rounding up; the title and grand total show the rounded amount.
    void roundingRow()
    {
        KeyConst::saveVal(SettingKey::IsRoundingOn, true);
        KeyConst::saveString(SettingKey::RoundingInfo, R"({"rule_tag":1,"val_interval":1,"rounding_id":7})");
        // init() has already added a Cash type without this rounding flag, so the types are
        // cleared before id 1 is added again with it.
        QVERIFY(DBPaymentType::deleteAll());
        PaymentMode cash = PayDialogFixtures::payMode("1", "Cash");
        cash.is_rounding = u"on"_qs;
        DBPaymentType::addType(cash);
        DeliveryPaymentDialog *page = openPage();
        // Rounding belongs to the payment type, so the row can't show before a mode is chosen.
        // With Cash, 99.60 goes up to 100.00 and the row shows the 0.40 between them, while the
        // subtotal keeps its 84.41.
        QVERIFY(!page->roundingLine()->isVisible());
        tap(page->modeChips()->chip("Cash"));
        QCOMPARE(page->titleLine()->text(), tr_("txt_payable_amount").toUpper() + u": Rs 100.00"_qs);
        QCOMPARE(page->grandTotalLine()->text(), tr_("txt_grand_total").toUpper() + u": Rs 100.00"_qs);
        QVERIFY(page->roundingLine()->isVisible());
        QCOMPARE(page->roundingLine()->text(), tr_("cash_rounding").toUpper() + u": Rs 0.40"_qs);
        QCOMPARE(page->subTotalLine()->text(), tr_("txt_subtotal").toUpper() + u": Rs 84.41"_qs);
    }

    // Portrait: the keypad under the field; landscape: in the right half.
    void keyPadPlace()
    {
        // Taller than wide makes the page portrait; the later 1000 by 700 makes it landscape.
        screen->resize(600, 900);
        settle();
        DeliveryPaymentDialog *page = openPage();
        QVERIFY(page->isPortrait());
        tap(page->modeChips()->chip("Cash"));
        tap(page->amountChips()->chip(tr_("custom").toUpper()));
        // The parent's object name tells which place holds the keypad.
        QCOMPARE(page->keyPad()->parentWidget()->objectName(), u"deliveryPayAmount"_qs);
        QVERIFY(page->keyPad()->isVisible());
        tapKey(page, "5");
        shoot(page, "portrait");
        screen->resize(1000, 700);
        settle();
        QTRY_VERIFY(!page->isPortrait());
        QTRY_COMPARE(page->keyPad()->parentWidget()->objectName(), u"deliveryPayKeyPadSide"_qs);
        QVERIFY(page->keyPad()->isVisible());
        // Moving the keypad to its other parent must not lose what was typed.
        QCOMPARE(page->state().amount.text(), u"5"_qs);
    }

    // Closed without settling: nothing comes back.
    void closedGivesNothing()
    {
        openPage();
        tapDismiss(u"close"_qs, topDialogPart<DeliveryPaymentDialog>());
        QTRY_VERIFY(!topDialog());
        // The task still runs to its end after a dismissal, but its answer is empty.
        QVERIFY(!runTask(std::move(*task)));
        task.reset();
    }
};

TAVIKORN_TEST_MAIN(TestDeliveryPaymentDialog)
#include "tst_deliverypaymentdialog.moc"
