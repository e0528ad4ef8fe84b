/*
 * Drives the split-by-items page and its payment dialog by clicks, then checks the stored orders,
 * the shared cart, the recorded prints and the result the page closes with. A page case normally
 * seeds a table order with seed(), opens the page with open(), deals lines out to parts, gets the
 * dialog from done() and pays a part with charge(). That order matters: seed() sets the ids that
 * open() and the checks read, and done() puts in the recording ports that bills() counts from.
 * Payments may end after the click returns, so cases wait for a bill or for the page's result
 * before they look at the tables.
 */
#include "KitchenFixtures.h"
#include "RouteWindow.h"
#include "SettlementFixtures.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "catalog/PaymentModeDialog.h"
#include "checkout/SettlementPorts.h"
#include "checkout/dinein/DineInPaymentDialogState.h"
#include "checkout/splitbill/SplitBillScreen.h"
#include "checkout/splitbill/SplitItemDialog.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/fields/velkoDropDown.h"

#include <QLineEdit>

#include <QGraphicsEffect>
#include <QPushButton>
#include <QToolButton>
#include <memory>

using Reply = FakeBackOffice::Reply;

namespace {

// Counts the whole order table, not just the rows of one order, so the expected number is the
// seeded order plus one for each part that was stored as an order of its own.
QString splitRows()
{
    return QString::number(CatalogSql::count(DBOfflineOrder::TABLE));
}

// Tells which order a line belongs to now. Paying a part can move its lines to a new order row,
// and the cases learn that row's id by asking one of the moved lines.
QString splitLineOrder(const QString &lineId)
{
    return TableOrderFixtures::column(lineId, "order_id", DBOfflineOrderDetail::TABLE);
}

QString splitTableStatus(const QString &tableId)
{
    return TableOrderFixtures::column(tableId, "table_status", DBTable::TABLE);
}

} // namespace

