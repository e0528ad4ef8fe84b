#pragma once

#include "catalog/DishOrderPojo.h"
#include "catalog/DishPojo.h"
#include "orders/Order_DetailPojo.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class PlaceOrderState;

// Delivery orders on the order screen: the delivery list's answer starts a new delivery order or
// loads a server delivery order into the cart to be changed (saved later by the payment dialog).
class DeliveryOrderEdit
{
public:
    // Fills the order screen's delivery operation.
    static void attach(PlaceOrderState &state);

    // Pushes the delivery list and acts on its answer.
    static QCoro::Task<void> deliveryClick(PlaceOrderState *state);
    // Pushes the online order list (handing it `server`, the running local order server or none)
    // and acts on its answer as on the delivery list's.
    static QCoro::Task<void> onlineClick(PlaceOrderState *state, QObject *server);

    // The name of the first line's dish that the catalog does not hold, or none.
    static std::optional<QString> missingDish(const Order_DetailPojo &order);
    // The order discount per cent held in the order's discount JSON; 0 when there is none.
    static double orderDiscountPer(const Order_DetailPojo &order);

    // Replaces the cart with the order's lines, each with the order's share of discount taken
    // out (written back into `order`), recounting after each line. The running sum of the line
    // discounts, negative, is returned.
    static double setItemList(PlaceOrderState &state, Order_DetailPojo &order);
    // A cart line of a server delivery line and its catalog dish.
    static DishOrderPojo cartLine(const OrderDetailPojo &line, const DishPojo &dish);

private:
    // Pushes the list of `route` and acts on its answer.
    static QCoro::Task<void> openList(PlaceOrderState *state, QString route, QObject *server);
};
