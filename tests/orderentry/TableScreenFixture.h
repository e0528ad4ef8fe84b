#pragma once

#include "FakeClock.h"
#include "RouteWindow.h"
#include "UiTestHelpers.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DBCuisine.h"
#include "core/AppConst.h"
#include "orderentry/PlaceOrder.h"
#include "orders/DBOfflineOrder.h"
#include "orders/DBOfflineOrderDetail.h"

#include <QTest>

// One category, so the order screen shows its working layout rather than the empty catalog.
inline void addDrinksCategory()
{
    CuisinePojo c;
    c.cuisineId = QStringLiteral("1");
    c.cuisineName = QStringLiteral("Drinks");
    DBCuisine::addCuisine(c);
}

// The order screen at 1366x768 in `frame`, with the stored table order open and its lines loaded
// as sent, shown and settled; none when the lines could not be read or the frame not shown.
inline PlaceOrder *showTableOrder(RouteWindow &w, QWidget *frame, const QString &orderId)
{
    frame->resize(1366, 768);
    auto *screen = new PlaceOrder(w.scope, PlaceOrderState::Host(), frame);
    screen->resize(frame->size());
    PlaceOrderState &s = screen->state();
    s.action = PlaceOrderState::DINEIN;
    s.detail = DBOfflineOrder::getOrderData(orderId);
    if (!DBOfflineOrderDetail::getOrderDetail(orderId))
        return nullptr;
    for (DishOrderPojo &line : AppConst::dishorederlist)
        line.isnew = false;
    s.cal();
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame))
        return nullptr;
    settle();
    w.env.clock->advance(600);
    settle();
    return screen;
}
