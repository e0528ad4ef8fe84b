/*
 * Drives the update screen of a server order by taps in a real window, while a fake back office
 * answers its requests. openScreen() pushes the screen on the navigator and keeps the pending
 * route, whose value tells how the screen closed. From there a test picks the lines to return and
 * presses continue, which leads to the totals dialog and then the cancel dialog, or, with every
 * line returned, to a confirmation and the cancel PIN. Tests that end early check that the later
 * dialogs stay closed and, in most cases, that nothing was posted.
 */
#include "FakeClock.h"
#include "RouteWindow.h"
#include "ServerOrderFixtures.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "catalog/DBPaymentType.h"
#include "checkout/UpdatePaymentMode.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "history/CancelOrderDialog.h"
#include "history/UpdateOrderScreen.h"
#include "signin/PinLoginDialog.h"
#include "ui/alerts/ConfirmationAlert.h"
#include "ui/controls/VelkoButton.h"
#include "ui/controls/VelkoGRAYButton.h"
#include "ui/controls/VelkoRadio.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using Reply = FakeBackOffice::Reply;
namespace Fx = ServerOrderFixtures;

namespace {

// The order of the detail screen with both taxes on each line: 100 + 400, 525 in all.
Json taxedOrder()
{
    Json o = Fx::paidOrder();
    for (Json &line : o["order_details"]) {
        // Each tax is 2.5 % of the price: 100 gives 2.5, cut to the text "2.500", and 400 gives
        // 10, cut to "10.00". std::stod throws on a text that is no number, so a test that wants
        // an unreadable price sets it after this function has returned.
        const double half = std::stod(line["price"].get<std::string>()) * 0.025;
        line["taxes_data"] = Json::array({{{"tax_id", "1"}, {"tax_name", "CGST"}, {"tax_per", "2.5"},
                                              {"tax_value", std::to_string(half).substr(0, 5)}},
            {{"tax_id", "2"}, {"tax_name", "SGST"}, {"tax_per", "2.5"},
                {"tax_value", std::to_string(half).substr(0, 5)}}});
    }
    return o;
}

// The name becomes the chip to tap and the id is what gets posted: choosing Cash for the refund
// sends "1" as refund_amt_pay_mode.
void addPayMode(const char *id, const char *name)
{
    const QVariantMap row {{u"payment_type_id"_qs, id}, {u"type"_qs, name}, {u"is_rounding"_qs, "0"},
        {u"charge_per"_qs, "0"}, {u"foodcout_wallet"_qs, "no"}};
    QVERIFY(CatalogSql::insert(DBPaymentType::TABLE, row) > 0);
}

void tapChipNamed(const QList<QWidget *> &chips, const QString &name)
{
    // The cast is not checked, so the list may hold only push buttons. The text has to match
    // exactly, upper case included, and a name that is not found taps nothing; the test then fails
    // at its next figure.
    for (QWidget *chip : chips)
        if (static_cast<QPushButton *>(chip)->text() == name)
            tapThroughWindow(chip);
    settle();
}

void shot(QWidget *page, const QString &name)
{
    saveScreenshot(page, u"97-"_qs + name);
}

} // namespace

// Returning lines of a server order from its own screen: the rest's total, the new totals dialog
// driven by taps, the update posted through the cancel and update dialog, and every line
// returned cancelling the order behind its confirmation and PIN, with the stock put back.
class TestUpdateOrderScreen : public QObject
{
    Q_OBJECT
    std::unique_ptr<RouteWindow> w;
    // The task of the pushed screen, which finishes only when the screen closes. It is optional so
    // that a test can move it out to await the result, and cleanup() can drop it where the screen
    // never closed.
    std::optional<QCoro::Task<QVariant>> route;

