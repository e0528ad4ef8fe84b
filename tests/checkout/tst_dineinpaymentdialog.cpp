/*
 * Opens the dine-in payment page over a test screen, taps it like a cashier and checks both the
 * widgets shown and the page's state. init stores the payment modes and the order for each run;
 * openPage then starts the dialog's coroutine, keeps it in `task` and returns the page to tap. The
 * split-by-items cases call showNavigator before openPage, since the dialog gets `nav` as it
 * stands at that moment. cleanup ends a task still held before it destroys the navigator and
 * provider, which the dialog was given as plain pointers.
 */
#include "ScreenFixture.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "app/RouteGenerator.h"
#include "checkout/dinein/DineInPaymentDialog.h"
#include "checkout/splitbill/SplitBillScreen.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "ui/controls/KeyPadKey.h"
#include "ui/controls/VelkoKeyPad.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/Navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

namespace {

// Expected amounts go through the formatter too, so the comparisons do not depend on how many
// decimals it writes.
QString pageMoney(const char *amount)
{
    return PrintFormat::setFormat(QString::fromLatin1(amount));
}

// The shown widget of that name inside `in`: the sections are made again after a tap, and the
// old ones linger until the event loop deletes them.
template <typename T = QWidget> T *shownChild(QWidget *in, const QString &name)
{
    // isVisibleTo asks whether the widget would show if `in` did: a hidden section between the two
    // counts, the state of `in` itself does not.
    for (T *w : in->findChildren<T *>(name))
        if (w->isVisibleTo(in))
            return w;
    return nullptr;
}

// The chips share one object name, so the label kept in their "chip" property tells them apart: a
// formatted amount, or the upper-case "custom" text.
QPushButton *amountChipOf(QWidget *in, const QString &chip)
{
    for (QPushButton *b : in->findChildren<QPushButton *>(QStringLiteral("dineInAmountChip")))
        if (b->isVisibleTo(in) && b->property("chip").toString() == chip)
            return b;
    return nullptr;
}

} // namespace

