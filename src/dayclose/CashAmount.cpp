/*
 * Handles cash amounts in two ways: as typed text, which is checked and tidied before it is sent,
 * and as exact decimals for arithmetic. ExactAmount keeps a whole number of 10^-18 units in 128
 * bits; parse() turns text into units and text() turns them back without passing through a double.
 */
#include "dayclose/CashAmount.h"

#include <algorithm>

std::optional<QString> CashAmount::refusal(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("empty_amount");
    if (text == u".")
        return QStringLiteral("invalid_amount");
    return std::nullopt;
}

// The lone point is tested first, because the next test would otherwise turn it into ".0".
QString CashAmount::toSend(const QString &text)
{
    if (text == u".")
        return text;
    if (text.endsWith(u'.'))
        return text + u'0';
    if (text.startsWith(u'.'))
        return u'0' + text;
    return text;
}

namespace {

constexpr __int128 exactPow10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// The most units an amount may hold: 10^19 whole units, far from the 128-bit limit, so a sum of
// many days cannot overflow.
constexpr __int128 kExactMaxUnits = exactPow10(19 + ExactAmount::SCALE);

} // namespace

// Collects the digits as one whole number, counts those after the point, then scales to units.
// "200.35" gives digits 20035 and fraction 2, so the shift is 18 - 2 = 16 and the result is 20035
// x 10^16 units.
std::optional<ExactAmount> ExactAmount::parse(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        negative = t[i++] == u'-';
    __int128 digits = 0;
    int fraction = -1; // digits after the point; -1 before it
    int count = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            break;
        // Leading zeros cost nothing; past 40 digits the amount is out of range anyway.
        if (digits == 0 && c == u'0' && fraction < 0)
            continue;
        if (++count > 40)
            return std::nullopt;
        digits = digits * 10 + (c.unicode() - u'0');
        if (fraction >= 0)
            ++fraction;
    }
    const bool anyDigit = std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
    if (!anyDigit)
        return std::nullopt;
    int exponent = 0;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        bool ok = false;
        exponent = t.mid(i + 1).toInt(&ok);
        if (!ok || exponent > 40 || exponent < -40)
            return std::nullopt;
        i = t.size();
    }
    // Whatever the digits and the exponent did not use up refuses the text, so "12a" is no amount.
    if (i != t.size())
        return std::nullopt;
    // The scale of the digits read, then moved to SCALE.
    const int shift = SCALE - std::max(fraction, 0) + exponent;
    // More places than SCALE pass only if the surplus digits are zeros: "100e-20" has shift -2 and
    // becomes 1 unit, while "1e-20" is refused.
    if (shift < 0) {
        const __int128 p = exactPow10(-shift);
        if (digits % p != 0)
            return std::nullopt;
        digits /= p;
    } else {
        // Zero stays zero under a large exponent, so "0e40" is accepted, whereas "1e20" has shift
        // 38 and is refused.
        if (shift > 19 + SCALE)
            return digits == 0 ? std::optional(ExactAmount()) : std::nullopt;
        const __int128 p = exactPow10(shift);
        // Dividing the limit finds an excess before the product is formed. "1e19" has shift 37 and
        // just fits.
        if (digits > kExactMaxUnits / p)
            return std::nullopt;
        digits *= p;
    }
    if (digits > kExactMaxUnits)
        return std::nullopt;
    return fromUnits(negative ? -digits : digits);
}

QString ExactAmount::text() const
{
    const bool negative = m_units < 0;
    __int128 units = negative ? -m_units : m_units;
    const __int128 one = exactPow10(SCALE);
    __int128 whole = units / one;
    __int128 rest = units % one;
    QString w;
    // Runs at least once, so an amount below one still gets its "0".
    do {
        w.prepend(QChar(u'0' + int(whole % 10)));
        whole /= 10;
    } while (whole > 0);
    QString f;
    // All 18 places are written first, which keeps inner zeros: 0.05 becomes "050000000000000000"
    // and is then trimmed to "05".
    for (int k = 0; k < SCALE; ++k) {
        f.prepend(QChar(u'0' + int(rest % 10)));
        rest /= 10;
    }
    while (f.endsWith(u'0'))
        f.chop(1);
    QString out = negative ? u"-"_qs + w : w;
    if (!f.isEmpty())
        out += u'.' + f;
    return out;
}

double ExactAmount::toDouble() const
{
    // Going through the text rounds once, where converting the units and then dividing could round
    // twice.
    return text().toDouble();
}
