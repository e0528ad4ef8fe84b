/*
 * Sets up an order screen state for editing a delivery order, over real navigation routes and a
 * two-dish catalog. The constructor stores the dishes, loads the configuration, builds the state
 * and clears the shared cart and delivery values, then pushes a page for the list to open over.
 * openList starts the delivery click and waits until the list is the current page, keeping the
 * click's task in a member.
 */
#pragma once

#include "PlatformFakes.h"
#include "RouteWindow.h"
#include "catalog/DBDishes.h"
#include "core/AppConst.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "online/DeliveryListScreen.h"
#include "orderentry/DeliveryOrderEdit.h"
#include "orderentry/PlaceOrderState.h"
#include "orders/OrderValues.h"

#include <QTest>
#include <memory>
#include <optional>

// An unpaid own delivery order in process on the service: two lines of dishes the catalog holds,
// 10 % off the order.
inline constexpr const char *kDeliveryOrder
    = R"json({"order_id":"9201","order_no":"D-7","token":"17","order_type":"delivery","status":"1",)json"
      R"json("payment_status":"unpaid","discount":"{\"discount_per\":\"10\",\"discount_amount\":\"-40\"}",)json"
      R"json("order_details":[{"orderdetailid":"70","dishid":"1","dishname":"Pizza","quantity":"2","price":"200","priceperdish":"100",)json"
      R"json("discount":"30","status":"0"},{"orderdetailid":"71","dishid":"2","dishname":"Soup","quantity":"1","price":"50",)json"
      R"json("priceperdish":"50","discount":"5","status":"0"}]})json";

// The order screen state over a window whose navigator builds the real routes, with a catalog.
struct DeliveryEditFixture {
    std::unique_ptr<RouteWindow> w = std::make_unique<RouteWindow>();
    std::unique_ptr<PlaceOrderState> order;
    QStringList titles;

    DeliveryEditFixture()
    {
        // Ids 1 and 2 and the prices 100 and 50 match the two lines of kDeliveryOrder. A failed
        // store only logs a warning, and the setup goes on.
        QString error;
        if (!DBDishes::addDishes(Json::array({{{"dishid", 1}, {"cusineid", "4"},
                                                  {"dishname", "Pizza"}, {"price", "100"}},
                                        {{"dishid", 2}, {"cusineid", "5"}, {"dishname", "Soup"}, {"price", "50"}}}),
                &error))
            qWarning() << "catalog not stored:" << error;
        w->scope.placeOrderProvider().getConfig();
        PlaceOrderState::Host host;
        host.titleChange = [this](const QString &t) { titles << t; };
        order = std::make_unique<PlaceOrderState>(w->scope, host);
        PlaceOrderState::newCartLists();
        OrderValues::deliveryOrderDetail.reset();
        OrderValues::isDeliveryOrder = false;
        // The order screen's page under the list.
        auto home = w->nav.push(new QWidget, QStringLiteral("HomeScreen"));
    }
    // The cart lists and OrderValues are static and outlive the fixture, so they are cleared again
    // for the next test, after the state that works on them is gone.
    ~DeliveryEditFixture()
    {
        order.reset();
        PlaceOrderState::newCartLists();
        OrderValues::deliveryOrderDetail.reset();
        OrderValues::isDeliveryOrder = false;
    }

    static Order_DetailPojo deliveryOrder()
    {
        // Both results are dereferenced unchecked, so an edit to kDeliveryOrder must keep it
        // parseable. Its discount is JSON text inside a string, hence the doubled escaping.
        return *Order_DetailPojo::fromJson(*JsonText::parse(QString::fromUtf8(kDeliveryOrder)));
    }
    // Only the id varies: the name stays Tea even for an id the catalog stores as Pizza.
    static DishOrderPojo cartLine(const QString &dishId)
    {
        return DishOrderPojo {.dishid = dishId,
            .dishname = QStringLiteral("Tea"),
            .qty = QStringLiteral("1"),
            .price = QStringLiteral("30"),
            .price_without_tax = QStringLiteral("30")};
    }
    // Opens the list and waits for it.
    std::optional<QCoro::Task<void>> running;
    DeliveryListScreen *openList()
    {
        // The task starts running inside emplace and is held here because the list is still open
        // when this method returns. A second call replaces the task of the first.
        running.emplace(DeliveryOrderEdit::deliveryClick(order.get()));
        // Processes events until the page appears; a null result means the wait timed out.
        if (!QTest::qWaitFor([this] { return qobject_cast<DeliveryListScreen *>(w->nav.currentPage()); }))
            return nullptr;
        return qobject_cast<DeliveryListScreen *>(w->nav.currentPage());
    }
};
