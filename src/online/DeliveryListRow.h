#pragma once

#include "orders/Order_DetailPojo.h"

#include <QString>

// The texts of one row of the delivery order list. Left: the order number (the token in
// parentheses when it has one, the platform's own number on a second line), the amount, the
// channel and the delivery time of an advance order. Right: the order time, the status and the
// customer (the name, then a tab and the phone). An empty text is not shown.
struct DeliveryListRow {
    QString orderNo;
    QString amount;
    QString channel;
    QString delivery;
    QString time;
    QString status;
    QString customer;

    static DeliveryListRow of(const Order_DetailPojo &order, const QString &currency);
    // The label of the order's channel: the customer app, an advance order, the platform of an
    // aggregator order, else the order type itself ("" when it has none).
    static QString channelLabel(const Order_DetailPojo &order);
};