    // Returns null if the window does not show or another page ends up on top, so callers check
    // the result before using it.
    UpdateOrderScreen *openScreen(const Json &order)
    {
        if (!w->show({1280, 800}))
            return nullptr;
        // A page beneath, as the order detail is, for the screen to close back to.
        w->nav.pushNamed(u"CashFlow"_qs, u""_qs);
        settle();
        // The parsed order is dereferenced without a check, so the Json passed in must be one that
        // fromJson() can read.
        const QVariantMap args {
            {u"detail"_qs, QVariant::fromValue(*Order_DetailPojo::fromJson(order))}, {u"id"_qs, u"9101"_qs}};
        // Kept and not awaited: waiting here would never end, since the taps that close the screen
        // come later in the test.
        route.emplace(w->nav.pushNamed(u"UpdateOrder"_qs, args));
        settle();
        return qobject_cast<UpdateOrderScreen *>(w->nav.currentPage());
    }
    // Sends one key after the other, so the field's own rules run on every character, as they do
    // for a user.
    static void typeInto(VelkoTextField *field, const QString &text)
    {
        field->lineEdit()->clear();
        QTest::keyClicks(field->lineEdit(), text);
        settle();
    }

private slots:
    void init()
    {
        w = std::make_unique<RouteWindow>(QStringList {"backoffice/request_timeout_ms=2000"});
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        KeyConst::saveString(SettingKey::WaiterId, u"21"_qs);
        KeyConst::saveString("currency", "Rs");
        KeyConst::saveVal(SettingKey::IsRoundingOn, false);
        w->scope.placeOrderProvider().getConfig();
        addPayMode("1", "Cash");
        addPayMode("2", "Card");
        w->bo.setReply("update_order", Reply::json({{"success", 1}}));
        // everyLineCancelsTheOrder() runs on this answer and still expects the screen to close as
        // "cancelled".
        w->bo.setReply("cancel_order", Reply::json({{"success", 0}}));
    }
    void cleanup()
    {
        // A failed check returns in the middle of a test and can leave dialogs open, so they are
        // closed while their window still exists.
        dismissAllDialogs();
        w.reset();
        route.reset();
    }

    void returnsALineWithADiscount()
    {
        UpdateOrderScreen *s = openScreen(taxedOrder());
        QVERIFY(s);
        QCOMPARE(s->rows().size(), 2);
        QCOMPARE(s->totalLabel()->text(), u"Rs 525.00"_qs);
        // Continue with no line picked only shows the message; the screen stays and the same rows
        // can be tapped next.
        tapThroughWindow(s->continueButton());
        settle();
        QCOMPARE(w->hook.messages, QStringList {tr_("select_min_one_item")});
        tapThroughWindow(s->rows().at(0));
        settle();
        // The label shows what is left to pay for the lines kept: with the first one returned it
        // drops from 525.00 to 400.00.
        QCOMPARE(s->totalLabel()->text(), u"Rs 400.00"_qs);
        shot(s, u"update-order-screen"_qs);

        tapThroughWindow(s->continueButton());
        // The dialog opens some time after the tap, so the test waits for it before taking the
        // pointer.
        QTRY_VERIFY(topDialogPart<UpdatePaymentMode>());
        UpdatePaymentMode *d = topDialogPart<UpdatePaymentMode>();
        QCOMPARE(d->grandTotalLabel()->text(), u"Rs 400.00"_qs);
        QCOMPARE(d->rowValue(tr_("txt_change_due").toUpper())->text(), u"Rs 0.00"_qs);
        QVERIFY(d->percentRadio() && d->percentRadio()->isVisible());
        QVERIFY(!d->percentField()->isVisible());
        // Percent, a preset chip, then the custom one typed past 100.
        tapThroughWindow(d->percentRadio());
        settle();
        // 10 % of the 400.00 left is 40.00, which leaves 360.00. The presets need no typing, so
        // the percent field shows only after the custom chip.
        tapChipNamed(d->discountChips(), u"10"_qs);
        QCOMPARE(d->grandTotalLabel()->text(), u"Rs 360.00"_qs);
        QCOMPARE(d->rowValue(tr_("txt_discount").toUpper())->text(), u"Rs 40.00"_qs);
        tapChipNamed(d->discountChips(), tr_("custom").toUpper());
        QVERIFY(d->percentField()->isVisible());
        typeInto(d->percentField(), u"150"_qs);
        // The typed 150 is held at 100, so the total ends at 0.00 and does not go below it.
        QCOMPARE(d->percentField()->lineEdit()->text(), u"100"_qs);
        QCOMPARE(d->grandTotalLabel()->text(), u"Rs 0.00"_qs);
        // The amount, typed digit by digit.
        tapThroughWindow(d->amountRadio());
        settle();
        QVERIFY(d->amountField()->isVisible());
        QVERIFY(!d->percentField()->isVisible());
        typeInto(d->amountField(), u"50"_qs);
        // The amount is taken from the full 400.00 and not from the 0.00 of the percent before it:
        // 400 less 50 is 350.00.
        QCOMPARE(d->grandTotalLabel()->text(), u"Rs 350.00"_qs);
        shot(d->window(), u"update-totals-discount"_qs);

        tapThroughWindow(d->continueButton());
        QTRY_VERIFY(topDialogPart<CancelOrderDialog>());
        CancelOrderDialog *c = topDialogPart<CancelOrderDialog>();
        // The refund is what was paid less the new total: 525.00 - 350.00 = 175.00.
        QCOMPARE(c->refundLabel()->text(), u"175.00"_qs);
        tapChipNamed(c->payModeChips(), u"Cash"_qs);
        shot(c->window(), u"update-confirm"_qs);
        tapThroughWindow(c->submitButton());
        QTRY_VERIFY(!topDialogPart<CancelOrderDialog>());
        QTRY_VERIFY(!topDialogPart<UpdatePaymentMode>());
        // Awaiting uses the task up, so it is moved out of the optional, and the empty shell is
        // dropped on the next line.
        QCOMPARE(runTask(std::move(*route)), QVariant(u"updated"_qs));
        route.reset();
        const Json body = *w->bo.last("update_order")->json;
        QCOMPARE(body["refund_amount"], "175.00");
        // Holds the line that was returned, not the one that was kept.
        QCOMPARE(body["order_detail_ids"], "70001");
        QCOMPARE(body["grand_total"], "350.00");
        QCOMPARE(body["bill_amt_discount"], "50.00");
        QCOMPARE(body["refund_amt_pay_mode"], "1");
        QCOMPARE(body["taxes"].size(), size_t(2));
        QCOMPARE(w->hook.messages.last(), tr_("order_update_msg"));
    }

