/*
 * Drives the cancel and update forms by real taps and compares what reaches the fake back-office.
 * openCancel or openUpdate starts the dialog's coroutine and keeps its task in a member; the test
 * then picks a reason, taps a refund chip and submits, and runTask waits for the result. A test
 * that moves a task out resets the member afterwards, because cleanup finishes whatever is still
 * held there before the screen goes. Settings and pay types are stored before the dialog opens, as
 * it builds its form from them.
 */
#include "FakeClock.h"
#include "PayDialogFixtures.h"
#include "ScreenFixture.h"
#include "ServerOrderFixtures.h"
#include "checkout/CheckoutParts.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "dinein/WaiterLoginDialog.h"
#include "history/CancelOrderDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/dialogs/PickListDialog.h"
#include "ui/fields/VelkoTextField.h"
#include "ui/fields/velkoDropDown.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using Reply = FakeBackOffice::Reply;
namespace Fx = ServerOrderFixtures;

namespace {

// Translates the keys numbered 1 to 10 after the prefix, so row 0 of the picker is reason_list1
// and row 9 is reason_list10, the one that asks for a typed reason.
QStringList reasonTexts(const QString &prefix)
{
    QStringList out;
    for (int i = 1; i <= 10; ++i)
        out << AppLocalizations::of().translate(prefix + QString::number(i));
    return out;
}

// A null type removes the key altogether, which differs from an empty one. The total is set to
// 525.5, with one decimal, so that the shown 525.50 and the sent 525.5 can be told apart.
Order_DetailPojo serverOrder(const char *type = "dinein", const char *payMode = "1")
{
    Json o = Fx::paidOrder();
    if (type)
        o["order_type"] = type;
    else
        o.erase("order_type");
    o["pay_mode"] = payMode;
    o["grand_total"] = "525.5";
    return *Order_DetailPojo::fromJson(o);
}

// Keeps the fields in the order of the request, so comparing the whole list also catches an extra,
// missing or moved field.
QStringList formFields(const FakeBackOffice::Request &request)
{
    QStringList out;
    for (const auto &[key, value] : request.fields)
        out << QString::fromStdString(key + "=" + value);
    return out;
}

} // namespace

