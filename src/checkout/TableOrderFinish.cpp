/*
 * Takes an open table order from the finish click to its payment, cancels it, and writes kitchen
 * statuses into its lines. finishClick checks that the cart matches the stored order, collects the
 * loyalty or Reelo answer, shows the bill and the optional tip, then starts dineInPaymentMode,
 * which acts on how the payment dialog closed. The cart lives in AppConst::dishorederlist and the
 * offer lines in OfferHelper::offerItemList, both shared with other code. The screen can disappear
 * during any wait, so the coroutines hold it in a QPointer and test it again after a co_await
 * before using it.
 */
#include "checkout/TableOrderFinish.h"

#include "checkout/dinein/DineInPaymentDialogState.h"
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "orderentry/DineInOpener.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orderentry/TableOrderSend.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "orders/UploadOrderService.h"
#include "orders/orderAPI.h"

#include <QDebug>
#include <QPointer>

namespace {

// One table for the whole process, created on first use, so setDialogs works however early it is
// called.
TableOrderFinish::Dialogs &finishDialogs()
{
    static TableOrderFinish::Dialogs d;
    return d;
}

QString finishText(const OptText &t)
{
    return t.value_or(QString());
}

// The Reelo lines put in for this bill go again, and the totals follow.
void takeBackReelo(PlaceOrderState &state)
{
    OfferHelper(nullptr).revertReeloItems();
    state.cal();
}

// The ids of the stored lines the cart bills (an offer may have taken some of them, or a part of
// one, to its own lines), and of the lines of a DBOfflineOrderDetail::billedLines read.
QStringList storedLineIds()
{
    // A line split between the cart and an offer brings its id twice: 7, 8 and 7 become 7, 8.
    // Sorting makes the comparison with billedIds independent of line order.
    QStringList ids;
    for (const QList<DishOrderPojo> *list : {&AppConst::dishorederlist, &OfferHelper::offerItemList})
        for (const DishOrderPojo &line : *list)
            if (line.isnew != true)
                ids << line.orderdetailid.value_or(QString());
    ids.removeDuplicates();
    ids.sort();
    return ids;
}

// Keeps the part of each key before the first colon, so "41:2" gives "41". A difference in the
// rest of the key therefore does not show in a comparison of these ids.
QStringList billedIds(const QStringList &billed)
{
    QStringList ids;
    for (const QString &key : billed)
        ids << key.section(u':', 0, 0);
    ids.sort();
    return ids;
}

} // namespace

void TableOrderFinish::setDialogs(Dialogs dialogs)
{
    finishDialogs() = std::move(dialogs);
}

const TableOrderFinish::Dialogs &TableOrderFinish::dialogs()
{
    return finishDialogs();
}

// The callbacks are stored in the state and may be called late, so they hold guarded pointers. A
// vanished state makes a click do nothing; a vanished context is passed on as null.
void TableOrderFinish::attach(PlaceOrderState &state, QObject *context)
{
    QPointer<PlaceOrderState> s(&state);
    QPointer<QObject> ctx(context);
    state.later.finishClick = [s, ctx] {
        if (s)
            finishClick(s.data(), ctx.data());
    };
    state.later.cancelClick = [s, ctx] {
        if (s)
            cancelClick(s.data(), ctx.data());
    };
}

// A copy of the totals at this moment, so it has to be taken after the last cal(). finishClick
// adds the loyalty or Reelo customer to it.
CheckoutMap TableOrderFinish::billTotals(const PlaceOrderState &state)
{
    CheckoutMap m;
    m.grandTotal = state.grandTotal;
    m.subTotal = state.subTotal;
    m.setItemOffer = state.setItemOffer;
    m.itemDisc = state.itemDisc;
    m.offerId = state.offerId;
    m.offerName = state.offerName;
    m.orderNo = state.orderNo;
    m.token = state.token;
    m.taxList = state.taxList;
    return m;
}

