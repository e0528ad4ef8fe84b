/*
 * Brings a table order from the cloud screen into the cart and sends later additions and changes
 * back to the service. Loading replaces the open order's state and the cart lines, which live in
 * AppConst outside the state object. Sending sorts cart and offer lines into new and changed ones,
 * posts them, and lets the reply decide whether the order is kept, or printed and cleared. The
 * coroutines hold the state by a guarded pointer and look at it again after a wait, because it can
 * be destroyed in the meantime.
 */
#include "orderentry/OnlineTableOrder.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orderentry/TableOrderSend.h"
#include "orders/orderAPI.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/KitchenPrintReceipt.h"
#include "ui/host/AppScope.h"
#include "ui/host/Navigator.h"

#include <QDebug>
#include <QPointer>

namespace {

// The one shared instance behind setPorts() and ports(), made on first use so that it does not
// depend on the start-up order of other statics.
OnlineTableOrder::Ports &onlinePorts()
{
    static OnlineTableOrder::Ports p;
    return p;
}

QString onlineText(const OptText &t)
{
    return t.value_or(QString());
}

// Missing or unreadable text counts as 0, so a product with such a value becomes 0 as well.
double onlineNumber(const OptText &t)
{
    return PrintFormat::parseNumber(onlineText(t)).value_or(0);
}

// The header, categories and lines are taken by value: they live in the coroutine's frame and stay
// valid while the print is awaited, as does the job itself.
QCoro::Task<void> printOnlineKot(QObject *context, OfflineOrder header, QString catIds, QList<DishOrderPojo> lines)
{
    KitchenPrintReceipt job(context);
    KitchenPrintReceipt::KotRequest request;
    request.isItemWise = true;
    request.items = KotLine::listOf(lines);
    co_await job.createKitchenReceipt(std::move(header), std::move(catIds), std::move(request));
}

// The values a new and a changed line share.
Order commonLine(const DishOrderPojo &line)
{
    Order o;
    o.dishid = line.dishid;
    o.dishnm = line.dishname;
    if (JsonText::filled(line.cusineid))
        o.cusineid = line.cusineid;
    o.quantity = line.qty;
    if (JsonText::filled(line.changename))
        o.changeName = line.changename;
    o.pricePerDish = line.priceperdish;
    o.pricePerDishWithoutTax = line.priceper_without_tax;
    if (JsonText::filled(line.tot_disc))
        o.discount = PrintFormat::setFormat(*line.tot_disc);
    // Unit id and weight go out as "0" when the line has none, while a missing unit name goes out
    // as empty text.
    o.unitId = JsonText::filled(line.unitid) ? *line.unitid : QStringLiteral("0");
    o.unitNm = onlineText(line.unitname);
    o.weight = JsonText::filled(line.weight) ? *line.weight : QStringLiteral("0");
    // The preference id is sent only together with modifiers; an id left on a line whose modifier
    // list is empty is replaced by empty text.
    const bool hasModifiers = line.varPojoList && !line.varPojoList->isEmpty();
    o.preferencesid = hasModifiers ? onlineText(line.prefid) : QString();
    o.dishComment = onlineText(line.dish_comment);
    QList<Tax> taxes;
    for (const TaxData &t : line.taxlist.value_or(QList<TaxData>()))
        taxes << Tax {t.id, t.text, t.value, PrintFormat::setFormat(t.taxValue)};
    o.taxesData = taxes;
    if (JsonText::filled(line.offer)) {
        // The offer is kept on the line as JSON text. If it does not parse, is no object or has no
        // id, the line is sent without an offer id.
        const std::optional<Json> offer = JsonText::parse(*line.offer);
        if (offer && offer->is_object() && JsonText::has(*offer, "id"))
            o.offerId = JsonText::get(*offer, "id", QString(), true);
    }
    return o;
}

// The flag is optional, and an unset one does not equal true, so such a line is not new.
bool isOnlineNew(const DishOrderPojo &line)
{
    return line.isnew == true;
}

// What a reply says of the update.
enum class OnlineOutcome { Taken, Refused, Open };

// The status is looked at first, so a reply with a numeric status of 200 is taken whatever its
// success field says. Whatever matches neither test is a refusal, including a reply that is no
// object.
OnlineOutcome outcomeOf(const Json &reply)
{
    if (reply.is_object() && reply.contains("status") && reply["status"].is_number() && reply["status"] == 200)
        return OnlineOutcome::Taken;
    // No answer we can read (time-out, drop, unreadable reply): the service may hold the update.
    if (reply.is_object() && reply.contains("success") && JsonText::text(reply["success"]) == u"102")
        return OnlineOutcome::Open;
    return OnlineOutcome::Refused;
}

} // namespace

