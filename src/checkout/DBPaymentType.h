/*
 * Wraps the payment type table in static calls that clear, fill and count it; name and definition
 * come from DbSchema.
 */
#pragma once

#include "checkout/PaymentMode.h"
#include "core/DbSchema.h"

// The outlet's payment types.
class DBPaymentType
{
public:
    static constexpr const char *TABLE = DbSchema::PaymentType.name;
    static constexpr const char *CREATE_TYPE = DbSchema::PaymentType.create;

    static bool deleteAll();
    static qint64 addType(const PaymentMode &mode);
    static int getTypeCount();
};
