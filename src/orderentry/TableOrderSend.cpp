/*
 * Turns the unsent part of a table-order cart into stored rows, a kitchen display message and a
 * kitchen ticket. A click checks for work and may ask for a PIN; the send then writes in one
 * transaction, and what it stored feeds the refresh, the display and the printer, in that order.
 * Holding a take-away cart starts a fresh order first and runs the same send on it. The cart and
 * its offer lines are global lists in AppConst and OfferHelper. The coroutines hold the screen
 * state weakly and test it again after waits, since it may be gone by then.
 */
#include "orderentry/TableOrderSend.h"

#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "core/UiHook.h"
#include "kitchen/KitchenHelper.h"
#include "lan/WaiterService.h"
#include "orderentry/OfferHelper.h"
#include "orderentry/OnlineTableOrder.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/GenerateToken.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/KitchenPrintReceipt.h"

#include <QDebug>
#include <QPointer>

namespace {

TableOrderSend::Dialogs &sendDialogs()
{
    static TableOrderSend::Dialogs d;
    return d;
}

bool isNewLine(const DishOrderPojo &line)
{
    return line.isnew == true;
}

QString textOf(const OptText &t)
{
    return t.value_or(QString());
}

// What one send stored, ready for the kitchen once the writes stood.
struct StoredSend {
    // Display entries and ticket lines are filled in step: new lines first, then changed ones. A
    // new line is added after its row id is known, as both copies carry that id.
    Json entries = Json::array();
    QList<DishOrderPojo> kotLines;
};

// All writes of a send in one transaction: a send is stored whole or not at all.
std::optional<StoredSend> storeSend(const QString &orderId, QString *error)
{
    StoredSend out;
    QList<DishOrderPojo> newLines;
    QList<DishOrderPojo> changed;
    for (const DishOrderPojo &line : AppConst::dishorederlist) {
        if (isNewLine(line))
            newLines << line;
        else if (TableOrderSend::isChanged(line))
            changed << line;
    }
    // Cart lines take the first `cartNew` places in `newLines`. Offer lines follow, so the paid
    // lines of this send already have row ids when the offer lines look for them.
    const int cartNew = newLines.size();
    for (const DishOrderPojo &line : OfferHelper::offerItemList)
        if (isNewLine(line))
            newLines << line;

    // The cart copy gets the row ids as lines are stored, so a free line can find its paid line.
    QList<DishOrderPojo> cart = AppConst::dishorederlist;
    // Maps the n-th new line back to its cart position. For a cart of sent, new, new it holds 1
    // and 2, so storing newLines[0] updates cart[1]. Offer lines have an index of `cartNew` or
    // more and no cart position.
    QList<int> cartRows;
    for (int i = 0; i < cart.size(); ++i)
        if (isNewLine(cart.at(i)))
            cartRows << i;

    DbTransaction tx;
    if (!tx.isActive()) {
        *error = QStringLiteral("no transaction");
        return std::nullopt;
    }
    QList<DishOrderPojo> storedNow;
    for (int i = 0; i < newLines.size(); ++i) {
        DishOrderPojo line = newLines.at(i);
        TableOrderSend::referPaidLine(line, cart, AppConst::selidlist, storedNow);
        const qint64 id = DBOfflineOrderDetail::addOrderDetail(line, orderId, error);
        // An id of zero or less counts as a failed insert, and leaving here never reaches the
        // commit.
        if (id <= 0)
            return std::nullopt;
        line.orderdetailid = QString::number(id);
        if (i < cartNew)
            cart[cartRows.at(i)] = line;
        storedNow << line;
        out.entries.push_back(TableOrderSend::newLineEntry(line));
        out.kotLines << line;
    }
    for (const DishOrderPojo &line : changed) {
        if (!DBOfflineOrderDetail::updateOrderDetail(line, error))
            return std::nullopt;
        out.entries.push_back(TableOrderSend::changedLineEntry(line));
        out.kotLines << line;
    }
    // Zero is accepted; a negative result alone fails the send. The call sits inside the
    // transaction, so the charge is blanked together with the line changes.
    if (DBOfflineOrder::removeServiceCharge(orderId) < 0) {
        *error = QStringLiteral("the service charge could not be blanked");
        return std::nullopt;
    }
    if (!tx.commit()) {
        *error = QStringLiteral("the commit failed");
        return std::nullopt;
    }
    return out;
}

// Arguments are taken by value because the coroutine can be suspended while its caller's data
// changes, and the job object stays in the frame until printing is done. The two request flags are
// opposites: a ticket that is no cancellation is item-wise.
QCoro::Task<void> printKot(
    QPointer<QObject> context, OfflineOrder header, QString catIds, QList<DishOrderPojo> lines, bool cancelItem)
{
    KitchenPrintReceipt job(context.data());
    KitchenPrintReceipt::KotRequest request;
    request.cancelItem = cancelItem;
    request.isItemWise = !cancelItem;
    request.items = KotLine::listOf(lines);
    co_await job.createKitchenReceipt(std::move(header), std::move(catIds), std::move(request));
}

} // namespace