QCoro::Task<void> TableOrderFinish::finishClick(PlaceOrderState *state, QObject *context)
{
    QPointer<PlaceOrderState> self(state);
    QPointer<QObject> ctx(context);
    if (!self || !self->detail)
        co_return;
    const Dialogs &d = dialogs();
    const QList<DishOrderPojo> &cart = AppConst::dishorederlist;
    // Only a definite true counts as unsent; a line with any other isnew value is treated as
    // stored.
    const auto unsent
        = std::count_if(cart.cbegin(), cart.cend(), [](const DishOrderPojo &l) { return l.isnew == true; });
    if (unsent > 0) {
        // Two phrases around the count, so a language can place it where it belongs.
        const QString message = tr_("txt1") + u' ' + QString::number(unsent) + u' ' + tr_("txt2");
        const bool send = d.confirm ? co_await d.confirm(ctx.data(), tr_("dialog_title_finish_order"), message) : false;
        // Sending replaces the finish: whatever the answer, this run ends here and the user has to
        // press finish again to get the bill.
        if (send && self && self->later.placeOrderClick)
            self->later.placeOrderClick(false);
        co_return;
    }
    // A handheld may have added lines since the cart was read: bill what the table order holds.
    if (DineInOpener::reloadStoredLines(*self)) {
        UiHook::current().showMessage(tr_("table_order_reloaded"));
        co_return;
    }

    std::optional<CustomerPojo> loyaltyCust;
    std::optional<QVariantMap> reeloCust;
    // Taken before any offer is applied: the loyalty and Reelo dialogs get the grand total without
    // the discount they may bring.
    const QString grand = JsonText::number(self->grandTotal);
    // The loyalty setting wins: with both settings on, the Reelo dialog is not shown.
    if (KeyConst::retriveVal(SettingKey::LoyaltyOffer)) {
        const OfflineOrder header = *self->detail;
        CheckoutAnswer answer;
        if (d.loyalty)
            answer = co_await d.loyalty(ctx.data(), self->isPackExist, grand, header);
        // Only a false flag stops here. Other answers go on to the bill, with or without a
        // customer.
        if (!self || !self->detail || answer.flag == false)
            co_return;
        if (answer.customer) {
            self->payNow = false;
            loyaltyCust = answer.customer;
        }
    } else if (KeyConst::retriveVal(SettingKey::Reelo)) {
        const OfflineOrder header = *self->detail;
        CheckoutAnswer answer;
        if (d.reelo)
            answer = co_await d.reelo(ctx.data(), grand, header);
        if (!self || !self->detail || answer.dismissed())
            co_return;
        // An answer without a map, or with a map that neither says "nooffer" nor sets applyDis,
        // goes on to the bill as if Reelo had not been asked.
        if (answer.map) {
            const QVariantMap &reelo = *answer.map;
            if (reelo.value(QStringLiteral("action")).toString() == u"nooffer") {
                reeloCust = reelo;
            } else if (reelo.value(QStringLiteral("applyDis")).toBool()) {
                reeloCust = reelo;
                // The offer lines change the cart, so cal() has to run before billTotals reads the
                // totals further down.
                if (reelo.contains(QStringLiteral("itemOffer"))) {
                    OfferHelper(nullptr).addReeloOfferItems(reelo);
                    self->cal();
                }
            }
        }
    }
    // Remembered for the exits below: one that does not lead to a payment has to take the Reelo
    // lines out again.
    const bool withReelo = reeloCust.has_value();
    // The bill is drawn from the table order as it stands now; the payment settles nothing once a
    // line has come or gone since (DineInPaymentDialogState::RELOADED).
    std::optional<QStringList> billed;
    if (!self->onlineDetail && JsonText::filled(self->detail->id)) {
        billed = DBOfflineOrderDetail::billedLines(*self->detail->id);
        if (storedLineIds() != billedIds(*billed)) {
            if (withReelo)
                takeBackReelo(*self);
            DineInOpener::reloadStoredLines(*self);
            UiHook::current().showMessage(tr_("table_order_reloaded"));
            co_return;
        }
    }
    CheckoutMap totals = billTotals(*self);
    totals.loyaltyCust = loyaltyCust;
    totals.reeloCust = reeloCust;

    const std::optional<Order_DetailPojo> online = self->onlineDetail;
    // Read after the loyalty step, which sets payNow to false once a customer was chosen.
    const bool payNow = self->payNow;
    std::optional<BillResult> bill;
    if (d.bill)
        bill = co_await d.bill(ctx.data(), *self->detail, std::move(totals), online, payNow, self->provider());
    if (!self)
        co_return;
    // The bill was awaited, so the header is tested again: the order may have been cleared
    // meanwhile.
    if (bill && self->detail) {
        ShowOrderDialogState::keepBillResult(*self->detail, self->onlineDetail, *bill);
        DineInPaymentMap pay;
        pay.bill = *bill;
        pay.billedLines = billed;
        bool go = true;
        // With tips switched off go stays true. With tips on, choosing no tip still returns a map
        // and goes on to payment, while closing the tip dialog returns nothing and leaves the
        // order unpaid.
        if (KeyConst::retriveString(SettingKey::TipCalculation) == u"enable") {
            std::optional<QVariantMap> tip;
            if (d.tip)
                tip = co_await d.tip(ctx.data(), bill->grandTotal, bill->subTotal, self->provider());
            if (!self)
                co_return;
            pay.tip = tip;
            go = tip.has_value();
        }
        if (go && self->detail) {
            // The payment dialog stays open while the bill's after-effects below are taken.
            auto payment = dineInPaymentMode(self.data(), ctx.data(), std::move(pay));
            Q_UNUSED(payment);
        } else if (withReelo) {
            // No payment: the discounted Reelo lines must not stay for the next bill.
            takeBackReelo(*self);
        }
    } else if (withReelo) {
        takeBackReelo(*self);
    }
    if (!self)
        co_return;
    // The bill may have printed, and a printed bill locks the order's lines.
    if (self->detail && self->detail->id)
        self->detail->receiptCnt = DBOfflineOrder::getPrintCnt(*self->detail->id);
    // Dropped whether or not a payment followed, so that it does not carry over to the next bill.
    self->payNow = false;
    emit self->changed();
}

