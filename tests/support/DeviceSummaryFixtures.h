#pragma once

#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "catalog/DBPaymentType.h"
#include "core/Json.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"
#include "orders/DBOrder.h"

#include <QString>
#include <QVariantMap>

// Sales recorded on the terminal for its device summary: counter orders in the outbox, table
// orders with their lines, and the payment modes and dishes that name them. The outlet is
// rest_id "4", rest_uniq_id "R4".
namespace DeviceSummaryFixtures {

inline const QString kRestId = QStringLiteral("4");
inline const QString kRestUniqId = QStringLiteral("R4");

// A counter order's JSON as the terminal stores it: one mode, no lines.
inline Json counterOrder(const char *payMode, const char *grandTotal, const char *payModeText = "")
{
    return Json {{"grand_total", grandTotal}, {"order", Json::array()}, {"pay_mode", payMode},
        {"pay_mode_text", payModeText}, {"rest_unique_id", "R4"}, {"restaurant_id", "4"}};
}

inline Json line(const char *dishId, const char *price, const char *quantity, const char *discount = nullptr)
{
    Json l {{"dishid", dishId}, {"price", price}, {"quantity", quantity}};
    if (discount)
        l["discount"] = discount;
    return l;
}

// An outbox row of that order text at that time ("yyyy-MM-dd HH:mm:ss").
inline bool addCounterText(const QString &orderdata, const QString &time)
{
    return CatalogSql::insert(
               DBOrder::TABLE, {{"orderdata", orderdata}, {"issend", "yes"}, {"ordertime", time}, {"user_id", "21"}})
        > 0;
}

inline bool addCounter(const Json &order, const QString &time)
{
    return addCounterText(JsonText::fromStd(order.dump()), time);
}

// A finished table order of the outlet ended at that time; `columns` are laid over its own.
inline qint64 addTable(const QString &endTime, const char *payMode, const char *grandTotal, QVariantMap columns = {})
{
    QVariantMap row {{"restaurantid", kRestId}, {"runiqueid", kRestUniqId}, {"order_status", "3"},
        {"end_time", endTime}, {"pay_mode", payMode}, {"grand_total", grandTotal}};
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        row.insert(it.key(), it.value());
    return CatalogSql::insert(DBOfflineOrder::TABLE, row);
}

inline bool addTableLine(qint64 orderId, const char *dishId, const char *price, const char *qty, const char *disamount,
    const char *status = "1")
{
    return CatalogSql::insert(DBOfflineOrderDetail::TABLE,
               {{"order_id", QString::number(orderId)}, {"dish_id", dishId}, {"price", price}, {"qty", qty},
                   {"disamount", disamount}, {"status", status}})
        > 0;
}

// Cash "1", Card "2", UPI "3"; dishes "11" Masala Tea, "12" Cold Coffee, "13" Veg Sandwich.
inline bool storeNames()
{
    bool ok = true;
    for (const auto &[id, type] : {std::pair {"1", "Cash"}, {"2", "Card"}, {"3", "UPI"}})
        ok = ok && CatalogSql::insert(DBPaymentType::TABLE, {{"payment_type_id", id}, {"type", type}}) > 0;
    for (const auto &[id, name] : {std::pair {"11", "Masala Tea"}, {"12", "Cold Coffee"}, {"13", "Veg Sandwich"}})
        ok = ok && CatalogSql::insert(DBDishes::TABLE, {{"dishid", id}, {"dishnmae", name}}) > 0;
    return ok;
}

} // namespace DeviceSummaryFixtures