// Cancelling a server order, or confirming its update: the reasons by order type, the refund's
// pay mode (the wallet's after the table's), the stock question, the checks before anything is
// sent, the passcode of an update, and the result only once the service took the request.
class TestCancelOrderDialog : public QObject, ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<QVariantMap>>> cancelTask;
    // The outer optional says whether a dialog was started by the test. The inner one is the
    // dialog's own result, which for a dismissed cancel is nullopt.
    std::optional<QCoro::Task<std::optional<QString>>> updateTask;

    // The task has to be stored before anything else: the coroutine lives as long as the member
    // does, and the dialog is waiting inside it. Returns null when no such dialog is on top.
    CancelOrderDialog *openCancel(const Order_DetailPojo &order)
    {
        cancelTask.emplace(CancelOrderDialog::cancel(screen.get(), order, u"9101"_qs));
        settle();
        return topDialogPart<CancelOrderDialog>();
    }
    // The refund is given twice: as a number for the label, 110 shown as 110.00, and inside the
    // body, whose own refund_amount is the one sent.
    CancelOrderDialog *openUpdate(const Order_DetailPojo &order, double refund, const Json &body)
    {
        updateTask.emplace(CancelOrderDialog::update(screen.get(), order, u"9101"_qs, refund, body));
        settle();
        return topDialogPart<CancelOrderDialog>();
    }
    // Rows count from 0. A failed check ends this helper only, so the calling test goes on with
    // the reason unchanged.
    static void pickReason(CancelOrderDialog *d, int row)
    {
        tapThroughWindow(d->reasonField()->lineEdit());
        settle();
        PickListDialog *picker = topDialogPart<PickListDialog>();
        QVERIFY(picker);
        QListWidget *list = picker->list();
        // An item's rectangle is relative to the viewport, so a row further down must be scrolled
        // into it first or the tap would land outside the list.
        list->scrollToItem(list->item(row));
        tapThroughWindow(list->viewport(), list->visualItemRect(list->item(row)).center());
        QVERIFY(!topDialogPart<PickListDialog>());
        settle();
    }
    // Finds the chip by its text; when no chip has that name nothing is tapped and nothing fails
    // here. A second tap on a chosen chip clears the choice again.
    static void tapChip(CancelOrderDialog *d, const QString &name)
    {
        for (QWidget *chip : d->payModeChips())
            if (static_cast<QPushButton *>(chip)->text() == name)
                tapThroughWindow(chip);
        settle();
    }
    static QStringList chipNames(CancelOrderDialog *d)
    {
        QStringList out;
        for (QWidget *chip : d->payModeChips())
            out << static_cast<QPushButton *>(chip)->text();
        return out;
    }
    // Takes digits only, since any other character has a digit value of -1 and so no key.
    static void type(WaiterLoginDialog *pad, const QString &digits)
    {
        for (QChar k : digits)
            tapThroughWindow(pad->digitKey(k.digitValue()));
        settle();
    }
    static void shoot(QWidget *part, const QString &name)
    {
        if (!qEnvironmentVariableIsEmpty("TAVIKORN_SHOTS"))
            PayDialogFixtures::shootDialog(part, u"97-"_qs + name);
    }
    // Compares the pointers, so a new dialog of the same class would not count as the old one
    // still open.
    bool stillOpen(CancelOrderDialog *d) { return topDialogPart<CancelOrderDialog>() == d; }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { CheckoutParts::install(); }
    // The two endpoints report acceptance differently: cancel_order by success 0 and update_order
    // by success 1. These default replies are therefore both acceptances. The waiter id stored
    // here turns up as user_id in the update's body.
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen, {"backoffice/request_timeout_ms=2000"}));
        KeyConst::saveString(SettingKey::WaiterId, u"21"_qs);
        KeyConst::saveString(SettingKey::WalletName, u"Canteen wallet"_qs);
        PayDialogFixtures::addPayType(u"1"_qs, u"Cash"_qs);
        PayDialogFixtures::addPayType(u"2"_qs, u"Card"_qs);
        bo->setReply("cancel_order", Reply::json({{"success", 0}, {"message", "Order cancelled"}}));
        bo->setReply("update_order", Reply::json({{"success", 1}, {"message", "Updated"}}));
    }
    // The tasks are finished first because their dialogs were opened over the screen that tearDown
    // takes away. An empty member, left by a test that reset it, means nothing to finish.
    void cleanup()
    {
        finishDialogTask(cancelTask);
        finishDialogTask(updateTask);
        tearDown();
    }

    void reasonsByOrderType_data()
    {
        QTest::addColumn<QString>("orderType"); // "-": no order_type at all
        QTest::addColumn<QStringList>("reasons");
        QTest::newRow("appointment") << "appointment" << reasonTexts(u"appointment_reason_list"_qs);
        QTest::newRow("dine-in") << "dinein" << reasonTexts(u"reason_list"_qs);
        QTest::newRow("no order type") << "-" << reasonTexts(u"reason_list"_qs);
    }
    void reasonsByOrderType()
    {
        QFETCH(QString, orderType);
        QFETCH(QStringList, reasons);
        // The byte array is named so that it outlives the call; a pointer into a temporary held
        // over from an earlier statement would dangle.
        const QByteArray t = orderType.toLatin1();
        CancelOrderDialog *d = openCancel(serverOrder(orderType == u"-" ? nullptr : t.constData()));
        QVERIFY(d);
        QCOMPARE(d->state().reasons(), reasons);
        // The first reason is chosen from the start, so a form can be submitted without opening
        // the picker.
        QCOMPARE(d->reasonField()->lineEdit()->text(), reasons.first());
        QVERIFY(!d->otherReasonField()->isVisible());
        // The last reason asks for a typed one; another hides the field again.
        pickReason(d, 9);
        QVERIFY(d->otherReasonField()->isVisible());
        pickReason(d, 2);
        QVERIFY(!d->otherReasonField()->isVisible());
        QCOMPARE(d->reasonField()->lineEdit()->text(), reasons.at(2));
    }

    // The reason and, once the last reason is chosen, the typed reason stand in sight above Submit:
    // the form is as tall as its wrapped refund chips need, and where the window leaves no more
    // room the form scrolls to the typed reason as it appears.
    void reasonFieldsStayInSight_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("modes"); // refund modes besides Cash and Card
        QTest::addColumn<bool>("stock"); // the stock question over the refund
        QTest::addColumn<bool>("roomy"); // the window has room for the whole form as it opens
        // The counts add up with the two modes from init: 4 more make six and 10 more make twelve.
        QTest::newRow("1280x800, six modes") << QSize(1280, 800) << 4 << false << true;
        QTest::newRow("1366x768, twelve modes, stock asked") << QSize(1366, 768) << 10 << true << true;
        QTest::newRow("1024x600, twelve modes, stock asked") << QSize(1024, 600) << 10 << true << false;
    }
    void reasonFieldsStayInSight()
    {
        QFETCH(QSize, size);
        QFETCH(int, modes);
        QFETCH(bool, stock);
        QFETCH(bool, roomy);
        // Ids start at 10 to stay clear of 1 and 2, which Cash and Card already hold. The long
        // names force the chips to wrap onto more rows.
        for (int i = 0; i < modes; ++i)
            PayDialogFixtures::addPayType(QString::number(10 + i), u"Food court wallet "_qs + QString::number(i));
        KeyConst::saveString(SettingKey::RecipeInventory, stock ? u"true"_qs : QString());
        screen->resize(size);
        CancelOrderDialog *d = openCancel(serverOrder());
        QVERIFY(d);
        QVERIFY(d->state().asksInventory() == stock);
        auto *scroll = d->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // Two tests in two coordinate systems: the widget must lie wholly inside the scroll
        // viewport, and, measured in the dialog, must not overlap the Submit button. Being visible
        // to Qt is not enough, as a widget scrolled away still counts as visible.
        const auto inSight = [&](QWidget *w) {
            const QRect shown(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
            const QRect submit(d->submitButton()->mapTo(d, QPoint(0, 0)), d->submitButton()->size());
            return scroll->viewport()->rect().contains(shown)
                && !QRect(w->mapTo(d, QPoint(0, 0)), w->size()).intersects(submit);
        };
        // In a roomy window the reason field must be in sight without any scrolling. In the small
        // one the test scrolls to it, since the tap that opens the picker needs it on screen.
        if (roomy)
            QVERIFY(inSight(d->reasonField()));
        else
            scroll->ensureWidgetVisible(d->reasonField()); // as the cashier scrolls to it
        settle();
        pickReason(d, 9);
        QVERIFY(d->otherReasonField()->isVisible());
        // No scrolling by the test comes between the pick and this check, so the form has to have
        // moved by itself.
        QVERIFY(inSight(d->otherReasonField()));
        shoot(d, u"other reason "_qs + QString::fromLatin1(QTest::currentDataTag()));
    }

    // A tap outside the picker keeps the reason chosen before.
    void pickerDismissedKeepsTheReason()
    {
        CancelOrderDialog *d = openCancel(serverOrder());
        QVERIFY(d);
        pickReason(d, 4);
        tapThroughWindow(d->reasonField()->lineEdit());
        settle();
        QVERIFY(topDialogPart<PickListDialog>());
        // The point lies near the corner of the top dialog's area, outside the picker's panel, so
        // it dismisses without choosing a row.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        settle();
        QVERIFY(!topDialogPart<PickListDialog>());
        QCOMPARE(d->state().reason(), d->state().reasons().at(4));
        QCOMPARE(d->reasonField()->lineEdit()->text(), d->state().reasons().at(4));
    }

    // The wallet's own mode follows the table's for an order paid from the wallet only.
    void walletRefundMode_data()
    {
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("wallet") << "-6" << QStringList {"Cash", "Card", "Canteen wallet"};
        QTest::newRow("cash") << "1" << QStringList {"Cash", "Card"};
    }
    void walletRefundMode()
    {
        QFETCH(QString, payMode);
        QFETCH(QStringList, chips);
        const QByteArray m = payMode.toLatin1();
        CancelOrderDialog *d = openCancel(serverOrder("dinein", m.constData()));
        QVERIFY(d);
        QCOMPARE(chipNames(d), chips);
        // Taps the last chip of each row: the wallet, sent as "-6", or Card, sent as its pay type
        // id "2".
        tapChip(d, chips.last());
        tapThroughWindow(d->submitButton());
        const std::optional<QVariantMap> result = runTask(std::move(*cancelTask));
        cancelTask.reset();
        QVERIFY(result);
        QCOMPARE(bo->last("cancel_order")->qfield("refund_amt_pay_mode"), payMode == u"-6" ? u"-6"_qs : u"2"_qs);
    }

    // The cancel form: the whole grand total as received, the reason (typed for the last), the
    // chosen mode and the stock answer only where it is asked; the result carries that answer.
    void cancelSends_data()
    {
        // Each row gives the stored setting, the answer tapped, the reason row, the typed text,
        // the form expected and the stock answer in the result. The @ marks are filled in by the
        // test, since the translated reason and the time are known only then.
        QTest::addColumn<QString>("truckInv");
        QTest::addColumn<QString>("answer"); // "": left as it opens
        QTest::addColumn<int>("reasonRow"); // -1: the first, as it opens
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent"); // "@reason", "@now"
        QTest::addColumn<QString>("inv");
        const QStringList head {"restaurant_id=4", "rest_unique_id=R4", "orderid=9101", "cancellation_reason=@reason",
            "cancellation_date_time=@now", "refund_amount=525.5", "refund_amt_pay_mode=1"};
        QTest::newRow("no stock question") << ""
                                           << "" << -1 << "" << head << "";
        // Only the exact text "true" brings up the stock question; "yes" counts as off, and the
        // form then has no inventory_consume field.
        QTest::newRow("stock setting yes is not true") << "yes"
                                                       << "" << -1 << "" << head << "";
        QTest::newRow("stock back by default")
            << "true"
            << "" << 3 << "" << head + QStringList {"inventory_consume=yes"} << "yes";
        QTest::newRow("stock kept, typed reason")
            << "true"
            << "no" << 9 << "Guest walked out" << head + QStringList {"inventory_consume=no"} << "no";
    }
    void cancelSends()
    {
        QFETCH(QString, truckInv);
        QFETCH(QString, answer);
        QFETCH(int, reasonRow);
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        QFETCH(QString, inv);
        KeyConst::saveString(SettingKey::RecipeInventory, truckInv);
        KeyConst::saveVal(SettingKey::CashierPin, true); // never asked when cancelling
        CancelOrderDialog *d = openCancel(serverOrder());
        QVERIFY(d);
        // The radio buttons exist only when the question is asked, so a null pointer is the
        // expected answer in the other rows.
        QCOMPARE(d->inventoryYes() != nullptr, truckInv == u"true");
        if (d->inventoryYes()) {
            QVERIFY(d->inventoryYes()->isSelected());
            QVERIFY(!d->inventoryNo()->isSelected());
        }
        if (answer == u"no") {
            tapThroughWindow(d->inventoryNo());
            QVERIFY(d->inventoryNo()->isSelected());
            QVERIFY(!d->inventoryYes()->isSelected());
        }
        QCOMPARE(d->refundLabel()->text(), u"525.50"_qs);
        if (reasonRow >= 0)
            pickReason(d, reasonRow);
        // Read after the pick, so it is the reason now chosen. A typed text takes its place in the
        // request and the fixed wording of the last reason is not sent.
        const QString reason = typed.isEmpty() ? d->state().reason() : typed;
        if (!typed.isEmpty())
            QTest::keyClicks(d->otherReasonField()->lineEdit(), typed);
        tapChip(d, u"Cash"_qs);
        shoot(d, u"cancel-"_qs + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
        // Taken just before the submit; the comparison holds because the test does not advance its
        // clock in between.
        const QString now = env->clock->now().toString(u"yyyy-MM-dd HH:mm:ss"_qs);
        tapThroughWindow(d->submitButton());
        const std::optional<QVariantMap> result = runTask(std::move(*cancelTask));
        cancelTask.reset();
        QVERIFY(result);
        // The result has the inv key even when stock was not asked, with an empty string as its
        // value.
        QCOMPARE(*result, (QVariantMap {{u"status"_qs, u"cancelled"_qs}, {u"inv"_qs, inv}}));
        // One request in all, so a cancel neither repeats itself nor calls another endpoint.
        QCOMPARE(bo->requests().size(), size_t(1));
        sent.replaceInStrings(u"@reason"_qs, reason);
        sent.replaceInStrings(u"@now"_qs, now);
        QCOMPARE(formFields(*bo->last("cancel_order")), sent);
    }

    // A cancel refunds what was paid: paid in parts, the parts' sum, though the whole order is cancelled.
    void refundIsWhatWasPaid_data()
    {
        // The second row mixes an amount given as text with one given as a number: "30" and 10
        // must still add up to 40.00. For an order paid whole the label is formatted, 100.00, but
        // the request carries the total as it was received, 100.
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QString>("parts");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("40 paid of 100") << "-2"
                                        << R"([{"amount":"40.00"}])"
                                        << "40.00"
                                        << "40.00";
        QTest::newRow("30 and 10 paid") << "-2"
                                        << R"([{"amount":"30"},{"amount":10}])"
                                        << "40.00"
                                        << "40.00";
        QTest::newRow("paid whole") << "1"
                                    << ""
                                    << "100.00"
                                    << "100";
    }
    void refundIsWhatWasPaid()
    {
        QFETCH(QString, payMode);
        QFETCH(QString, parts);
        Json o = Fx::paidOrder();
        o["pay_mode"] = JsonText::toStd(payMode);
        o["part_payment_flag"] = parts.isEmpty() ? "no" : "yes";
        o["part_payment_amt"] = JsonText::toStd(parts);
        o["grand_total"] = "100";
        // Works on the state object alone, without a dialog. getData comes first, then the first
        // pay mode is chosen, because send needs a mode to go through.
        CancelOrderDialogState s(*Order_DetailPojo::fromJson(o), u"9101"_qs, false);
        s.getData();
        s.selectPayMode(0, true);
        QTEST(s.refundText(), "shown");
        QVERIFY(runTask(s.send(QString(), screen.get())));
        QTEST(bo->last("cancel_order")->qfield("refund_amount"), "sent");
    }

    // Nothing is sent while a check fails: the typed reason under its field, the pay mode as a
    // message (a chip tapped twice counts as none).
    void checksBeforeSending()
    {
        CancelOrderDialog *d = openCancel(serverOrder());
        QVERIFY(d);
        pickReason(d, 9);
        // Submitted with the last reason chosen and nothing typed, and no chip either. The only
        // message recorded by the end is the one about the pay mode, so the missing reason shows
        // up under its field and nowhere else.
        tapThroughWindow(d->submitButton());
        settle();
        QCOMPARE(d->otherReasonField()->error(), tr_("empty_reason"));
        QTest::keyClicks(d->otherReasonField()->lineEdit(), u"Wrong table"_qs);
        // The first tap chooses Card and the second clears it, so the submit below finds no mode
        // although one had been chosen.
        tapChip(d, u"Card"_qs);
        tapChip(d, u"Card"_qs);
        tapThroughWindow(d->submitButton());
        settle();
        QCOMPARE(hook->messages, QStringList {tr_("empty_payment_type")});
        QCOMPARE(bo->requests().size(), size_t(0));
        QVERIFY(stillOpen(d));
    }

    // Only the reply code of each endpoint's acceptance closes the dialog; any other leaves it
    // open with what was entered, and says nothing of its own.
    void repliesByMode_data()
    {
        // The same code means opposite things: 0 closes a cancel and leaves an update open, 1 does
        // the reverse.
        QTest::addColumn<bool>("update");
        QTest::addColumn<int>("success");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel 0") << false << 0 << true;
        QTest::newRow("cancel 1") << false << 1 << false;
        QTest::newRow("update 1") << true << 1 << true;
        QTest::newRow("update 0") << true << 0 << false;
    }
    void repliesByMode()
    {
        QFETCH(bool, update);
        QFETCH(int, success);
        QFETCH(bool, closes);
        const char *endpoint = update ? "update_order" : "cancel_order";
        bo->setReply(endpoint, Reply::json({{"success", success}}));
        CancelOrderDialog *d
            = update ? openUpdate(serverOrder(), 110, Json {{"refund_amount", "110.00"}}) : openCancel(serverOrder());
        QVERIFY(d);
        if (update)
            QCOMPARE(d->refundLabel()->text(), u"110.00"_qs);
        tapChip(d, u"Cash"_qs);
        tapThroughWindow(d->submitButton());
        // Waits for the request itself, because a refused reply leaves no other sign on screen to
        // wait for.
        QTRY_COMPARE(bo->count(endpoint), 1);
        if (!closes) {
            settle();
            QVERIFY(stillOpen(d));
            QCOMPARE(hook->messages, QStringList {});
            // The refund choice survives the refusal, so the cashier can submit again without
            // tapping it once more. Returning here leaves the task in its member for cleanup to
            // finish.
            QCOMPARE(d->state().payMode()->id, OptText("1"));
            return;
        }
        if (update) {
            QCOMPARE(runTask(std::move(*updateTask)), std::optional<QString>(u"updated"_qs));
            updateTask.reset();
            // An accepted update reports success by a message as well as by its result.
            QCOMPARE(hook->messages, QStringList {tr_("order_update_msg")});
        } else {
            QVERIFY(runTask(std::move(*cancelTask)));
            cancelTask.reset();
        }
    }

    // The prepared body keeps its keys and gains the dialog's, in their order, the time by the
    // clock; with the cashier passcode on, a wrong code keeps the pad open and sends nothing.
    void updateBodyAfterPasscode()
    {
        KeyConst::saveVal(SettingKey::CashierPin, true);
        KeyConst::saveString(SettingKey::OutletPin, u"4321"_qs);
        KeyConst::saveString(SettingKey::RecipeInventory, u"true"_qs);
        // These keys come first in the expected body below, with their values untouched.
        const Json prepared {{"refund_amount", "110.00"}, {"order_detail_ids", "70001"}, {"order_id", "9101"}};
        CancelOrderDialog *d = openUpdate(serverOrder(), 110, prepared);
        QVERIFY(d);
        tapChip(d, u"Card"_qs);
        tapThroughWindow(d->submitButton());
        QTRY_VERIFY(topDialogPart<WaiterLoginDialog>());
        WaiterLoginDialog *pad = topDialogPart<WaiterLoginDialog>();
        type(pad, u"1111"_qs);
        QCOMPARE(hook->messages, QStringList {tr_("invalid_pwd")});
        QCOMPARE(topDialogPart<WaiterLoginDialog>(), pad);
        QCOMPARE(bo->requests().size(), size_t(0));
        // The pad keeps the four wrong digits after refusing them, so they are deleted one by one
        // before the right code is typed.
        for (int i = 0; i < 4; ++i)
            tapThroughWindow(pad->deleteKey());
        // Moves the clock by 61 seconds while the pad is open. The expected time is read after
        // that, so a time taken when the dialog opened or at the first submit would not match.
        env->clock->advance(61'000);
        const QString now = env->clock->now().toString(u"yyyy-MM-dd HH:mm:ss"_qs);
        type(pad, u"4321"_qs);
        QCOMPARE(runTask(std::move(*updateTask)), std::optional<QString>(u"updated"_qs));
        updateTask.reset();
        const auto request = bo->last("update_order");
        QVERIFY(request && request->json);
        // The reason is the first one, as the picker was never opened; "yes" is the stock answer
        // the form opens with, and "2" is the id of Card.
        const Json expected {{"refund_amount", "110.00"}, {"order_detail_ids", "70001"}, {"order_id", "9101"},
            {"rest_unique_id", "R4"}, {"restaurant_id", "4"}, {"inventory_consume", "yes"},
            {"cancellation_reason", tr_("reason_list1").toStdString()}, {"cancellation_date_time", now.toStdString()},
            {"refund_amt_pay_mode", "2"}, {"user_id", "21"}};
        QCOMPARE(QString::fromStdString(request->json->dump()), QString::fromStdString(expected.dump()));
    }

    // Closing the passcode page leaves the dialog open and sends nothing; with the passcode off
    // the update goes at once.
    void passcodeClosedOrOff()
    {
        KeyConst::saveVal(SettingKey::CashierPin, true);
        CancelOrderDialog *d = openUpdate(serverOrder(), 110, Json::object());
        QVERIFY(d);
        tapChip(d, u"Cash"_qs);
        tapThroughWindow(d->submitButton());
        QTRY_VERIFY(topDialogPart<WaiterLoginDialog>());
        tapThroughWindow(topDialogPart<WaiterLoginDialog>()->backButton());
        settle();
        QVERIFY(stillOpen(d));
        QCOMPARE(bo->requests().size(), size_t(0));
        // The same dialog is submitted again, with Cash still chosen. Now no pad appears, which
        // shows that the setting is read at each submit and not once when the dialog opens.
        KeyConst::saveVal(SettingKey::CashierPin, false);
        tapThroughWindow(d->submitButton());
        QCOMPARE(runTask(std::move(*updateTask)), std::optional<QString>(u"updated"_qs));
        updateTask.reset();
        // The stock setting is not stored in this test, so the question was not asked and its key
        // must be absent rather than empty.
        QVERIFY(!bo->last("update_order")->json->contains("inventory_consume"));
    }

    // The rows come from the shared fixture: each names one way to dismiss a dialog, which
    // tapDismiss then performs.
    void dismissedSendsNothing_data() { dismissRows(); }
    void dismissedSendsNothing()
    {
        QFETCH(QString, press);
        CancelOrderDialog *d = openCancel(serverOrder());
        QVERIFY(d);
        tapDismiss(press, d);
        // Dismissing ends the coroutine with no value, which a caller can tell apart from the
        // result map of a completed cancel.
        QCOMPARE(runTask(std::move(*cancelTask)), std::nullopt);
        cancelTask.reset();
        QCOMPARE(bo->requests().size(), size_t(0));
    }
};

TAVIKORN_TEST_MAIN(TestCancelOrderDialog)
#include "tst_cancelorderdialog.moc"