void TableOrderSend::setDialogs(Dialogs dialogs)
{
    sendDialogs() = std::move(dialogs);
}

const TableOrderSend::Dialogs &TableOrderSend::dialogs()
{
    return sendDialogs();
}

void TableOrderSend::attach(PlaceOrderState &state, QObject *context)
{
    QPointer<PlaceOrderState> s(&state);
    QPointer<QObject> ctx(context);
    state.later.placeOrderClick = [s, ctx](bool wtKOT) {
        if (s)
            placeOrderClick(s.data(), ctx.data(), wtKOT);
    };
    state.later.holdOrder = [s, ctx] {
        if (s)
            holdOrder(s.data(), ctx.data());
    };
}

// Compares the texts, not the numbers: a loaded "2" that became "2.0" counts as changed, while an
// unset quantity equals an empty one. A new line is not counted here, so a line falls into at most
// one of the two groups of a send.
bool TableOrderSend::isChanged(const DishOrderPojo &line)
{
    return line.isnew == false && textOf(line.qty) != textOf(line.tempQty);
}

QCoro::Task<void> TableOrderSend::placeOrderClick(PlaceOrderState *state, QObject *context, bool wtKOT)
{
    QPointer<PlaceOrderState> self(state);
    QPointer<QObject> ctx(context);
    const QList<DishOrderPojo> &cart = AppConst::dishorederlist;
    const bool hasNew = std::any_of(cart.cbegin(), cart.cend(), isNewLine);
    const bool hasChanged = std::any_of(cart.cbegin(), cart.cend(), &TableOrderSend::isChanged);
    if (!hasNew && !hasChanged) {
        ApiResponse::showMsg(tr_("select_items"));
        co_return;
    }
    // The PIN covers a quantity change of a sent line in either direction, since the check looks
    // at the difference alone. With new lines in the same cart and the setting on, the list is
    // confirmed next. A no at either step returns before anything is written. A cart with nothing
    // but new lines skips both questions.
    if (hasChanged && KeyConst::retriveString(SettingKey::PinCancelItemDineinStatus) == u"enable") {
        const Dialogs &d = dialogs();
        const bool given = d.askPin
            ? co_await d.askPin(ctx.data(), SettingKey::PinCancelItemDinein, tr_("dialog_title_cancel_item"), QString())
            : false;
        if (!given || !self)
            co_return;
        if (KeyConst::retriveVal(SettingKey::ShowNewItems) && hasNew) {
            const QString title = self->detail ? self->detail->tableLabel() : QString();
            const bool confirmed = d.newItems ? co_await d.newItems(ctx.data(), title) : false;
            if (!confirmed || !self)
                co_return;
        }
    }
    co_await updateTableItem(self.data(), ctx.data(), wtKOT);
}