    // A total above what was paid is refused at continue, and nothing is posted.
    void refundBelowZeroStops()
    {
        Json o = taxedOrder();
        // Only 390.00 was paid, while the line that is kept comes to 400.00, so the refund would
        // be -10.00. The totals dialog still opens; the refusal comes at its own continue button.
        o["grand_total"] = "390.00";
        UpdateOrderScreen *s = openScreen(o);
        QVERIFY(s);
        tapThroughWindow(s->rows().at(0));
        tapThroughWindow(s->continueButton());
        QTRY_VERIFY(topDialogPart<UpdatePaymentMode>());
        tapThroughWindow(topDialogPart<UpdatePaymentMode>()->continueButton());
        settle();
        QCOMPARE(w->hook.messages.last(), tr_("refund_below_zero"));
        QVERIFY(!topDialogPart<CancelOrderDialog>());
        QCOMPARE(w->bo.count("update_order"), 0);
    }

    // Every line returned: the confirmation, the cancel PIN (a wrong one keeps the pad open),
    // the cancel dialog, and the stock of both lines back once.
    void everyLineCancelsTheOrder()
    {
        KeyConst::saveString(SettingKey::PinCancelOrderStatus, u"enable"_qs);
        KeyConst::saveString(SettingKey::PinCancelOrder, u"2468"_qs);
        KeyConst::saveString(SettingKey::RecipeInventory, u"true"_qs);
        // Starts dish 11 at 10 in stock, so that the amount put back can be read off at the end.
        QVERIFY(CatalogSql::insert("tblDishItemNew",
                    {{"dishid", "11"}, {"dishnmae", "Chai"}, {"trackstock", "true"}, {"sold_by", "each"},
                        {"extra2", "composite_item"}, {"currrentstock", "10"}, {"purchase_unit_id", "2"},
                        {"used_unit_id", "3"}})
            > 0);
        UpdateOrderScreen *s = openScreen(taxedOrder());
        QVERIFY(s);
        tapThroughWindow(s->rows().at(0));
        tapThroughWindow(s->rows().at(1));
        tapThroughWindow(s->continueButton());
        QTRY_VERIFY(topDialogPart<ConfirmationAlert>());
        tapThroughWindow(topDialogPart<ConfirmationAlert>()->yesButton());
        QTRY_VERIFY(topDialogPart<PinLoginDialog>());
        PinLoginDialog *pad = topDialogPart<PinLoginDialog>();
        for (QChar k : u"1111"_qs)
            tapThroughWindow(pad->digitKey(k.digitValue()));
        settle();
        QCOMPARE(w->hook.messages.last(), tr_("invalid_pwd"));
        // Compares pointers: the same pad must still be open, not a new one in its place.
        QCOMPARE(topDialogPart<PinLoginDialog>(), pad);
        // The wrong digits stay in the pad after the refusal, so all four are deleted before the
        // right PIN is typed.
        for (int i = 0; i < 4; ++i)
            tapThroughWindow(pad->deleteKey());
        for (QChar k : u"2468"_qs)
            tapThroughWindow(pad->digitKey(k.digitValue()));
        QTRY_VERIFY(topDialogPart<CancelOrderDialog>());
        CancelOrderDialog *c = topDialogPart<CancelOrderDialog>();
        // Nothing is kept, so the whole 525.00 goes back.
        QCOMPARE(c->refundLabel()->text(), u"525.00"_qs);
        tapChipNamed(c->payModeChips(), u"Card"_qs);
        tapThroughWindow(c->submitButton());
        QCOMPARE(runTask(std::move(*route)), QVariant(u"cancelled"_qs));
        route.reset();
        QCOMPARE(w->bo.last("cancel_order")->qfield("inventory_consume"), u"yes"_qs);
        QCOMPARE(w->bo.last("cancel_order")->qfield("refund_amount"), u"525.00"_qs);
        // The two lines give back 4 together, from 10 to 14. If the stock were put back twice, it
        // would read 18.
        QCOMPARE(DBDishes::getItemById(u"11"_qs)->value("currrentstock").toString(), u"14"_qs);
    }

