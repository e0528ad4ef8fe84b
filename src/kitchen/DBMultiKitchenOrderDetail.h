#pragma once

#include "core/DbSchema.h"

// Lines of the kitchen-display orders.
class DBMultiKitchenOrderDetail
{
public:
    static constexpr const char *TABLE = DbSchema::MultiKitchenOrderDetail.name;
    static constexpr const char *CREATE_OFFLINE_ORDERDATA = DbSchema::MultiKitchenOrderDetail.create;
};
