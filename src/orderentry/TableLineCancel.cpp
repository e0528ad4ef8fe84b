/*
 * Cancels a line of a stored table order or changes its status, and carries the change to the
 * cart, the kitchen and other views. A cancel runs in stages: delDineInItem() asks for consent,
 * checkBogoItem() picks the online service or the local store and finds tied free lines,
 * cancelItem() writes, and cancelItemPrint() prints. The service or the store has to accept the
 * change before the cart is touched. The cart can move during a wait, so lines are found again by
 * their detail id.
 */
#include "orderentry/TableLineCancel.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/Json.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "orderentry/ItemPunchHelper.h"
#include "orderentry/PlaceOrderState.h"
#include "orderentry/TableOrderSend.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/orderAPI.h"
#include "printing/KitchenPrintReceipt.h"

#include <QDebug>
#include <QPointer>

namespace {

QString detailIdOf(const DishOrderPojo &line)
{
    return line.orderdetailid.value_or(QString());
}

// The cart position of the stored line, looked up again: the cart may have moved since the row
// was drawn.
qsizetype cartIndexOf(const QString &detailId, int hint)
{
    // The hint is tried first and counts only if the id still matches. If the line was drawn at 3
    // and now sits at 2, the check fails and the scan returns 2. A hint of -1 goes straight to the
    // scan.
    const QList<DishOrderPojo> &cart = AppConst::dishorederlist;
    if (hint >= 0 && hint < cart.size() && detailIdOf(cart.at(hint)) == detailId)
        return hint;
    for (qsizetype i = 0; i < cart.size(); ++i)
        if (detailIdOf(cart.at(i)) == detailId)
            return i;
    return -1;
}

// Expects a valid cart index. selidlist is matched to the cart by position, so both lose the same
// index; the check covers a selidlist that is shorter than the cart.
void takeOutOfCart(qsizetype index)
{
    AppConst::dishorederlist.removeAt(index);
    if (index < AppConst::selidlist.size())
        AppConst::selidlist.removeAt(index);
}

QString removeItemMessage(const QString &ids)
{
    Json m = Json::object();
    m["action"] = "removeItem";
    m["detail_ids"] = JsonText::toStd(ids);
    return JsonText::dump(m);
}

} // namespace

QCoro::Task<void> TableLineCancel::delDineInItem(int position, DishOrderPojo line, QObject *context)
{
    QPointer<QObject> ctx(context);
    const TableOrderSend::Dialogs &d = TableOrderSend::dialogs();
    // Starts as a refusal, and a dialog that is not installed also counts as one, so no line is
    // cancelled without an explicit consent.
    bool go = false;
    if (KeyConst::retriveString(SettingKey::PinCancelItemDineinStatus) == u"enable")
        go = d.askPin ? co_await d.askPin(ctx.data(), SettingKey::PinCancelItemDinein, tr_("dialog_title_cancel_item"),
                 tr_("dialog_cancel_item_alert"))
                      : false;
    else
        go = d.deleteAlert
            ? co_await d.deleteAlert(ctx.data(), tr_("dialog_title_cancel_item"), tr_("dialog_cancel_item_alert"))
            : false;
    if (go)
        co_await checkBogoItem(position, std::move(line), ctx.data());
}

QCoro::Task<void> TableLineCancel::checkBogoItem(int position, DishOrderPojo line, QObject *context)
{
    QPointer<QObject> ctx(context);
    PlaceOrderState *state = PlaceOrderState::current();
    if (!state)
        co_return;
    if (state->dineinOnline) {
        const QString id = detailIdOf(line);
        const Json reply = co_await orderAPI::cancel_table_dish(id, ctx.data());
        // Only the number 0 means the service cancelled the line.
        const bool cancelled
            = reply.is_object() && reply.contains("success") && reply["success"].is_number() && reply["success"] == 0;
        // Fetched again after the request, because the order state from before the wait may have
        // been replaced or closed.
        QPointer<PlaceOrderState> self(PlaceOrderState::current());
        if (!cancelled || !self)
            co_return;
        const qsizetype at = cartIndexOf(id, position);
        if (at >= 0) {
            ItemPunchHelper helper;
            // Hands the position and "remove" to refreshCart(), unlike the local path, which takes
            // the lines out itself and then passes -1.
            helper.refreshCart(int(at), QStringLiteral("remove"));
        }
        TableOrderSend::notifyOrderRefresh(*self);
        TableOrderSend::sendToKDS(*self, removeItemMessage(id));
        // An online order ends here: the local store is not written, tied lines are not looked up
        // and no kitchen slip is printed from this path.
        co_return;
    }
    const QStringList tied = DBOfflineOrderDetail::checkBogoList(line);
    if (tied.isEmpty()) {
        co_await cancelItem(position, std::move(line), ctx.data());
        co_return;
    }
    QString message = tr_("alert_remove_offer_msg");
    // Only the first placeholder is filled, and 8 is the length of "{{name}}". A translation
    // without it is shown unchanged.
    const qsizetype at = message.indexOf(u"{{name}}");
    if (at >= 0)
        message.replace(at, 8, line.dishname.value_or(QString()));
    const TableOrderSend::Dialogs &d = TableOrderSend::dialogs();
    // The tied lines go only with this consent; a refusal keeps the main line too.
    const bool yes = d.confirm ? co_await d.confirm(ctx.data(), tr_("alert_remove_offer"), message) : false;
    if (yes)
        co_await cancelItem(position, std::move(line), ctx.data(), tied);
}

