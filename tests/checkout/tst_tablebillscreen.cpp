/*
 * Opens the table bill dialog over a stored table order and works it as a cashier would, by taps
 * and typed keys on widgets found by object name. Each test saves its settings and order columns
 * first, because the dialog is built from them, then opens the bill and compares its widgets with
 * its state. The dialog runs as a pending coroutine task, and its result arrives when that task
 * ends. Time comes from the fixture's clock, so the dialog's delays pass when a test advances it.
 */
#include "FakeClock.h"
#include "ScreenFixture.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/DBDiscount.h"
#include "checkout/ShowOrderDialog.h"
#include "checkout/loyalty/VOLMDialog.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/host/VelkoDialog.h"

#include <QLineEdit>
#include <QTest>
#include <memory>

class TestTableBillScreen : public QObject, ScreenFixture
{
    Q_OBJECT

    std::unique_ptr<PlaceOrderProvider> provider;
    // Kept as a member because the paid result is later written back into the same order that
    // opened the dialog.
    OfflineOrder detail;
    // The open dialog's pending result. A test that moves the task out to await it must also reset
    // this, or cleanup would be handed a moved-from task.
    std::optional<QCoro::Task<std::optional<BillResult>>> task;

    // The bill of one line over the screen, past its start step.
    ShowOrderDialog *openBill(const QStringList &columns = {})
    {
        const QString id = TableOrderFixtures::open();
        if (!columns.isEmpty())
            TableOrderFixtures::setColumns(id, columns);
        detail = DBOfflineOrder::getOrderData(id);
        DishOrderPojo line;
        line.dishname = QStringLiteral("Masala Chai");
        line.qty = QStringLiteral("2");
        line.priceperdish = QStringLiteral("50");
        line.price = QStringLiteral("100");
        AppConst::dishorederlist = {line};
        provider->getConfig();
        CheckoutMap map;
        map.grandTotal = 1000;
        map.subTotal = 1000;
        task = ShowOrderDialog::open(screen.get(), detail, map, {}, false, *provider);
        // The dialog counts as started only once this delay has passed on the fixture's clock.
        env->clock->advance(ShowOrderDialogState::START_DELAY_MS);
        VelkoDialog *d = topDialog();
        return d ? qobject_cast<ShowOrderDialog *>(d->part()) : nullptr;
    }

    // Looks inside one section because both the discount and the service charge name their radio
    // "radioAmount"; a search from the root could return the wrong one. Gives null if the section
    // or the widget is absent.
    template <typename T> static T *in(QWidget *root, const char *section, const char *name)
    {
        auto *s = root->findChild<QWidget *>(QLatin1String(section));
        return s ? s->findChild<T *>(QLatin1String(name)) : nullptr;
    }

