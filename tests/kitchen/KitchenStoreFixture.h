/*
 * Builds kitchen orders and lines, stores them through the order tables, and holds the JSON texts
 * that tests compare or feed in. storeTwoOrders writes the outlet settings first, then each order,
 * its lines and their statuses, and finally one fixed insert time. It counts on empty tables,
 * because the expected list names row ids 1 and 2 for the orders and 1 and 5 for the lines. The
 * builders, the status lists and kNewLinesList belong together, so a change in one must be carried
 * into the others.
 */
#pragma once

#include "KitchenFixtures.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

#include <QStringList>

// Two kitchen orders of outlet 15: order 1 ("101", "A-1") with a new, a prepared, a preparing and a
// served line (line ids 1 to 4, detail ids 11 to 14), order 2 ("102", "A-2") with a new and a
// cancelled line (5 and 6, detail ids 15 and 16).
namespace KitchenStoreFixture {

// Weight and modifiers are left unset and come back as null in kNewLinesList, while the unit and
// comment set to "" here come back as empty strings.
inline OrderDetailPojo kitchenLine(const QString &detailId, const QString &dish = QStringLiteral("1"))
{
    OrderDetailPojo l;
    l.orderdetailid = detailId;
    l.dishid = dish;
    l.dishname = QStringLiteral("Tea");
    l.quantity = QStringLiteral("1");
    l.cusineid = QStringLiteral("5");
    l.unit_name = QStringLiteral("");
    l.comment = QStringLiteral("");
    return l;
}

// Only the two ids differ between orders. The other values reappear in kNewLinesList, so changing
// one here breaks that text.
inline KitchenOrderPojo kitchenOrder(const QString &orderId, const QString &orderNo)
{
    KitchenOrderPojo k;
    k.orderId = orderId;
    k.orderNo = orderNo;
    k.token = QStringLiteral("5");
    k.orderTime = QStringLiteral("2026-12-15 09:30:00");
    k.userName = QStringLiteral("Asha");
    k.userId = QStringLiteral("3");
    k.custName = QStringLiteral("");
    k.tableId = QStringLiteral("4");
    k.tableName = QStringLiteral("T4");
    k.orderType = QStringLiteral("dine_in");
    return k;
}

// False when the fixture could not be stored.
inline bool storeTwoOrders()
{
    KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
    KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
    const QList<std::pair<QString, QStringList>> orders {
        {QStringLiteral("101"), {"0", "4", "1", "2"}}, {QStringLiteral("102"), {"0", "3"}}};
    // Runs on across both orders, so the second one starts at 15.
    int detail = 11;
    for (const auto &[orderId, statuses] : orders) {
        // The order number takes the last digit of the id: "101" gives "A-1".
        const qint64 row = DBMultiKitchenOrder::addOrder(kitchenOrder(orderId, "A-" + orderId.right(1)));
        if (row < 0)
            return false;
        for (const QString &status : statuses) {
            // Lines hang on the row id that addOrder returned, not on the order id: the list shows
            // "order_id":"1" for a line of order "101".
            const qint64 line = DBMultiKitchenOrderDetail::addOrderDetail(
                kitchenLine(QString::number(detail++)), QString::number(row));
            // The status is set in a second step, once the line has a row id to address it by.
            if (line < 0 || !DBMultiKitchenOrderDetail::updateItemStatus(QString::number(line), status))
                return false;
        }
    }
    // The database's insert time, made fixed.
    return CatalogSql::execute(QStringLiteral("UPDATE %1 SET created_at = '2026-12-15 09:30:00'")
                                   .arg(QLatin1String(DBMultiKitchenOrderDetail::TABLE)))
        == 6;
}

// getData of the fixture as stored, exactly as the displays receive it.
inline constexpr const char *kNewLinesList
    = R"kds([{"id":1,"rest_id":"15","rest_uniq_id":"u15","table_nm":"T4","table_id":"4","user_id":"3",)kds"
      R"kds("user_name":"Asha","order_no":"A-1","order_id":"101","token_number":"5","cust_name":"",)kds"
      R"kds("order_time":"2026-12-15 09:30:00","order_type":"dine_in","status":"no","order_status":"1",)kds"
      R"kds("items":[{"id":1,"order_id":"1","dish_id":"1","dnm":"Tea","qty":"1","status":"0","unit_nm":"",)kds"
      R"kds("weight":null,"cuisine_id":"5","detail_id":"11","prenm":null,"dishcmt":"",)kds"
      R"kds("created_at":"2026-12-15 09:30:00"}]},)kds"
      R"kds({"id":2,"rest_id":"15","rest_uniq_id":"u15","table_nm":"T4","table_id":"4","user_id":"3",)kds"
      R"kds("user_name":"Asha","order_no":"A-2","order_id":"102","token_number":"5","cust_name":"",)kds"
      R"kds("order_time":"2026-12-15 09:30:00","order_type":"dine_in","status":"no","order_status":"1",)kds"
      R"kds("items":[{"id":5,"order_id":"2","dish_id":"1","dnm":"Tea","qty":"1","status":"0","unit_nm":"",)kds"
      R"kds("weight":null,"cuisine_id":"5","detail_id":"15","prenm":null,"dishcmt":"",)kds"
      R"kds("created_at":"2026-12-15 09:30:00"}]}])kds";

// A kitchen order as the service lists it, with one line.
inline constexpr const char *kServiceOrder
    = R"kds({"order_id":9601,"order_no":"W-7","token":"12","order_time":"2026-12-15 09:30:00",)kds"
      R"kds("username":"Asha","cust_name":"Ann","payment_mode":"1","table_name":"T4","table_id":4,)kds"
      R"kds("order_type":"dine_in","sitting":null,"status":"1","order_details":[{"orderdetailid":"77",)kds"
      R"kds("dishid":"1","dishname":"Tea","quantity":"2","cusineid":"5","comment":"hot","pref":"Lemon",)kds"
      R"kds("unit_name":"cup","weight":null}]})kds";

} // namespace KitchenStoreFixture
