#pragma once

#include "orders/CustStatisticsPojo.h"
#include "orders/CustomerPojo.h"
#include "orders/Order_DetailPojo.h"

#include <optional>

// The open order's customer and kind, set by the home screen, the customer dialogs, the delivery
// screens and the remove-taxes switch, read by order entry and checkout, and reset with the order.
// Process-wide: they outlive any screen.
class OrderValues
{
public:
    // The customer chosen for the open order.
    static inline std::optional<CustomerPojo> selCustomer;
    // That customer's figures, as the customer detail dialog loads them.
    static inline std::optional<CustStatisticsPojo> custStatistics;
    static inline bool isDeliveryOrder = false;
    static inline bool isAppointment = false;
    // The delivery order being changed.
    static inline std::optional<Order_DetailPojo> deliveryOrderDetail;
    // Taxes are taken off the take-away lines.
    static inline bool taxRemoved = false;
};
