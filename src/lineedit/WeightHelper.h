#pragma once

#include <QStringList>

// The quick-pick values shown as chips: weights for a dish's unit, the outlet's money amounts
// (setting `weight_amount`, or the built-in ones) and the quick cash amounts not below what is
// due. Results are texts to put on chips as they are.
class WeightHelper
{
public:
    WeightHelper();

    // Unit names as the unit master spells them; compared exactly, case included.
    QStringList wholeUnits;
    QStringList smallUnits;

    // "1" to "10" for a whole unit, "100" to "1000" for a small one, nothing for any other name.
    QStringList wList(const QString &unitName) const;
    // The pieces of `weight_amount` exactly as stored; without it the built-in amounts and 1 to 9,
    // formatted.
    QStringList aList() const;
    // The amounts whose value is not below `amountDue`, in list order: the stored pieces as they
    // are, or the built-in amounts formatted. A stored piece that is not a number is left out.
    QStringList amountchip(double amountDue) const;

    static const QList<int> &defaultAmounts();
};