    // Saying no to the confirmation leaves the screen as it was.
    void confirmationNoStays()
    {
        UpdateOrderScreen *s = openScreen(taxedOrder());
        QVERIFY(s);
        tapThroughWindow(s->rows().at(0));
        tapThroughWindow(s->rows().at(1));
        tapThroughWindow(s->continueButton());
        QTRY_VERIFY(topDialogPart<ConfirmationAlert>());
        tapThroughWindow(topDialogPart<ConfirmationAlert>()->noButton());
        settle();
        QVERIFY(!topDialogPart<CancelOrderDialog>());
        // The same page object has to be on top, so a screen that was closed and opened again
        // would fail here.
        QCOMPARE(w->nav.currentPage(), s);
        QCOMPARE(w->bo.requests().size(), size_t(0));
    }

    // Where the outlet refunds no earlier day's order, continue says the order cannot be updated
    // and nothing goes out.
    void anEarlierDaysOrderIsNotUpdated()
    {
        KeyConst::saveString(SettingKey::CancelPreviousDateOrdersStatus, u"disable"_qs);
        // Only 13 hours after the order's 20:00, but on the next date, which is enough for the
        // restriction.
        w->env.clock->setNow(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
        Json o = taxedOrder();
        o["order_time"] = "2026-12-16 20:00:00";
        UpdateOrderScreen *s = openScreen(o);
        QVERIFY(s);
        tapThroughWindow(s->rows().at(0));
        settle();
        tapThroughWindow(s->continueButton());
        settle();
        // The restriction has to be the only message and to come before the totals dialog, so the
        // user enters no discount in vain.
        QCOMPARE(w->hook.messages, QStringList {tr_("update_order_restriction_msg")});
        QVERIFY(!topDialogPart<UpdatePaymentMode>());
        QCOMPARE(w->bo.requests().size(), size_t(0));
    }

    void unreadableLineStops()
    {
        Json o = taxedOrder();
        // Spoils the line that is kept, after the taxes were worked out from its readable price.
        // The first line is then returned, so the remaining total rests on the spoilt price alone;
        // the screen shows the message where the sum would be, and continue repeats it.
        o["order_details"][1]["price"] = "four hundred";
        UpdateOrderScreen *s = openScreen(o);
        QVERIFY(s);
        tapThroughWindow(s->rows().at(0));
        settle();
        QCOMPARE(s->totalLabel()->text(), tr_("order_amount_unreadable"));
        tapThroughWindow(s->continueButton());
        settle();
        QCOMPARE(w->hook.messages.last(), tr_("order_amount_unreadable"));
        QVERIFY(!topDialogPart<UpdatePaymentMode>());
    }
};

TAVIKORN_TEST_MAIN(TestUpdateOrderScreen)
#include "tst_updateorderscreen.moc"
