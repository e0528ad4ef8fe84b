#pragma once

#include <QMetaType>
#include <QString>

// Only the home drawer's orders entry fills the cart from a re-order, so only the order list it
// opens, and the details that list opens, offer "btn_reorder": a list that took the device
// orders' place, or a customer's order history, would close on a re-order that reaches no cart.

// Route "OrderList": none, or this.
struct OrderListArgs {
    bool reorderToCart = false;
};

// Route "OrderDetail": the service's order id as text, or this.
struct OrderDetailArgs {
    QString id;
    bool reorderToCart = false;
};

Q_DECLARE_METATYPE(OrderListArgs)
Q_DECLARE_METATYPE(OrderDetailArgs)
