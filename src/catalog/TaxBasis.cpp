/*
 * Folds a dish's taxes into one summed rate and one flag, by which listed prices are then charged.
 */
#include "catalog/TaxBasis.h"

#include "core/PrintFormat.h"

#include <cmath>

namespace {

TaxBasis taxBasisOf(const QList<TaxData> &taxes, bool lastFlag)
{
    TaxBasis basis;
    for (const TaxData &t : taxes) {
        // A rate that is no finite number adds nothing: 2.5, an unreadable text and 2.5 sum to 5.
        const auto rate = PrintFormat::parseNumber(t.value);
        if (rate && std::isfinite(*rate))
            basis.rateSum += *rate;
    }
    // first() and last() need a non-empty list; without taxes the flag stays empty.
    if (!taxes.isEmpty())
        basis.flag = lastFlag ? taxes.last().taxAmount : taxes.first().taxAmount;
    return basis;
}

} // namespace

TaxBasis TaxBasis::firstFlag(const QList<TaxData> &taxes)
{
    return taxBasisOf(taxes, false);
}

TaxBasis TaxBasis::lastFlag(const QList<TaxData> &taxes)
{
    return taxBasisOf(taxes, true);
}

TaxBasis::Charge TaxBasis::charge(double listed) const
{
    const QMap<QString, double> p = PrintFormat::priceCal(flag, rateSum, listed);
    return {p.value(QStringLiteral("cal_price")), p.value(QStringLiteral("cal_price_without_tax"))};
}
