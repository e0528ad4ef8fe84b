// The order server's table-order requests: the handhelds start, read, change, finish, split and
// merge the terminal's table orders. Each request writes in one transaction, answers the
// connection that asked, reloads the dine-in screen and hands new or ended orders to the kitchen.
#include "lan/WaiterService.h"

#include "catalog/DBDishes.h"
#include "core/AppLocalizations.h"
#include "core/DbConnection.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "lan/HandheldTables.h"
#include "lan/LanReplies.h"
#include "lan/LanRequests.h"
#include "lan/TableOrderWrites.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBTable.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

#include <functional>
#include <utility>

using TableOrderWrites::Outcome;

namespace {

// An action on an order the kitchen display holds.
Json lanKitchenAction(const char *action, const QString &orderId, const OptText &orderNo)
{
    Json j = JsonText::object(3);
    j["action"] = action;
    j["orderid"] = JsonText::toStd(orderId);
    j["order_no"] = JsonText::of(orderNo);
    return j;
}

} // namespace

bool WaiterService::tableRequest(const LanProtocol::Classified &request, LanConnection *asker)
{
    using Handler = void (WaiterService::*)(const Json &, LanConnection *);
    static const QList<std::pair<QLatin1StringView, Handler>> handlers {
        {QLatin1StringView("startNewOrder"), &WaiterService::startNewOrder},
        {QLatin1StringView("getOrderDetail"), &WaiterService::getOrderDetail},
        {QLatin1StringView("updateOrder"), &WaiterService::updateOrder},
        {QLatin1StringView("cancelItem"), &WaiterService::cancelItem},
        {QLatin1StringView("cancelOrder"), &WaiterService::cancelOrder},
        {QLatin1StringView("updateDiscountOffer"), &WaiterService::updateDiscountOffer},
        {QLatin1StringView("finishOrder"), &WaiterService::finishOrder},
        {QLatin1StringView("changeTable"), &WaiterService::changeTable},
        {QLatin1StringView("splitOrder"), &WaiterService::splitOrder},
        {QLatin1StringView("updateItemStatus"), &WaiterService::updateItemStatus},
        {QLatin1StringView("updatePaymentTrans"), &WaiterService::updatePaymentTrans},
    };
    if (request.name == QLatin1StringView("addmergeTbl")) {
        addMergeTables(request.object);
        return true;
    }
    for (const auto &[key, handler] : handlers) {
        if (request.name == key) {
            (this->*handler)(request.object, asker);
            return true;
        }
    }
    return false;
}

void WaiterService::startNewOrder(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::StartNewOrder> request = LanProtocol::StartNewOrder::read(object);
    if (!request || request->rest_id != m_restId || request->rest_uniq_id != m_restUniqId)
        return;
    if (const auto started = TableOrderWrites::start(*request, {m_restId, m_restUniqId}))
        sendStored(asker, LanProtocol::startNewOrderResult(*request, *started));
    else
        send(asker, LanProtocol::startNewOrderRefused(*request, tr_("table_already_active")));
    updateData();
}

void WaiterService::getOrderDetail(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::GetOrderDetail> request = LanProtocol::GetOrderDetail::read(object);
    if (!request)
        return;
    const OfflineOrder o = DBOfflineOrder::getOrderData(request->orderid);
    const Json items = JsonText::array(DBOfflineOrderDetail::getOrderDetailArray(request->orderid), std::identity {});
    const LanProtocol::StoredTableOrder stored {.discount = o.order_discount,
        .offer_id = o.offerid,
        .bill_amt_dis = o.bill_amt_discount,
        .service_charge = o.service_charge,
        .cust_nm = o.cust_name,
        .cust_ph = o.cust_phone,
        .is_merge = o.is_merged,
        .trans_json = o.trans_json,
        .token = o.token_number,
        .order_no = o.order_no,
        .order_time = o.starttime};
    send(asker, LanProtocol::getOrderDetailResult(*request, items, stored));
}