// The split-by-items page and the dialog that pays its parts, by clicks, over the real tables.
class TestSplitBillScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<RouteWindow> w;
    // The order being split. seed() sets it, or the case itself when it builds its own lines.
    QString orderId;
    // Detail ids in the order the lines were added. The index here is also the position that
    // lineBox() and lineRow() take on the page.
    QStringList lineIds;
    // Empty until the SplitBill route closes, so it tells a page that is still open from one that
    // closed with a result.
    std::optional<QVariant> popped;
    // Null until done() has found a dialog, and bills() reads through it without a check. Each
    // later done() that finds one puts a new recorder here, so the count starts again from zero.
    std::shared_ptr<SettlementFixtures::RecordingPorts> prints;
    QStringList printStates; // whether a transaction was open as each bill printed

    // Stores a table order with the given number of lines and loads it into the cart,
    // AppConst::dishorederlist. The extra columns go on the stored row before the lines are added.
    // A failing check returns from seed() only, so the calling case still runs on, already marked
    // as failed.
    void seed(int lines, const QString &tableId = QStringLiteral("12"), const QStringList &columns = {})
    {
        orderId = TableOrderFixtures::open(TableOrderFixtures::tableOrder(tableId));
        QVERIFY(!orderId.isEmpty());
        if (!columns.isEmpty())
            TableOrderFixtures::setColumns(orderId, columns);
        lineIds.clear();
        for (int i = 0; i < lines; ++i)
            lineIds << TableOrderFixtures::addLine(orderId);
        QVERIFY(DBOfflineOrderDetail::getOrderDetail(orderId));
        QCOMPARE(AppConst::dishorederlist.size(), lines);
    }

    // A coroutine, because pushNamed() gives its result only when the page closes. The arguments
    // are taken by value so that they live in the coroutine for the whole wait; a reference would
    // dangle once open() had moved on.
    QCoro::Task<void> pushSplit(QVariantMap args)
    {
        const QVariant result = co_await w->nav.pushNamed(QStringLiteral("SplitBill"), args);
        popped = result;
    }

    // The total is passed as text. Seeded lines cost 20 each, so the default of 60 fits three
    // lines, and cases that pay two lines pass 40. Returns null when the page on top is not the
    // split screen.
    SplitBillScreen *open(const QString &grand = QStringLiteral("60"))
    {
        // The page the split screen returns to.
        w->nav.pushNamed(QStringLiteral("Settings"));
        // Not awaited: the call comes back as soon as pushSplit() has to wait, and popped is
        // filled later, when the page closes.
        pushSplit({{"orderId", orderId}, {"grand", grand}, {"discountPojo", QVariant()}});
        settle();
        return qobject_cast<SplitBillScreen *>(w->nav.currentPage());
    }

    // A null widget fails the check and returns before anything is clicked, so callers may pass
    // the result of a lookup that found nothing.
    static void tap(QWidget *widget)
    {
        QVERIFY(widget);
        tapThroughWindow(widget);
        settle();
    }
    static void tapLine(SplitBillScreen *s, int position) { tap(s->lineBox(position)); }
    // The number counts from 1 as on the chips, while the model counts parts from 0: tapChip(s, 1)
    // makes current() 0. For a number without a chip value() gives null, which tap() reports.
    static void tapChip(SplitBillScreen *s, int number) { tap(s->chips().value(number - 1)); }

    // Returns the dialog, or null when the page refused to open one; prints then keeps its former
    // value. The recording ports are put in once the dialog exists and before anything is charged,
    // so that each payment made through it is recorded.
    SplitItemDialog *done(SplitBillScreen *s)
    {
        tap(s->doneButton());
        auto *d = topDialogPart<SplitItemDialog>();
        if (d) {
            prints = std::make_shared<SettlementFixtures::RecordingPorts>();
            // The state has to be read during the call itself, as afterwards the transaction would
            // be over either way. A bill printed inside an open transaction could stand for a sale
            // that is then rolled back.
            prints->onCall = [this](const QString &call) {
                if (call == u"bill")
                    printStates << (DbTransaction::inTransaction() ? QStringLiteral("open")
                                                                   : QStringLiteral("committed"));
            };
            d->state().ports = prints;
        }
        return d;
    }
    // Line 0 in part 1 and line 1 in part 2, then "done".
    SplitItemDialog *firstTwoLinesApart(SplitBillScreen *s)
    {
        tapLine(s, 0);
        // The added part becomes the current one, so the next line tapped goes into it.
        tap(s->addButton());
        tapLine(s, 1);
        return done(s);
    }
    // Blocks close up as parts are paid, so cases charge block 0 again to pay the next part. The
    // payment may still be running when this returns: wait for bills() or popped before checking
    // what was stored.
    static void charge(SplitItemDialog *d, int block)
    {
        QVERIFY(d);
        QVERIFY(block < d->chargeButtons().size());
        tap(d->chargeButtons().at(block));
    }
    // All messages are joined, so comparing with a single text also proves that nothing else was
    // shown.
    QString messages() const { return w->hook.messages.join(u'|'); }
    // The bills printed so far.
    qsizetype bills() const { return prints->calls.count(QStringLiteral("bill")); }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>();
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
        KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
        KeyConst::saveString(SettingKey::WaiterId, QStringLiteral("3"));
        KeyConst::saveString(SettingKey::UserName, QStringLiteral("Asha"));
        // The ids matter to the cases: 1 is the type each part starts with and is expected as
        // pay_mode, 2 is the one picked by hand in the chooser.
        TableOrderFixtures::storePayType("1", "Cash");
        TableOrderFixtures::storePayType("2", "Card");
        TableOrderFixtures::addTable("12", DBTable::STATUS_ACTIVE);
        QVERIFY(w->show(QSize(1280, 800)));
        // Qt Test runs all cases on one object, so what the last case left in the members has to
        // be cleared here.
        popped.reset();
        prints.reset();
        printStates.clear();
    }
    // Dialogs are closed and pending work is given a turn while the window still exists, because
    // the coroutine started by open() uses both w and this object. The cart is shared by the whole
    // program and would otherwise carry its lines into the next case.
    void cleanup()
    {
        dismissAllDialogs();
        settle();
        w.reset();
        SettlementFixtures::clearCart();
    }

    void partsByClicks()
    {
        seed(3);
        SplitBillScreen *s = open();
        QVERIFY(s);
        QVERIFY(!s->removeButton()->isVisible());
        tapLine(s, 0);
        tapLine(s, 1);
        // Two lines at 20 each. Only the end is compared, so the text in front of the amount does
        // not matter.
        QVERIFY2(s->amountText().endsWith(QStringLiteral("40.00")), qPrintable(s->amountText()));
        tap(s->addButton());
        QVERIFY(s->removeButton()->isVisible());
        tap(s->addButton());
        tapLine(s, 2);
        QCOMPARE(s->chips().size(), 3);
        SplitItemDialog *d = done(s);
        QVERIFY(d);
        const QList<SplitPart> &parts = d->state().parts();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0).no, 1);
        QCOMPARE(parts.at(0).items.size(), 2);
        QCOMPARE(parts.at(1).no, 2);
        QCOMPARE(parts.at(1).name, lineIds.at(2) + QStringLiteral("-Tea(X1)"));
        // Every part gets the first type.
        QCOMPARE(d->state().typeName(1), QStringLiteral("Cash"));
        // Closed without paying: the screen stays as it was.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        settle();
        QVERIFY(!topDialog());
        QVERIFY(!popped);
        QCOMPARE(s->model().partCount(), 3);
    }

    void lineOfAnotherPartIsInert()
    {
        seed(2);
        SplitBillScreen *s = open();
        tap(s->addButton());
        tapLine(s, 0);
        tapChip(s, 1);
        QCOMPARE(s->model().current(), 0);
        QVERIFY(s->lineBox(0)->isTicked());
        QVERIFY(s->lineRow(0)->graphicsEffect());
        QVERIFY(!s->lineRow(1)->graphicsEffect());
        tapLine(s, 0);
        // Owners are part indexes from 0, so 1 is the part whose chip is number 2.
        QCOMPARE(s->model().owner(0), 1);
        QVERIFY(s->model().positions(0).isEmpty());
        // Part 2 is made current again before the removal. Its line is then free, part 1 becomes
        // current, and the remove button hides because a single part has to stay.
        tapChip(s, 2);
        tap(s->removeButton());
        QCOMPARE(s->model().partCount(), 1);
        QCOMPARE(s->model().current(), 0);
        QVERIFY(!s->lineBox(0)->isTicked());
        QVERIFY(!s->lineRow(0)->graphicsEffect());
        QVERIFY(!s->removeButton()->isVisible());
    }

    // The page starts with one part, so three taps reach four parts for four lines. The fourth tap
    // adds nothing and shows the message.
    void noMorePartsThanLines()
    {
        seed(4);
        SplitBillScreen *s = open();
        for (int i = 0; i < 3; ++i)
            tap(s->addButton());
        QCOMPARE(s->model().partCount(), 4);
        QVERIFY(messages().isEmpty());
        tap(s->addButton());
        QCOMPARE(s->model().partCount(), 4);
        QCOMPARE(messages(), tr_("not_allow_more_than_items"));
    }

    // Parts may exist without lines, but with no line in any of them there is nothing to pay: a
    // message is shown instead of the dialog.
    void doneWithEveryPartEmpty()
    {
        seed(2);
        SplitBillScreen *s = open();
        tap(s->addButton());
        tap(s->doneButton());
        QVERIFY(!topDialog());
        QCOMPARE(messages(), tr_("plz_select_min_item"));
    }

    // One part with every line: the split order itself is paid, its tables freed.
    void onePartFinishesTheOrder()
    {
        // Table 13 is merged into 12, so finishing the order has to free both tables and undo the
        // merge.
        TableOrderFixtures::addTable("13", DBTable::STATUS_INACTIVE);
        QVERIFY(DBTable::mergeInto({QStringLiteral("13")}, QStringLiteral("12")));
        seed(2, QStringLiteral("12"), {"is_merged=yes", "service_charge=3"});
        SplitBillScreen *s = open(QStringLiteral("40"));
        tapLine(s, 0);
        tapLine(s, 1);
        SplitItemDialog *d = done(s);
        charge(d, 0);
        QTRY_VERIFY(popped);
        QCOMPARE(popped->toString(), QStringLiteral("finishOrder"));
        // No new row: with all lines in one part, the split order itself takes the payment and
        // keeps its own number and token.
        QCOMPARE(splitRows(), QStringLiteral("1"));
        const auto col = [this](const char *name) { return TableOrderFixtures::column(orderId, name); };
        QCOMPARE(col("order_status"), QStringLiteral("3"));
        QCOMPARE(col("order_no"), QStringLiteral("A-1"));
        QCOMPARE(col("token_number"), QStringLiteral("5"));
        QCOMPARE(col("pay_mode"), QStringLiteral("1"));
        // The lines come to 40.00 and the service charge set on the order adds 3.00.
        QCOMPARE(col("grand_total"), QStringLiteral("43.00"));
        QCOMPARE(col("service_charge"), QStringLiteral("3.00"));
        QCOMPARE(splitTableStatus("12"), DBTable::STATUS_INACTIVE);
        QCOMPARE(splitTableStatus("13"), DBTable::STATUS_INACTIVE);
        QCOMPARE(TableOrderFixtures::column("13", "merge_tbl_id", DBTable::TABLE), QString());
        // The list is compared as a whole, so it also proves that no stock call is made when the
        // split order itself is paid.
        QCOMPARE(prints->calls, QStringList {"bill"});
        QCOMPARE(printStates, QStringList {"committed"});
        QCOMPARE(prints->records.first().orderNo, QStringLiteral("A-1"));
    }

    // With no line left out, the first part becomes an order of its own and the second, being the
    // last, is paid on the split order. That gives two rows rather than three, and table 12 stays
    // active until the second payment.
    void twoPartsHoldingEveryLine()
    {
        seed(2);
        SplitBillScreen *s = open(QStringLiteral("40"));
        SplitItemDialog *d = firstTwoLinesApart(s);
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        QCOMPARE(splitRows(), QStringLiteral("2"));
        const QString newId = splitLineOrder(lineIds.at(0));
        QVERIFY(newId != orderId);
        QCOMPARE(TableOrderFixtures::column(newId, "order_status"), QStringLiteral("3"));
        QCOMPARE(TableOrderFixtures::column(newId, "table_id"), QStringLiteral("12"));
        QCOMPARE(TableOrderFixtures::column(newId, "grand_total"), QStringLiteral("20.00"));
        QCOMPARE(TableOrderFixtures::column(newId, "is_merged"), QStringLiteral("no"));
        // The new order gets a number of its own, as A-1 stays with the split order, which is
        // still open at this point.
        QVERIFY(TableOrderFixtures::column(newId, "order_no") != QStringLiteral("A-1"));
        QCOMPARE(prints->records.first().orderId, newId);
        QCOMPARE(splitLineOrder(lineIds.at(1)), orderId);
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("1"));
        QCOMPARE(splitTableStatus("12"), DBTable::STATUS_ACTIVE);
        // The paid part is gone from the dialog and from the screen.
        QCOMPARE(d->state().parts().size(), 1);
        QVERIFY(!s->lineRow(0));
        // The unpaid part has moved up to block 0.
        charge(d, 0);
        QTRY_VERIFY(popped);
        QCOMPARE(popped->toString(), QStringLiteral("finishOrder"));
        QCOMPARE(splitRows(), QStringLiteral("2"));
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("3"));
        QCOMPARE(TableOrderFixtures::column(orderId, "order_no"), QStringLiteral("A-1"));
        QCOMPARE(splitTableStatus("12"), DBTable::STATUS_INACTIVE);
        QCOMPARE(printStates, (QStringList {"committed", "committed"}));
    }

    void twoPartsLeavingALineOut()
    {
        seed(3);
        SplitBillScreen *s = open();
        SplitItemDialog *d = firstTwoLinesApart(s);
        QVERIFY(!d->state().allLines());
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        charge(d, 0);
        QTRY_VERIFY(popped);
        QCOMPARE(popped->toString(), QStringLiteral("resetOrder"));
        QCOMPARE(splitRows(), QStringLiteral("3"));
        QVERIFY(splitLineOrder(lineIds.at(0)) != orderId);
        QVERIFY(splitLineOrder(lineIds.at(1)) != orderId);
        QVERIFY(splitLineOrder(lineIds.at(0)) != splitLineOrder(lineIds.at(1)));
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("1"));
        QCOMPARE(AppConst::dishorederlist.size(), 1);
        QCOMPARE(AppConst::dishorederlist.first().orderdetailid, lineIds.at(2));
        QCOMPARE(splitTableStatus("12"), DBTable::STATUS_ACTIVE);
    }

    // Each part sold lowers the stock of its own lines, once; the last part of all is the split
    // order, left to the payment page's success page.
    void eachPaidPartLowersItsLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QStringList>("lowered"); // the lines of each part lowered, by position
        // Both rows charge two parts. Here the second one is the split order itself and makes no
        // stock call, so only the line at position 0 is expected.
        QTest::newRow("every line in a part") << 2 << "finishOrder" << QStringList {"0"};
        QTest::newRow("a line left out") << 3 << "resetOrder" << QStringList {"0", "1"};
    }
    void eachPaidPartLowersItsLines()
    {
        QFETCH(int, lines);
        QFETCH(QString, closed);
        QFETCH(QStringList, lowered);
        seed(lines);
        // Keeps the total in step with the lines: 40 for two, 60 for three.
        SplitBillScreen *s = open(QString::number(20 * lines));
        SplitItemDialog *d = firstTwoLinesApart(s);
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        charge(d, 0);
        QTRY_VERIFY(popped);
        QCOMPARE(popped->toString(), closed);
        QStringList parts;
        // Calls and records run in step, one record for each call, so the same index finds the
        // order that a stock call was made for.
        for (qsizetype i = 0; i < prints->calls.size(); ++i) {
            if (prints->calls.at(i) != u"stock")
                continue;
            // The lines the part's row holds, and as many on the record lowered.
            const SendOrderPojo &record = prints->records.at(i);
            QStringList positions;
            for (qsizetype k = 0; k < lineIds.size(); ++k)
                if (splitLineOrder(lineIds.at(k)) == record.orderId)
                    positions << QString::number(k);
            // A record without a line list counts as empty and fails the comparison, instead of
            // being read through an empty optional.
            QCOMPARE(record.order.value_or(QList<Order>()).size(), positions.size());
            parts << positions.join(u',');
        }
        QCOMPARE(parts, lowered);
    }

    // Cafe T3: a part of 290.00 whose price holds CGST and SGST at 2.5 % each (13.81 in all) is
    // stored, printed and uploaded in the counter's money: the halves 6.91 and 6.90 add up to the
    // tax, and no bill discount is "0.00".
    void partIsInTheCountersMoney()
    {
        // Built by hand, since seed() adds only the fixture's standard line, and this case needs
        // one with tax inside its price.
        orderId = TableOrderFixtures::open(TableOrderFixtures::tableOrder(QStringLiteral("12")));
        QVERIFY(!orderId.isEmpty());
        // 290 / 1.05 gives 276.19 without tax, which leaves 13.81 of tax and 6.905 for each half.
        const DishOrderPojo biryani {.dishid = QStringLiteral("101"),
            .dishname = QStringLiteral("Mutton Biryani"),
            .qty = QStringLiteral("1"),
            .priceperdish = QStringLiteral("290"),
            .price = QStringLiteral("290"),
            .status = QStringLiteral("0"),
            .prefid = QStringLiteral("0"),
            .price_without_tax = QStringLiteral("276.19"),
            .priceper_without_tax = QStringLiteral("276.19"),
            .tax_amt = QStringLiteral("13.81"),
            .tot_tax = QStringLiteral("5"),
            .taxlist = TableOrderFixtures::taxHalves(QStringLiteral("2.5"), QStringLiteral("6.905"))};
        lineIds = {QString::number(DBOfflineOrderDetail::addOrderDetail(biryani, orderId)),
            TableOrderFixtures::addLine(orderId)};
        QVERIFY(DBOfflineOrderDetail::getOrderDetail(orderId));
        // 290 for this line and 20 for the standard line that goes into the second part.
        SplitBillScreen *s = open(QStringLiteral("310"));
        SplitItemDialog *d = firstTwoLinesApart(s);
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        const QString part = splitLineOrder(lineIds.at(0));
        QCOMPARE(TableOrderFixtures::column(part, "grand_total"), QStringLiteral("290.00"));
        QCOMPARE(TableOrderFixtures::column(part, "total_amt"), QStringLiteral("276.19"));
        QCOMPARE(TableOrderFixtures::column(part, "billdiscountamt"), QStringLiteral("0.00"));
        const Json upload = prints->records.first().toJson();
        QStringList halves;
        for (const Json &row : upload.at("taxes"))
            halves << JsonText::get(row, "tax_name") + u' ' + JsonText::get(row, "tax_value");
        // 6.905 does not fit two decimals. Rounding both halves up would give 13.82, one cent more
        // than the tax, so the second is expected as what the first leaves: 13.81 - 6.91 = 6.90.
        QCOMPARE(halves, (QStringList {"CGST 6.91", "SGST 6.90"}));
        QCOMPARE(JsonText::get(upload, "bill_amt_discount"), QStringLiteral("0.00"));
    }

    // A paid part's lines leave the kitchen's card of the split order in the part's write; the lines
    // not yet paid stay on it (the last part ends the order through the payment page).
    void paidPartLeavesTheKitchensCard_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("paid"); // parts paid
        QTest::addColumn<QList<int>>("left"); // positions of the lines left on the card
        QTest::newRow("first of two parts") << 2 << 1 << QList<int> {1};
        QTest::newRow("both parts, a line in none") << 3 << 2 << QList<int> {2};
    }
    void paidPartLeavesTheKitchensCard()
    {
        QFETCH(int, lines);
        QFETCH(int, paid);
        QFETCH(QList<int>, left);
        seed(lines);
        // The card starts with all the lines, so whatever is missing from it later was taken off
        // by a payment.
        QVERIFY(!KitchenFixtures::storeKitchenOrder(orderId, QStringLiteral("A-1"), lineIds).isEmpty());
        SplitBillScreen *s = open(QString::number(20 * lines));
        SplitItemDialog *d = firstTwoLinesApart(s);
        for (int i = 0; i < paid; ++i) {
            charge(d, 0);
            // Each bill is awaited before the next charge, as the charge buttons are off while a
            // payment runs.
            QTRY_COMPARE(bills(), i + 1);
        }
        QStringList kept;
        for (int position : std::as_const(left))
            kept << lineIds.at(position);
        QCOMPARE(KitchenFixtures::kitchenColumn("detail_id"), kept);
        // A single card is left and it still belongs to the split order; the paid part gets none
        // of its own.
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList {orderId});
    }

    // A part is paid from the split order as it is stored: a handheld's line stored since the parts
    // were drawn pays nothing (before the first part, or before the last that would finish the
    // order with the new line unpaid); the cashier is told and the cart is the stored order again.
    void handheldLineSinceThePartsPaysNothing_data()
    {
        QTest::addColumn<int>("paidFirst"); // parts paid before the handheld's line
        QTest::newRow("before the first part") << 0;
        QTest::newRow("before the last part") << 1;
    }
    void handheldLineSinceThePartsPaysNothing()
    {
        QFETCH(int, paidFirst);
        seed(2);
        SplitBillScreen *s = open(QStringLiteral("40"));
        SplitItemDialog *d = firstTwoLinesApart(s);
        for (int i = 0; i < paidFirst; ++i) {
            charge(d, 0);
            QTRY_COMPARE(bills(), i + 1);
        }
        // Stored in the table only. The cart and the open dialog still hold the lines as they were
        // when the parts were drawn.
        const QString added = TableOrderFixtures::addLine(orderId);
        QVERIFY(!added.isEmpty());
        charge(d, 0);
        QTRY_VERIFY(popped);
        QCOMPARE(popped->toString(), QStringLiteral("resetOrder"));
        QCOMPARE(messages(), tr_("table_order_reloaded"));
        // Neither the bills nor the order rows grow with the refused charge: there is the split
        // order and one row for each part paid earlier.
        QCOMPARE(bills(), paidFirst);
        QCOMPARE(splitRows(), QString::number(1 + paidFirst));
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("1"));
        QCOMPARE(splitTableStatus("12"), DBTable::STATUS_ACTIVE);
        QStringList cart;
        for (const DishOrderPojo &l : std::as_const(AppConst::dishorederlist))
            cart << l.orderdetailid.value_or(QString());
        QCOMPARE(cart, lineIds.mid(paidFirst) + QStringList {added});
    }

    // The order sits on table id 0 and carries its label in extra2. The part's new order has to
    // take over both, and finishing must leave table 12 alone, which init() made active.
    void otherSittingKeepsItsLabel()
    {
        seed(2, QStringLiteral("0"), {"extra2=153-1"});
        SplitBillScreen *s = open(QStringLiteral("40"));
        SplitItemDialog *d = firstTwoLinesApart(s);
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        const QString newId = splitLineOrder(lineIds.at(0));
        QCOMPARE(TableOrderFixtures::column(newId, "extra2"), QStringLiteral("153-1"));
        QCOMPARE(TableOrderFixtures::column(newId, "is_merged"), QStringLiteral("NULL"));
        QCOMPARE(TableOrderFixtures::column(newId, "table_id"), QStringLiteral("0"));
        charge(d, 0);
        QTRY_VERIFY(popped);
        QCOMPARE(popped->toString(), QStringLiteral("finishOrder"));
        QCOMPARE(splitTableStatus("12"), DBTable::STATUS_ACTIVE);
    }

    // With an electronic type the payment has to be approved before the part is stored. The
    // approval text then ends up in the new order's trans_id.
    void nmiTypePaysFirst()
    {
        // Makes type 2 the one that is charged through the service.
        KeyConst::saveString(SettingKey::NmiPayMode, QStringLiteral("2"));
        w->bo.setReply("nmi_initiate_transaction", Reply::json({{"success", "1"}, {"transactionId", "N-5"}}));
        seed(2);
        SplitBillScreen *s = open(QStringLiteral("40"));
        SplitItemDialog *d = firstTwoLinesApart(s);
        QStringList asked;
        // Takes the place of the status step: it notes the order number and amount it is asked
        // about and answers at once with an approval. The list is captured by reference, so the
        // case must not end before the charge does; waiting for the bill sees to that.
        d->state().payment.showStatus = [&asked](OnlineTransInput in) -> QCoro::Task<std::optional<QString>> {
            asked << in.orderNo + u' ' + in.amount;
            co_return QStringLiteral("{\"status\":\"approved\"}");
        };
        // The type by the chooser.
        tap(d->findChildren<velkoDropDown *>().first()->lineEdit());
        auto *chooser = topDialogPart<PaymentModeDialog>();
        QVERIFY(chooser);
        tap(chooser->rows().at(1));
        tap(chooser->submitButton());
        QCOMPARE(d->state().typeName(0), QStringLiteral("Card"));
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        QCOMPARE(w->bo.requests("nmi_initiate_transaction").size(), 1u);
        QCOMPARE(asked.size(), 1);
        // Only the end is compared, since the number is given out during the run. The amount must
        // be the part's 20.00, not the order's 40.00.
        QVERIFY(asked.first().endsWith(QStringLiteral(" 20.00")));
        const QString newId = splitLineOrder(lineIds.at(0));
        QCOMPARE(TableOrderFixtures::column(newId, "trans_id"), QStringLiteral("{\"status\":\"approved\"}"));
        QCOMPARE(TableOrderFixtures::column(newId, "pay_mode"), QStringLiteral("2"));
    }

    // The service answers that the payment failed, so no order row is added, the part stays in the
    // dialog and nothing is printed.
    void electronicPaymentWithoutRecordPaysNothing()
    {
        // Type 1 is what each part starts with, so the charge goes to the service without using
        // the chooser first.
        KeyConst::saveString(SettingKey::NmiPayMode, QStringLiteral("1"));
        w->bo.setReply("nmi_initiate_transaction", Reply::json({{"success", "0"}, {"message", "Declined"}}));
        seed(2);
        SplitBillScreen *s = open(QStringLiteral("40"));
        tapLine(s, 0);
        SplitItemDialog *d = done(s);
        charge(d, 0);
        QTRY_COMPARE(w->bo.requests("nmi_initiate_transaction").size(), 1u);
        // The request is seen before its reply is read: wait for the charge to end.
        QTRY_VERIFY(d->chargeButtons().first()->isEnabled());
        settle();
        QCOMPARE(splitRows(), QStringLiteral("1"));
        QCOMPARE(d->state().parts().size(), 1);
        QVERIFY(prints->calls.isEmpty());
    }

    // Each line gets a part of its own, and the first two are paid as new orders. After each
    // payment the stored order token has to be the number just given out, and the two numbers must
    // differ.
    void orderTokenFollowsAPaidPart()
    {
        seed(3);
        SplitBillScreen *s = open();
        tapLine(s, 0);
        tap(s->addButton());
        tapLine(s, 1);
        tap(s->addButton());
        tapLine(s, 2);
        SplitItemDialog *d = done(s);
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        const QString first = TableOrderFixtures::column(splitLineOrder(lineIds.at(0)), "order_no");
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), first);
        charge(d, 0);
        QTRY_COMPARE(bills(), 2);
        const QString second = TableOrderFixtures::column(splitLineOrder(lineIds.at(1)), "order_no");
        QVERIFY(second != first);
        QCOMPARE(KeyConst::retriveString(SettingKey::OrderToken), second);
    }

    void backToOrderReloadsTheRest()
    {
        seed(3);
        SplitBillScreen *s = open();
        SplitItemDialog *d = firstTwoLinesApart(s);
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        tap(d->backButton());
        QTRY_VERIFY(popped);
        QCOMPARE(popped->toString(), QStringLiteral("resetOrder"));
        QStringList ids;
        for (const DishOrderPojo &l : std::as_const(AppConst::dishorederlist))
            ids << l.orderdetailid.value_or(QString());
        QCOMPARE(ids, (QStringList {lineIds.at(1), lineIds.at(2)}));
    }

    // A second "done" after closing the dialog offers only the parts not paid.
    void secondDoneOffersTheRest()
    {
        seed(2);
        SplitBillScreen *s = open(QStringLiteral("40"));
        SplitItemDialog *d = firstTwoLinesApart(s);
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        // A tap in the corner closes only the dialog; the page below stays open, so popped is
        // still empty.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        settle();
        QVERIFY(!popped);
        QCOMPARE(s->model().partCount(), 1);
        d = done(s);
        QVERIFY(d);
        QCOMPARE(d->state().parts().size(), 1);
        // The paid line no longer counts, so the one part left again covers all the lines of the
        // split order and paying it finishes that order.
        QVERIFY(d->state().allLines());
        charge(d, 0);
        QTRY_VERIFY(popped);
        QCOMPARE(popped->toString(), QStringLiteral("finishOrder"));
        QCOMPARE(splitRows(), QStringLiteral("2"));
    }

    void failingStatementLeavesNothing()
    {
        seed(3);
        // Makes the database refuse any update that sets an order to status 3, the status a paid
        // order ends with.
        TableOrderFixtures::refuse(
            QStringLiteral("UPDATE"), DBOfflineOrder::TABLE, QStringLiteral("NEW.order_status = '3'"));
        SplitBillScreen *s = open();
        SplitItemDialog *d = firstTwoLinesApart(s);
        charge(d, 0);
        QTRY_COMPARE(messages(), tr_("api_catch_error_msg"));
        QCOMPARE(splitRows(), QStringLiteral("1"));
        QCOMPARE(splitLineOrder(lineIds.at(0)), orderId);
        QCOMPARE(d->state().parts().size(), 2);
        QVERIFY(d->chargeButtons().first()->isEnabled());
        QVERIFY(prints->calls.isEmpty());
        QVERIFY(s->lineRow(0));
    }

    // The buttons are looked at from inside the bill call, while the charge is still running, and
    // once more after it, when they have to work again.
    void chargesWaitForTheOneRunning()
    {
        seed(2);
        SplitBillScreen *s = open(QStringLiteral("40"));
        SplitItemDialog *d = firstTwoLinesApart(s);
        QStringList enabled;
        // Replaces the callback that done() set, so printStates stays empty in this case.
        prints->onCall = [d, &enabled](const QString &call) {
            if (call != u"bill")
                return;
            for (QPushButton *b : d->chargeButtons())
                enabled << (b->isEnabled() ? QStringLiteral("live") : QStringLiteral("off"));
        };
        charge(d, 0);
        QTRY_COMPARE(bills(), 1);
        // One entry, not two: the block of the part just paid is already gone when its bill
        // prints.
        QCOMPARE(enabled, QStringList {"off"});
        QVERIFY(d->chargeButtons().first()->isEnabled());
    }

    // An amount that is not a number must not get as far as a payment, so "done" shows the error
    // and opens no dialog.
    void doneOverAnAmountThatDoesNotParse()
    {
        seed(2);
        // Changes the price in the cart only; the stored line keeps its own.
        AppConst::dishorederlist[1].price = QStringLiteral("twenty");
        SplitBillScreen *s = open();
        tapLine(s, 0);
        tapLine(s, 1);
        tap(s->doneButton());
        QVERIFY(!topDialog());
        QCOMPARE(messages(), tr_("api_catch_error_msg"));
    }

    // The dialog still opens without any payment type. It is the charge that refuses, with a
    // message, and the order keeps status 1.
    void noPaymentTypes()
    {
        // Takes away the types that init() stored, so it has to run before the dialog is opened.
        QVERIFY(DBPaymentType::deleteAll());
        seed(1);
        SplitBillScreen *s = open(QStringLiteral("20"));
        tapLine(s, 0);
        SplitItemDialog *d = done(s);
        charge(d, 0);
        QCOMPARE(messages(), tr_("empty_payment_mode"));
        QCOMPARE(TableOrderFixtures::column(orderId, "order_status"), QStringLiteral("1"));
    }

    // Each row gives a raw route argument and what decoding should make of it. The columns after
    // "taken" count only for arguments that are accepted.
    void routeArguments_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("grand");
        QTest::addColumn<bool>("offer");
        QTest::addColumn<QString>("offerAmount");
        DiscountPojo d;
        d.id = QStringLiteral("O7");
        DiscountPojo amount = d;
        amount.discountType = QStringLiteral("amount");
        amount.discountAmt = QStringLiteral("50");
        amount.billAmt = QStringLiteral("100");
        // A number for the total becomes text: 60.5 gives "60.5", and in a later row 120.0 keeps
        // its decimal as "120.0".
        QTest::newRow("grand as a number")
            << QVariant(QVariantMap {{"orderId", "4"}, {"grand", 60.5}, {"discountPojo", QVariant()}}) << true << "60.5"
            << false << "";
        QTest::newRow("grand as text, with an offer")
            << QVariant(QVariantMap {{"orderId", "4"}, {"grand", "60"}, {"discountPojo", QVariant::fromValue(d)}})
            << true << "60" << true << "";
        // What the dine-in payment page sends.
        QTest::newRow("offer as its row map")
            << QVariant(QVariantMap {{"orderId", "4"}, {"grand", 120.0}, {"discountPojo", amount.toMap()}}) << true
            << "120.0" << true << "50";
        // From here on the arguments have to be refused: the order id is missing, the offer is
        // plain text, or the argument is not a map at all.
        QTest::newRow("no order id") << QVariant(QVariantMap {{"grand", "60"}}) << false << "" << false << "";
        QTest::newRow("offer of another type")
            << QVariant(QVariantMap {{"orderId", "4"}, {"grand", "60"}, {"discountPojo", "O7"}}) << false << "" << false
            << "";
        QTest::newRow("not a map") << QVariant(QStringLiteral("4")) << false << "" << false << "";
    }
    void routeArguments()
    {
        QFETCH(QVariant, argument);
        const std::optional<QVariant> decoded = RouteGenerator::decodeArgument(QStringLiteral("SplitBill"), argument);
        QTEST(bool(decoded), "taken");
        // A refused argument holds no value to read, so the row ends here.
        if (!decoded)
            return;
        const SplitBillArgs args = decoded->value<SplitBillArgs>();
        QCOMPARE(args.orderId, QStringLiteral("4"));
        QTEST(args.grand, "grand");
        QTEST(bool(args.discountPojo), "offer");
        QFETCH(QString, offerAmount);
        // Only the row that sends the offer as a map names an amount. It shows that the fields
        // come through the conversion from the map.
        if (!offerAmount.isEmpty()) {
            QCOMPARE(args.discountPojo->id, OptText("O7"));
            QCOMPARE(args.discountPojo->discountType, OptText("amount"));
            QCOMPARE(args.discountPojo->discountAmt, OptText(offerAmount));
        }
    }

    // Lines of a table order kept on the service are never split by items.
    void splitItemsOnlyForLocalTables_data()
    {
        QTest::addColumn<bool>("online");
        QTest::newRow("local table") << false;
        QTest::newRow("server table") << true;
    }
    void splitItemsOnlyForLocalTables()
    {
        QFETCH(bool, online);
        OfflineOrder detail;
        DineInPaymentMap map;
        // An empty detail is enough: its presence, not its content, marks the table as one kept on
        // the server.
        if (online)
            map.onlinedetail = Order_DetailPojo {};
        DineInPaymentDialogState state(detail, map, {});
        state.initState();
        bool offered = false;
        // Searches the whole list, so the case does not depend on where the mode stands in it.
        for (const PaymentMode &m : std::as_const(state.paymentModes))
            offered = offered || m.id == DineInPaymentDialogState::SPLIT_ITEMS_MODE_ID;
        QCOMPARE(offered, !online);
    }
};

TAVIKORN_TEST_MAIN(TestSplitBillScreen)
#include "tst_splitbillscreen.moc"
