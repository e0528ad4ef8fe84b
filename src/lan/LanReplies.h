#pragma once

#include "core/Json.h"
#include "lan/LanProtocol.h"
#include "lan/LanRequests.h"

#include <QString>
#include <functional>
#include <optional>

// The replies and pushes of the local order server, each written as one message text with its
// members in the order devices read them. Where a reply carries a list or an object in "msg", it
// is that value's JSON text inside the outer object. "client_ip" is the request's "user_ip",
// written only when the request had one (cancelItem writes null instead). Replies that depend on
// a setting read it here, when they are written.
namespace LanProtocol {

// The latest table order of a staff member in this outlet.
struct LastOrder {
    QString time;
    QString orderNo;
};

// The record's outlet ids are not this outlet's.
QString connectionRefused(const ConnectionRecord &record);
// A staff device gets its last order (when there is one) and the staff switches, a self-ordering
// device the sort switches.
QString connectionAccepted(const ConnectionRecord &record, const std::optional<LastOrder> &lastOrder);

// The reply key of a plain request: "getActiveTable" -> "getActiveTableResult", "k_getOrders" ->
// "k_getOrders_res"; "" for a name without a list reply.
QString replyKey(const QString &plainRequest);
// A plain request's list (table lists, mergeable tables, kitchen lists) in "msg".
QString listReply(const QString &plainRequest, const Json &list);
// The running other-sitting orders, or while other sittings are off the notice in their place;
// `orders` is asked only when they are on.
QString customTableReply(const std::function<Json()> &orders);
QString checkConnectionReply();
QString checkConnectionResult(const CheckConnection &request);

// What the server filled in for a new table order.
struct StartedOrder {
    QString order_id;
    QString table_nm; // "" for an order without a table
    QString ordertime; // the start time
    OptText sitting; // the sitting label of an order without a table
};
QString startNewOrderResult(const StartNewOrder &request, const StartedOrder &order);
// The table is taken; `refusal` is the translated text.
QString startNewOrderRefused(const StartNewOrder &request, const QString &refusal);

// The stored values of a table order that getOrderDetail sends; each goes out only when stored.
struct StoredTableOrder {
    OptText discount, offer_id, bill_amt_dis, service_charge, cust_nm, cust_ph, is_merge, trans_json, token, order_no,
        order_time;
};
// `items` is the list of the order's open lines.
QString getOrderDetailResult(const GetOrderDetail &request, const Json &items, const StoredTableOrder &order);

QString updateOrderResult(const UpdateOrder &request);
QString cancelItemResult(const CancelItem &request);
QString cancelOrderResult(const CancelOrder &request);
QString updateDiscountOfferResult(const UpdateDiscountOffer &request);
QString finishOrderResult(const FinishOrder &request);
// `storeText` is what the table store said of the move.
QString changeTableResult(const ChangeTable &request, const QString &storeText);
// Not split: an object with only "client_ip", or an empty one.
QString splitOrderResult(const SplitOrder &request, bool split);
QString updateItemStatusResult(const UpdateItemStatus &request);
QString updatePaymentTransResult(const UpdatePaymentTrans &request);

// A kitchen list reply as the kitchen display reads it: which of the four lists, and its orders
// (an empty list when "msg" is absent or empty). None when it is no kitchen list reply or "msg"
// is not the text of a list.
struct KitchenList {
    QString key;
    Json orders;
    static std::optional<KitchenList> read(const Json &reply, QString *error = nullptr);
};

} // namespace LanProtocol
