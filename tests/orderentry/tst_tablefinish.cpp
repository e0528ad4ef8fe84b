/*
 * Runs the finish and the cancellation of a table order with scripted dialogs in place of the real
 * ones. Set-up stores an order with two lines, loads it into a PlaceOrderState and installs
 * dialogs that note their name in a shared list and give a prepared answer. A test changes answers
 * or settings, drives the finish, and reads from the list how far it went: loyalty or Reelo, bill,
 * tip, payment. The remaining checks compare the cart, the order header, the stored rows and the
 * kitchen's rows. Answers must be set before the drive, and the dialogs removed before this object
 * goes.
 */
#include "TableScreenFixture.h"
#include "TableSendFixture.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "catalog/DBDiscount.h"
#include "checkout/TableOrderFinish.h"
#include "checkout/dinein/DineInPaymentDialogState.h"
#include "core/AppLocalizations.h"
#include "orderentry/PlaceOrder.h"
#include "orders/UploadOrderService.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace KitchenFixtures;
using namespace TableOrderFixtures;

// Finishing a table order through its dialogs, cancelling it, and the kitchen's item statuses.
class TestTableFinish : public QObject
{
    Q_OBJECT
    std::unique_ptr<TableSendFixture> f;
    QString orderId;
    QStringList lineIds;

    // What the scripted dialogs were asked, in turn, and what they answer.
    QStringList calls;
    QString confirmMessage;
    bool confirmYes = true;
    bool pinGiven = true;
    CheckoutAnswer loyaltyAnswer;
    CheckoutAnswer reeloAnswer;
    // Without a value the bill counts as closed by the cashier, which ends the finish there.
    // init() puts a full bill here.
    std::optional<BillResult> billAnswer;
    std::optional<QVariantMap> tipAnswer;
    std::optional<QString> payAnswer;
    CheckoutMap billTotals;
    bool billPayNow = true;
    // Stays empty when the payment dialog is not reached, so tests also use it to tell whether a
    // finish got that far.
    std::optional<DineInPaymentMap> paid;
    // Counted when the bill opens, because the redeemed lines are meant to be gone again by the
    // time a stopped finish returns.
    int offerLinesAtBill = -1;
    QString handheldAddsAt; // the dialog during which a handheld's line is stored
    // Stores a line straight into the database while the named dialog is open, leaving the cart in
    // memory one line behind. The loyalty and bill dialogs call it, so those are the names that
    // have an effect.
    void handheldStep(const char *step)
    {
        if (handheldAddsAt == QLatin1String(step))
            QVERIFY(!addLine(orderId).isEmpty());
    }

