/*
 * Opens the settlement page on a test screen, works it through its widgets and checks both what it
 * shows and what its state holds. A test first stores the settings, payment types or offers it
 * needs, then calls openPage, because the page is built from what is stored by then. The page runs
 * as a coroutine kept in task, and its start is released by moving the fake clock. Where the
 * settlement itself matters, a callback given to openPage replaces the record builder, and in one
 * case the customer dialog, so the test sees the values that reach that step. Order values are
 * shared static state, which cleanup or the test puts back.
 */
#include "FakeClock.h"
#include "PayDialogFixtures.h"
#include "TableOrderFixtures.h"
#include "catalog/DBDiscount.h"
#include "catalog/DBDishes.h"
#include "checkout/FreeItemDialog.h"
#include "checkout/PaymentDialog.h"
#include "checkout/SettlementDispatch.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "customers/CustomerDialog.h"
#include "itemmaster/TableListDialog.h"
#include "orders/OrderValues.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonOrange.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/ThemeApplier.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimeEdit>

using namespace PayDialogFixtures;

// The settlement page, driven by taps and keys on the shown dialog.
class TestPaymentDialog : public QObject, public PayDialogFixtures::PayDialogScreen
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QString>>> task;

    // Grand total and subtotal are equal, so the payable starts at the total. With the default of
    // 100, a tendered 150 gives a change of 50 and a discount of 20 leaves 80, which is the
    // arithmetic behind the expected values below.
    static CheckoutMap cart(const QString &action, double total = 100, const QString &orderNo = "ORD-1")
    {
        CheckoutMap map;
        map.action = action;
        map.grandTotal = total;
        map.subTotal = total;
        map.orderNo = orderNo;
        return map;
    }

    // Opening takes two stages: the first settle lets the coroutine show the page, and advancing
    // the fake clock by START_DELAY_MS releases the delayed start without real waiting. prepare
    // receives the page's state, and hooks set there are in place before that start, which the
    // quick mode test depends on. The result can be null when the top dialog is not a
    // PaymentDialog.
    PaymentDialog *openPage(CheckoutMap map, std::function<void(PaymentDialogState &)> prepare = {})
    {
        task.emplace(PaymentDialog::open(screen.get(), std::move(map), nullptr, provider.get(), std::move(prepare)));
        settle();
        env->clock->advance(PaymentDialogState::START_DELAY_MS);
        settle();
        return topDialogPart<PaymentDialog>();
    }

    // Taps a part of the page, scrolled into view first.
    static void tap(QWidget *w)
    {
        // A failed check returns from this helper only; the calling test goes on with its next
        // statement.
        QVERIFY(w);
        QVERIFY(w->isVisible());
        // Only the nearest scroll area is asked to scroll. A part with no scroll area above it is
        // tapped where it stands.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            if (auto *scroll = qobject_cast<QScrollArea *>(p)) {
                scroll->ensureWidgetVisible(w, 0, 0);
                break;
            }
        }
        tapThroughWindow(w);
        settle();
    }
    // Each character is looked up as a key label, so "1.5." is four taps and "C" is the key that
    // clears the entry. The page settles after each tap, before the next key is looked up.
    static void press(PaymentDialog *d, const QString &keys)
    {
        for (const QChar k : keys)
            tap(d->keyPad()->key(k));
    }

    // The page picks its layout from the screen's shape: 700 by 1000 gives portrait and 1000 by
    // 700 landscape. Called before openPage it sets the opening layout, and called later it makes
    // the open page rearrange itself.
    void resizeScreen(QSize size)
    {
        screen->resize(size);
        settle();
    }

