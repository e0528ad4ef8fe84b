#pragma once

#include "checkout/PaymentMode.h"

// The outlet's payment types.
class DBPaymentType
{
public:
    static constexpr const char *TABLE = "tblpaymenttype";
    static constexpr const char *CREATE_TYPE
        = "CREATE TABLE IF NOT EXISTS tblpaymenttype(id INTEGER PRIMARY KEY AUTOINCREMENT, "
          "payment_type_id TEXT, type TEXT, charge_per TEXT, foodcout_wallet TEXT DEFAULT 'no', "
          "is_rounding TEXT DEFAULT 'off')";

    static bool deleteAll();
    static qint64 addType(const PaymentMode &mode);
    static int getTypeCount();
};
