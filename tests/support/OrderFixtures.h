#pragma once

#include "orders/SendOrderPojo.h"

// Order records shared by the order tests and the benchmarks (which link no test library).
namespace OrderFixtures {

// Two of a dish at 20.00 a unit, 19.05 without tax, with two modifiers and 5% VAT on the line.
inline Order teaLine(const QString &dishid, const QString &dishnm, const QString &comment = QString())
{
    return Order {.dishComment = comment,
        .dishid = dishid,
        .dishnm = dishnm,
        .preferencesid = QStringLiteral("5,9"),
        .prenm = QStringLiteral("1 X Milk,1 X Sugar"),
        .price = QStringLiteral("40.00"),
        .pricePerDish = QStringLiteral("20.00"),
        .pricePerDishWithoutTax = QStringLiteral("19.05"),
        .priceWithoutTax = QStringLiteral("38.10"),
        .quantity = QStringLiteral("2"),
        .weight = QStringLiteral("0"),
        .taxesData = QList<Tax> {{.taxId = QStringLiteral("3"),
            .taxName = QStringLiteral("VAT"),
            .taxPer = QStringLiteral("5"),
            .taxValue = QStringLiteral("1.90")}},
        .unitId = QStringLiteral("0")};
}

// The order's 5% VAT, of the given amount.
inline QList<Tax> vat(const QString &value)
{
    return QList<Tax> {{.taxName = QStringLiteral("VAT"), .taxPer = QStringLiteral("5"), .taxValue = value}};
}

// A paid take-away order of `lines` tea lines (the benchmarks' record of a large order).
inline SendOrderPojo paidOrder(int lines, const QString &restaurantId, const QString &orderNo)
{
    SendOrderPojo p {.restUniqueId = QStringLiteral("R-") + restaurantId, .restaurantId = restaurantId};
    p.orderNo = orderNo;
    p.orderTime = QStringLiteral("2026-12-15 10:00:00");
    p.orderTimestamp = QStringLiteral("1797328800000");
    p.orderType = QStringLiteral("Take Away");
    p.payMode = QStringLiteral("1");
    p.payModeTxt = QStringLiteral("Cash");
    p.grandTotal = QStringLiteral("2100.00");
    p.totalAmt = QStringLiteral("2000.00");
    p.token = QStringLiteral("7");
    p.userId = QStringLiteral("3");
    p.taxes = vat(QStringLiteral("100.00"));
    QList<Order> order;
    order.reserve(lines);
    for (int i = 0; i < lines; ++i)
        order.append(teaLine(QString::number(100 + i), QStringLiteral("Dish %1").arg(i)));
    p.order = std::move(order);
    return p;
}

} // namespace OrderFixtures