void WaiterService::updateOrder(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::UpdateOrder> request = LanProtocol::UpdateOrder::read(object);
    if (!request)
        return;
    // The lines and their kitchen copies stand together: a line the handheld was told is taken
    // is in the kitchen store whatever happens to the terminal after.
    DbTransaction tx(DbTransaction::Sync::Deferred);
    const std::optional<Json> kitchenLines = [&] {
        // Each line is checked against its dish: the dishes of all are read at once.
        QStringList dishIds;
        for (const LanProtocol::HandheldLine &l : request->lines)
            dishIds << l.dish_id;
        const DBDishes::Batch dishes(dishIds);
        return TableOrderWrites::addLines(*request, {m_restId, m_restUniqId});
    }();
    if (!kitchenLines)
        return; // nothing stored: the handheld, hearing nothing, sends the order again
    std::optional<bool> kitchen = false;
    if (!kitchenLines->empty())
        kitchen = kitchenWrite(*kitchenLines, request->oid, std::nullopt);
    if (!kitchen || !tx.commit())
        return;
    if (!kitchenLines->empty())
        kitchenTell(KITCHEN_DELAY_MS + KITCHEN_WAIT_MS, *kitchen);
    if (!request->has_table_id)
        sendStored(asker, LanProtocol::updateOrderResult(*request));
    else
        DbConnection::flushLog(); // told nothing, but on the disk all the same
    updateData();
}

void WaiterService::cancelItem(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::CancelItem> request = LanProtocol::CancelItem::read(object);
    if (!request)
        return;
    Json removal = JsonText::object(2);
    removal["action"] = "removeItem";
    removal["detail_ids"] = JsonText::toStd(request->orderdetail_id);
    // The line leaves the order and the kitchen together, or stays in both.
    DbTransaction tx(DbTransaction::Sync::Deferred);
    if (!TableOrderWrites::cancelLine(*request, {m_restId, m_restUniqId}))
        return;
    const std::optional<bool> kitchen = kitchenWrite(Json::array(), request->order_id.value_or(QString()), removal);
    if (!kitchen || !tx.commit())
        return;
    kitchenTell(KITCHEN_WAIT_MS, *kitchen);
    sendStored(asker, LanProtocol::cancelItemResult(*request));
    updateData();
}

void WaiterService::cancelOrder(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::CancelOrder> request = LanProtocol::CancelOrder::read(object);
    if (!request)
        return;
    // The order and its kitchen card end together, or neither does.
    DbTransaction tx(DbTransaction::Sync::Deferred);
    const TableOrderWrites::Ended ended = TableOrderWrites::cancel(request->order_id);
    if (ended.outcome == Outcome::Refused)
        return;
    std::optional<bool> kitchen = false;
    if (ended.outcome == Outcome::Done)
        kitchen = kitchenWrite(
            Json::array(), request->order_id, lanKitchenAction("cancelOrder", request->order_id, ended.order.order_no));
    if (!kitchen || !tx.commit())
        return;
    sendStored(asker, LanProtocol::cancelOrderResult(*request));
    if (ended.outcome == Outcome::AlreadyDone)
        return;
    updateData();
    kitchenTell(KITCHEN_DELAY_MS + KITCHEN_WAIT_MS, *kitchen);
}

void WaiterService::updateDiscountOffer(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::UpdateDiscountOffer> r = LanProtocol::UpdateDiscountOffer::read(object);
    if (!r || !TableOrderWrites::runsHere(r->order_id, {m_restId, m_restUniqId})
        || DBOfflineOrder::updateDiscount(
               r->order_id, r->disc_json, r->offer_id, r->offer_name, r->bill_disc_amt, r->service_charge)
            < 0)
        return;
    send(asker, LanProtocol::updateDiscountOfferResult(*r));
    updateData();
}