    // A null widget is recorded as a failure here, but QVERIFY returns from this helper alone and
    // the calling test runs on.
    static void tap(QWidget *w)
    {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton);
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        provider = std::make_unique<PlaceOrderProvider>();
    }
    // The dialog is finished first because it was opened with a reference to the provider, which
    // must outlive it.
    void cleanup()
    {
        finishDialogTask(task);
        provider.reset();
        tearDown();
    }

    // The discount's amount radio empties the field and the discount on every tap; the service
    // charge's keeps its amount when tapped again.
    void amountRadioTappedAgain()
    {
        KeyConst::saveVal(SettingKey::ServiceCharge, true);
        ShowOrderDialog *bill = openBill();
        QVERIFY(bill);
        tap(in<QWidget>(bill, "billDiscountSection", "radioAmount"));
        auto *amount = bill->findChild<VelkoTextField *>(QStringLiteral("billDiscountAmt"));
        QTRY_VERIFY(amount->isVisible());
        // Typed key by key rather than set, so the field's own input handling carries the amount
        // into the state.
        QTest::keyClicks(amount->lineEdit(), "50");
        QCOMPARE(bill->state().dis_amt, 50.0);
        tap(in<QWidget>(bill, "billDiscountSection", "radioAmount"));
        // The field empties with a delay the test waits for; the amounts are compared after that.
        QTRY_COMPARE(amount->text(), QString());
        QCOMPARE(bill->state().dis_amt, 0.0);
        QCOMPARE(bill->state().totalDiscount, 0.0);

        // The discount is back at 0 here, so the payable checked at the end is 1000 + 30 = 1030.
        tap(in<QWidget>(bill, "billServiceChargeSection", "radioAmount"));
        auto *charge = bill->findChild<VelkoTextField *>(QStringLiteral("billServiceChargeAmt"));
        QTRY_VERIFY(charge->isVisible());
        QTest::keyClicks(charge->lineEdit(), "30");
        QCOMPARE(bill->state().serviceCharge, 30.0);
        tap(in<QWidget>(bill, "billServiceChargeSection", "radioAmount"));
        QCOMPARE(charge->text(), QStringLiteral("30"));
        QCOMPARE(bill->state().serviceCharge, 30.0);
        QCOMPARE(bill->state().payable, 1030.0);
    }

    // A VOLM redemption held: no discount or offer section, the remove button instead.
    void volmHidesTheDiscount()
    {
        KeyConst::saveVal(SettingKey::VolmPoint, true);
        DiscountPojo volm;
        volm.id = QStringLiteral("30");
        volm.name = QStringLiteral("VOLM");
        volm.type = QStringLiteral("volm_offer");
        volm.discountType = QStringLiteral("amount");
        QVERIFY(DBDiscount::addDiscount(volm) > 0);
        // The stored redemption agrees with the bill: 12 % of 1000 is 120, the same amount as in
        // billdiscountamt.
        ShowOrderDialog *bill
            = openBill({R"(order_discount={"discount_amount":"120.0","discount_per":12.0,"offer_type":"volm_offer"})",
                "cust_phone=9000", "billdiscountamt=120"});
        QVERIFY(bill);
        QVERIFY(bill->state().volmCust);
        // The sections must be absent from the widget tree, as findChild would also find a hidden
        // one.
        QVERIFY(!bill->findChild<QWidget *>(QStringLiteral("billDiscountSection")));
        QVERIFY(!bill->findChild<QWidget *>(QStringLiteral("billOfferSection")));
        QVERIFY(bill->findChild<QWidget *>(QStringLiteral("billRemoveVolm")));
        tap(bill->findChild<QWidget *>(QStringLiteral("billRemoveVolm")));
        QTRY_VERIFY(bill->findChild<QWidget *>(QStringLiteral("billDiscountSection")));
    }

    // The bill opens the VOLM dialog over its table order: the order's phone is looked up, no skip
    // is offered, and the points applied become the bill's VOLM redemption.
    void volmAppliedThroughTheDialog()
    {
        KeyConst::saveVal(SettingKey::VolmPoint, true);
        DiscountPojo volm;
        volm.id = QStringLiteral("30");
        volm.name = QStringLiteral("VOLM");
        volm.type = QStringLiteral("volm_offer");
        volm.discountType = QStringLiteral("amount");
        QVERIFY(DBDiscount::addDiscount(volm) > 0);
        // The reply has to be in place before the look-up delay is advanced, since that is what
        // sends the request.
        bo->setReply("volm_customer_reward_info",
            FakeBackOffice::Reply::json({{"reward_information", {{"redeemable_points", 40}}}}));
        ShowOrderDialog *bill = openBill({"cust_phone=9000"});
        QVERIFY(bill);
        tap(bill->findChild<QWidget *>(QStringLiteral("billApplyVolm")));
        QTRY_VERIFY(topDialogPart<VOLMDialog>());
        VOLMDialog *dialog = topDialogPart<VOLMDialog>();
        QCOMPARE(dialog->phoneField()->lineEdit()->text(), QStringLiteral("9000"));
        QVERIFY(!dialog->skipButton()->isVisible());
        env->clock->advance(VOLMDialogState::LOOK_UP_DELAY_MS);
        QTRY_VERIFY(dialog->applyButton()->isVisible());
        QVERIFY(!dialog->pointsSkipButton()->isVisible());
        QCOMPARE(bo->last("volm_customer_reward_info")->qfield("contact_number"), QStringLiteral("9000"));
        tapThroughWindow(dialog->applyButton());
        QTRY_VERIFY(bill->state().volmCust);
        // The service answers the points as the number 40, while the redemption holds them as the
        // text "40".
        QCOMPARE(bill->state().volmCust->value(QStringLiteral("redeem_point")), QVariant(QStringLiteral("40")));
        QTRY_VERIFY(bill->findChild<QWidget *>(QStringLiteral("billRemoveVolm")));
    }

    // Pay answers the bill result, which finishing keeps on the table order; the printed bill is
    // counted on the order.
    void payGivesTheBillResult()
    {
        KeyConst::saveVal(SettingKey::CashierPermission, true);
        // Opened by hand instead of through openBill because the order's id is needed at the end
        // to read its print count.
        const QString id = TableOrderFixtures::open();
        detail = DBOfflineOrder::getOrderData(id);
        provider->getConfig();
        CheckoutMap map;
        map.grandTotal = 1000;
        map.subTotal = 1000;
        task = ShowOrderDialog::open(screen.get(), detail, map, {}, false, *provider);
        env->clock->advance(ShowOrderDialogState::START_DELAY_MS);
        auto *bill = qobject_cast<ShowOrderDialog *>(topDialog()->part());
        QVERIFY(bill);
        // Stands in for the printer and completes at once. It must be set before the print tap,
        // and the receipt is still counted.
        bill->state().hooks.printBill = [](SendOrderPojo, bool) -> QCoro::Task<void> { co_return; };
        // Percent mode comes first so that the chip "10" means 10 % of 1000: a discount of 100 and
        // a total of 900.
        bill->state().discountAsPercent();
        bill->state().chooseDiscountChip(QStringLiteral("10"));
        tap(bill->findChild<QWidget *>(QStringLiteral("billPrint")));
        QTRY_COMPARE(bill->state().receiptCnt, 1);
        tap(bill->findChild<QWidget *>(QStringLiteral("billPay")));
        const std::optional<BillResult> result = runTask(std::move(*task));
        task.reset();
        QVERIFY(result);
        QCOMPARE(result->grandTotal, 900.0);
        std::optional<Order_DetailPojo> online;
        // The service's order is left empty, so the result lands on the local one. The JSON keeps
        // plain numbers ("100.0", 10.0) while the amount column gets two decimals ("100.00").
        ShowOrderDialogState::keepBillResult(detail, online, *result);
        QCOMPARE(detail.order_discount, OptText(R"({"discount_amount":"100.0","discount_per":10.0})"));
        QCOMPARE(detail.bill_amt_discount, OptText("100.00"));
        // Read from the database by id: the one print raised the count, and paying did not add to
        // it.
        QCOMPARE(DBOfflineOrder::getPrintCnt(id), 1);
    }

    // A print with "print_update_dinein_order" off leaves the lines, totals and buttons only.
    void printLocksTheBill()
    {
        // Switched on so that the bill has a service charge section which the print can take away.
        KeyConst::saveVal(SettingKey::ServiceCharge, true);
        ShowOrderDialog *bill = openBill({R"(order_discount={"discount_amount":"100.0","discount_per":10.0})"});
        QVERIFY(bill);
        bill->state().hooks.printBill = [](SendOrderPojo, bool) -> QCoro::Task<void> { co_return; };
        QVERIFY(bill->findChild<QWidget *>(QStringLiteral("billDiscountSection")));
        tap(bill->findChild<QWidget *>(QStringLiteral("billPrint")));
        QTRY_VERIFY(!bill->findChild<QWidget *>(QStringLiteral("billDiscountSection")));
        QTRY_VERIFY(!bill->findChild<QWidget *>(QStringLiteral("billServiceChargeSection")));
        QVERIFY(bill->findChild<QWidget *>(QStringLiteral("billPay")));
        // Locking hides the discount section but keeps the stored discount: 1000 less 10 % is
        // still 900.
        QCOMPARE(bill->state().payable, 900.0);
    }

    // Cancel closes the bill without a result.
    void cancelGivesNothing()
    {
        ShowOrderDialog *bill = openBill();
        QVERIFY(bill);
        tap(bill->findChild<QWidget *>(QStringLiteral("billCancel")));
        QTRY_VERIFY(!topDialog());
        // The task still has to be run to its end after the dialog is gone; it then yields an
        // empty optional.
        QVERIFY(!runTask(std::move(*task)));
        task.reset();
    }
};

TAVIKORN_TEST_MAIN(TestTableBillScreen)
#include "tst_tablebillscreen.moc"
