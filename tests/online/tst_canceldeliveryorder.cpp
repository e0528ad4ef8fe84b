/*
 * Works CancelDeliveryOrderDialog by taps against the fake back-office and compares the posted
 * body field by field. openCancel starts the dialog as a pending task; a test then picks or types
 * a reason, taps a pay mode where a refund is due, and submits. Running the task gives true once
 * the service has accepted and false when the dialog was dismissed. The task is moved out to be
 * run, so a test resets it afterwards, and cleanup finishes one that is still pending.
 */
#include "FakeClock.h"
#include "OnlineOrderFixtures.h"
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "online/CancelDeliveryOrderDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;
namespace Fx = OnlineOrderFixtures;

namespace {

// The keys count from 1 while picker rows count from 0, so "reason_list2" is the text of row 1.
QStringList translated(const QString &prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << AppLocalizations::of().translate(prefix + QString::number(i));
    return out;
}

} // namespace

// Cancelling a server-held order: the reasons of its channel, the refund's pay mode, the body by
// channel, and "cancelled" only once the service took it.
class TestCancelDeliveryOrder : public QObject, ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<bool>> task;

    // Gives null when the dialog on top is of another type. The id is passed beside the order and
    // equals the fixture's order_id.
    CancelDeliveryOrderDialog *openCancel(const Order_DetailPojo &order, double refund)
    {
        task.emplace(CancelDeliveryOrderDialog::open(screen.get(), order, u"9204"_qs, refund));
        settle();
        return topDialogPart<CancelDeliveryOrderDialog>();
    }
    static Order_DetailPojo orderOf(const QString &type, const QString &paymentStatus)
    {
        // The platform type is emptied, since the fixture would otherwise say "android"; the rows
        // then differ by order type.
        Order_DetailPojo o = Fx::order(type, QString());
        // The fixture's order is always "paid", so the status is set on the copy.
        o.payment_status = paymentStatus;
        return o;
    }
    // Opens the reason picker from the field and taps the reason at `row`.
    static void pickReason(CancelDeliveryOrderDialog *d, int row)
    {
        tapThroughWindow(d->reasonField()->lineEdit());
        settle();
        PickListDialog *picker = topDialogPart<PickListDialog>();
        // Leaves only this helper when it fails; the calling test is marked as failed but runs on.
        QVERIFY(picker);
        QListWidget *list = picker->list();
        // Rows further down may lie outside the viewport, where a tap would miss them, so the row
        // is scrolled in before its rectangle is taken.
        list->scrollToItem(list->item(row));
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(row)).center());
        // The tap on a row is enough to choose it and close the picker; there is no separate
        // confirm.
        QVERIFY(!topDialogPart<PickListDialog>());
        settle();
    }
    // Finds the chip by its shown text; a name that matches none taps nothing. Tapping a selected
    // chip deselects it.
    static void tapChip(CancelDeliveryOrderDialog *d, const QString &name)
    {
        for (QWidget *chip : d->payModeChips())
            if (static_cast<QPushButton *>(chip)->text() == name)
                tapThroughWindow(chip);
        settle();
    }
    // Compares the pointer, so a dialog closed and opened anew would not pass as the same one.
    bool stillOpen(CancelDeliveryOrderDialog *d) { return topDialogPart<CancelDeliveryOrderDialog>() == d; }