void OnlineTableOrder::setPorts(Ports ports)
{
    onlinePorts() = std::move(ports);
}

const OnlineTableOrder::Ports &OnlineTableOrder::ports()
{
    return onlinePorts();
}

QCoro::Task<void> OnlineTableOrder::openDinein(PlaceOrderState *state)
{
    QPointer<PlaceOrderState> self(state);
    if (!self)
        co_return;
    self->payNow = false;
    Navigator *nav = self->scope().navigator();
    if (!nav)
        co_return;
    const TableScreenArgs args {self->host().logoutClick, self->host().syncclick};
    const QVariant result = co_await nav->pushNamed(QStringLiteral("DineInOnline"), QVariant::fromValue(args));
    // Closing the table screen without a picked order gives a result that does not convert, and
    // the current cart then stays as it is.
    if (!self || !result.canConvert<CloudTableOrder>())
        co_return;
    UiHook::current().showProgress();
    load(*self, result.value<CloudTableOrder>());
    UiHook::current().hideProgress();
}

void OnlineTableOrder::load(PlaceOrderState &state, const CloudTableOrder &picked)
{
    // The old order is cleared before any value of the picked one is set, and cal() runs last,
    // when lines, detail, order number and token are all in place.
    state.clearData({.loadingOrder = true});
    state.action = PlaceOrderState::DINEIN;
    state.detail = picked.detail;
    AppConst::dishorederlist = picked.itemList;
    QList<int> ids;
    ids.reserve(picked.idList.size());
    for (qint64 id : picked.idList)
        ids << int(id);
    AppConst::selidlist = ids;
    state.onlineDetail = picked.response;
    if (state.host().titleChange)
        state.host().titleChange(picked.detail.tableLabel());
    state.orderNo = onlineText(picked.detail.order_no);
    state.token = onlineText(picked.detail.token_number);
    state.cal();
}

// Sends totals for the line: a unit price of 4 and a quantity of 3 give 12 before formatting. Each
// modifier is multiplied by its own quantity, not by the line's, so an amount of 2 taken twice is
// sent as 4 even when the line's quantity is 3.
Order OnlineTableOrder::newLine(const DishOrderPojo &line)
{
    Order o = commonLine(line);
    const double qty = onlineNumber(line.qty);
    o.price = PrintFormat::money(onlineNumber(line.price) * qty);
    o.priceWithoutTax = PrintFormat::money(onlineNumber(line.price_without_tax) * qty);
    QList<VarPojo> modifiers;
    // The modifier is copied on purpose: writing the totals into the cart's own entry would
    // multiply them again on the next send.
    for (VarPojo v : line.varPojoList.value_or(QList<VarPojo>())) {
        const double times = onlineNumber(v.quantity);
        v.amount = PrintFormat::money(onlineNumber(v.amount) * times);
        v.amountWt = PrintFormat::money(onlineNumber(v.amountWt) * times);
        modifiers << v;
    }
    o.preferencesData = modifiers;
    return o;
}

// Unlike newLine(), this formats the prices as they stand on the line without multiplying, and
// passes the modifiers on untouched. The order detail id names the server's line to change.
Order OnlineTableOrder::changedLine(const DishOrderPojo &line)
{
    Order o = commonLine(line);
    o.price = PrintFormat::setFormat(onlineText(line.price));
    o.priceWithoutTax = PrintFormat::setFormat(onlineText(line.price_without_tax));
    o.preferencesData = line.varPojoList.value_or(QList<VarPojo>());
    o.orderDetailId = line.orderdetailid;
    return o;
}

