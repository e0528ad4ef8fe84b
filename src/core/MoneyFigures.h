#pragma once

#include "core/PrintFormat.h"

#include <QList>
#include <cmath>

// Computed money figures as they are stored and printed: in the outlet's decimal places, so that
// figures worked from them add up as the bill shows them.
namespace MoneyFigures {

// An amount's text as a number; none for no text, a text that is no number, or an infinite or
// not-a-number value.
inline std::optional<double> finiteNumber(const QString &text)
{
    const std::optional<double> v = PrintFormat::parseNumber(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

inline std::optional<double> finiteNumber(const OptText &text)
{
    if (!text)
        return std::nullopt;
    return finiteNumber(*text);
}

// The amount as its money text reads back.
inline double value(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    return PrintFormat::parseNumber(PrintFormat::money(amount)).value_or(amount);
}

// The values in money so that they add up to their rounded sum: each is rounded down to a whole
// unit and the units left over go to the largest remainders, the first of equals first.
inline QList<double> shares(const QList<double> &values)
{
    bool ok = false;
    const int places = PrintFormat::decimalPlaces().trimmed().toInt(&ok);
    if (!ok || places < 0 || places > 6)
        return values;
    const double unit = std::pow(10.0, -places);
    double sum = 0;
    QList<qint64> units;
    QList<double> rest;
    qint64 given = 0;
    for (double v : values) {
        if (!std::isfinite(v))
            return values;
        sum += v;
        // A hair above, so that a figure already in whole units stays as it is.
        const qint64 down = qint64(std::floor(v / unit + 1e-7));
        units.append(down);
        rest.append(v / unit - double(down));
        given += down;
    }
    qint64 left = std::llround(value(sum) / unit) - given;
    while (left != 0 && !units.isEmpty()) {
        qsizetype pick = 0;
        for (qsizetype i = 1; i < rest.size(); ++i)
            if (left > 0 ? rest.at(i) > rest.at(pick) : rest.at(i) < rest.at(pick))
                pick = i;
        units[pick] += left > 0 ? 1 : -1;
        rest[pick] = left > 0 ? -2 : 2;
        left += left > 0 ? -1 : 1;
    }
    QList<double> out;
    for (qint64 u : std::as_const(units))
        out.append(value(double(u) * unit));
    return out;
}

// A bill's amount before its discount and the discount it shows.
struct BillDiscount {
    double amount = 0;
    double discount = 0;
};

// The amount and discount rows of a bill of `total` with a `discount`, so that the rows above the
// amount (subtotal, taxes, charges and rounding, which come to `above`) add up to the amount and
// the amount less the discount to the total. A discount taken from prices with their tax in them
// (a free item, a discount on the grand total) took tax as well, which the tax rows no longer
// carry: the bill shows the part of it that is no tax. A difference that is no such part leaves
// the discount as it is. An order's detail shows its discount by the same rule.
inline BillDiscount billDiscount(double total, double discount, double above)
{
    if (!std::isfinite(total) || !std::isfinite(discount) || !std::isfinite(above))
        return {total + discount, discount};
    const double noTax = value(value(above) - value(total));
    if (discount > 0 && noTax > 0 && noTax <= value(discount))
        return {value(above), noTax};
    return {value(total + discount), discount};
}

} // namespace MoneyFigures