QCoro::Task<bool> TableOrderSend::updateTableItem(PlaceOrderState *state, QObject *context, bool wtKOT)
{
    QPointer<PlaceOrderState> self(state);
    QPointer<QObject> ctx(context);
    if (!self || !self->detail)
        co_return false;
    // The server-held tables send through their own road.
    if (self->dineinOnline)
        co_return co_await OnlineTableOrder::updateOnlineTableItem(self.data(), ctx.data(), wtKOT);
    // Shared by all order screens of the process, and set after the server-held branch has left,
    // so it covers local sends alone. The guard object clears it on each later exit, early returns
    // included; a refused send returns false.
    static bool s_sending = false;
    // A second tap while the first send prints would store the same lines again.
    if (s_sending)
        co_return false;
    s_sending = true;
    struct Reset {
        ~Reset() { s_sending = false; }
    } reset;

    UiHook::current().showProgress();
    const OfflineOrder header = *self->detail;
    const QString orderId = textOf(header.id);
    QString error;
    const std::optional<StoredSend> stored = storeSend(orderId, &error);
    if (!stored) {
        qWarning("table order %s: the send was not stored: %s", qPrintable(orderId), qPrintable(error));
        UiHook::current().hideProgress();
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return false;
    }
    notifyOrderRefresh(*self);
    sendToKDS(*self, JsonText::dump(kdsMessage(*self, header, stored->entries)));
    UiHook::current().hideProgress();

    if (!wtKOT) {
        const QString catIds = categoryList(stored->kotLines);
        co_await printKot(ctx, header, catIds, stored->kotLines, false);
        // Each run waits for the one before. With this setting and the next one on and a yes from
        // the cashier, the same ticket is printed three times.
        if (KeyConst::retriveVal(SettingKey::ReprintKot))
            co_await printKot(ctx, header, catIds, stored->kotLines, false);
        if (KeyConst::retriveVal(SettingKey::KotAlert)) {
            const Dialogs &d = dialogs();
            const bool again = d.confirm
                ? co_await d.confirm(ctx.data(), tr_("other_kitchen_receipt"), tr_("you_want_other_kitchen_receipt"))
                : false;
            if (again)
                co_await printKot(ctx, header, catIds, stored->kotLines, false);
        }
    }
    ApiResponse::showMsg(tr_("order_place_success"));
    if (self)
        self->clearData();
    co_return true;
}

QCoro::Task<void> TableOrderSend::holdOrder(PlaceOrderState *state, QObject *context)
{
    QPointer<PlaceOrderState> self(state);
    QPointer<QObject> ctx(context);
    if (!self)
        co_return;
    // The mode is switched before the order exists, so each failure path with the screen state
    // still alive has to set it back to TAKEAWAY.
    self->action = PlaceOrderState::DINEIN;
    GenerateToken tokens;
    const QString sitting = co_await tokens.generateSitting();
    if (!self)
        co_return;
    const QDateTime now = Platform::clock().now();
    OfflineOrder row;
    row.restaurantid = self->restaurantId;
    row.runiqueid = self->restUniqueId;
    row.table_id = QStringLiteral("0");
    row.userid = self->userId;
    row.username = self->userName;
    row.order_no = self->orderNo;
    row.token_number = self->token;
    row.starttime = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.otimestamp = QString::number(now.toMSecsSinceEpoch());
    row.cust_name = QString();
    row.cust_phone = QString();
    row.no_of_people = QString();
    row.sitting = sitting;
    row.receiptCnt = 0;
    // Put back to -1 when a required step fails, so one test after the block covers them all. The
    // block also ends this transaction before the send opens its own.
    qint64 id = -1;
    {
        // The held order and its number stand or fall together.
        DbTransaction tx;
        id = DBOfflineOrder::startOrder(row);
        if (id > 0 && !KeyConst::saveString(SettingKey::OrderToken, self->orderNo))
            qWarning("the order number of the held order was not saved");
        // Evaluated left to right: without a row the number is not used up, and without both
        // nothing is committed. A failed save of the number just above is merely logged.
        if (id <= 0 || !GenerateToken::useUp(self->orderNo) || !tx.commit()) {
            tx.rollback();
            id = -1;
        }
    }
    if (id <= 0) {
        qWarning("the held order could not be started");
        self->action = PlaceOrderState::TAKEAWAY;
        ApiResponse::showMsg(tr_("api_catch_error_msg"));
        co_return;
    }
    const QString rowId = QString::number(id);
    self->detail = DBOfflineOrder::getOrderData(rowId);
    const bool sent = co_await updateTableItem(self.data(), ctx.data());
    if (sent || !self)
        co_return;
    // The lines were not stored: the empty order goes again and the cart stays a take-away.
    if (!DBOfflineOrder::cancelorder(rowId))
        qWarning("the empty held order %s could not be removed", qPrintable(rowId));
    self->action = PlaceOrderState::TAKEAWAY;
    self->detail.reset();
    emit self->changed();
}

void TableOrderSend::notifyOrderRefresh(const PlaceOrderState &state)
{
    WaiterService *service = state.host().waiterService.data();
    if (service && service->running())
        service->refreshData();
}

void TableOrderSend::sendToKDS(const PlaceOrderState &state, const QString &json)
{
    if (state.sendsToKitchenDisplay())
        KitchenHelper(state.host().waiterService.data()).addToDb(json, state.kitchenDisplaySource());
}

