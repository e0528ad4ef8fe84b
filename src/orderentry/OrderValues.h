#pragma once

#include "customers/CustStatisticsPojo.h"
#include "customers/CustomerPojo.h"
#include "orders/Order_DetailPojo.h"

#include <optional>

// The values of the open order that the home screen, the customer dialogs, the delivery screens
// and checkout share for the whole process.
class OrderValues
{
public:
    // The customer chosen for the open order from the home screen.
    static inline std::optional<CustomerPojo> selCustomer {};
    static inline std::optional<CustStatisticsPojo> custStatistics {};
    static inline bool isDeliveryOrder = false;
    static inline bool isAppointment = false;
    // The delivery order being changed, chosen in the delivery detail screen.
    static inline std::optional<Order_DetailPojo> deliveryOrderDetail {};
    // Taxes are taken off the take-away lines.
    static inline bool taxRemoved = false;
};