QCoro::Task<void> TableOrderFinish::dineInPaymentMode(PlaceOrderState *state, QObject *context, DineInPaymentMap map)
{
    QPointer<PlaceOrderState> self(state);
    QPointer<QObject> ctx(context);
    if (!self || !self->detail)
        co_return;
    // Completes the map with what only the order state knows; the caller has filled in the bill,
    // the tip and the billed lines.
    map.orderNo = self->orderNo;
    map.token = self->token;
    map.originalGrand = self->grandTotal;
    if (self->dineinOnline)
        map.onlinedetail = self->onlineDetail;
    // Has to be read before the map is moved into the dialog below.
    const bool withReelo = map.bill.reelo.has_value();
    // The dialog may call this after the order screen has gone; the message is then dropped.
    KdsCallback kds = [self](const QString &json) {
        if (self)
            TableOrderSend::sendToKDS(*self, json);
    };
    const Dialogs &d = dialogs();
    std::optional<QString> answer;
    if (d.payment)
        answer = co_await d.payment(ctx.data(), *self->detail, std::move(map), std::move(kds), &self->provider());
    if (!self)
        co_return;
    // Text that matches none of these branches changes nothing: the order and its Reelo lines stay
    // as they are.
    if (answer == u"added") {
        UploadOrderService *upload = self->host().uploadService.data();
        // The upload is started but not waited for, and a running one is left alone, so the screen
        // is cleared at once either way.
        if (upload && !upload->isBusy()) {
            auto step = upload->getData();
            Q_UNUSED(step);
        }
        self->clearData();
    } else if (answer == u"resetOrder") {
        // The totals are worked out again but the Reelo lines stay in, unlike when the dialog is
        // closed without an answer.
        self->cal();
    } else if (answer == DineInPaymentDialogState::RELOADED) {
        // Nothing was settled: the bill is drawn again from what the table order holds.
        if (withReelo)
            OfferHelper(nullptr).revertReeloItems();
        // The offer lines go first, then the stored lines are read, and cal() comes last so the
        // totals match the reloaded cart.
        DineInOpener::reloadStoredLines(*self);
        self->cal();
        UiHook::current().showMessage(tr_("table_order_reloaded"));
    } else if (!answer) {
        if (withReelo)
            OfferHelper(nullptr).revertReeloItems();
        self->cal();
    }
}

