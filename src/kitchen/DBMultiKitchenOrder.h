#pragma once

#include "core/DbSchema.h"

// Orders shown on the kitchen displays.
class DBMultiKitchenOrder
{
public:
    static constexpr const char *TABLE = DbSchema::MultiKitchenOrder.name;
    static constexpr const char *CREATE_OFFLINE_ORDER = DbSchema::MultiKitchenOrder.create;
};
