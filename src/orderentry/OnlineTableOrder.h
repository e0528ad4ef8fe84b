#pragma once

#include "catalog/DishOrderPojo.h"
#include "dinein/TableScreenState.h"
#include "orders/OfflineOrder.h"
#include "orders/Order.h"
#include "orders/SendOrderPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <functional>

class PlaceOrderState;
class QObject;

// Table orders held on the service: opening one in the cart from the cloud table screen, and
// posting what was punched or changed since as an update of the server order, with its KOT.
class OnlineTableOrder
{
public:
    static constexpr int POST_WAIT_MS = 50;
    static constexpr int CLEAR_WAIT_MS = 1000;

    // What a send prints; the application's is the kitchen printer, tests record.
    struct Ports {
        using PrintKot = std::function<QCoro::Task<void>(
            QObject *context, OfflineOrder header, QString catIds, QList<DishOrderPojo> lines)>;
        PrintKot printKot;
    };
    static void setPorts(Ports ports);
    static const Ports &ports();

    // Pushes the cloud table screen and loads the order it closes with.
    static QCoro::Task<void> openDinein(PlaceOrderState *state);
    // The order the cloud table screen answered becomes the open table order.
    static void load(PlaceOrderState &state, const CloudTableOrder &picked);

    // The update of the open order: "order" the new lines, "updateOrder" the changed ones (none
    // without a changed line); the KOT lines are both, in the order they were met.
    struct Request {
        SendOrderPojo order;
        QList<DishOrderPojo> kotLines;
    };
    static Request buildRequest(const PlaceOrderState &state);
    static Order newLine(const DishOrderPojo &line);
    static Order changedLine(const DishOrderPojo &line);

    // Posts the update and, once the service took it, prints the KOT (not with `withoutKot`) and
    // clears the order. True when the order was cleared after a send.
    static QCoro::Task<bool> updateOnlineTableItem(PlaceOrderState *state, QObject *context, bool withoutKot = false);
};
