#pragma once

#include "catalog/PaymentMode.h"
#include "core/DbSchema.h"

#include <QList>
#include <QString>

// The outlet's payment types.
class DBPaymentType
{
public:
    static constexpr const char *TABLE = DbSchema::PaymentType.name;
    static constexpr const char *CREATE_TYPE = DbSchema::PaymentType.create;

    static bool deleteAll();
    static qint64 addType(const PaymentMode &mode);
    static int getTypeCount();
    // Every type in table order; a food-court outlet (outlet_type "5") without
    // allow_other_payment_mode gets only its food-court wallet types.
    static QList<PaymentMode> getPaymenttype();
    // type of the first row with that payment_type_id; "" when there is none.
    static QString getName(const QString &paymentTypeId);
    // The same, read inside the caller's transaction (the look-up joins it).
    static QString getName1(const QString &paymentTypeId) { return getName(paymentTypeId); }
    // The look-up as a sub-select on the id held by `idExpr` (a column of the outer query).
    static QString nameSelect(const QString &idExpr);
};