void WaiterService::finishOrder(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::FinishOrder> request = LanProtocol::FinishOrder::read(object);
    if (!request)
        return;
    // The order is paid and its kitchen card gone together, or neither.
    DbTransaction tx(DbTransaction::Sync::Deferred);
    const TableOrderWrites::Ended ended = TableOrderWrites::finish(*request);
    if (ended.outcome == Outcome::Refused)
        return;
    std::optional<bool> kitchen = false;
    if (ended.outcome == Outcome::Done)
        kitchen = kitchenWrite(
            Json::array(), request->order_id, lanKitchenAction("finishOrder", request->order_id, ended.order.order_no));
    if (!kitchen || !tx.commit())
        return;
    // A repeat (the handheld heard no reply) is told the same and changes nothing.
    sendStored(asker, LanProtocol::finishOrderResult(*request));
    if (ended.outcome == Outcome::AlreadyDone)
        return;
    updateData();
    kitchenTell(KITCHEN_WAIT_MS, *kitchen);
    refreshData();
}

void WaiterService::changeTable(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::ChangeTable> request = LanProtocol::ChangeTable::read(object);
    if (!request || DBTable::getTableStatus(request->new_table_id) != DBTable::STATUS_INACTIVE)
        return;
    // The kitchen's cards move with the order, or nothing moves.
    DbTransaction tx(DbTransaction::Sync::Deferred);
    const QString moved = DBTable::changeTable(request->old_table_id, request->new_table_id, request->order_id);
    if (moved != DBTable::CHANGE_DONE)
        return;
    const std::optional<bool> cards
        = kitchenStore().moveTable ? kitchenStore().moveTable(request->order_id) : std::optional(false);
    if (!cards || !tx.commit())
        return;
    sendStored(asker, LanProtocol::changeTableResult(*request, moved));
    updateData();
    if (*cards) {
        updateData(true);
        refreshKDS();
    }
}

void WaiterService::splitOrder(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::SplitOrder> request = LanProtocol::SplitOrder::read(object);
    if (!request || request->rest_id != m_restId || request->rest_uniq_id != m_restUniqId)
        return;
    // What was paid leaves the kitchen in the split's transaction: the whole order's card, or the
    // moved lines' kitchen lines.
    DbTransaction tx(DbTransaction::Sync::Deferred);
    const std::optional<TableOrderWrites::Split> split = TableOrderWrites::split(*request, {m_restId, m_restUniqId});
    std::optional<bool> kitchen = false;
    if (split && split->wholeOrder.id) {
        kitchen = kitchenWrite(Json::array(), *split->wholeOrder.id,
            lanKitchenAction("finishOrder", *split->wholeOrder.id, split->wholeOrder.order_no));
    } else if (split) {
        Json removal = JsonText::object(2);
        removal["action"] = "removeItem";
        removal["detail_ids"] = JsonText::toStd(split->movedLines.join(u','));
        kitchen = kitchenWrite(Json::array(), QString(), removal);
    }
    const bool done = split && kitchen && tx.commit();
    if (done)
        sendStored(asker, LanProtocol::splitOrderResult(*request, done));
    else
        send(asker, LanProtocol::splitOrderResult(*request, done));
    if (done)
        kitchenTell(KITCHEN_WAIT_MS, false);
}

void WaiterService::addMergeTables(const Json &object)
{
    const std::optional<LanProtocol::AddMergeTables> request = LanProtocol::AddMergeTables::read(object);
    if (!request)
        return;
    // The merged orders' kitchen cards join the main order's in the merge's transaction.
    bool cards = false;
    const auto kitchen = [&request, &cards](const QStringList &merged) {
        if (!kitchenStore().mergeOrders || merged.isEmpty())
            return true;
        const std::optional<bool> moved = kitchenStore().mergeOrders(merged, request->main_order_id);
        cards = moved.value_or(false);
        return moved.has_value();
    };
    if (!DBTable::mergeTables(request->sel_tbl, request->main_table_id, request->main_order_id, kitchen))
        return;
    updateData();
    refreshData();
    if (cards) {
        updateData(true);
        refreshKDS();
    }
}

void WaiterService::updateItemStatus(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::UpdateItemStatus> request = LanProtocol::UpdateItemStatus::read(object);
    if (!request || !TableOrderWrites::setItemStatus(*request, kitchenStore().updateDetailStatus))
        return;
    send(asker, LanProtocol::updateItemStatusResult(*request));
}