private slots:
    void init()
    {
        QVERIFY(setUpPayScreen());
        // Cash comes up already chosen when a take-away page opens, so tests that need cash do not
        // tap its chip; a tap would turn it off.
        addPayType("1", "Cash");
        addPayType("2", "Card");
    }
    void cleanup()
    {
        // The page's coroutine ends before the order values are reset and the screen goes. Those
        // values are static and would otherwise carry a delivery or appointment over into the next
        // test.
        finishDialogTask(task);
        OrderValues::isDeliveryOrder = false;
        OrderValues::isAppointment = false;
        OrderValues::deliveryOrderDetail.reset();
        tearDownPayScreen();
    }

    // With quick mode on, a take-away settles by itself as the page starts, while a delivery waits
    // for the cashier on the normal page.
    void quickModeBusy_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("busy");
        QTest::newRow("take-away") << "takeaway" << true;
        QTest::newRow("delivery") << "delivery" << false;
    }
    void quickModeBusy()
    {
        QFETCH(QString, action);
        QFETCH(bool, busy);
        // Both steps come before openPage, because the automatic settlement is decided and run
        // while openPage moves the clock.
        KeyConst::saveVal(SettingKey::QuickMode, true);
        provider->getConfig();
        // What the cashier sees while the automatic settlement runs; it stops there.
        std::optional<bool> busyWhileSettling;
        // The optional tells three outcomes apart: empty means the builder never ran, false that
        // it ran without the busy page showing, true that the busy page had replaced the main one.
        // The look is taken inside the builder because that is the moment the settlement is in
        // progress.
        PaymentDialog *d = openPage(cart(action), [&busyWhileSettling](PaymentDialogState &s) {
            // A coroutine lambda reads its captures from the closure object, not from its own
            // frame. Storing the lambda in the state keeps that closure alive while the coroutine
            // runs; calling a temporary one could leave the captures dangling.
            s.later.buildjson = [&busyWhileSettling](SettlementInputs) -> QCoro::Task<SettlementDispatch::Outcome> {
                PaymentDialog *shown = topDialogPart<PaymentDialog>();
                busyWhileSettling = shown && shown->busyPage()->isVisible() && !shown->mainPage()->isVisible();
                co_return SettlementDispatch::Outcome::StayOpen;
            };
        });
        // The take-away row has its whole answer in the recorded flag, so the checks of the normal
        // page below are for the delivery row alone.
        if (busy) {
            QCOMPARE(busyWhileSettling, std::optional<bool>(true));
            return;
        }
        QVERIFY(d);
        QVERIFY(!busyWhileSettling);
        QVERIFY(!d->busyPage()->isVisible());
        QVERIFY(d->mainPage()->isVisible());
    }

    // The rows pin how the spelling of a mode's name counts. Cash shows the amount section in
    // either case, and both spellings of foc hide it, but the part payment button goes away only
    // for the lower-case "foc". The split mode hides both.
    void modeDecidesSections_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("amount");
        QTest::addColumn<bool>("partial");
        QTest::newRow("Cash") << "1"
                              << "Cash" << true << true;
        QTest::newRow("CASH") << "5"
                              << "CASH" << true << true;
        QTest::newRow("FOC") << "6"
                             << "FOC" << false << true;
        QTest::newRow("foc") << "7"
                             << "foc" << false << false;
        QTest::newRow("split") << "0"
                               << "" << false << false;
    }
    void modeDecidesSections()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(bool, amount);
        QFETCH(bool, partial);
        // Type 1 is already stored by init, and 0 is the split choice, which is not a stored type:
        // its chip carries the translated txt_split label instead of a name from the table.
        if (id != "1" && id != "0")
            addPayType(id, name);
        PaymentDialog *d = openPage(cart("takeaway"));
        QVERIFY(d);
        const QString label = id == "0" ? tr_("txt_split") : name;
        // Chips toggle, so tapping one that is already selected would clear the mode and leave
        // paymentMode empty for the check below.
        if (!d->paymentChips()->chip(label)->property("selected").toBool())
            tap(d->paymentChips()->chip(label));
        QCOMPARE(d->state().paymentMode->id, OptText(id));
        QCOMPARE(d->amountSection()->isVisible(), amount);
        QCOMPARE(d->partialButton()->isVisible(), partial);
        QVERIFY(d->mainButton()->isVisible());
        QVERIFY(!d->payNowButton()->isVisible());
    }

    void walletHidesPartPayment()
    {
        // The wallet chip comes from these settings rather than from addPayType, and its label is
        // the stored wallet name. Choosing it gives the mode the id -6, which no type stored by
        // these tests uses.
        KeyConst::saveString(SettingKey::WalletStatus, "enable");
        KeyConst::saveString(SettingKey::WalletSettings, "enable");
        KeyConst::saveString(SettingKey::WalletName, "Wallet");
        PaymentDialog *d = openPage(cart("takeaway"));
        tap(d->paymentChips()->chip("Wallet"));
        QCOMPARE(d->state().paymentMode->id, OptText("-6"));
        QVERIFY(!d->partialButton()->isVisible());
    }

    // Turning the mode off hides the amount section but does not erase the entry: 150 against 100
    // gave a change of 50, and afterwards the text is still 150 while the change drops to 0.
    void chosenModeTappedOff()
    {
        PaymentDialog *d = openPage(cart("takeaway"));
        tap(d->amountChips()->chips().last());
        press(d, "150");
        QCOMPARE(d->state().changeDue, 50.0);
        tap(d->paymentChips()->chip("Cash"));
        QVERIFY(!d->state().paymentMode);
        QVERIFY(!d->amountSection()->isVisible());
        QCOMPARE(d->state().tenderedField.text(), "150");
        QCOMPARE(d->state().changeDue, 0.0);
    }

    void cashKeypad()
    {
        // Portrait is needed here because in that layout the keypad sits inside the amount
        // section; in landscape it has a place of its own beside the body.
        resizeScreen(QSize(700, 1000));
        PaymentDialog *d = openPage(cart("takeaway"));
        VelkoKeyPad *pad = d->keyPad();
        QVERIFY(!pad->isVisible());
        tap(d->amountChips()->chip("100.00"));
        QCOMPARE(d->tenderedField()->text(), "100.00");
        // The custom amount is the last chip of the row. Choosing it empties the field that the
        // 100.00 chip had filled and brings up the keypad, with the change at 0 until something is
        // typed.
        tap(d->amountChips()->chips().last());
        QVERIFY(d->state().customAmount);
        QCOMPARE(d->tenderedField()->text(), "");
        QCOMPARE(d->state().changeDue, 0.0);
        QVERIFY(pad->isVisible());
        QVERIFY(d->amountSection()->isAncestorOf(pad));
        // Keys redraw the page with the widgets it has.
        const QList<QWidget *> widgets = d->findChildren<QWidget *>();
        press(d, "1.5.");
        QCOMPARE(d->findChildren<QWidget *>(), widgets);
        // The second point is dropped by the keypad, so four taps leave 1.5. The change is then
        // 1.5 minus 100, or -98.5.
        QCOMPARE(d->tenderedField()->text(), "1.5");
        // A tendered amount below the payable is taken, with red change.
        QCOMPARE(d->state().changeDue, 1.5 - 100);
        QVERIFY(d->changeDueLine()->property("negative").toBool());
        QVERIFY(d->changeDueLine()->styleSheet().contains("#ff4444"));
        QVERIFY(d->mainButton()->isEnabled());

        // Re-choosing the custom chip empties the field; the keypad's entry goes on.
        tap(d->amountChips()->chip("100.00"));
        tap(d->amountChips()->chips().last());
        QCOMPARE(d->tenderedField()->text(), "");
        press(d, "2");
        // The keypad still held 1.5 from before the chips were tapped, so a 2 makes 1.52 although
        // the field had been shown empty. The C key clears that held entry too, which is why the 7
        // that follows stands alone.
        QCOMPARE(d->tenderedField()->text(), "1.52");
        press(d, "C");
        QCOMPARE(d->tenderedField()->text(), "");
        press(d, "7");
        QCOMPARE(d->tenderedField()->text(), "7");
        QCOMPARE(d->keyPad(), pad);
    }

    // A keyboard-only cashier types the custom amount: keys on the page or on its field reach the
    // keypad while it shows, as on the delivery page; with Ctrl held they do not.
    void customAmountByKeyboard()
    {
        resizeScreen(QSize(1000, 700));
        PaymentDialog *d = openPage(cart("takeaway"));
        // With no custom amount chosen the keypad is hidden, and a digit typed on the page must
        // leave the tendered amount empty.
        QTest::keyClick(d, Qt::Key_5);
        QCOMPARE(d->state().tenderedField.text(), QString());
        tap(d->amountChips()->chips().last());
        QVERIFY(d->keyPad()->isVisible());
        // The three digits arrive by two routes, 1 on the page and 20 on the field, and must join
        // into one entry of 120. If the field also inserted the typed characters itself, its text
        // would no longer match the state. The change is 120 minus 100, or 20.
        QTest::keyClick(d, Qt::Key_1);
        QTest::keyClicks(d->tenderedField()->lineEdit(), "20");
        QCOMPARE(d->state().tenderedField.text(), QStringLiteral("120"));
        QCOMPARE(d->tenderedField()->text(), QStringLiteral("120"));
        QCOMPARE(d->state().changeDue, 20.0);
        QTest::keyClick(d->tenderedField()->lineEdit(), Qt::Key_Backspace);
        // Backspace has already cut 120 to 12. A Ctrl+1 that got through to the keypad would make
        // it 121.
        QTest::keyClick(d, Qt::Key_1, Qt::ControlModifier);
        QCOMPARE(d->state().tenderedField.text(), QStringLiteral("12"));
    }

    // No resize comes first, because the screen that setUpPayScreen provides is already landscape.
    // The same page is later turned to portrait to show that the one keypad moves from the side
    // panel into the amount section.
    void keypadByOrientation()
    {
        PaymentDialog *d = openPage(cart("takeaway"));
        QVERIFY(!d->isPortrait());
        tap(d->amountChips()->chips().last());
        QVERIFY(d->keyPadSide()->isVisible());
        QVERIFY(d->keyPadSide()->isAncestorOf(d->keyPad()));
        QVERIFY(d->keyPad()->isVisible());
        // Another mode: the keypad stays and still fills the hidden field.
        tap(d->paymentChips()->chip("Card"));
        QVERIFY(!d->amountSection()->isVisible());
        QVERIFY(d->keyPad()->isVisible());
        press(d, "4");
        QCOMPARE(d->state().tenderedField.text(), "4");

        // The custom chip is still chosen.
        tap(d->paymentChips()->chip("Cash"));
        resizeScreen(QSize(700, 1000));
        QVERIFY(d->isPortrait());
        QVERIFY(!d->keyPadSide()->isVisible());
        QVERIFY(d->amountSection()->isAncestorOf(d->keyPad()));
        QVERIFY(d->keyPad()->isVisible());
        // Field and keypad have different parents, so both positions are mapped into the dialog's
        // coordinates before they are compared. The keypad has to start at or below the lower edge
        // of the field and not cover it.
        const QRect field(d->tenderedField()->mapTo(d, QPoint(0, 0)), d->tenderedField()->size());
        QVERIFY(d->keyPad()->mapTo(d, QPoint(0, 0)).y() >= field.bottom());
    }

    void deliveryPage()
    {
        PaymentDialog *d = openPage(cart("delivery"));
        // On a delivery the main button means pay later and a second button offers pay now, while
        // the cash amounts are left out. The packaging charge can be edited and no delivery charge
        // is shown, in contrast to the stored order in the next test.
        QVERIFY(d->deliverySection()->isVisible());
        QVERIFY(!d->amountSection()->isVisible());
        QCOMPARE(d->mainButton()->text(), tr_("btn_pay_later"));
        QVERIFY(d->payNowButton()->isVisible());
        QCOMPARE(d->payNowButton()->text(), tr_("pay_now"));
        QVERIFY(d->packagingField()->isVisible());
        QVERIFY(!d->packagingField()->lineEdit()->isReadOnly());
        QVERIFY(!d->deliveryChargeLine()->isVisible());
        tap(d->deliveryTypeChips()->chip(tr_("pick_up")));
        QCOMPARE(d->state().deliveryType, tr_("pick_up"));
        // A second tap on the chosen chip clears the delivery type to an empty string.
        tap(d->deliveryTypeChips()->chip(tr_("pick_up")));
        QCOMPARE(d->state().deliveryType, "");
    }

    void pelmoDelivery()
    {
        Order_DetailPojo order;
        order.order_id = "55";
        order.delivery_charge = "40";
        order.packaging_charge = "30";
        // This order differs from the plain delivery page in three ways at once: a stored order
        // detail, the deliveryUpdate flag and its own form of order number. Together they lock the
        // page, so the charges of 40 and 30 cannot be edited, the discount is hidden and a tap on
        // a delivery type changes nothing.
        OrderValues::deliveryOrderDetail = order;
        CheckoutMap map = cart("delivery", 100, "PELMO-77");
        map.deliveryUpdate = true;
        PaymentDialog *d = openPage(map);
        QVERIFY(d->deliveryChargeLine()->isVisible());
        QVERIFY(d->deliveryChargeLine()->text().endsWith("Rs 40.00"));
        QVERIFY(d->packagingField()->lineEdit()->isReadOnly());
        QVERIFY(!d->discountSection()->isVisible());
        // The type is compared with its value from before the tap, so the check does not depend on
        // which type the page opens with.
        const QString before = d->state().deliveryType;
        tap(d->deliveryTypeChips()->chip(tr_("pick_up")));
        QCOMPARE(d->state().deliveryType, before);
    }

    void orderTypeChipTappedOff()
    {
        // Both settings are stored before the page opens. The order type section then shows with
        // take-away chosen, and tapping that chip leaves an empty type, which the footer test uses
        // to get its empty_order_type message.
        KeyConst::saveString(SettingKey::BusinessType, "1");
        KeyConst::saveVal(SettingKey::PrintOrderType, true);
        PaymentDialog *d = openPage(cart("takeaway"));
        QVERIFY(d->orderTypeSection()->isVisible());
        QCOMPARE(d->state().orderType, tr_("txt_take_away"));
        tap(d->orderTypeChips()->chip(tr_("txt_take_away")));
        QCOMPARE(d->state().orderType, "");
        QVERIFY(!d->orderTypeChips()->chip(tr_("txt_take_away"))->property("selected").toBool());
    }

    void assignTable()
    {
        KeyConst::saveString(SettingKey::BusinessType, "3");
        KeyConst::saveVal(SettingKey::PrintOrderType, true);
        KeyConst::saveVal(SettingKey::QuickOrderTable, true);
        PaymentDialog *d = openPage(cart("takeaway"));
        // The table row belongs to dine-in: it is hidden while take-away is chosen and appears
        // once the dinein chip is tapped, with no table name until one is assigned.
        QVERIFY(!d->tableRow()->isVisible());
        tap(d->orderTypeChips()->chip(tr_("dinein")));
        QVERIFY(d->tableRow()->isVisible());
        QVERIFY(!d->tableName()->isVisible());
        // No local tables: nothing opens.
        tap(d->assignTableButton());
        QCOMPARE(topDialogPart<PaymentDialog>(), d);

        // The tables are stored while the page is already open. The second tap finds them, so the
        // page must look them up when the button is tapped and not keep the empty list from the
        // first time.
        TableOrderFixtures::storeTable("4", "Patio 4");
        TableOrderFixtures::storeTable("5", "Patio 5");
        tap(d->assignTableButton());
        auto *picker = topDialogPart<TableListDialog>();
        QVERIFY(picker);
        QListWidget *list = picker->list();
        QCOMPARE(list->count(), 2);
        // visualItemRect gives a rectangle in viewport coordinates, so the click goes to the
        // viewport and not to the list widget. Item 1 is the second row, Patio 5.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        settle();
        QCOMPARE(topDialogPart<PaymentDialog>(), d);
        QCOMPARE(d->state().assignedTable->name, OptText("Patio 5"));
        QVERIFY(d->tableName()->isVisible());
        QCOMPARE(d->tableName()->text(), "Patio 5");
        tap(d->tableClear());
        QVERIFY(!d->state().assignedTable);
        QVERIFY(!d->tableName()->isVisible());
    }

    void serviceCharge()
    {
        KeyConst::saveVal(SettingKey::ServiceCharge, true);
        PaymentDialog *d = openPage(cart("takeaway"));
        QVERIFY(d->serviceChargeSection()->isVisible());
        // No kind of charge is chosen at first, so the chips stay hidden and the line reads 0.00.
        QVERIFY(!d->serviceChargePerRadio()->isSelected());
        QVERIFY(!d->serviceChargeAmtRadio()->isSelected());
        QVERIFY(!d->serviceChargeChips()->isVisible());
        QVERIFY(d->serviceChargeLine()->text().endsWith("Rs 0.00"));

        tap(d->serviceChargePerRadio());
        // The last percentage chip is the custom one and opens a field to type in. On a total of
        // 100, a typed 8 percent comes to a charge of 8.0.
        tap(d->serviceChargeChips()->chips().last());
        QVERIFY(d->serviceChargePerField()->isVisible());
        QTest::keyClicks(d->serviceChargePerField()->lineEdit(), "8");
        settle();
        QCOMPARE(d->state().serviceCharge, 8.0);
        // Unlike the chips, a radio that is tapped again stays chosen and must not reset what
        // hangs on it: the custom chip and its typed 8 are kept, and so is the 12 on the amount
        // side below.
        tap(d->serviceChargePerRadio());
        QCOMPARE(d->state().serviceChargeChip, d->state().serviceChargeChips.last());
        QCOMPARE(d->serviceChargePerField()->text(), "8");

        tap(d->serviceChargeAmtRadio());
        QTest::keyClicks(d->serviceChargeAmtField()->lineEdit(), "12");
        settle();
        QCOMPARE(d->state().serviceCharge, 12.0);
        tap(d->serviceChargeAmtRadio());
        QCOMPARE(d->serviceChargeAmtField()->text(), "12");
        QCOMPARE(d->state().serviceCharge, 12.0);
    }

    // Typed junk is refused where it is typed: the discount keeps what stood before it, the field
    // says why, and the order cannot be settled until the entry is mended.
    void junkInTheDiscountChangesNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stands"); // the discount text the state keeps
        QTest::addColumn<double>("payable");
        // The state keeps the text up to the first refused character. From 1e20 that is 1, so 100
        // becomes 99; from 12.5.0 it is 12.5, giving 87.5. The minus sign and the quote are
        // refused as the first character, so no discount stands, not even from the digits after
        // them.
        QTest::newRow("exponent") << "1e20"
                                  << "1" << 99.0;
        QTest::newRow("minus") << "-5" << QString() << 100.0;
        QTest::newRow("quoted injection") << QStringLiteral("' OR '1'='1") << QString() << 100.0;
        QTest::newRow("two points") << "12.5.0"
                                    << "12.5" << 87.5;
    }
    void junkInTheDiscountChangesNothing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stands);
        QFETCH(double, payable);
        PaymentDialog *d = openPage(cart("takeaway"));
        tap(d->discountAmtRadio());
        QLineEdit *edit = d->discountAmtField()->lineEdit();
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        settle();
        // The field goes on showing the junk in full while the state holds only the accepted part,
        // so the cashier can see what has to be mended.
        QCOMPARE(edit->text(), typed);
        QCOMPARE(d->discountAmtField()->error(), tr_("amount_not_a_number"));
        QCOMPARE(d->state().discountAmtField.text(), stands);
        QCOMPARE(d->state().payable, payable);
        tap(d->mainButton());
        // A settled page would have ended the coroutine. A task that is not ready, with the same
        // dialog still on top, shows that the tap on the main button was stopped.
        QVERIFY(!task->isReady());
        QCOMPARE(topDialogPart<PaymentDialog>(), d);
        // Mended, the entry stands and the message goes.
        edit->clear();
        QTest::keyClicks(edit, "20");
        settle();
        QCOMPARE(d->discountAmtField()->error(), QString());
        QCOMPARE(d->state().payable, 80.0);
    }

    void offersHideDiscount()
    {
        PaymentDialog *d = openPage(cart("takeaway"));
        QVERIFY(d->discountSection()->isVisible());
        QVERIFY(!d->offerSection()->isVisible());
        // The first page ends here because task holds one coroutine at a time, and the offer
        // stored below is expected on a newly opened page.
        finishDialogTask(task);

        DiscountPojo offer;
        offer.id = "8";
        offer.name = "Festive";
        offer.type = DiscountPojo::BILL_AMOUNT_KIND;
        offer.discountType = "percentage";
        offer.discountPercentage = "10";
        offer.billAmt = "50";
        QVERIFY(DBDiscount::addDiscount(offer) > 0);
        // With an offer stored, the offer chips take the place of the manual discount. Ten percent
        // off 100 leaves 90.
        d = openPage(cart("takeaway"));
        QVERIFY(d->offerSection()->isVisible());
        QVERIFY(!d->discountSection()->isVisible());
        tap(d->offerChips()->chip("Festive"));
        QCOMPARE(d->state().payable, 90.0);
    }

    void freeDishOffer()
    {
        QString error;
        // The dishes are stored first because the offer names them by id in its itemId, "31,32".
        // The picker lists them in that order, so row 0 is Cake and row 1 is Tea.
        QVERIFY2(DBDishes::addDishes(Json::array({{{"dishid", 31}, {"cusineid", "7"}, {"dishname", "Cake"}},
                                         {{"dishid", 32}, {"cusineid", "7"}, {"dishname", "Tea"}}}),
                     &error),
            qPrintable(error));
        DiscountPojo offer;
        offer.id = "9";
        offer.name = "Free treat";
        offer.type = DiscountPojo::BILL_AMOUNT_KIND;
        offer.discountType = "free_items";
        offer.itemId = "31,32";
        offer.billAmt = "50";
        QVERIFY(DBDiscount::addDiscount(offer) > 0);
        PaymentDialog *d = openPage(cart("takeaway"));
        tap(d->offerChips()->chip("Free treat"));
        auto *pick = topDialogPart<FreeItemDialog>();
        QVERIFY(pick);
        tap(pick->rows().at(1));
        tap(pick->saveButton());
        QCOMPARE(topDialogPart<PaymentDialog>(), d);
        QCOMPARE(d->freeDishName()->text(), "Tea");
        QVERIFY(d->freeDishRow()->isVisible());

        // Tapping the chosen offer drops it, and tapping it again reopens the picker. The earlier
        // pick is remembered across that, so Tea comes up ticked and Cake does not.
        tap(d->offerChips()->chip("Free treat"));
        QVERIFY(!d->state().billOffer);
        tap(d->offerChips()->chip("Free treat"));
        pick = topDialogPart<FreeItemDialog>();
        QVERIFY(pick);
        QVERIFY(!pick->rows().at(0)->isTicked());
        QVERIFY(pick->rows().at(1)->isTicked());
        // Leaving the picker by its close button, without saving, still puts the offer back with
        // the remembered Tea.
        tap(pick->closeButton());
        QCOMPARE(topDialogPart<PaymentDialog>(), d);
        QCOMPARE(d->state().billOffer->id, OptText("9"));
        QCOMPARE(d->state().freeDish()->dishname, OptText("Tea"));
    }

    void advanceOrderSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("chips");
        // The choice between order types appears for the stored text "true" and not for "1". The
        // pickup field does not depend on it here, since the stored order is itself an advance
        // order.
        QTest::newRow("true") << "true" << true;
        QTest::newRow("1") << "1" << false;
    }
    void advanceOrderSetting()
    {
        QFETCH(QString, setting);
        QFETCH(bool, chips);
        KeyConst::saveString(SettingKey::AdvanceOrder, setting);
        Order_DetailPojo order;
        order.order_id = "55";
        order.is_advance_order = "yes";
        order.delivery_pickup_datetime = "2026-12-18 13:00:00";
        OrderValues::deliveryOrderDetail = order;
        CheckoutMap map = cart("delivery");
        map.deliveryUpdate = true;
        PaymentDialog *d = openPage(map);
        QCOMPARE(d->deliveryOrderTypeBox()->isVisible(), chips);
        QVERIFY(d->pickupField()->isVisible());
        // The field shows the stored order's own time, turned from 2026-12-18 13:00:00 into
        // day/month/year with hours and minutes.
        QCOMPARE(d->pickupField()->text(), "18/12/2026 13:00");
    }

    void pickDay_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QDateTime>("pickup");
        // The expected pickup is the clock plus 15 minutes. At 10:00 that is 10:15, and at 23:50
        // it runs over midnight to 00:05 on the next day, so the date has to move along with the
        // time.
        QTest::newRow("morning") << QTime(10, 0) << QDateTime(QDate(2026, 12, 15), QTime(10, 15));
        QTest::newRow("before midnight") << QTime(23, 50) << QDateTime(QDate(2026, 12, 16), QTime(0, 5));
    }
    void pickDay()
    {
        QFETCH(QTime, now);
        QFETCH(QDateTime, pickup);
        // The clock is set before the page opens, because the pickup time and the calendar's range
        // are both worked out from it.
        env->clock->setNow(QDateTime(QDate(2026, 12, 15), now));
        KeyConst::saveString(SettingKey::AdvanceOrder, "true");
        KeyConst::saveString(SettingKey::AdvanceOrderMaxDate, "0");
        PaymentDialog *d = openPage(cart("delivery"));
        tap(d->deliveryOrderTypeChips()->chip(tr_("advance_order")));
        QVERIFY(d->pickupField()->isVisible());
        tap(d->pickupField()->lineEdit());
        auto *cal = topDialog()->findChild<QCalendarWidget *>();
        QVERIFY(cal);
        // "0": only today.
        QCOMPARE(cal->minimumDate(), QDate(2026, 12, 15));
        QCOMPARE(cal->maximumDate(), QDate(2026, 12, 15));
        // Confirming the day replaces the calendar with the time picker. The button is found by
        // its upper-case text, so the translated word is converted before the lookup.
        tap(buttonWithText(topDialog(), tr_("ok").toUpper()));
        QVERIFY(topDialog()->findChild<QTimeEdit *>());
        // Dismissing the time picker leaves the two out of step on purpose of the check: the field
        // shows the chosen day at 00:00, while the state keeps the clock plus 15 minutes, even
        // when that falls on the following day.
        topDialog()->dismiss();
        settle();
        QCOMPARE(d->pickupField()->text(), "15/12/2026 00:00");
        QCOMPARE(d->state().pickupTime, pickup);
    }

    void pastTimeRefused()
    {
        KeyConst::saveString(SettingKey::AdvanceOrder, "true");
        PaymentDialog *d = openPage(cart("delivery"));
        tap(d->deliveryOrderTypeChips()->chip(tr_("advance_order")));
        tap(d->pickupField()->lineEdit());
        tap(buttonWithText(topDialog(), tr_("ok").toUpper()));
        auto *edit = topDialog()->findChild<QTimeEdit *>();
        QVERIFY(edit);
        // The expected pickup of 10:15 is the clock plus 15 minutes, so the clock stands at 10:00
        // on 15 December and 9:00 the same day is already past.
        edit->setTime(QTime(9, 0));
        tap(buttonWithText(topDialog(), tr_("ok").toUpper()));
        QCOMPARE(hook->messages.last(), tr_("invalid_time"));
        QCOMPARE(d->pickupField()->text(), "15/12/2026 00:00");
        // A refused time changes neither side: the field keeps the chosen day at 00:00 and the
        // state its earlier pickup.
        QCOMPARE(d->state().pickupTime, QDateTime(QDate(2026, 12, 15), QTime(10, 15)));

        tap(d->pickupField()->lineEdit());
        tap(buttonWithText(topDialog(), tr_("ok").toUpper()));
        // The picker was opened anew from the field, so its time edit is looked up again and the
        // pointer from the first round is not reused.
        edit = topDialog()->findChild<QTimeEdit *>();
        edit->setTime(QTime(18, 30));
        tap(buttonWithText(topDialog(), tr_("ok").toUpper()));
        QCOMPARE(d->pickupField()->text(), "15/12/2026 18:30");
    }

    // Each look and turn of a cash take-away and a delivery: the footer and the keypad whole on
    // the window (pictures kept with TAVIKORN_SHOTS).
    void looks_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("look");
        // Two actions, four sizes and three looks give 24 rows. The "rtl" look runs in the light
        // theme, with Arabic texts and the layout mirrored.
        for (const char *action : {"takeaway", "delivery"})
            for (const QSize size : {QSize(1024, 600), QSize(1280, 800), QSize(1366, 768), QSize(800, 1280)})
                for (const char *look : {"light", "dark", "rtl"})
                    QTest::addRow("%s %dx%d %s", action, size.width(), size.height(), look)
                        << QString::fromLatin1(action) << size << QString::fromLatin1(look);
    }
    void looks()
    {
        QFETCH(QString, action);
        QFETCH(QSize, size);
        QFETCH(QString, look);
        const bool rtl = look == u"rtl";
        // Language, direction and theme apply to the whole application, so they are set before the
        // page is built and put back at the end for the tests that follow.
        AppLocalizations::load(rtl ? QStringLiteral("ar") : QStringLiteral("en"));
        QGuiApplication::setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        ThemeApplier::apply(look == u"dark");
        KeyConst::saveVal(SettingKey::ServiceCharge, true);
        KeyConst::saveString(SettingKey::AdvanceOrder, "true");
        resizeScreen(size);
        // The total of 1250.50 gives the page longer amounts to fit than the usual 100, and the
        // custom amount of 2000 brings up the keypad on the take-away.
        PaymentDialog *d = openPage(cart(action, 1250.5));
        tap(d->serviceChargePerRadio());
        if (action == u"takeaway") {
            tap(d->amountChips()->chips().last());
            press(d, "2000");
        } else {
            tap(d->deliveryOrderTypeChips()->chip(tr_("advance_order")));
        }
        settle();
        // In portrait the keypad scrolls with the amount section.
        for (QWidget *w : {static_cast<QWidget *>(d->mainButton()), static_cast<QWidget *>(d->partialButton()),
                 d->isPortrait() ? nullptr : static_cast<QWidget *>(d->keyPad())})
            if (w && w->isVisible())
                QVERIFY(wholeInWindow(w));
        // Beside the body every key shows, none scrolled under the footer.
        if (!d->isPortrait() && d->keyPad()->isVisible()) {
            for (const QString &label : d->keyPad()->keys()) {
                const QWidget *key = d->keyPad()->key(label);
                // Each key is mapped into the keypad's own coordinates, so a key that is cut off
                // or pushed out of the pad fails under its own label. The height check catches a
                // pad that fits only by squeezing its keys.
                const QRect inPad(key->mapTo(d->keyPad(), QPoint(0, 0)), key->size());
                QVERIFY2(d->keyPad()->rect().contains(inPad), qPrintable(label));
                QVERIFY(key->height() >= KeyPadKey::MIN_HEIGHT);
            }
        }
        // Every chip takes a finger.
        for (const PaymentChipRow *row : d->findChildren<PaymentChipRow *>())
            for (const QWidget *chip : row->chips())
                if (chip->isVisible())
                    QVERIFY2(
                        chip->width() >= 48 && chip->height() >= 48, qPrintable(chip->property("text").toString()));
        shootDialog(
            d, QStringLiteral("b56-paydlg-%1-%2x%3-%4").arg(action).arg(size.width()).arg(size.height()).arg(look));
        // These calls undo the three application-wide settings made at the top of the test.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        ThemeApplier::apply(false);
        AppLocalizations::load(QStringLiteral("en"));
    }

    // A cash sale's amounts are in sight as the page opens, without scrolling, with every
    // section of a table-service outlet shown; with the custom amount the keypad is too.
    void cashAmountsInSight_data()
    {
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(1024, 600), QSize(1366, 768), QSize(1280, 800), QSize(800, 1280)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void cashAmountsInSight()
    {
        QFETCH(QSize, size);
        // The demo cafe's types after cash and card.
        addPayType("3", "UPI");
        addPayType("4", "Food court wallet");
        addPayType("5", "Credit");
        addPayType("6", "foc");
        addPayType("7", "BharatPe QR");
        addPayType("8", "Card on NMI terminal");
        KeyConst::saveVal(SettingKey::ServiceCharge, true);
        KeyConst::saveString(SettingKey::BusinessType, "3");
        KeyConst::saveVal(SettingKey::PrintOrderType, true);
        resizeScreen(size);
        PaymentDialog *d = openPage(cart("takeaway", 1250.5));
        QVERIFY(d);
        // Being whole in the window is not enough, since a part can lie inside the window's area
        // and still be scrolled out of view. The nearest scroll area's viewport must therefore
        // contain the part completely; a part without a scroll area passes on the window check
        // alone.
        const auto inSight = [](const QWidget *w) {
            if (!w->isVisible() || !wholeInWindow(w))
                return false;
            for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
                if (const auto *scroll = qobject_cast<const QScrollArea *>(p)) {
                    const QRect inView(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
                    return scroll->viewport()->rect().contains(inView);
                }
            return true;
        };
        // With no chips the loop below would pass without checking anything.
        QVERIFY(!d->amountChips()->chips().isEmpty());
        for (const QWidget *chip : d->amountChips()->chips())
            QVERIFY2(inSight(chip), qPrintable(chip->property("text").toString()));
        shootDialog(d, QStringLiteral("cash-amounts-%1x%2").arg(size.width()).arg(size.height()));
        // In portrait the keypad scrolls with the amount section, so only the amounts have to be
        // in sight there.
        if (d->isPortrait())
            return;
        // The chip is tapped directly because the tap helper scrolls its target into view first,
        // which would hide the very thing this test measures.
        tapThroughWindow(d->amountChips()->chips().last());
        settle();
        shootDialog(d, QStringLiteral("cash-keypad-%1x%2").arg(size.width()).arg(size.height()));
        for (const QString &label : d->keyPad()->keys())
            QVERIFY2(inSight(d->keyPad()->key(label)), qPrintable(label));
    }

    // The footer's checks, tapped on the page; the flow's dialogs and record builder are scripted.
    void footer_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("deliveryMode");
        QTest::addColumn<bool>("appointment");
        QTest::addColumn<QString>("before"); // "": as opened; "mode off", "type off", "short cash"
        QTest::addColumn<bool>("payNow");
        QTest::addColumn<QString>("message"); // "": the record builder is reached
        // The message column holds a translation key. Without a mode a take-away is stopped, as is
        // a delivery that is paid now, but a delivery paid later goes through. An empty order type
        // stops a take-away unless it is an appointment.
        QTest::newRow("no mode") << "takeaway" << false << false << "mode off" << false << "empty_payment_mode";
        QTest::newRow("order type off") << "takeaway" << false << false << "type off" << false << "empty_order_type";
        QTest::newRow("appointment, order type off") << "takeaway" << false << true << "type off" << false << "";
        QTest::newRow("tendered below payable")
            << "takeaway" << false << false << "short cash" << false << "cash_below_due";
        QTest::newRow("delivery later, no mode") << "delivery" << true << false << "mode off" << false << "";
        QTest::newRow("delivery now, no mode")
            << "delivery" << true << false << "mode off" << true << "empty_payment_mode";
        QTest::newRow("delivery now, cash") << "delivery" << true << false << "" << true << "";
    }
    void footer()
    {
        QFETCH(QString, action);
        QFETCH(bool, deliveryMode);
        QFETCH(bool, appointment);
        QFETCH(QString, before);
        QFETCH(bool, payNow);
        QFETCH(QString, message);
        KeyConst::saveString(SettingKey::BusinessType, "1");
        KeyConst::saveVal(SettingKey::PrintOrderType, true);
        OrderValues::isDeliveryOrder = deliveryMode;
        OrderValues::isAppointment = appointment;
        // The values are copied when the builder is called, so the checks see what the settlement
        // step received and not what the page holds afterwards.
        struct Reached {
            QString status, orderType, comment;
            double changeDue = 0;
            bool mode = false;
        };
        std::optional<Reached> reached;
        PaymentDialog *d = openPage(cart(action), [&reached](PaymentDialogState &s) {
            // The scripted customer dialog answers at once, so the flow reaches the builder
            // without a second dialog on screen. Its comment, "ring twice", serves as the mark
            // that the customer step was passed.
            s.dialogs.customer = [](CustomerDialogInput) -> QCoro::Task<CheckoutAnswer> {
                co_return CheckoutAnswer {.customer = CustomerPojo("Meera Joshi", "9820000008"),
                    .map = QVariantMap {{"comment", "ring twice"}}};
            };
            // Capturing the state by reference works because the lambda is stored inside that same
            // state and so does not outlive it.
            s.later.buildjson = [&reached, &s](SettlementInputs in) -> QCoro::Task<SettlementDispatch::Outcome> {
                reached = Reached {s.paymentStatus, s.orderType, in.comment, s.changeDue, s.paymentMode.has_value()};
                co_return SettlementDispatch::Outcome::StayOpen;
            };
        });
        QVERIFY(d);
        if (before == u"mode off") {
            tap(d->paymentChips()->chip("Cash"));
            QVERIFY(!d->state().paymentMode);
        } else if (before == u"type off") {
            tap(d->orderTypeChips()->chip(tr_("txt_take_away")));
            QCOMPARE(d->state().orderType, "");
        } else if (before == u"short cash") {
            // A tendered 40 against 100 makes the change -60. The page shows that in red, and the
            // refusal comes only when the footer is tapped.
            tap(d->amountChips()->chips().last());
            press(d, "40");
            QVERIFY(d->changeDueLine()->property("negative").toBool());
            QVERIFY(d->changeDueLine()->styleSheet().contains("#ff4444"));
        }
        // Messages already recorded are counted first, so only those caused by this tap are
        // compared.
        const qsizetype shown = hook->messages.size();
        tap(payNow ? static_cast<QWidget *>(d->payNowButton()) : d->mainButton());
        if (!message.isEmpty()) {
            QCOMPARE(hook->messages.mid(shown), QStringList {AppLocalizations::of().translate(message)});
            QVERIFY(!reached);
        } else {
            QCOMPARE(hook->messages.mid(shown), QStringList {});
            QVERIFY(reached);
            // The button decides the status: pay now records "paid", and the main button records
            // "unpaid" on the take-away appointment as well as on the delivery. The appointment's
            // order type had been tapped off to empty, and arrives as "appointment".
            QCOMPARE(reached->status, payNow ? "paid" : "unpaid");
            QCOMPARE(reached->mode, before != u"mode off");
            if (appointment)
                QCOMPARE(reached->orderType, "appointment");
            // Through the customer step (a delivery, and tcust on when never stored).
            QCOMPARE(reached->comment, "ring twice");
            QCOMPARE(reached->changeDue, 0.0);
        }
        // A stop, like a builder that stores nothing, leaves the page open with its values.
        QCOMPARE(topDialogPart<PaymentDialog>(), d);
    }

    // A free-of-charge order asks for its customer in the checkout customer dialog, which opens
    // over the page with the home screen's customer filled in and hands back the note.
    void focOpensTheCustomerDialog()
    {
        addPayType("5", "foc");
        // tcust counts as on when it was never stored, which would bring up the customer step for
        // any mode. Stored as false, it leaves the foc mode as the reason the dialog opens.
        KeyConst::saveString("tcust", "false");
        OrderValues::selCustomer = CustomerPojo("Meera Joshi", "9820000008");
        std::optional<SettlementInputs> reached;
        PaymentDialog *d = openPage(cart("takeaway"), [&reached](PaymentDialogState &s) {
            s.later.buildjson = [&reached](SettlementInputs in) -> QCoro::Task<SettlementDispatch::Outcome> {
                reached = in;
                co_return SettlementDispatch::Outcome::StayOpen;
            };
        });
        QVERIFY(d);
        tap(d->paymentChips()->chip("foc"));
        tap(d->mainButton());
        // The dialog opens from a coroutine after the tap, so the check is repeated while events
        // are processed and does not expect it at once. The wait for the builder below has the
        // same reason.
        QTRY_VERIFY(topDialogPart<CustomerDialog>());
        auto *customer = topDialogPart<CustomerDialog>();
        QCOMPARE(customer->nameField()->lineEdit()->text(), "Meera Joshi");
        QCOMPARE(customer->phoneField()->lineEdit()->text(), "9820000008");
        customer->noteField()->textEdit()->setPlainText("staff meal");
        tapThroughWindow(customer->completeButton());
        QTRY_VERIFY(reached);
        QCOMPARE(reached->customer.name, OptText("Meera Joshi"));
        QCOMPARE(reached->customer.phone_no, OptText("9820000008"));
        QCOMPARE(reached->comment, "staff meal");
        QCOMPARE(topDialogPart<PaymentDialog>(), d);
        // cleanup does not clear the selected customer, so the test does it here to keep it out of
        // later tests.
        OrderValues::selCustomer.reset();
    }

    void closeBoxGivesNoResult()
    {
        PaymentDialog *d = openPage(cart("takeaway"));
        tapDismiss("close", d);
        QVERIFY(!topDialogPart<PaymentDialog>());
        // Closing the page returns an empty optional, so the caller can tell it from a settled
        // order, which answers "added".
        QCOMPARE(runTask(std::move(*task)), std::nullopt);
        task.reset();
    }

    void settledResultReturned()
    {
        PaymentDialog *d = openPage(cart("takeaway"));
        // The signal is raised by hand, which tests the last link alone: once the state reports
        // the order as settled, the page's coroutine ends with "added", with no footer tap or
        // record builder involved.
        emit d->state().settled();
        settle();
        QCOMPARE(runTask(std::move(*task)), std::optional<QString>("added"));
        task.reset();
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included here, after
// the declaration, for the test's slots to be found and linked.
TAVIKORN_TEST_MAIN(TestPaymentDialog)
#include "tst_paymentdialog.moc"