// The dine-in payment page by real taps: part payment by mode, the amount chips, the keypad, the
// totals lines, continue, and the split-by-items page over it.
class TestDineInPaymentDialog : public QObject, ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // The page's state refers to this very object, not to a copy (openShowsTheBill compares the
    // addresses), so it has to outlive the dialog.
    OfflineOrder detail;
    // Holds the open dialog's coroutine. A case that awaits the result moves the task out and then
    // resets this, so that cleanup does not meet a task already used up.
    std::optional<QCoro::Task<std::optional<QString>>> task;
    std::unique_ptr<QStackedWidget> stack;
    // Works on `stack` through a plain pointer, so it has to go before the stack does.
    std::unique_ptr<Navigator> nav;

    // A grand total of 0 counts as not given and becomes 130, while the subtotal and order number
    // of the map are overwritten; a case that needs its own values for those calls
    // DineInPaymentDialog::open itself. `over` is the widget the dialog opens on, the fixture's
    // screen if null.
    DineInPaymentDialog *openPage(DineInPaymentMap map = {}, QWidget *over = nullptr)
    {
        provider->getConfig();
        map.bill.grandTotal = map.bill.grandTotal ? map.bill.grandTotal : 130;
        map.bill.subTotal = 120;
        map.orderNo = QStringLiteral("A-1");
        task = DineInPaymentDialog::open(over ? over : screen.get(), detail, map, nullptr, provider.get(), nav.get());
        settle();
        auto *page = topDialogPart<DineInPaymentDialog>();
        // QVERIFY leaves its function with a bare return, which a function returning a pointer
        // cannot have; the lambda gives it a void one to leave. A missing page is recorded as a
        // failure, and null is returned.
        [&] { QVERIFY(page); }();
        return page;
    }

    // A window whose navigator records each route pushed (name and argument), on its base page.
    QList<QPair<QString, QVariant>> pushed;
    bool showNavigator()
    {
        stack = std::make_unique<QStackedWidget>();
        // The navigator asks this function for a page on each push. An empty widget is enough, as
        // the cases look only at the name and argument recorded.
        nav = std::make_unique<Navigator>(stack.get(), [this](const QString &name, const QVariant &argument) {
            pushed.append({name, argument});
            return new QWidget;
        });
        // The base page is recorded as well, so the first route the dialog pushes is found at
        // pushed[1] and the size is then 2.
        nav->pushNamed(QStringLiteral("Base"));
        stack->resize(1000, 800);
        stack->show();
        return QTest::qWaitForWindowExposed(stack.get());
    }

    // A failed check returns from this helper only and the case runs on; the message names the
    // widget that was not shown.
    void tap(QWidget *in, const QString &name)
    {
        QWidget *w = shownChild(in, name);
        QVERIFY2(w, qPrintable(name));
        tapThroughWindow(w);
        settle();
    }
    void tapKey(DineInPaymentDialog *page, const char *label)
    {
        tapThroughWindow(page->keyPad()->key(QString::fromLatin1(label)));
        settle();
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | SignedIn | Screen));
        provider = std::make_unique<PlaceOrderProvider>();
        TableOrderFixtures::storePayType("1", "Cash");
        TableOrderFixtures::storePayType("2", "Card");
        // Two types that differ only in case, to pin down that just the lower-case spelling loses
        // part payment.
        TableOrderFixtures::storePayType("3", "foc");
        TableOrderFixtures::storePayType("4", "FOC");
        // The wallet mode "-6" is offered only with the wallet set up, and partPaymentByMode taps
        // it.
        KeyConst::saveString(SettingKey::WalletStatus, "enable");
        KeyConst::saveString(SettingKey::WalletSettings, "enable");
        detail = TableOrderFixtures::tableOrder();
        // The split page's route hands this id on as its order id.
        detail.id = QStringLiteral("1");
    }
    void cleanup()
    {
        // The dialog still uses the navigator and provider while its coroutine runs, so the
        // coroutine is ended first. The navigator then goes before its stack.
        finishDialogTask(task);
        nav.reset();
        pushed.clear();
        stack.reset();
        provider.reset();
        tearDown();
    }

    // Modes that settle the whole bill their own way, and exactly "foc", have no part payment.
    void partPaymentByMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("shown");
        QTest::newRow("cash") << "1" << true;
        QTest::newRow("card") << "2" << true;
        QTest::newRow("foc") << "3" << false;
        QTest::newRow("FOC") << "4" << true;
        QTest::newRow("split") << "0" << false;
        QTest::newRow("split by items") << "-5" << false;
        QTest::newRow("wallet") << "-6" << false;
    }
    void partPaymentByMode()
    {
        QFETCH(QString, mode);
        QFETCH(bool, shown);
        DineInPaymentDialog *page = openPage();
        QVERIFY(shownChild(page, "dineInPartPayment"));
        // Cash is already chosen when the page opens, and tapping a chosen mode takes the choice
        // off again, so the cash row must not tap here.
        if (mode != u"1")
            tap(page, u"dineInMode_"_qs + mode);
        QCOMPARE(page->state().paymentMode->id, OptText(mode));
        QCOMPARE(shownChild(page, "dineInPartPayment") != nullptr, shown);
        QVERIFY(shownChild(page, "dineInContinue"));
        // No mode at all offers part payment again.
        tap(page, u"dineInMode_"_qs + mode);
        QVERIFY(!page->state().paymentMode);
        QVERIFY(shownChild(page, "dineInPartPayment"));
    }

    // Tapping the chosen chip again hides the field and keypad but keeps the text and the change.
    void chosenChipTappedAgain_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::newRow("custom") << true;
        QTest::newRow("amount") << false;
    }
    void chosenChipTappedAgain()
    {
        QFETCH(bool, custom);
        DineInPaymentDialog *page = openPage();
        const QString chip = custom ? tr_("custom").toUpper() : pageMoney("130");
        QCOMPARE(page->state().amountChips.first(), pageMoney("130"));
        QCOMPARE(page->state().amountChips.last(), tr_("custom").toUpper());
        tapThroughWindow(amountChipOf(page, chip));
        settle();
        if (custom) {
            QVERIFY(shownChild(page, "dineInTendered"));
            QVERIFY(page->keyPad()->isVisibleTo(page));
            tapKey(page, "5");
            tapKey(page, "0");
        }
        const QString text = custom ? u"50"_qs : pageMoney("130");
        // Change is the tendered amount less the bill: 50 - 130 = -80 for the typed amount, 130 -
        // 130 = 0 for the chip with the exact amount.
        const double change = custom ? -80 : 0;
        QCOMPARE(page->state().tendered.text(), text);
        QCOMPARE(page->state().changeDue, change);
        auto *changeLine = page->findChild<QLabel *>("dineInChange");
        // The line gets this colour when the money falls short, which here is the typed 50 against
        // 130.
        QCOMPARE(changeLine->styleSheet().contains("#ff4444"), custom);
        tapThroughWindow(amountChipOf(page, chip));
        settle();
        QVERIFY(!shownChild(page, "dineInTendered"));
        QVERIFY(!page->keyPad()->isVisibleTo(page));
        // An empty chip name means that none is chosen; the text and change below must survive
        // that.
        QCOMPARE(page->amountChip(), QString());
        QCOMPARE(page->state().tendered.text(), text);
        QCOMPARE(page->state().changeDue, change);
        QCOMPARE(changeLine->text(), PrintFormat::setFormat(JsonText::number(change)));
    }

    // The keypad goes on with its own entry after the chips changed the field; "C" empties it.
    void keypadKeepsItsEntry()
    {
        DineInPaymentDialog *page = openPage();
        const QString custom = tr_("custom").toUpper();
        tapThroughWindow(amountChipOf(page, custom));
        settle();
        tapKey(page, "1");
        tapKey(page, "2");
        QCOMPARE(page->state().tendered.text(), u"12"_qs);
        tapThroughWindow(amountChipOf(page, pageMoney("130")));
        settle();
        QCOMPARE(page->state().tendered.text(), pageMoney("130"));
        tapThroughWindow(amountChipOf(page, custom));
        settle();
        // Back on the custom chip the field starts empty, although the keypad still holds "12"
        // from before.
        QCOMPARE(page->state().tendered.text(), QString());
        tapKey(page, "3");
        // The key is added to the keypad's own "12" and not to the empty field, which gives "123".
        // The state and the shown field must agree on it.
        QCOMPARE(page->state().tendered.text(), u"123"_qs);
        QCOMPARE(shownChild<VelkoTextField>(page, "dineInTendered")->text(), u"123"_qs);
        tapKey(page, "C");
        QCOMPARE(page->state().tendered.text(), QString());
        // "C" has emptied the keypad's entry too; with only the field cleared this would read
        // "1234".
        tapKey(page, "4");
        QCOMPARE(page->state().tendered.text(), u"4"_qs);
    }

    // Portrait puts the keypad under the field; landscape at the right, also for another mode.
    void keypadPlace()
    {
        // Resized before the page opens, so that it is laid out in portrait from the start; the
        // later resize tests the switch on an open page.
        screen->resize(600, 900);
        settle();
        DineInPaymentDialog *page = openPage();
        QVERIFY(page->isPortrait());
        QVERIFY(!page->keyPad()->isScroll());
        tapThroughWindow(amountChipOf(page, tr_("custom").toUpper()));
        settle();
        QVERIFY(page->keyPad()->isVisibleTo(page));
        QCOMPARE(page->keyPad()->parentWidget()->objectName(), u"dineInAmount"_qs);
        screen->resize(1000, 700);
        settle();
        // The new layout may come some event loop turns after the resize, so these two checks wait
        // for it.
        QTRY_VERIFY(!page->isPortrait());
        QTRY_COMPARE(page->keyPad()->parentWidget()->objectName(), u"dineInPayKeypadSide"_qs);
        QVERIFY(page->keyPad()->isVisibleTo(page));
        tap(page, "dineInMode_2");
        // Card has no amount section, yet the keypad stays, because in landscape it sits in the
        // side panel and not under the field.
        QVERIFY(!shownChild(page, "dineInAmount"));
        QVERIFY(page->keyPad()->isVisibleTo(page));
    }

    // The tip line shows whenever the map has a tip; the charge line with "enable".
    void totalsLines_data()
    {
        QTest::addColumn<bool>("tip");
        QTest::addColumn<bool>("charges");
        QTest::newRow("neither") << false << false;
        // A tip map with an amount of "0" still shows the line: what counts is that the map is
        // there, not its value.
        QTest::newRow("tip of 0") << true << false;
        QTest::newRow("charges") << false << true;
    }
    void totalsLines()
    {
        QFETCH(bool, tip);
        QFETCH(bool, charges);
        // Stored before the page opens, so that the page is built with the setting on.
        if (charges)
            KeyConst::saveString(SettingKey::PaymentWiseCharges, "enable");
        DineInPaymentMap map;
        if (tip)
            map.tip = QVariantMap {{"tip_amount", "0"}};
        map.bill.discountJson = QStringLiteral(R"({"discount_amount":"10.0"})");
        DineInPaymentDialog *page = openPage(map);
        auto *tipLine = page->findChild<QLabel *>("dineInTip");
        QCOMPARE(tipLine->isVisibleTo(page), tip);
        // Checked in the rows without a tip as well, where the hidden label must read 0.
        QCOMPARE(tipLine->text(), tr_("txt_tip") + u':' + provider->currency() + pageMoney("0"));
        QCOMPARE(page->findChild<QLabel *>("dineInExtraCharge")->isVisibleTo(page), charges);
        QCOMPARE(page->findChild<QLabel *>("dineInDiscount")->text(),
            tr_("txt_discount").toUpper() + u':' + provider->currency() + pageMoney("10"));
        // The title stays at 130 although the bill carries a discount of 10: the page shows the
        // discount but does not take it off the grand total.
        QCOMPARE(page->findChild<QLabel *>("dineInPayTitle")->text(),
            tr_("txt_grand_total").toUpper() + QStringLiteral(": ") + provider->currency() + pageMoney("130"));
    }

    // Continue without a mode says so and goes no further.
    void continueWithoutMode()
    {
        DineInPaymentDialog *page = openPage();
        // A leftover part payment is planted here, to show that it is gone after the two taps.
        page->state().partPayments = QList<Json> {Json::object()};
        // Cash was chosen on opening, so this tap leaves the page without a mode.
        tap(page, "dineInMode_1");
        tap(page, "dineInContinue");
        QCOMPARE(hook->messages, QStringList {tr_("empty_payment_mode")});
        QVERIFY(!page->state().partPayments);
        QVERIFY(topDialog());
    }

    // The page shows the bill order entry hands on; the close box gives nothing.
    void openShowsTheBill()
    {
        provider->getConfig();
        DineInPaymentMap map;
        map.orderNo = QStringLiteral("T-9");
        map.tip = QVariantMap {{"tip_amount", "7"}};
        map.bill.grandTotal = 250;
        map.bill.subTotal = 240;
        // Opened directly because openPage would replace the subtotal and order number. There is
        // no navigator, as nothing is pushed.
        task = DineInPaymentDialog::open(screen.get(), detail, map, nullptr, provider.get(), nullptr);
        settle();
        auto *page = topDialogPart<DineInPaymentDialog>();
        QVERIFY(page);
        QCOMPARE(page->state().payable, 250.0);
        QCOMPARE(page->state().orderNo, u"T-9"_qs);
        QCOMPARE(page->state().tipAmount, 7.0);
        QCOMPARE(&page->state().detail(), &detail);
        tapDismiss(QStringLiteral("close"), page);
        QTRY_VERIFY(!topDialog());
        // Closing by the box ends the coroutine with no value, which the caller can tell from
        // "added".
        QCOMPARE(runTask(std::move(*task)), std::nullopt);
        task.reset();
    }

    // The split-by-items page is pushed under the modal dialog: the dialog hides while it is up
    // and comes back when it pops; "finishOrder" then closes it with "added".
    void splitBillHidesTheDialog()
    {
        QVERIFY(showNavigator());
        DineInPaymentDialog *page = openPage({}, stack.get());
        VelkoDialog *dialog = topDialog();
        tap(page, "dineInMode_-5");
        tap(page, "dineInContinue");
        // The base page and the split page.
        QCOMPARE(pushed.size(), 2);
        QCOMPARE(pushed[1].first, u"SplitBill"_qs);
        QVERIFY(!dialog->isVisible());
        nav->pop(QStringLiteral("back"));
        settle();
        QTRY_VERIFY(dialog->isVisible());
        // The split mode is still chosen after coming back, so continue pushes the page again
        // without another tap on the mode.
        tap(page, "dineInContinue");
        QVERIFY(!dialog->isVisible());
        nav->pop(QStringLiteral("finishOrder"));
        // The result of the split page alone ends the dialog's coroutine; nothing more is tapped
        // on the dialog.
        QCOMPARE(runTask(std::move(*task)), std::optional<QString>(u"added"_qs));
        task.reset();
    }

    // What the page pushes is what the split page's route takes: the bill offer included, so
    // the parts are reduced by it.
    void splitBillArgumentsReachTheRoute_data()
    {
        QTest::addColumn<bool>("withOffer");
        QTest::newRow("no offer") << false;
        QTest::newRow("bill offer") << true;
    }
    void splitBillArgumentsReachTheRoute()
    {
        QFETCH(bool, withOffer);
        QVERIFY(showNavigator());
        DineInPaymentMap map;
        // Differs from the grand total of 130 that openPage fills in, so the check below shows
        // which of the two reaches the route.
        map.originalGrand = 140;
        if (withOffer) {
            DiscountPojo offer;
            offer.id = QStringLiteral("O7");
            offer.name = QStringLiteral("Fifty off");
            offer.discountType = QStringLiteral("amount");
            offer.discountAmt = QStringLiteral("50");
            offer.billAmt = QStringLiteral("100");
            map.bill.discountPojo = offer;
        }
        DineInPaymentDialog *page = openPage(map, stack.get());
        tap(page, "dineInMode_-5");
        tap(page, "dineInContinue");
        QCOMPARE(pushed.size(), 2);
        QCOMPARE(pushed[1].first, u"SplitBill"_qs);
        nav->pop(QStringLiteral("back"));
        settle();
        // The argument is decoded by the router's own function, so a page and route that disagree
        // on its type fail here. It was recorded at the push and outlasts the pop.
        const std::optional<QVariant> decoded
            = RouteGenerator::decodeArgument(QStringLiteral("SplitBill"), pushed[1].second);
        QVERIFY(decoded);
        const SplitBillArgs args = decoded->value<SplitBillArgs>();
        QCOMPARE(args.orderId, u"1"_qs);
        // The original total of 140, written with one decimal, and not the 130 of the bill.
        QCOMPARE(args.grand, u"140.0"_qs);
        QCOMPARE(bool(args.discountPojo), withOffer);
        if (withOffer) {
            // Amounts of the offer travel as text and must arrive unchanged.
            QCOMPARE(args.discountPojo->id, OptText("O7"));
            QCOMPARE(args.discountPojo->discountAmt, OptText("50"));
            QCOMPARE(args.discountPojo->billAmt, OptText("100"));
        }
    }
};

TAVIKORN_TEST_MAIN(TestDineInPaymentDialog)
#include "tst_dineinpaymentdialog.moc"
