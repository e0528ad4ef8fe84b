/*
 * Opens the loyalty points dialog on a test screen and uses it through key presses and taps, with
 * customer searches answered by a fake back office. It is reached two ways: from checkout through
 * CheckoutScreenDialogs and from a payment through the SettlementDialogs functions. Both start a
 * task that ends in a CheckoutAnswer carrying a customer, a map, a flag or a text, depending on
 * the button. The tests check which buttons each way offers and what they answer; they read the
 * dialog before the closing tap and the answer after it.
 */
#include "CustomerFormFixture.h"
#include "ScreenFixture.h"
#include "checkout/AppSettlementDialogs.h"
#include "checkout/CheckoutScreenDialogs.h"
#include "checkout/loyalty/CustLoyaltyDialog.h"
#include "core/AppLocalizations.h"
#include "core/PlaceOrderProvider.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "customers/CustomFieldFormView.h"
#include "customers/VelkoAutoComplete.h"
#include "orders/OrderValues.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoButtonRed.h"
#include "ui/fields/VelkoSearch.h"
#include "ui/fields/VelkoTextField.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

using Reply = FakeBackOffice::Reply;
namespace Fx = CustomerFormFixture;

// The own points dialog as the cashier uses it: typed into with the keyboard and tapped, opened
// by checkout (continue) and by the payment dialogs (pay and redeem).
class TestCustLoyaltyDialog : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::unique_ptr<PlaceOrderProvider> provider;
    std::unique_ptr<CheckoutScreenDialogs> dialogs;
    SettlementDialogs settlement; // outlives the task its members start
    // Engaged while a dialog is open; both ways of opening share it, so a test has one dialog at a
    // time.
    std::optional<QCoro::Task<CheckoutAnswer>> task;

    static Json diya(const char *points)
    {
        // The birth date goes out as year-month-day and the field has to show it as 01/08/1992;
        // points is a text, as the state reads it.
        return {{"id", 202}, {"name", "Diya Kulkarni"}, {"phone_no", "9820000002"}, {"email", ""},
            {"address", "7 Law College Road"}, {"points", points}, {"birth_date", "1992-08-01"},
            {"card_data", Json::array()}};
    }
    CustLoyaltyDialog *openAtCheckout(const QString &bill)
    {
        task.emplace(dialogs->loyalty(false, std::nullopt, bill));
        settle();
        return topDialogPart<CustLoyaltyDialog>();
    }
    CustLoyaltyDialog *openAtPayment(LoyaltyDialogInput in)
    {
        settlement = appSettlementDialogs(screen.get(), provider.get());
        task.emplace(settlement.custLoyalty(std::move(in)));
        settle();
        return topDialogPart<CustLoyaltyDialog>();
    }
    CheckoutAnswer answer()
    {
        // Runs the event loop until the dialog closes, so the closing tap has to come before. The
        // reset keeps cleanup from finishing the same task again.
        CheckoutAnswer a = runTask(std::move(*task));
        task.reset();
        return a;
    }
    static void tap(QWidget *part) { tapInSight(part); }
    static void search(CustLoyaltyDialog *dialog, const QString &text)
    {
        QLineEdit *edit = dialog->searchBox()->search()->lineEdit();
        // Real key events reach the edit only with focus; Return is what starts the search.
        edit->setFocus();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen));
        provider = std::make_unique<PlaceOrderProvider>();
        dialogs = std::make_unique<CheckoutScreenDialogs>(screen.get(), *provider);
    }
    void cleanup()
    {
        // Order matters: the open dialog uses settlement, dialogs and the provider, so its task
        // ends before any of them goes, and the screen goes last in tearDown.
        finishDialogTask(task);
        settlement = {};
        OrderValues::deliveryOrderDetail.reset();
        dialogs.reset();
        provider.reset();
        tearDown();
    }

    // Checkout: the phone typed finds the customer, the points show large, and continue takes
    // the customer on; there is no pay or redeem.
    void checkoutContinuesWithTheCustomer()
    {
        // At one point per currency unit, 15 points would be worth 15 of the 250. So the missing
        // redeem button below comes from being at checkout, not from points without value.
        KeyConst::saveString(SettingKey::AmountPoint, "1");
        QVERIFY(Fx::storeFields({Fx::field(6, "radio_button", "Seating", false, {"Indoor", "Terrace"})}));
        bo->setReply("search_customer", Reply::json(Json::array({diya("15")})));
        CustLoyaltyDialog *dialog = openAtCheckout("250.0");
        QVERIFY(dialog);
        QVERIFY(!dialog->nameField()->isVisible());
        search(dialog, "9820000002");
        QTRY_VERIFY(dialog->pointsLabel()->isVisible());
        QCOMPARE(dialog->pointsLabel()->text(), QString("15"));
        QVERIFY(dialog->pointsLabel()->font().bold());
        // QFontInfo gives the pixel size really used; QFont::pixelSize is -1 when a font was set
        // in points.
        QVERIFY(QFontInfo(dialog->pointsLabel()->font()).pixelSize()
            > QFontInfo(dialog->nameField()->lineEdit()->font()).pixelSize());
        QCOMPARE(dialog->nameField()->text(), QString("Diya Kulkarni"));
        QCOMPARE(dialog->birthDateField()->text(), QString("01/08/1992"));
        // The two are absent in different ways: the pay button is not created at checkout and its
        // accessor gives null, while the redeem button exists but stays hidden.
        QVERIFY(!dialog->payButton());
        QVERIFY(!dialog->redeemButton()->isVisible());
        QVERIFY(dialog->continueButton()->isVisible());
        QVERIFY(dialog->continueButton()->height() >= 48);
        QVERIFY(dialog->skipButton()->isVisible());
        saveScreenshot(topDialog(), "105-checkout");
        tap(dialog->continueButton());
        const CheckoutAnswer a = answer();
        // On failure the message prints the text or flag that came instead, which tells skip from
        // close.
        QVERIFY2(a.customer, qPrintable(a.text.value_or("-") + u' ' + QString::number(a.flag.value_or(-1))));
        QCOMPARE(a.customer->name, OptText("Diya Kulkarni"));
    }

    // A payment: the redeem button names the points and what is left, and redeems them.
    void paymentRedeemsThePoints()
    {
        // Ten points make one unit, so 1000 points pay 100 of the 250 and 150 is left. The balance
        // is 1000 - 1000 + 250 = 250, the whole bill counting as new points.
        KeyConst::saveString(SettingKey::AmountPoint, "10");
        bo->setReply("search_customer", Reply::json(Json::array({diya("1000")})));
        CustLoyaltyDialog *dialog = openAtPayment({.amount = "250.0"});
        QVERIFY(dialog);
        search(dialog, "9820000002");
        QTRY_VERIFY(dialog->redeemButton()->isVisible());
        QVERIFY(dialog->payButton()->isVisible());
        QVERIFY(dialog->payButton()->text().contains(PrintFormat::setFormat("250.0")));
        QVERIFY(!dialog->continueButton());
        // The screenshot should show both buttons, so each scroll area around them is moved until
        // the pay button is in view.
        for (QWidget *p = dialog->redeemButton()->parentWidget(); p; p = p->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(p))
                scroll->ensureWidgetVisible(dialog->payButton());
        settle();
        saveScreenshot(topDialog(), "105-payment");
        tap(dialog->redeemButton());
        const CheckoutAnswer a = answer();
        QVERIFY(a.map);
        QCOMPARE(a.map->value("json").toMap().value("redeem_points").toString(), QString("1000"));
        QCOMPARE(a.map->value("payamt").toString(), PrintFormat::setFormat("150.0"));
        QCOMPARE(a.map->value("balLoyalty").toLongLong(), 250LL);
        QCOMPARE(a.customer->phone_no, OptText("9820000002"));
    }

    // Pay runs the validators: a package needs the name under its field; continue from order
    // entry does not ask for it.
    void payChecksTheFieldsContinueDoesNot_data()
    {
        QTest::addColumn<bool>("atCheckout");
        QTest::newRow("payment") << false;
        QTest::newRow("checkout") << true;
    }
    void payChecksTheFieldsContinueDoesNot()
    {
        QFETCH(bool, atCheckout);
        bo->setReply("search_customer", Reply::json(Json::array()));
        Order_DetailPojo order;
        // The order has a phone but no name, so the dialog opens with a customer whose name is
        // still missing.
        order.cust_phone = "9555";
        OrderValues::deliveryOrderDetail = order;
        if (atCheckout)
            task.emplace(dialogs->loyalty(true, std::nullopt, "100.0"));
        else {
            settlement = appSettlementDialogs(screen.get(), provider.get());
            task.emplace(settlement.custLoyalty({.isPackExist = true, .amount = "100.0"}));
        }
        settle();
        CustLoyaltyDialog *dialog = topDialogPart<CustLoyaltyDialog>();
        QVERIFY(dialog->nameField()->isVisible());
        // With a package the customer cannot be skipped, and the button is not even created.
        QVERIFY(!dialog->skipButton());
        VelkoButton *go = atCheckout ? dialog->continueButton() : dialog->payButton();
        tap(go);
        settle();
        if (!atCheckout) {
            QCOMPARE(dialog->nameField()->error(), tr_("empty_name"));
            // The refused press leaves the dialog open without an answer, so this row must not
            // call answer(); cleanup ends the task.
            QVERIFY(topDialogPart<CustLoyaltyDialog>());
            return;
        }
        const CheckoutAnswer a = answer();
        QCOMPARE(a.customer->phone_no, OptText("9555"));
    }

    // The red buttons: close answers false, skip "skip"; a tap outside nothing.
    void redButtons_data()
    {
        QTest::addColumn<QString>("press");
        QTest::newRow("close") << "close";
        QTest::newRow("skip") << "skip";
        QTest::newRow("outside") << "outside";
    }
    void redButtons()
    {
        QFETCH(QString, press);
        CustLoyaltyDialog *dialog = openAtCheckout("100.0");
        // The row "outside" is in neither pair, so no button is tapped for it.
        tapChoice(press, {{"close", dialog->closeButton()}, {"skip", dialog->skipButton()}});
        const CheckoutAnswer a = answer();
        // Each way out fills a different part of the answer, so the caller can tell close from
        // skip and both from a plain dismissal.
        if (press == u"close")
            QCOMPARE(a.flag, std::optional(false));
        else if (press == u"skip")
            QCOMPARE(a.text, OptText("skip"));
        else
            QVERIFY(a.dismissed());
    }
};

TAVIKORN_TEST_MAIN(TestCustLoyaltyDialog)
#include "tst_custloyaltydialog.moc"