OnlineTableOrder::Request OnlineTableOrder::buildRequest(const PlaceOrderState &state)
{
    Request r;
    r.order.restUniqueId = state.restUniqueId;
    r.order.restaurantId = state.restaurantId;
    if (state.onlineDetail)
        r.order.orderId = state.onlineDetail->order_id;
    QList<Order> added;
    QList<Order> changed;
    // The new flag is tested first, so a line that is both new and changed is sent once, as new. A
    // line that is neither goes into neither list and is not printed.
    const auto visit = [&](const DishOrderPojo &line) {
        if (isOnlineNew(line)) {
            added << newLine(line);
            r.kotLines << line;
        } else if (TableOrderSend::isChanged(line)) {
            changed << changedLine(line);
            r.kotLines << line;
        }
    };
    // Cart lines come before offer lines, and the kitchen lines keep that order.
    for (const DishOrderPojo &line : AppConst::dishorederlist)
        visit(line);
    for (const DishOrderPojo &line : OfferHelper::offerItemList)
        visit(line);
    r.order.order = added;
    // The list of changed lines is left unset when there are none, whereas the list of new lines
    // is set even when empty.
    if (!changed.isEmpty())
        r.order.updateOrder = changed;
    return r;
}

QCoro::Task<bool> OnlineTableOrder::updateOnlineTableItem(PlaceOrderState *state, QObject *context, bool withoutKot)
{
    QPointer<PlaceOrderState> self(state);
    QPointer<QObject> ctx(context);
    if (!self || !self->onlineDetail || !self->detail)
        co_return false;
    static bool s_posting = false;
    // A second tap while the first update is on its way would post the same lines twice.
    if (s_posting)
        co_return false;
    s_posting = true;
    // Gives the flag back on every way out of the coroutine, early returns included. It is
    // therefore held through printing, the question for a second print and the final wait too, and
    // another send is turned away until all of that has ended.
    struct Reset {
        ~Reset() { s_posting = false; }
    } reset;

    UiHook::current().showProgress();
    // The request and header are copies taken before the first wait. What is posted and what is
    // printed thus agree, even if the cart changes or the state goes away while the reply is
    // awaited.
    const Request request = buildRequest(*self);
    const OfflineOrder header = *self->detail;
    UiHook::current().hideProgress();
    co_await Platform::clock().delay(POST_WAIT_MS);
    if (!self)
        co_return false;
    const Json reply = co_await orderAPI::updateOrder(request.order, ctx.data());
    if (!self)
        co_return false;
    const OnlineOutcome outcome = outcomeOf(reply);
    // Nothing is cleared on a refusal, so the lines stay in the cart.
    if (outcome == OnlineOutcome::Refused)
        co_return false;
    if (outcome == OnlineOutcome::Open) {
        // Sending the same new lines again could add them twice; the table is opened afresh to
        // show what the service holds.
        qWarning("table order %s: the update may or may not have been taken", qPrintable(onlineText(header.id)));
        ApiResponse::showMsg(tr_("table_update_unsure"));
        self->clearData();
        co_return true;
    }

    ApiResponse::showMsg(tr_("order_place_success"));
    if (!withoutKot) {
        const QString catIds = TableOrderSend::categoryList(request.kotLines);
        // The port is copied, so the first and second print use the same function even if
        // setPorts() is called in between. Without a port the kitchen printer is used.
        const Ports::PrintKot print = ports().printKot ? ports().printKot : Ports::PrintKot(&printOnlineKot);
        co_await print(ctx.data(), header, catIds, request.kotLines);
        // The second print needs both the setting and a yes; where no confirm dialog is set, the
        // answer stays no.
        if (KeyConst::retriveVal(SettingKey::KotAlert)) {
            const TableOrderSend::Dialogs &d = TableOrderSend::dialogs();
            // GCC 12 miscompiles co_await inside a conditional expression.
            bool again = false;
            if (d.confirm)
                again = co_await d.confirm(
                    ctx.data(), tr_("other_kitchen_receipt"), tr_("you_want_other_kitchen_receipt"));
            if (again)
                co_await print(ctx.data(), header, catIds, request.kotLines);
        }
    }
    co_await Platform::clock().delay(CLEAR_WAIT_MS);
    // The service has taken the update by now, so the result is true even when the state is gone
    // and nothing is left to clear.
    if (self)
        self->clearData();
    co_return true;
}
