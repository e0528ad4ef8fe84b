#pragma once

#include "catalog/DishOrderPojo.h"
#include "orders/OrderDetailPojo.h"

#include <QString>

class PlaceOrderProvider;

// The texts of one line's block in the read-only order line lists, as shown: the lines of orders
// read back (server) and of carts and table orders (local).
struct OrderLineText {
    QString name;
    QString unitPrice;
    QString total;
    QString modifiers;
    QString saving; // empty when there is none
    QString comment;
    bool cancelled = false; // the line or its whole order

    // What the lists read of the order screen's settings at each build.
    struct Prices {
        bool withoutTax = false; // show_pricewt is exactly "true"
        QString currency; // the currency text with its blank, put before each amount
        // From the cached settings; none gives the defaults above.
        static Prices of(const PlaceOrderProvider *provider);
    };

    // `orderStatus` "4" marks every line cancelled; hosts without an order pass "".
    static OrderLineText server(const OrderDetailPojo &line, const QString &orderStatus, const Prices &prices);
    static OrderLineText local(const DishOrderPojo &line, const QString &orderStatus, const Prices &prices);
};
