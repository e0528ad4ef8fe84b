#include "kitchen/KitchenOrderPojo.h"

using JsonText::of;

std::optional<KitchenOrderPojo> KitchenOrderPojo::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    KitchenOrderPojo k;
    k.lines = r.list<OrderDetailPojo>("order_details", OrderDetailPojo::fromJson).value_or(QList<OrderDetailPojo>());
    // A number here is the service's own id; null stays unset rather than becoming "null".
    if (!r.isNull("order_id"))
        k.orderId = r.formIfPresent("order_id");
    k.orderNo = r.text("order_no");
    k.token = r.text("token");
    k.orderTime = r.text("order_time");
    k.userName = r.text("username");
    k.custName = r.text("cust_name");
    k.paymentMode = r.text("payment_mode");
    k.tableName = r.text("table_name");
    if (!r.isNull("table_id"))
        k.tableId = r.formIfPresent("table_id");
    k.orderType = r.text("order_type");
    k.sitting = r.text("sitting");
    // Read only so that a value of the wrong kind fails like the kept ones.
    for (const char *key : {"order_timestamp", "status", "name", "status_text", "txn_id"})
        r.text(key);
    return r.finish(std::move(k), QStringLiteral("kitchen order"), error);
}

Json KitchenOrderPojo::toMap(const QString &restId, const QString &restUniqId) const
{
    Json j = JsonText::object(14);
    j["table_id"] = of(tableId);
    j["table_nm"] = of(tableName);
    j["user_id"] = of(userId);
    j["user_name"] = of(userName);
    j["order_no"] = of(orderNo);
    j["token_number"] = of(token);
    j["order_status"] = "1";
    j["order_id"] = of(orderId);
    j["order_time"] = of(orderTime);
    j["rest_id"] = JsonText::toStd(restId);
    j["rest_uniq_id"] = JsonText::toStd(restUniqId);
    j["order_type"] = of(orderType);
    j["status"] = "no";
    j["cust_name"] = of(custName);
    return j;
}