// Takes the order's identity from its header and the user from the screen state, so a later send
// carries the screen's user even if another one started the order.
Json TableOrderSend::kdsMessage(const PlaceOrderState &state, const OfflineOrder &header, Json entries)
{
    Json m = Json::object();
    m["order"] = std::move(entries);
    m["rest_unique_id"] = JsonText::of(state.restUniqueId);
    m["restaurant_id"] = JsonText::of(state.restaurantId);
    m["orderid"] = JsonText::of(header.id);
    m["token"] = JsonText::of(header.token_number);
    m["order_time"] = JsonText::of(header.starttime);
    m["order_timestamp"] = JsonText::of(header.otimestamp);
    m["user_name"] = JsonText::of(state.userName);
    m["user_id"] = JsonText::of(state.userId);
    m["order_no"] = JsonText::of(header.order_no);
    m["tbl_id"] = JsonText::of(header.table_id);
    m["tbl_nm"] = JsonText::toStd(header.tableLabel());
    return m;
}

// Needs the row id to be set already, as `detail_id` is what links the entry to the stored row. A
// dish "Tea" with the changed name "Iced" goes out as "Tea (Iced)".
Json TableOrderSend::newLineEntry(const DishOrderPojo &line)
{
    Json e = Json::object();
    e["dishid"] = JsonText::of(line.dishid);
    QString name = textOf(line.dishname);
    if (JsonText::filled(line.changename))
        name += u" ("_qs + *line.changename + u')';
    e["dishname"] = JsonText::toStd(name);
    e["cuisineid"] = JsonText::of(line.cusineid);
    e["quantity"] = JsonText::of(line.qty);
    e["prenm"] = JsonText::of(line.prenm);
    e["dish_comment"] = JsonText::of(line.dish_comment);
    e["weight"] = JsonText::of(line.weight);
    e["unit_name"] = JsonText::of(line.unitname);
    e["unit_sort_name"] = JsonText::of(line.sort_nm);
    e["detail_id"] = JsonText::of(line.orderdetailid);
    e["isnew"] = true;
    return e;
}

Json TableOrderSend::changedLineEntry(const DishOrderPojo &line)
{
    Json e = Json::object();
    e["quantity"] = JsonText::of(line.qty);
    e["prenm"] = JsonText::of(line.prenm);
    e["detail_id"] = JsonText::of(line.orderdetailid);
    e["isnew"] = false;
    return e;
}

// Categories "3", "" and "5" give "3,5", whereas "" and "5" give ",5". Repeated categories are
// kept.
QString TableOrderSend::categoryList(const QList<DishOrderPojo> &lines)
{
    QStringList ids;
    for (int i = 0; i < lines.size(); ++i) {
        const QString id = textOf(lines.at(i).cusineid);
        if (i == 0 || !id.isEmpty())
            ids << id;
    }
    return ids.join(u',');
}

void TableOrderSend::referPaidLine(DishOrderPojo &line, const QList<DishOrderPojo> &cart, const QList<int> &dishIds,
    const QList<DishOrderPojo> &storedNow)
{
    const QString offerText = textOf(line.offer);
    if (!offerText.contains(u"bogo"))
        return;
    std::optional<Json> offer = JsonText::parse(offerText);
    if (!offer || !offer->is_object() || JsonText::get(*offer, "discount_type", QString()) != u"bogo")
        return;
    const QString paid = JsonText::get(*offer, "paid_item_id", QString());
    QString refer;
    bool ok = false;
    const int paidDish = paid.toInt(&ok);
    // `dishIds` has to run parallel to `cart`, since a position in one is used in the other. With
    // ids 7, 9, 12 and paid dish 9, the position is 1 and the row id comes from cart[1]. The dish
    // must occur exactly once, or the position would be ambiguous.
    if (!paid.contains(u',') && ok && dishIds.count(paidDish) == 1) {
        const qsizetype at = dishIds.indexOf(paidDish);
        if (at < cart.size())
            refer = textOf(cart.at(at).orderdetailid);
    } else {
        // When the paid dish sits in the cart twice, with both rows stored in this send as 41 and
        // 42, the result is "41,42". With no match the reference is written as an empty text.
        QStringList ids;
        for (const DishOrderPojo &stored : storedNow)
            if (textOf(stored.dishid) == paid)
                ids << textOf(stored.orderdetailid);
        refer = ids.join(u',');
    }
    (*offer)["referODId"] = JsonText::toStd(refer);
    line.offer = JsonText::dump(*offer);
}