QCoro::Task<void> TableOrderFinish::cancelClick(PlaceOrderState *state, QObject *context)
{
    QPointer<PlaceOrderState> self(state);
    QPointer<QObject> ctx(context);
    const Dialogs &d = dialogs();
    bool go = false;
    // With the PIN switched on there is no fallback to the yes/no question: if askPin is unset, go
    // stays false and nothing is cancelled.
    if (KeyConst::retriveString(SettingKey::PinCancelOrderStatus) == u"enable") {
        if (d.askPin)
            go = co_await d.askPin(ctx.data(), SettingKey::PinCancelOrder, tr_("cancel_order"), tr_("txt_are_sure"),
                tr_("alert_msg_cancel_order"));
    } else if (d.confirm) {
        go = co_await d.confirm(ctx.data(), tr_("txt_are_sure"), tr_("alert_msg_cancel_order"));
    }
    if (go && self)
        co_await cancelTblOrder(self.data(), ctx.data());
}

QCoro::Task<void> TableOrderFinish::cancelTblOrder(PlaceOrderState *state, QObject *context)
{
    QPointer<PlaceOrderState> self(state);
    QPointer<QObject> ctx(context);
    if (!self || !self->detail)
        co_return;
    // Copied before the request is awaited, so the id and table fields stay fixed even if the
    // screen's order changes.
    const OfflineOrder header = *self->detail;
    const QString orderId = finishText(header.id);
    // For an online order the service's reply decides alone, and the local order and table records
    // are not touched here. On any reply but success the order stays on screen.
    if (self->dineinOnline) {
        const Json reply = co_await orderAPI::cancel_table_order(orderId, ctx.data());
        // Only the number 0 means the service cancelled the order.
        const bool cancelled
            = reply.is_object() && reply.contains("success") && reply["success"].is_number() && reply["success"] == 0;
        if (!cancelled || !self)
            co_return;
    } else {
        if (!DBOfflineOrder::cancelorder(orderId)) {
            // Nothing was cancelled: the order stays open rather than vanish from the screen.
            qWarning("table order %s could not be cancelled", qPrintable(orderId));
            ApiResponse::showMsg(tr_("api_catch_error_msg"));
            co_return;
        }
        const QString tableId = finishText(header.table_id);
        // Table id "0" skips the table work: there is nothing to unmerge or set free.
        if (tableId != u"0") {
            if (finishText(header.is_merged) == u"yes") {
                // The order is already cancelled at this point, so a table that cannot be released
                // is logged and the remaining steps still run.
                for (const QString &merged : DBTable::getMergeTbl(tableId))
                    if (!DBTable::removeMerge(merged))
                        qWarning("merged table %s was not released", qPrintable(merged));
            }
            if (!DBTable::updateStatus(tableId, DBTable::STATUS_INACTIVE))
                qWarning("table %s was not set free", qPrintable(tableId));
        }
    }
    // Both messages are sent before clearData(), since cancelMessage reads the order id and number
    // from the state.
    TableOrderSend::sendToKDS(*self, cancelMessage(*self));
    TableOrderSend::notifyOrderRefresh(*self);
    self->clearData();
}

QString TableOrderFinish::cancelMessage(const PlaceOrderState &state)
{
    Json m = Json::object();
    m["action"] = "cancelOrder";
    // A missing header or id goes out as empty text, so the key is present in the message either
    // way.
    m["orderid"] = JsonText::toStd(state.detail ? finishText(state.detail->id) : QString());
    m["order_no"] = JsonText::toStd(state.orderNo);
    m["rest_unique_id"] = JsonText::of(state.restUniqueId);
    m["restaurant_id"] = JsonText::of(state.restaurantId);
    return JsonText::dump(m);
}

void TableOrderFinish::tblItemStatus(
    PlaceOrderState &state, const QString &status, bool allMode, const QString &detailIds)
{
    // A status meant for a table order never lands on a take-away cart.
    if (state.action != PlaceOrderState::DINEIN)
        return;
    QList<DishOrderPojo> &cart = AppConst::dishorederlist;
    if (allMode) {
        const QStringList ids = detailIds.isEmpty() ? QStringList() : detailIds.split(u',');
        for (DishOrderPojo &line : cart)
            if (line.isnew == false && (detailIds.isEmpty() || ids.contains(finishText(line.orderdetailid))))
                line.status = status;
    } else {
        // Here detailIds is a single id, not a list, and a line without an id cannot match. When
        // nothing matches, the method returns without emitting changed().
        const auto at = std::find_if(cart.begin(), cart.end(),
            [&detailIds](const DishOrderPojo &l) { return l.orderdetailid && *l.orderdetailid == detailIds; });
        if (at == cart.end())
            return;
        at->status = status;
    }
    emit state.changed();
}