private slots:
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen, {"backoffice/request_timeout_ms=2000"}));
        KeyConst::saveString(SettingKey::WaiterId, u"21"_qs);
        // The ids are what a refund sends: Cash goes out as refund_amt_pay_mode=1, Card as 2.
        PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
        PayDialogFixtures::addPayType(u"2"_qs, u"Card"_qs);
        // The standing reply for the endpoints of the channels tested here; a reply queued by a
        // test is used up first.
        for (const char *endpoint :
            {"outlet_online_order_update_status", "werafoods_update_online_order_status", "delivery_update_status"})
            bo->setReply(endpoint, Reply::json({{"success", 1}}));
    }
    void cleanup()
    {
        // Before tearDown, because the dialog was opened on the screen that goes away there.
        finishDialogTask(task);
        tearDown();
    }

    void reasonsByChannel_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QStringList>("reasons");
        QTest::newRow("appointment") << "appointment" << translated(u"appointment_reason_list"_qs, 10);
        QTest::newRow("werafood") << "werafood" << translated(u"wf_reason_list"_qs, 5);
        QTest::newRow("own delivery") << "delivery" << translated(u"reason_list"_qs, 10);
        // Falls back to the reasons of an own delivery.
        QTest::newRow("no order type") << "" << translated(u"reason_list"_qs, 10);
    }
    void reasonsByChannel()
    {
        QFETCH(QString, orderType);
        QFETCH(QStringList, reasons);
        Order_DetailPojo order = orderOf(orderType, u"unpaid"_qs);
        // An empty text and an absent type are not the same; the reset makes the field absent.
        if (orderType.isEmpty())
            order.order_type.reset();
        CancelDeliveryOrderDialog *d = openCancel(order, 0);
        QVERIFY(d);
        QCOMPARE(d->state().reasons(), reasons);
        // The first reason is chosen on opening, so a submit without touching the picker has a
        // reason to send.
        QCOMPARE(d->reasonField()->lineEdit()->text(), reasons.first());
        QVERIFY(!d->otherReasonField()->isVisible());
        tapThroughWindow(d->reasonField()->lineEdit());
        settle();
        PickListDialog *picker = topDialogPart<PickListDialog>();
        QVERIFY(picker);
        QCOMPARE(picker->list()->count(), reasons.size());
    }

    // What is posted, by channel: the reason (typed for the last one), the refund for a paid
    // order, the stock answer and the channel's own keys, then the request function's fields.
    void bodyByChannel_data()
    {
        QTest::addColumn<QString>("orderType");
        QTest::addColumn<QString>("paymentStatus");
        QTest::addColumn<double>("refund");
        QTest::addColumn<QString>("truckInv");
        QTest::addColumn<int>("reasonRow"); // -1: the first, as it opens
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QStringList>("sent"); // "@reason" stands for the chosen reason, "@now" the time
        // An own delivery says orderid and status where the other channels say order_id and
        // new_state, and it carries part_payment_flag. With nothing paid, both refund fields stay
        // out.
        QTest::newRow("unpaid own delivery")
            << "delivery"
            << "unpaid" << 0.0 << "" << -1 << ""
            << ""
            << "delivery_update_status"
            << QStringList {"cancellation_reason=@reason", "cancellation_date_time=@now", "part_payment_flag=no",
                   "restaurant_id=4", "rest_unique_id=R4", "orderid=9204", "status=4"};
        // 250.0 is sent with two decimals. Of the channels here, this one alone adds the user_id.
        QTest::newRow("paid customer app 250 in cash")
            << "customer_app"
            << "paid" << 250.0 << "" << -1 << ""
            << "Cash"
            << "outlet_online_order_update_status"
            << QStringList {"cancellation_reason=@reason", "cancellation_date_time=@now", "refund_amt_pay_mode=1",
                   "refund_amount=250.00", "restaurant_id=4", "rest_unique_id=R4", "order_id=9204", "new_state=4",
                   "user_id=21"};
        // Paid, but with a refund of 0 no pay mode is asked for and neither refund field is sent.
        QTest::newRow("paid with nothing to refund")
            << "customer_app"
            << "paid" << 0.0 << "" << -1 << ""
            << ""
            << "outlet_online_order_update_status"
            << QStringList {"cancellation_reason=@reason", "cancellation_date_time=@now", "restaurant_id=4",
                   "rest_unique_id=R4", "order_id=9204", "new_state=4", "user_id=21"};
        // rejection_id is the row plus one: row 2 sends 3, and row 4 below sends 5.
        QTest::newRow("werafood third reason")
            << "werafood"
            << "unpaid" << 0.0 << "" << 2 << ""
            << ""
            << "werafoods_update_online_order_status"
            << QStringList {"cancellation_reason=@reason", "cancellation_date_time=@now", "rejection_id=3",
                   "restaurant_id=4", "rest_unique_id=R4", "order_id=9204", "new_state=4"};
        // The last of the five reasons opens a text field, and the typed words take the place of
        // the listed text in the body.
        QTest::newRow("werafood last reason typed")
            << "werafood"
            << "unpaid" << 0.0 << "" << 4 << "Rider asked to cancel"
            << ""
            << "werafoods_update_online_order_status"
            << QStringList {"cancellation_reason=Rider asked to cancel", "cancellation_date_time=@now",
                   "rejection_id=5", "restaurant_id=4", "rest_unique_id=R4", "order_id=9204", "new_state=4"};
        // The one value that adds the stock field: "yes" in the setting sends
        // inventory_consume=no. The rest of the body is that of an own delivery.
        QTest::newRow("urban piper goes as own delivery, stock kept for yes")
            << "urban_piper"
            << "unpaid" << 0.0 << "yes" << -1 << ""
            << ""
            << "delivery_update_status"
            << QStringList {"cancellation_reason=@reason", "cancellation_date_time=@now", "inventory_consume=no",
                   "part_payment_flag=no", "restaurant_id=4", "rest_unique_id=R4", "orderid=9204", "status=4"};
        QTest::newRow("stock setting true is not yes")
            << "delivery"
            << "unpaid" << 0.0 << "true" << -1 << ""
            << ""
            << "delivery_update_status"
            << QStringList {"cancellation_reason=@reason", "cancellation_date_time=@now", "part_payment_flag=no",
                   "restaurant_id=4", "rest_unique_id=R4", "orderid=9204", "status=4"};
    }
    void bodyByChannel()
    {
        QFETCH(QString, orderType);
        QFETCH(QString, paymentStatus);
        QFETCH(double, refund);
        QFETCH(QString, truckInv);
        QFETCH(int, reasonRow);
        QFETCH(QString, typed);
        QFETCH(QString, chip);
        QFETCH(QString, endpoint);
        QFETCH(QStringList, sent);
        // Saved before the dialog opens, so the value is in place whenever the dialog reads it.
        KeyConst::saveString(SettingKey::RecipeInventory, truckInv);
        CancelDeliveryOrderDialog *d = openCancel(orderOf(orderType, paymentStatus), refund);
        QVERIFY(d);
        // A filled chip column doubles as the sign that a refund is expected; without one the
        // label must not exist at all.
        QCOMPARE(d->refundAmountLabel() != nullptr, !chip.isEmpty());
        if (d->refundAmountLabel())
            QCOMPARE(d->refundAmountLabel()->text(), u"250.00"_qs);
        if (reasonRow >= 0)
            pickReason(d, reasonRow);
        // Taken from the dialog after the pick, so "@reason" works for the preselected reason as
        // well as for a chosen one. The row with typed words spells them out instead.
        const QString reason = d->state().reason();
        // The typed column is a sign too: the text field shows just in the row that has words for
        // it.
        QCOMPARE(d->otherReasonField()->isVisible(), !typed.isEmpty());
        if (!typed.isEmpty())
            QTest::keyClicks(d->otherReasonField()->lineEdit(), typed);
        if (!chip.isEmpty())
            tapChip(d, chip);
        settle();
        PayDialogFixtures::shootDialog(d, u"cancel "_qs + QString::fromLatin1(QTest::currentDataTag()));
        // Read from the test's own clock and not the system's, in the format the body uses.
        const QString now = env->clock->now().toString(u"yyyy-MM-dd HH:mm:ss"_qs);
        tapThroughWindow(d->submitButton());
        QVERIFY(runTask(std::move(*task)));
        task.reset();
        // Counts requests to all endpoints, so a post to a second channel would fail here.
        QCOMPARE(bo->requests().size(), size_t(1));
        const auto request = bo->last(endpoint.toStdString());
        QVERIFY(request);
        sent.replaceInStrings(u"@reason"_qs, reason);
        sent.replaceInStrings(u"@now"_qs, now);
        // Compares whole lists: a missing, extra or misplaced field fails.
        QCOMPARE(Fx::sentFields(*request), sent);
    }

    // An order paid in parts by its pay mode "-2", its flag not set, refunds what was paid: the
    // refund's pay mode is asked for and sent with it.
    void partPaidByPayModeAsksTheRefundMode()
    {
        Order_DetailPojo o = orderOf(u"delivery"_qs, u"unpaid"_qs);
        // The pay mode alone marks this order as part paid; both the status and the flag speak
        // against it.
        o.pay_mode = u"-2"_qs;
        o.part_payment_flag = u"no"_qs;
        CancelDeliveryOrderDialog *d = openCancel(o, 250.0);
        QVERIFY(d);
        QVERIFY(d->refundAmountLabel());
        QCOMPARE(d->refundAmountLabel()->text(), u"250.00"_qs);
        tapChip(d, u"Cash"_qs);
        tapThroughWindow(d->submitButton());
        QVERIFY(runTask(std::move(*task)));
        task.reset();
        const auto request = bo->last("delivery_update_status");
        QVERIFY(request);
        QCOMPARE(request->qfield("refund_amount"), u"250.00"_qs);
        QCOMPARE(request->qfield("refund_amt_pay_mode"), u"1"_qs);
    }

    // Nothing is sent while a check fails: the typed reason under its field, the refund's pay
    // mode as a message; a deselected chip counts as none.
    void checksBeforeSending()
    {
        CancelDeliveryOrderDialog *d = openCancel(orderOf(u"customer_app"_qs, u"paid"_qs), 250);
        QVERIFY(d);
        // Row 9 is the last of ten and needs typed words, which are left empty for the first
        // submit.
        pickReason(d, 9);
        tapThroughWindow(d->submitButton());
        settle();
        QCOMPARE(d->otherReasonField()->error(), tr_("empty_reason"));
        // No pay mode is chosen yet either, but the checks stop at the first failure, so its
        // message does not appear.
        QCOMPARE(hook->messages, QStringList {});

        QTest::keyClicks(d->otherReasonField()->lineEdit(), u"Customer left"_qs);
        tapChip(d, u"Card"_qs);
        // The second tap takes the choice back, so the submit below finds no pay mode.
        tapChip(d, u"Card"_qs);
        tapThroughWindow(d->submitButton());
        settle();
        QCOMPARE(hook->messages, QStringList {tr_("empty_payment_type")});
        // Two submits so far and nothing posted.
        QCOMPARE(bo->requests().size(), size_t(0));
        QVERIFY(stillOpen(d));

        // Another reason hides the typed one again, and that reason is sent.
        pickReason(d, 1);
        QVERIFY(!d->otherReasonField()->isVisible());
        // The chip was left deselected, so this tap selects it again.
        tapChip(d, u"Card"_qs);
        tapThroughWindow(d->submitButton());
        QVERIFY(runTask(std::move(*task)));
        task.reset();
        const auto request = bo->last("outlet_online_order_update_status");
        // The listed text of row 1, not "Customer left", which was typed earlier for the other
        // reason.
        QCOMPARE(request->qfield("cancellation_reason"), tr_("reason_list2"));
        QCOMPARE(request->qfield("refund_amt_pay_mode"), u"2"_qs);
    }

    // A refusal keeps the dialog open with what was entered; the next submit may succeed.
    void refusalKeepsItOpen()
    {
        // Queued for one use: the first submit gets the refusal, the second the success set in
        // init.
        bo->enqueue("outlet_online_order_update_status", Reply::json({{"success", 0}, {"message", "Too late"}}));
        CancelDeliveryOrderDialog *d = openCancel(orderOf(u"customer_app"_qs, u"paid"_qs), 250);
        QVERIFY(d);
        tapChip(d, u"Cash"_qs);
        tapThroughWindow(d->submitButton());
        // Waits for the request to arrive; the settle after it lets the reply be handled before
        // the dialog is looked at.
        QTRY_COMPARE(bo->count("outlet_online_order_update_status"), 1);
        settle();
        QVERIFY(stillOpen(d));
        QCOMPARE(hook->messages, QStringList {});
        // The chosen pay mode outlives the refusal, so the second submit goes out with no new
        // input.
        QCOMPARE(d->state().payMode()->id, OptText("1"));
        tapThroughWindow(d->submitButton());
        QVERIFY(runTask(std::move(*task)));
        task.reset();
        QCOMPARE(bo->count("outlet_online_order_update_status"), 2);
    }

    // The rows come from the shared fixture, and `press` tells tapDismiss which way to close.
    void dismissedGivesNothing_data() { dismissRows(); }
    void dismissedGivesNothing()
    {
        QFETCH(QString, press);
        CancelDeliveryOrderDialog *d = openCancel(orderOf(u"delivery"_qs, u"unpaid"_qs), 0);
        QVERIFY(d);
        tapDismiss(press, d);
        // A dismissed dialog gives false, which the caller can tell from a cancelled order, and
        // posts nothing.
        QVERIFY(!runTask(std::move(*task)));
        task.reset();
        QCOMPARE(bo->requests().size(), size_t(0));
    }
};

TAVIKORN_TEST_MAIN(TestCancelDeliveryOrder)
#include "tst_canceldeliveryorder.moc"