QCoro::Task<void> TableLineCancel::cancelItem(
    int position, DishOrderPojo line, QObject *context, QStringList delBogoIds)
{
    QPointer<QObject> ctx(context);
    const QString id = detailIdOf(line);
    {
        // A line left uncancelled in the table order while it leaves the cart would come back on
        // the next visit and still be billed: the line and its free lines go together or not at all.
        DbTransaction tx;
        // After the first failure the remaining cancels are skipped and no commit is tried. The
        // function then returns before the cart, the kitchen or the printer hears of anything.
        bool ok = tx.isActive() && DBOfflineOrderDetail::cancelItem(id);
        for (const QString &bogo : delBogoIds)
            ok = ok && DBOfflineOrderDetail::cancelItem(bogo);
        if (!ok || !tx.commit()) {
            qWarning("table line %s could not be cancelled", qPrintable(id));
            ApiResponse::showMsg(tr_("api_catch_error_msg"));
            co_return;
        }
    }
    // Starts with the line as it was passed in, so the slip names it even if it has already left
    // the cart.
    QList<DishOrderPojo> cancelled {line};
    if (const qsizetype at = cartIndexOf(id, position); at >= 0)
        takeOutOfCart(at);
    for (const QString &bogo : delBogoIds) {
        // Looked up one at a time, because each removal shifts what follows: with the main line at
        // 1 gone, a tied line at 4 is now at 3.
        const qsizetype at = cartIndexOf(bogo, -1);
        if (at < 0)
            continue;
        // The copy for the slip has to be taken before the line is removed.
        cancelled << AppConst::dishorederlist.at(at);
        takeOutOfCart(at);
    }
    ItemPunchHelper helper;
    helper.refreshCart(-1, QString());
    PlaceOrderState *state = PlaceOrderState::current();
    // Without an order state the notices are skipped, but the stored cancel and the cart change
    // stand.
    if (state) {
        TableOrderSend::notifyOrderRefresh(*state);
        QStringList ids {id};
        ids << delBogoIds;
        TableOrderSend::sendToKDS(*state, removeItemMessage(ids.join(u',')));
    }
    co_await cancelItemPrint(std::move(cancelled), ctx.data());
}

QCoro::Task<void> TableLineCancel::cancelItemPrint(QList<DishOrderPojo> lines, QObject *context)
{
    PlaceOrderState *state = PlaceOrderState::current();
    if (!state || !state->detail || lines.isEmpty())
        co_return;
    // The job is a local of this coroutine and so stays alive until the awaited printing is done.
    KitchenPrintReceipt job(context);
    KitchenPrintReceipt::KotRequest request;
    request.cancelItem = true;
    request.items = KotLine::listOf(lines);
    co_await job.createKitchenReceipt(*state->detail, TableOrderSend::categoryList(lines), std::move(request));
}

QCoro::Task<void> TableLineCancel::statusClick(int position, DishOrderPojo line, QObject *context)
{
    // A cancelled line keeps its status; the dialog is not even offered.
    if (line.status.value_or(QString()) == DBOfflineOrderDetail::STATUS_CANCELLED)
        co_return;
    const TableOrderSend::Dialogs &d = TableOrderSend::dialogs();
    if (!d.itemStatus)
        co_return;
    const std::optional<QString> status
        = co_await d.itemStatus(context, line.dishname.value_or(QString()), line.status.value_or(QString()));
    if (!status)
        co_return;
    const QString id = detailIdOf(line);
    // The order's own record is written first, and if that fails neither the kitchen display nor
    // the cart is changed.
    if (!DBOfflineOrderDetail::updateItemStatus(*status, id)) {
        qWarning("the status of table line %s was not stored", qPrintable(id));
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return;
    }
    // A failure here is only logged: the order already holds the new status, and the cart still
    // follows it.
    if (!DBMultiKitchenOrderDetail::updateDetailStatus(id, *status))
        qWarning("the kitchen display's status of table line %s was not stored", qPrintable(id));
    const qsizetype at = cartIndexOf(id, position);
    // The line may have left the cart while the dialog was open; the stored status stays.
    if (at < 0)
        co_return;
    AppConst::dishorederlist[at].status = *status;
    // The cart is a plain list that announces nothing itself, so the signal has to be sent by
    // hand.
    if (PlaceOrderState *state = PlaceOrderState::current())
        emit state->changed();
}
