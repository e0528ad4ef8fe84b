#pragma once

#include "catalog/TaxData.h"

#include <QList>
#include <QString>

// What a dish's prices are taxed by: the flag ("1" the price includes the tax, "0" it is added,
// "" none) and the summed rate in per cent. The cart's dish dialogs and the order server's check
// of a handheld's lines price options by it alike.
struct TaxBasis {
    QString flag;
    double rateSum = 0;

    // One price of the dish or an option: with tax and without it.
    struct Charge {
        double withTax = 0;
        double withoutTax = 0;
    };

    // The rate sum with the first tax's flag (the dish detail dialog) or the last's (the line editor).
    static TaxBasis firstFlag(const QList<TaxData> &taxes);
    static TaxBasis lastFlag(const QList<TaxData> &taxes);

    // A listed price as the cart charges it.
    Charge charge(double listed) const;
};