    // The dialogs note their call before they answer, so the list shows the order in which they
    // were asked. They capture this object, and cleanup() has to uninstall them.
    void script()
    {
        TableOrderFinish::Dialogs d;
        d.confirm = [this](QObject *, QString title, QString message) -> QCoro::Task<bool> {
            calls << "confirm:" + title;
            confirmMessage = message;
            co_return confirmYes;
        };
        // Records the setting key as well as the title, so cancelAsks() can tell which PIN was
        // asked for.
        d.askPin = [this](QObject *, QString key, QString title, QString, QString) -> QCoro::Task<bool> {
            calls << "pin:" + key + ":" + title;
            co_return pinGiven;
        };
        d.loyalty = [this](QObject *, bool, QString, OfflineOrder) -> QCoro::Task<CheckoutAnswer> {
            calls << "loyalty";
            handheldStep("loyalty");
            co_return loyaltyAnswer;
        };
        d.reelo = [this](QObject *, QString, OfflineOrder) -> QCoro::Task<CheckoutAnswer> {
            calls << "reelo";
            co_return reeloAnswer;
        };
        // Takes copies of the totals and the pay-now flag as the bill is opened with them, since
        // the order may change both later in the finish.
        d.bill = [this](QObject *, OfflineOrder &, CheckoutMap totals, std::optional<Order_DetailPojo>, bool payNow,
                     PlaceOrderProvider &) -> QCoro::Task<std::optional<BillResult>> {
            calls << "bill";
            handheldStep("bill");
            billTotals = totals;
            billPayNow = payNow;
            offerLinesAtBill = int(OfferHelper::offerItemList.size());
            co_return billAnswer;
        };
        d.tip = [this](QObject *, double, double, PlaceOrderProvider &) -> QCoro::Task<std::optional<QVariantMap>> {
            calls << "tip";
            co_return tipAnswer;
        };
        d.payment = [this](QObject *, OfflineOrder &, DineInPaymentMap map, TableOrderFinish::KdsCallback,
                        PlaceOrderProvider *) -> QCoro::Task<std::optional<QString>> {
            calls << "pay";
            paid = map;
            co_return payAnswer;
        };
        TableOrderFinish::setDialogs(std::move(d));
    }
    // Its total of 38 differs on purpose from the 40 of the order, so a test can tell which of the
    // two was passed on.
    static BillResult bill()
    {
        BillResult r;
        r.discountJson = QStringLiteral("{}");
        r.billAmtDis = QStringLiteral("4.00");
        r.offerId = QStringLiteral("9");
        r.offerName = QStringLiteral("Happy hour");
        r.serviceCharge = QStringLiteral("2.0");
        r.grandTotal = 38;
        r.subTotal = 36;
        return r;
    }
    // Reads the shared cart in line order; a line without a status shows as an empty text.
    static QStringList statuses()
    {
        QStringList out;
        for (const DishOrderPojo &l : std::as_const(AppConst::dishorederlist))
            out << l.status.value_or(QString());
        return out;
    }
    static QStringList cartText()
    {
        QStringList out;
        for (const DishOrderPojo &l : std::as_const(AppConst::dishorederlist))
            out << l.dishname.value_or(QString()) + " x" + l.qty.value_or(QString());
        return out;
    }
    // A failing QVERIFY here leaves this helper and not the test, which goes on to its own checks
    // with the failure already recorded.
    void finish() { QVERIFY(f->drive(TableOrderFinish::finishClick(f->order.get(), nullptr))); }
    // The outlet's Reelo offer, and a redemption of one loaded tea.
    static QVariantMap reeloRedemption()
    {
        // Stored in the discount table as a side effect: the redemption alone does not set up the
        // outlet's offer.
        DiscountPojo r;
        r.id = QStringLiteral("77");
        r.name = QStringLiteral("Reelo");
        r.type = QStringLiteral("reelo_offer");
        r.discountType = QStringLiteral("percentage");
        DBDiscount::addDiscount(r);
        const QVariantList products {QVariantMap {{"_id", "1"}, {"quantity", 1}}};
        return {{"applyDis", true}, {"itemOffer", true}, {"phone", "5550199"}, {"products", products},
            {"discount_type", "percentage"}, {"discount_value", 10}};
    }

private slots:
    // One object serves all rows, so the answers and the record are put back here. The order is
    // stored before it is loaded and loaded before it is counted, so the totals rest on the stored
    // lines.
    void init()
    {
        f = std::make_unique<TableSendFixture>();
        addTable("12", DBTable::STATUS_ACTIVE);
        orderId = open(tableOrder("12"));
        // Two lines of Tea that together come to the 40.0 the later tests expect.
        lineIds = QStringList {addLine(orderId), addLine(orderId)};
        f->load(orderId);
        f->order->orderNo = QStringLiteral("A-1");
        f->order->token = QStringLiteral("5");
        f->order->cal();
        TableOrderSend::attach(*f->order, nullptr);
        calls.clear();
        confirmYes = pinGiven = true;
        loyaltyAnswer = reeloAnswer = CheckoutAnswer {};
        billAnswer = bill();
        tipAnswer.reset();
        payAnswer.reset();
        paid.reset();
        handheldAddsAt.clear();
        script();
    }
    void cleanup()
    {
        // Removed before the fixture is destroyed, as the scripted dialogs point into this object.
        TableOrderFinish::setDialogs({});
        f.reset();
    }

