#pragma once

#include "core/DbSchema.h"

// Cache of customers by phone, with their first membership card.
class DBCustomer
{
public:
    static constexpr const char *TABLE = DbSchema::Customer.name;
    static constexpr const char *CREATE_CUST = DbSchema::Customer.create;
};