void WaiterService::updatePaymentTrans(const Json &object, LanConnection *asker)
{
    const std::optional<LanProtocol::UpdatePaymentTrans> request = LanProtocol::UpdatePaymentTrans::read(object);
    if (!request || !TableOrderWrites::runsHere(request->order_id, {m_restId, m_restUniqId}))
        return;
    Json trans = JsonText::object(3);
    trans["trans_id"] = JsonText::toStd(request->trans_id);
    trans["merchant_id"] = JsonText::toStd(request->merchant_id);
    trans["qr_string"] = JsonText::toStd(request->qr_string);
    if (!DBOfflineOrder::updatePhonePe(request->order_id, trans))
        return;
    send(asker, LanProtocol::updatePaymentTransResult(*request));
    updateData();
}

void WaiterService::refreshData()
{
    if (serving())
        m_tableLists.ask();
}

void WaiterService::pushTableList(int list)
{
    if (!serving())
        return;
    if (list == 0)
        answerTableList(QStringLiteral("getActiveTable"));
    else if (list == 1)
        answerTableList(QStringLiteral("getInactiveTable"));
    else if (KeyConst::retriveVal(SettingKey::Sitting))
        answerTableList(QStringLiteral("getCustomTable"));
}

void WaiterService::answerTableList(const QString &request, const QString &tableId)
{
    const std::optional<QString> reply = HandheldTables::answer(request + tableId);
    if (!reply)
        return;
    // The mergeable tables of one table answer one handheld's question; the others are the lists.
    if (request == LanProtocol::MergeTablesRequest)
        replyMsg(*reply);
    else
        publishState(request, *reply);
}

bool WaiterService::sendToKDS(const Json &lines, const QString &orderId, const std::optional<Json> &kitchen)
{
    const std::optional<bool> storedNew = kitchenWrite(lines, orderId, kitchen);
    if (!storedNew)
        return false;
    kitchenTell(KITCHEN_WAIT_MS, *storedNew);
    return true;
}

std::optional<bool> WaiterService::kitchenWrite(
    const Json &lines, const QString &orderId, const std::optional<Json> &kitchen)
{
    if (!kitchenStore().write)
        return false; // no kitchen to reach
    const Json json = kitchen ? *kitchen : kitchenOrder(lines, DBOfflineOrder::getOrderData(orderId));
    return kitchenStore().write(json, LanProtocol::TableOrderSource);
}

void WaiterService::kitchenTell(int delayMs, bool storedNew)
{
    if (!kitchenStore().write)
        return; // no kitchen was written
    m_kitchenAlert = m_kitchenAlert || storedNew;
    if (!m_kitchenTellWaiting) {
        m_kitchenTellWaiting = true;
        kitchenPush(this, delayMs, m_cycle);
    }
}

QCoro::Task<void> WaiterService::kitchenPush(QPointer<WaiterService> server, int delayMs, int cycle)
{
    if (delayMs > 0)
        co_await Platform::clock().delay(delayMs);
    if (!server || server->m_cycle != cycle)
        co_return;
    server->m_kitchenTellWaiting = false;
    const bool alert = std::exchange(server->m_kitchenAlert, false);
    if (!server->running())
        co_return;
    if (alert)
        server->publishState(LanProtocol::KitchenAlert, LanProtocol::KitchenAlert);
    server->refreshKDS();
}

Json WaiterService::kitchenOrder(const Json &lines, const OfflineOrder &order)
{
    Json k = JsonText::object(9);
    k["order"] = lines;
    k["orderid"] = JsonText::of(order.id);
    k["token"] = JsonText::of(order.token_number);
    k["order_time"] = JsonText::of(order.starttime);
    k["user_name"] = JsonText::of(order.username);
    k["user_id"] = JsonText::of(order.userid);
    k["order_no"] = JsonText::of(order.order_no);
    k["tbl_id"] = JsonText::of(order.table_id);
    k["tbl_nm"] = order.id ? Json(JsonText::toStd(order.tableLabel())) : Json(nullptr);
    return k;
}