    void unsentLinesAreSentInstead_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes sends") << true;
        QTest::newRow("no") << false;
    }
    void unsentLinesAreSentInstead()
    {
        QFETCH(bool, yes);
        confirmYes = yes;
        // Two punched dishes that have not been sent; the question shown to the cashier names this
        // number.
        TableSendFixture::punch(TableSendFixture::dish("2", "Coffee"));
        TableSendFixture::punch(TableSendFixture::dish("9", "Cake"));
        finish();
        QCOMPARE(calls, QStringList {"confirm:" + tr_("dialog_title_finish_order")});
        QCOMPARE(confirmMessage, tr_("txt1") + " 2 " + tr_("txt2"));
        // After yes the two new lines join the two stored ones, which makes 4, and the kitchen
        // gets one job. After no the table keeps its 2 and nothing is printed.
        QTRY_COMPARE(f->storedLines(orderId), yes ? 4 : 2);
        QTRY_COMPARE(f->kitchen.jobs().size(), yes ? 1 : 0);
        // Even a yes sends the lines and stops. Paying takes another press of finish.
        QVERIFY(!paid);
    }

    // A handheld's line stored while the table is open: the server's reload brings it into the
    // cart, unsent lines staying last.
    void handheldLineReachesTheOpenCart()
    {
        TableSendFixture::punch(TableSendFixture::dish("2", "Coffee"));
        // Goes to the database alone; the open cart learns of it when the server reports its
        // update in the next line.
        addLine(orderId);
        f->server.updateData();
        // The stored lines come first, now three, and the unsent Coffee is put back behind them.
        QCOMPARE(cartText(), (QStringList {"Tea x1", "Tea x1", "Tea x1", "Coffee x1"}));
        QCOMPARE(AppConst::dishorederlist.last().isnew, std::optional(true));
        // The two lists are parallel, so a reload that rebuilt one without the other would show
        // here as different lengths.
        QCOMPARE(AppConst::selidlist.size(), AppConst::dishorederlist.size());
    }

    // A finish over a cart older than the stored order reads it again and says so before any bill.
    void staleCartIsReadAgainBeforeBilling()
    {
        const double before = f->order->grandTotal;
        addLine(orderId);
        finish();
        // The reload ends this finish, so no dialog was asked at all.
        QCOMPARE(calls, QStringList {});
        QCOMPARE(cartText().size(), 3);
        QCOMPARE(f->w->hook.messages, QStringList {tr_("table_order_reloaded")});
        QVERIFY(f->order->grandTotal > before);
        billAnswer.reset(); // the bill is closed: what it was opened with is enough
        // The cart now matches the stored order, so the same press goes on to the bill and hands
        // it the new total.
        finish();
        QCOMPARE(calls, QStringList {"bill"});
        QCOMPARE(billTotals.grandTotal, f->order->grandTotal);
    }

    // A handheld's line stored while a dialog of the finish is open: before the bill it is read in
    // and the bill is not drawn; after it the payment gets the lines the bill was drawn from, and
    // its "reloaded" reads the cart again and says so.
    void handheldLineDuringTheFinish_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("billed");
        // The line arrives before the bill, so neither bill nor payment opens; -1 stands for no
        // payment.
        QTest::newRow("during the loyalty step") << "loyalty" << QStringList {"loyalty"} << -1;
        // The bill is already drawn from two lines when the third is stored, and the payment is
        // told of those 2.
        QTest::newRow("while the bill is open") << "bill" << QStringList {"loyalty", "bill", "pay"} << 2;
    }
    void handheldLineDuringTheFinish()
    {
        QFETCH(QString, at);
        QFETCH(QStringList, expected);
        QFETCH(int, billed);
        // Switches the loyalty step on, which gives the first row a dialog to store its line in.
        KeyConst::saveVal(SettingKey::LoyaltyOffer, true);
        handheldAddsAt = at;
        // Stands for a payment dialog that found the order changed. The first row ends before it
        // is used.
        payAnswer = DineInPaymentDialogState::RELOADED;
        const double before = f->order->grandTotal;
        finish();
        QCOMPARE(calls, expected);
        QCOMPARE(paid ? int(paid->billedLines.value_or(QStringList()).size()) : -1, billed);
        // The stored order has three lines by now; its first two are those the bill was drawn
        // from.
        if (paid)
            QCOMPARE(*paid->billedLines, DBOfflineOrderDetail::billedLines(orderId).mid(0, 2));
        // Both rows end alike from here on: three lines in the cart, one message and a higher
        // total.
        QCOMPARE(cartText().size(), 3);
        QCOMPARE(f->w->hook.messages, QStringList {tr_("table_order_reloaded")});
        QVERIFY(f->order->grandTotal > before);
    }

    void loyaltyStep_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("withReelo");
        const QStringList toPay {"bill", "pay"};
        // An explicit false from the loyalty dialog stops the finish, while closing it, as in the
        // next row, goes on to the bill.
        QTest::newRow("loyalty false stops") << "loyalty_offer"
                                             << "false" << QStringList {"loyalty"} << false;
        QTest::newRow("loyalty closed goes on") << "loyalty_offer"
                                                << "" << QStringList {"loyalty"} + toPay << false;
        QTest::newRow("loyalty customer") << "loyalty_offer"
                                          << "customer" << QStringList {"loyalty"} + toPay << false;
        // Closing the Reelo dialog stops the finish, the opposite of the loyalty dialog. Going on
        // without an offer takes an explicit "skip".
        QTest::newRow("reelo closed stops") << "reelo"
                                            << "" << QStringList {"reelo"} << false;
        QTest::newRow("reelo skip") << "reelo"
                                    << "skip" << QStringList {"reelo"} + toPay << false;
        // A map whose applyDis is false lets the finish go on, but the bill gets no Reelo
        // customer.
        QTest::newRow("reelo without applyDis") << "reelo"
                                                << "noApply" << QStringList {"reelo"} + toPay << false;
        // Having no offer still names a customer, so the bill receives it just as it does when an
        // offer is applied.
        QTest::newRow("reelo nooffer") << "reelo"
                                       << "nooffer" << QStringList {"reelo"} + toPay << true;
        QTest::newRow("reelo applied") << "reelo"
                                       << "apply" << QStringList {"reelo"} + toPay << true;
        QTest::newRow("reelo points") << "reelo"
                                      << "points" << QStringList {"reelo"} + toPay << true;
    }
    void loyaltyStep()
    {
        QFETCH(QString, setting);
        QFETCH(QString, answer);
        QFETCH(QStringList, expected);
        QFETCH(bool, withReelo);
        KeyConst::saveVal(setting == u"reelo" ? SettingKey::Reelo : SettingKey::LoyaltyOffer, true);
        // Set so that the customer row can show it being cleared; the rows of the other answers
        // must leave it on.
        f->order->payNow = true;
        CustomerPojo customer;
        customer.phone_no = QStringLiteral("5550101");
        // Refers to the answer of the dialog this row switches on. An empty answer text matches
        // none of the cases below and keeps the dismissed answer from init().
        CheckoutAnswer &a = setting == u"reelo" ? reeloAnswer : loyaltyAnswer;
        if (answer == u"false")
            a.flag = false;
        else if (answer == u"customer")
            a.customer = customer;
        else if (answer == u"skip")
            a.text = answer;
        else if (answer == u"noApply")
            a.map = QVariantMap {{"applyDis", false}, {"phone", "1"}};
        else if (answer == u"nooffer")
            a.map = QVariantMap {{"action", "nooffer"}, {"phone", "1"}};
        else if (answer == u"apply")
            a.map = QVariantMap {{"applyDis", true}, {"phone", "1"}};
        else if (answer == u"points")
            a.map = QVariantMap {{"phone", "1"}, {"applyDis", true}, {"discount_value", 40.0}};
        finish();
        QCOMPARE(calls, expected);
        // The rows that stop earlier leave no totals to look at.
        if (!calls.contains("bill"))
            return;
        QCOMPARE(billTotals.reeloCust.has_value(), withReelo);
        QCOMPARE(billTotals.loyaltyCust.has_value(), answer == u"customer");
        // A loyalty customer clears pay-now before the bill opens.
        QCOMPARE(billPayNow, answer != u"customer");
        // The bill opens with the order's full total in every row that reaches it, even in the
        // points row with its discount_value of 40.
        QCOMPARE(billTotals.grandTotal, 40.0);
        QCOMPARE(billTotals.orderNo, QString("A-1"));
    }

    void billAnswerFillsTheHeader_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("phone");
        QTest::newRow("volm") << "volm" << false << "5550001";
        QTest::newRow("reelo") << "reelo" << false << "5550002";
        // With both customers in the bill's answer the volm phone is the one stored, 5550001 and
        // not 5550002.
        QTest::newRow("volm over reelo, server-held") << "both" << true << "5550001";
        QTest::newRow("none") << "" << false << "";
    }
    void billAnswerFillsTheHeader()
    {
        QFETCH(QString, customer);
        QFETCH(bool, online);
        QFETCH(QString, phone);
        if (customer == u"volm" || customer == u"both")
            billAnswer->volm = QVariantMap {{"phone", "5550001"}};
        if (customer == u"reelo" || customer == u"both")
            billAnswer->reelo = QVariantMap {{"phone", "5550002"}};
        // A server-held order has a second header beside the local one, and the bill's answer has
        // to reach both.
        if (online) {
            f->order->dineinOnline = true;
            f->order->onlineDetail = Order_DetailPojo();
        }
        finish();
        // Read after the finish has returned, so these are the values the bill's answer left in
        // the order's own header.
        const OfflineOrder &h = *f->order->detail;
        QCOMPARE(h.offerid, std::optional<QString>("9"));
        QCOMPARE(h.offernm, std::optional<QString>("Happy hour"));
        QCOMPARE(h.order_discount, std::optional<QString>("{}"));
        QCOMPARE(h.service_charge, std::optional<QString>("2.0"));
        QCOMPARE(h.bill_amt_discount, std::optional<QString>("4.00"));
        QCOMPARE(h.cust_phone.value_or(QString()), phone);
        // The payment receives the server's header when the order has one and nothing in its place
        // otherwise.
        QCOMPARE(paid->onlinedetail.has_value(), online);
        if (online) {
            const Order_DetailPojo &o = *f->order->onlineDetail;
            QCOMPARE(o.offer_id, std::optional<QString>("9"));
            QCOMPARE(o.offer_name, std::optional<QString>("Happy hour"));
            QCOMPARE(o.discount, std::optional<QString>("{}"));
            QCOMPARE(o.service_charge, std::optional<QString>("2.0"));
            QCOMPARE(o.bill_amt_discount, std::optional<QString>("4.00"));
        }
    }

    void tipBeforePayment_data()
    {
        QTest::addColumn<QString>("tipCal");
        QTest::addColumn<bool>("tipGiven");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("tips off") << "disable" << false << QStringList {"bill", "pay"};
        QTest::newRow("tip given") << "enable" << true << QStringList {"bill", "tip", "pay"};
        // Closing the tip dialog is not the same as giving no tip: the finish ends and the payment
        // is not opened.
        QTest::newRow("tip dismissed pays nothing") << "enable" << false << QStringList {"bill", "tip"};
    }
    void tipBeforePayment()
    {
        QFETCH(QString, tipCal);
        QFETCH(bool, tipGiven);
        QFETCH(QStringList, expected);
        KeyConst::saveString(SettingKey::TipCalculation, tipCal);
        if (tipGiven)
            tipAnswer = QVariantMap {{"tip_amount", "3.80"}};
        finish();
        QCOMPARE(calls, expected);
        // The dismissed row ends here, as there is no payment map to read.
        if (!paid)
            return;
        QCOMPARE(paid->tip.has_value(), tipGiven);
        QCOMPARE(paid->orderNo, QString("A-1"));
        QCOMPARE(paid->token, QString("5"));
        // The payment gets both totals: the 40 of the order before the bill and the 38 that the
        // bill answered.
        QCOMPARE(paid->originalGrand, 40.0);
        QCOMPARE(paid->bill.grandTotal, 38.0);
    }

    void billCloseRereadsTheReceiptCount()
    {
        billAnswer.reset();
        f->order->payNow = true;
        // Changes the stored row behind the loaded order, as a receipt printed from the bill
        // would. The loaded header must have 2 after the bill is closed.
        setColumns(orderId, {"receipt_cnt=2"});
        finish();
        QCOMPARE(calls, QStringList {"bill"});
        QCOMPARE(f->order->detail->receiptCnt, 2);
        // Pay-now was set for this one attempt; left on after a closed bill it would carry over
        // into the next finish.
        QVERIFY(!f->order->payNow);
    }

    void paymentAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("uploading");
        // Cleared means that the cart is empty and the order state is back at takeaway.
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("recounted");
        QTest::newRow("added") << "added" << false << true << true;
        QTest::newRow("added while uploading") << "added" << true << true << true;
        QTest::newRow("resetOrder") << "resetOrder" << false << false << true;
        // An unknown answer changes nothing, not even the total, whereas a closed dialog in the
        // next row does lead to a recount.
        QTest::newRow("other text") << "other" << false << false << false;
        QTest::newRow("closed") << "" << false << false << true;
    }
    void paymentAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(bool, uploading);
        QFETCH(bool, cleared);
        QFETCH(bool, recounted);
        UploadOrderService upload(nullptr);
        QSignalSpy steps(&upload, &UploadOrderService::chainEnded);
        PlaceOrderState::Host host;
        host.uploadService = &upload;
        // The host is handed over at construction, so the fixture's order is replaced by one that
        // knows the upload service, then loaded and counted again.
        f->order = std::make_unique<PlaceOrderState>(f->w->scope, host);
        f->load(orderId);
        f->order->cal();
        if (!answer.isEmpty())
            payAnswer = answer;
        // Keeps the upload's coroutine alive while it waits for its reply; it is driven to its end
        // further down.
        std::optional<QCoro::Task<void>> first;
        if (uploading) {
            // A cancelled order of another sitting is on its way to the service, its reply held back.
            const QString other = open(tableOrder("0", "B-2"));
            QVERIFY(!addLine(other).isEmpty());
            QVERIFY(DBOfflineOrder::cancelorder(other));
            // Holding the reply back for 1500 ms keeps the service busy when the payment is
            // answered, which is the case this row is about.
            f->w->bo.setReply("dinein_offline_order_add", FakeBackOffice::Reply::json({{"success", 1}}).after(1500));
            first = upload.getData();
            QVERIFY(upload.isBusy());
        }
        // A stale total shows whether the answer recounted.
        f->order->grandTotal = 999;
        // Enters at the payment step directly, so neither the bill nor the tip has to be scripted
        // here.
        QVERIFY(f->drive(TableOrderFinish::dineInPaymentMode(f->order.get(), nullptr, DineInPaymentMap {})));
        QCOMPARE(AppConst::dishorederlist.isEmpty(), cleared);
        QCOMPARE(f->order->action == PlaceOrderState::TAKEAWAY, cleared);
        QCOMPARE(f->order->grandTotal != 999, recounted);
        // The earlier upload has to end before its signals are counted, or the count would depend
        // on timing.
        if (first)
            QVERIFY(f->drive(std::move(*first)));
        // An "added" answer leads to one ended chain, and still to one when an upload was already
        // running. The other answers start none.
        if (cleared)
            QTRY_COMPARE(steps.count(), 1);
        else
            QCOMPARE(steps.count(), 0);
        // The request seen in the uploading row belongs to the cancelled order; the other rows
        // send none.
        QCOMPARE(f->w->bo.requests("dinein_offline_order_add").size(), size_t(uploading ? 1 : 0));
    }

    // Closing any dialog after a Reelo redemption leaves the cart as before it.
    void reeloLinesGoAtEveryStop_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("bill closed") << "bill";
        QTest::newRow("tip closed") << "tip";
        QTest::newRow("payment closed") << "pay";
    }
    void reeloLinesGoAtEveryStop()
    {
        QFETCH(QString, stop);
        // The scripted redemption covers one loaded Tea, so the finish adds an offer line to the
        // cart before the bill opens.
        KeyConst::saveVal(SettingKey::Reelo, true);
        reeloAnswer.map = reeloRedemption();
        if (stop == u"bill") {
            billAnswer.reset();
        } else {
            billAnswer->reelo = reeloAnswer.map;
            // Both remaining rows need the tip step. The tip row leaves its answer empty, which
            // closes that dialog; the payment row gives a tip of 0 and is stopped by the empty
            // payment answer.
            KeyConst::saveString(SettingKey::TipCalculation, QStringLiteral("enable"));
            if (stop == u"pay")
                tipAnswer = QVariantMap {{"tip_amount", "0"}};
        }
        const QStringList before = cartText();
        const double grand = f->order->grandTotal;
        finish();
        // Confirms that the finish ended at the dialog this row is about, since the checks below
        // would also pass for an earlier stop.
        QCOMPARE(calls.last(), stop);
        // One offer line was there when the bill opened, so its absence below is a removal and not
        // a redemption that never took place.
        QCOMPARE(offerLinesAtBill, 1);
        QCOMPARE(cartText(), before);
        QVERIFY(OfferHelper::offerItemList.isEmpty());
        QCOMPARE(f->order->grandTotal, grand);
    }

    void cancelAsks_data()
    {
        QTest::addColumn<QString>("pinStatus");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("asked");
        const QString pin = "pin:" + QString(SettingKey::PinCancelOrder) + ":" + tr_("cancel_order");
        const QString yesNo = "confirm:" + tr_("txt_are_sure");
        QTest::newRow("pin given") << "enable" << true << pin;
        QTest::newRow("pin closed") << "enable" << false << pin;
        QTest::newRow("yes") << "disable" << true << yesNo;
        QTest::newRow("no") << "disable" << false << yesNo;
    }
    void cancelAsks()
    {
        QFETCH(QString, pinStatus);
        QFETCH(bool, given);
        QFETCH(QString, asked);
        KeyConst::saveString(SettingKey::PinCancelOrderStatus, pinStatus);
        // Either dialog may be the one asked, so both get the same answer; the list of calls then
        // shows which it was.
        pinGiven = confirmYes = given;
        QVERIFY(f->drive(TableOrderFinish::cancelClick(f->order.get(), nullptr)));
        QCOMPARE(calls, QStringList {asked});
        // "4" is the stored status of a cancelled order and "1" that of one still open. A refused
        // PIN or question leaves the order and its cart as they were.
        QCOMPARE(column(orderId, "order_status"), given ? QString("4") : QString("1"));
        QCOMPARE(AppConst::dishorederlist.isEmpty(), given);
    }

    void cancelLocalOrder_data()
    {
        QTest::addColumn<QString>("tableId");
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<bool>("merged");
        QTest::newRow("with lines") << "12" << true << false;
        QTest::newRow("without lines") << "12" << false << false;
        QTest::newRow("merged tables") << "12" << true << true;
        // An order at table id 0 belongs to no row of the table list, so cancelling it must leave
        // table 12 active.
        QTest::newRow("another sitting") << "0" << true << false;
    }
    void cancelLocalOrder()
    {
        QFETCH(QString, tableId);
        QFETCH(bool, withLines);
        QFETCH(bool, merged);
        addTable("13", DBTable::STATUS_ACTIVE);
        // Joins table 13 to table 12. The link has to be gone after cancelling a merged order and
        // still be there after any other.
        setTableColumn("13", "merge_tbl_id", "12");
        if (tableId == u"0")
            setColumns(orderId, {"table_id=0"});
        if (merged)
            setColumns(orderId, {"is_merged=yes"});
        if (!withLines)
            QVERIFY(CatalogSql::execute(QStringLiteral("DELETE FROM %1").arg(DBOfflineOrderDetail::TABLE)) >= 0);
        // Loaded again because the rows above changed the stored order after init() had read it.
        f->load(orderId);
        const QString orderNo = f->order->orderNo = QStringLiteral("A-1");
        // The order reached the kitchen twice, beside another table's.
        storeKitchenOrder(orderId, orderNo, {lineIds.at(0)});
        // Has the same order number but another order id. It must survive, so the kitchen's rows
        // have to be removed by id and not by number.
        const QString other = storeKitchenOrder("99", orderNo, {"990"});
        storeKitchenOrder(orderId, orderNo, {lineIds.at(1)});
        QVERIFY(f->drive(TableOrderFinish::cancelTblOrder(f->order.get(), nullptr)));
        if (withLines) {
            QCOMPARE(column(orderId, "order_status"), QString("4"));
            for (const QString &line : lineIds)
                QCOMPARE(column(line, "status", DBOfflineOrderDetail::TABLE), QString("3"));
        } else {
            QCOMPARE(column(orderId, "order_status"), QString("<none>"));
        }
        // Reads the status straight from the table row and runs in place; a missing row gives an
        // empty text, which fails the comparison.
        const QString status = [](const char *id) {
            const QList<QVariantMap> rows = CatalogSql::select(
                QStringLiteral("SELECT table_status FROM %1 WHERE id = ?").arg(DBTable::TABLE), {id});
            return rows.isEmpty() ? QString() : rows.first().first().toString();
        }("12");
        QCOMPARE(status, tableId == u"0" ? DBTable::STATUS_ACTIVE : DBTable::STATUS_INACTIVE);
        QCOMPARE(DBTable::getMergeTbl("12").isEmpty(), merged);
        // Both kitchen orders of the cancelled table are gone, the first and the one stored after
        // the other table's.
        QCOMPARE(kitchenOrderColumn("id"), QStringList {other});
        QCOMPARE(kitchenColumn("detail_id"), QStringList {"990"});
        QVERIFY(AppConst::dishorederlist.isEmpty());
        QCOMPARE(f->order->action, PlaceOrderState::TAKEAWAY);
    }

    void cancelServerHeldOrder_data()
    {
        // The server's code counts as cancelled when it is 0; 1 and 101 leave the order open, and
        // so does a lost connection.
        QTest::addColumn<int>("success");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("0") << 0 << false << true;
        QTest::newRow("1") << 1 << false << false;
        QTest::newRow("101") << 101 << false << false;
        QTest::newRow("dropped") << 0 << true << false;
    }
    void cancelServerHeldOrder()
    {
        QFETCH(int, success);
        QFETCH(bool, drop);
        QFETCH(bool, cancelled);
        f->order->dineinOnline = true;
        // The server's id differs from the local order id, so the request and the kitchen rows
        // below show which of the two is used.
        f->order->detail->id = QStringLiteral("9601");
        KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
        storeKitchenOrder("9601", f->order->orderNo, {"5501"});
        f->w->bo.setReply("dizurezi_cancel_order",
            drop ? FakeBackOffice::Reply::dropped() : FakeBackOffice::Reply::json({{"success", success}}));
        QVERIFY(f->drive(TableOrderFinish::cancelTblOrder(f->order.get(), nullptr)));
        const auto requests = f->w->bo.requests("dizurezi_cancel_order");
        QCOMPARE(requests.size(), size_t(1));
        QCOMPARE(requests.front().qfield("orderid"), QString("9601"));
        QCOMPARE(requests.front().qfield("restaurant_id"), QString("15"));
        // The kitchen's row and the cart go together: both are dropped on success and both kept
        // otherwise, so the order can be cancelled again.
        QCOMPARE(kitchenColumn("detail_id"), cancelled ? QStringList {} : QStringList {"5501"});
        QCOMPARE(AppConst::dishorederlist.isEmpty(), cancelled);
        // Nothing changes in the local tables either way.
        QCOMPARE(column(orderId, "order_status"), QString("1"));
    }

    void itemStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("allMode");
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QStringList>("expected");
        // With no ids listed the status goes to every sent line. The third line has not been sent
        // and keeps "0".
        QTest::newRow("all, empty ids") << "2" << true << "" << QStringList {"2", "2", "0"};
        // An entry that matches no line, like the "x", is passed over, and 17 is still found
        // behind it.
        QTest::newRow("all, listed") << "1" << true << "x,17" << QStringList {"0", "1", "0"};
        QTest::newRow("single 17") << "4" << false << "17" << QStringList {"0", "4", "0"};
        QTest::newRow("single, no such line") << "4" << false << "99" << QStringList {"0", "0", "0"};
    }
    void itemStatus()
    {
        QFETCH(QString, status);
        QFETCH(bool, allMode);
        QFETCH(QString, ids);
        QFETCH(QStringList, expected);
        // Gives the second line a known id, which makes it the middle value of the expected lists.
        AppConst::dishorederlist[1].orderdetailid = QStringLiteral("17");
        TableSendFixture::punch(TableSendFixture::dish("2", "Coffee"));
        AppConst::dishorederlist[2].isnew = true;
        QSignalSpy rebuilt(f->order.get(), &PlaceOrderState::changed);
        // The function works on the state of the open order, so this also checks that the
        // fixture's order is the one found as the live one.
        PlaceOrderState *live = PlaceOrder::placeOrderGlobalKey();
        QVERIFY(live);
        TableOrderFinish::tblItemStatus(*live, status, allMode, ids);
        QCOMPARE(statuses(), expected);
        // No expected line has the new status when nothing matched, and then the screen must not
        // be rebuilt. A change to two lines still gives a single rebuild.
        const bool untouched = !expected.contains(status);
        QCOMPARE(rebuilt.count(), untouched ? 0 : 1);
    }

    // The cashier finishes a table order from the order screen's button through to payment.
    void finishButtonPays()
    {
        // Set before the button is pressed, because the scripted payment answers as soon as it is
        // asked.
        payAnswer = QStringLiteral("added");
        addDrinksCategory();
        auto *frame = new QWidget;
        PlaceOrder *screen = showTableOrder(*f->w, frame, orderId);
        QVERIFY(screen);
        PlaceOrderState &s = screen->state();
        auto *button = screen->findChild<QPushButton *>("finishButton");
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), tr_("btn_finish").toUpper());
        // The click returns before the finish is through, as the steps run on in the event loop;
        // the comparisons after it therefore wait.
        button->click();
        QTRY_COMPARE(calls, (QStringList {"bill", "pay"}));
        QTRY_VERIFY(AppConst::dishorederlist.isEmpty());
        QCOMPARE(s.action, PlaceOrderState::TAKEAWAY);
        // Deleted before cleanup() destroys the fixture, whose window the screen was shown on.
        delete frame;
    }
};

TAVIKORN_TEST_MAIN(TestTableFinish)
#include "tst_tablefinish.moc"
