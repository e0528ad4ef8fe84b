/*
 * Builds the outgoing messages of the order server as JSON text and reads one kind back, the
 * kitchen lists. A builder usually starts from lanReply, which puts "key" in first, adds its
 * members in the order they are to stand, and ends with "client_ip" before JsonText::dump makes
 * the text that is returned. Lists and objects meant for "msg" are dumped on their own first, so
 * the receiver has to decode that member a second time. Nothing is kept between calls, but
 * connectionAccepted and customTableReply look settings up as they run, so equal arguments can
 * give different replies.
 */
#include "lan/LanReplies.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"

namespace LanProtocol {

static std::string lanStd(const QString &s)
{
    return JsonText::toStd(s);
}

// `members` counts what the caller may add after "key", optional members included; the extra 1 is
// "key" itself. Keep the number in step when a reply gains a member: connectionRefused passes 3
// for "success", "msg" and "client_ip".
static Json lanReply(const char *key, size_t members)
{
    Json j = JsonText::object(members + 1);
    j["key"] = key;
    return j;
}

static void lanPutClientIp(Json &j, const OptText &userIp)
{
    if (userIp)
        j["client_ip"] = lanStd(*userIp);
}

// An absent value leaves the member out altogether instead of writing null, so the receiver can
// tell "not stored" from a stored empty text.
static void lanPutStored(Json &j, const char *key, const OptText &value)
{
    if (value)
        j[key] = lanStd(*value);
}

QString connectionRefused(const ConnectionRecord &record)
{
    Json j = lanReply("connection", 3);
    j["success"] = "0";
    j["msg"] = "Not allow to connect";
    lanPutClientIp(j, record.user_ip);
    return JsonText::dump(j);
}

QString connectionAccepted(const ConnectionRecord &record, const std::optional<LastOrder> &lastOrder)
{
    // The size covers the longer branch: six staff members plus the four shared ones written at
    // the end. lanReply is not used because "key" has to follow the branch's members here, not
    // lead them.
    Json j = JsonText::object(10);
    if (record.staff()) {
        if (lastOrder) {
            j["last_order_time"] = lanStd(lastOrder->time);
            j["last_order_no"] = lanStd(lastOrder->orderNo);
        }
        // `user_id` is dereferenced without a check, which relies on staff() holding only for a
        // record that has one.
        j["user_id"] = lanStd(*record.user_id);
        j["show_sitting"] = KeyConst::retriveVal(SettingKey::Sitting);
        j["country_code"] = lanStd(KeyConst::retriveString(SettingKey::CountryCode));
        j["discount_price_without_tax"] = KeyConst::retriveVal(SettingKey::DiscountPriceWithoutTax);
    } else {
        j["sort_category"] = KeyConst::retriveVal(SettingKey::CategoriesAlphabetical);
        j["sort_item"] = KeyConst::retriveVal(SettingKey::ItemsAlphabetical);
        j["presentation_url"] = "";
    }
    j["key"] = "connection";
    j["success"] = "1";
    j["msg"] = lanStd(QStringLiteral("Join : ") + record.device_model);
    lanPutClientIp(j, record.user_ip);
    return JsonText::dump(j);
}

QString replyKey(const QString &plainRequest)
{
    // The prefix alone decides, so any name starting with "k_get" gets a key, while
    // KitchenList::read accepts just four of them. The other names must match exactly, for example
    // "getAllTable" gives "getAllTableResult".
    if (plainRequest.startsWith(QLatin1StringView("k_get")))
        return plainRequest + QStringLiteral("_res");
    if (plainRequest == MergeTablesRequest || plainRequest == QLatin1StringView("getInactiveTable")
        || plainRequest == QLatin1StringView("getActiveTable") || plainRequest == QLatin1StringView("getCustomTable")
        || plainRequest == QLatin1StringView("getAllTable"))
        return plainRequest + QStringLiteral("Result");
    return QString();
}

// The list becomes a string inside the outer object: [{"id":"1"}] goes out as
// "msg":"[{\"id\":\"1\"}]". A request name that replyKey does not know still produces a message,
// with an empty "key", so callers should pass only names it covers.
QString listReply(const QString &plainRequest, const Json &list)
{
    Json j = JsonText::object(2);
    j["key"] = lanStd(replyKey(plainRequest));
    j["msg"] = list.dump();
    return JsonText::dump(j);
}

QString customTableReply(const std::function<Json()> &orders)
{
    // The setting is tested before `orders` is called, so the lookup behind it costs nothing while
    // the setting is off.
    if (KeyConst::retriveVal(SettingKey::Sitting))
        return listReply(QStringLiteral("getCustomTable"), orders());
    // The notice travels in "message", not in "msg", so a receiver that decodes "msg" as a list
    // never meets plain prose there.
    Json j = lanReply("getCustomTableResult", 1);
    j["message"] = "Other Sitting is disable";
    return JsonText::dump(j);
}

QString checkConnectionReply()
{
    Json j = lanReply("checkConnection", 1);
    j["msg"] = "1";
    return JsonText::dump(j);
}

QString checkConnectionResult(const CheckConnection &request)
{
    Json j = lanReply("checkConnectionResult", 1);
    // The address comes from the request's "ip" field, not "user_ip", and the member is written
    // even when there is none, unlike with lanPutClientIp.
    j["client_ip"] = JsonText::of(request.ip);
    return JsonText::dump(j);
}

// Merges two sources: the ids, token and customer texts are echoed from the request, while the
// order id, table name, time and sitting come from what the server filled in. The inner object is
// complete before it is dumped into "msg"; a member added to it after that would be lost.
QString startNewOrderResult(const StartNewOrder &request, const StartedOrder &order)
{
    Json msg = JsonText::object(10);
    msg["order_id"] = lanStd(order.order_id);
    msg["table_id"] = lanStd(request.table_id);
    msg["table_nm"] = lanStd(order.table_nm);
    msg["order_no"] = lanStd(request.order_no);
    msg["token"] = lanStd(request.token_number);
    msg["ordertime"] = lanStd(order.ordertime);
    msg["user_id"] = lanStd(request.userid);
    // Written in either case, so "sitting" is present for table orders too, unlike the optional
    // members that go through lanPutStored.
    msg["sitting"] = JsonText::of(order.sitting);
    msg["cust_nm"] = lanStd(request.cust_nm);
    msg["cust_ph"] = lanStd(request.cust_ph);
    Json j = lanReply("startNewOrderResult", 3);
    j["success"] = "1";
    j["msg"] = msg.dump();
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

// Shares its "key" with the success reply, so a device has to look at "success" to tell them
// apart. Here "msg" is plain text to show, not an object to decode, and the user id stands outside
// it.
QString startNewOrderRefused(const StartNewOrder &request, const QString &refusal)
{
    Json j = lanReply("startNewOrderResult", 4);
    j["success"] = "0";
    j["msg"] = lanStd(refusal);
    j["user_id"] = lanStd(request.userid);
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

QString getOrderDetailResult(const GetOrderDetail &request, const Json &items, const StoredTableOrder &order)
{
    Json msg = JsonText::object(13);
    // The lines are text within text: a device decodes the message, then "msg", then "items". The
    // size of 13 is "items", the eleven stored values and "userid".
    msg["items"] = items.dump();
    lanPutStored(msg, "discount", order.discount);
    lanPutStored(msg, "offer_id", order.offer_id);
    lanPutStored(msg, "bill_amt_dis", order.bill_amt_dis);
    lanPutStored(msg, "service_charge", order.service_charge);
    lanPutStored(msg, "cust_nm", order.cust_nm);
    lanPutStored(msg, "cust_ph", order.cust_ph);
    lanPutStored(msg, "is_merge", order.is_merge);
    lanPutStored(msg, "trans_json", order.trans_json);
    lanPutStored(msg, "token", order.token);
    lanPutStored(msg, "order_no", order.order_no);
    lanPutStored(msg, "order_time", order.order_time);
    msg["userid"] = lanStd(request.userid);
    Json j = lanReply("getOrderDetailResult", 5);
    j["success"] = "1";
    j["msg"] = msg.dump();
    // The same user id goes out twice under two spellings, "userid" inside "msg" and "user_id"
    // beside it.
    j["user_id"] = lanStd(request.userid);
    j["order_id"] = lanStd(request.orderid);
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

QString updateOrderResult(const UpdateOrder &request)
{
    Json j = lanReply("updateOrderResult", 3);
    j["success"] = "1";
    j["order_id"] = lanStd(request.oid);
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

QString cancelItemResult(const CancelItem &request)
{
    Json j = lanReply("cancelItemResult", 2);
    j["orderdetail_id"] = lanStd(request.orderdetail_id);
    j["client_ip"] = JsonText::of(request.user_ip);
    return JsonText::dump(j);
}

QString cancelOrderResult(const CancelOrder &request)
{
    Json j = lanReply("cancelOrderResult", 1);
    j["order_id"] = lanStd(request.order_id);
    return JsonText::dump(j);
}

// Fields that the request left out were read as empty texts, so they are echoed as "" and not
// dropped. The request's offer_name and bill_disc_amt are not sent back.
QString updateDiscountOfferResult(const UpdateDiscountOffer &request)
{
    Json j = lanReply("updateDiscountOfferResult", 5);
    j["order_id"] = lanStd(request.order_id);
    j["offer_id"] = lanStd(request.offer_id);
    j["disc_json"] = lanStd(request.disc_json);
    j["service_charge"] = lanStd(request.service_charge);
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

QString finishOrderResult(const FinishOrder &request)
{
    Json j = lanReply("finishOrderResult", 2);
    j["order_id"] = lanStd(request.order_id);
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

// There is no "success" member; the store's text in "msg" is the only sign of how the move went.
QString changeTableResult(const ChangeTable &request, const QString &storeText)
{
    Json j = lanReply("changeTableResult", 3);
    j["msg"] = lanStd(storeText);
    lanPutStored(j, "user_id", request.user_id);
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

QString splitOrderResult(const SplitOrder &request, bool split)
{
    // "key" is written only inside the branch, which is why this does not start from lanReply: a
    // refused split must not carry a result key.
    Json j = JsonText::object(4);
    if (split) {
        j["key"] = "splitOrderResult";
        j["success"] = "1";
        // The decoded document is dumped again, so the values match the request but spacing may
        // not.
        j["msg"] = request.msg.dump();
    }
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

QString updateItemStatusResult(const UpdateItemStatus &request)
{
    Json j = lanReply("updateItemStatusResult", 3);
    j["success"] = "1";
    j["msg"] = lanStd(request.msg);
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

QString updatePaymentTransResult(const UpdatePaymentTrans &request)
{
    Json trans = JsonText::object(3);
    trans["trans_id"] = lanStd(request.trans_id);
    trans["merchant_id"] = lanStd(request.merchant_id);
    trans["qr_string"] = lanStd(request.qr_string);
    Json j = lanReply("updatePaymentTransResult", 4);
    j["success"] = "1";
    j["order_id"] = lanStd(request.order_id);
    // Goes in as a real nested object, not as dumped text, so the receiver must not decode it a
    // second time.
    j["trans_json"] = std::move(trans);
    lanPutClientIp(j, request.user_ip);
    return JsonText::dump(j);
}

// Accepts a reply by its "key" first and only then looks at "msg", undoing the text-in-text form
// that listReply writes. `error` may be null and is set only on failure.
std::optional<KitchenList> KitchenList::read(const Json &reply, QString *error)
{
    const auto failed = [error](const QString &why) -> std::optional<KitchenList> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QString key = JsonText::get(reply, "key", QString(), true);
    static const QStringList lists {QStringLiteral("k_getOrders_res"), QStringLiteral("k_getProcessOrders_res"),
        QStringLiteral("k_getHistoryOrders_res"), QStringLiteral("k_getPendingOrders_res")};
    if (!lists.contains(key))
        return failed(QStringLiteral("not a kitchen list reply"));
    // Starts with an empty array, not null, so callers can loop over `orders` without a check when
    // the early return below is taken.
    KitchenList k {key, Json::array()};
    const QString msg = JsonText::get(reply, "msg", QString(), true);
    if (msg.isEmpty())
        return k;
    std::optional<Json> orders = JsonText::parse(msg);
    if (!orders || !orders->is_array())
        return failed(QStringLiteral("%1: msg is not the text of a list").arg(key));
    k.orders = std::move(*orders);
    return k;
}

} // namespace LanProtocol
