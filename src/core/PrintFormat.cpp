#include "core/PrintFormat.h"

#include "core/Json.h"

#include <QDebug>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using u128 = unsigned __int128;

std::function<QString()> &decimalSource()
{
    static std::function<QString()> source;
    return source;
}

QString currentDecimals()
{
    const auto &source = decimalSource();
    return source ? source() : QStringLiteral("2");
}

// Decimal digits of v into the end of buf; returns the first digit.
char *writeDigits(u128 v, char *end)
{
    char *p = end;
    do {
        // Two-step split keeps most divisions in 64 bits.
        std::uint64_t low;
        if (v > UINT64_MAX) {
            constexpr std::uint64_t chunk = 10000000000000000000ull; // 10^19
            low = std::uint64_t(v % chunk);
            v /= chunk;
            for (int i = 0; i < 19; ++i) {
                *--p = char('0' + low % 10);
                low /= 10;
            }
            continue;
        }
        low = std::uint64_t(v);
        v = 0;
        do {
            *--p = char('0' + low % 10);
            low /= 10;
        } while (low);
    } while (v);
    return p;
}

QString exponentForm(double value)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return QString::fromLatin1(buf, res.ptr - buf);
}

} // namespace

void PrintFormat::setDecimalSource(std::function<QString()> source)
{
    decimalSource() = std::move(source);
}

QString PrintFormat::decimalPlaces()
{
    return currentDecimals();
}

std::optional<QString> PrintFormat::toFixed(double value, int places)
{
    if (places < 0 || places > 20 || !std::isfinite(value))
        return std::nullopt;
    if (std::fabs(value) >= 1e21)
        return exponentForm(value);

    const bool negative = value < 0;
    // value = m * 2^e exactly, m a 53-bit integer.
    int e = 0;
    const double f = std::frexp(std::fabs(value), &e);
    const std::uint64_t m = std::uint64_t(std::ldexp(f, 53));
    e -= 53;

    u128 pow10 = 1;
    for (int i = 0; i < places; ++i)
        pow10 *= 10;

    // Scaled magnitude round(|value| * 10^places) as integer digits; m * 10^20 < 2^120 fits.
    char buf[96];
    char *end = buf + sizeof buf;
    char *first;
    int zerosAfter = 0;
    if (e >= 0) {
        // Whole number below 1e21 < 2^70: exact, only zeros after the point.
        first = writeDigits(u128(m) << e, end);
        zerosAfter = places;
    } else {
        const u128 n = u128(m) * pow10;
        const int s = -e;
        u128 q = 0;
        if (s < 122) {
            q = n >> s;
            const u128 rest = n & ((u128(1) << s) - 1);
            if (rest >= (u128(1) << (s - 1)))
                ++q; // ties go away from zero
        } // else n < 2^120 is below half of 2^s: rounds to 0
        first = writeDigits(q, end);
    }

    QString out;
    out.reserve(int(end - first) + places + 3);
    if (negative)
        out += QLatin1Char('-');
    if (zerosAfter) {
        out += QLatin1String(first, end - first);
        out += QLatin1Char('.');
        out += QString(zerosAfter, QLatin1Char('0'));
        return out;
    }
    const qsizetype digits = end - first;
    if (places == 0) {
        out += QLatin1String(first, digits);
        return out;
    }
    if (digits <= places) {
        out += QLatin1String("0.");
        out += QString(places - digits, QLatin1Char('0'));
        out += QLatin1String(first, digits);
    } else {
        out += QLatin1String(first, digits - places);
        out += QLatin1Char('.');
        out += QLatin1String(end - places, places);
    }
    return out;
}

std::optional<double> PrintFormat::parseNumber(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 400)
        return std::nullopt;
    char buf[402];
    int len = 0;
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u > 0x7f)
            return std::nullopt;
        buf[len++] = char(u);
    }
    // Check the syntax ourselves: from_chars also takes "inf", "nan" and hex forms.
    int i = 0;
    if (buf[i] == '+' || buf[i] == '-')
        ++i;
    const int mantissaStart = i;
    int digits = 0;
    while (i < len && buf[i] >= '0' && buf[i] <= '9')
        ++i, ++digits;
    if (i < len && buf[i] == '.') {
        ++i;
        while (i < len && buf[i] >= '0' && buf[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    bool negativeExponent = false;
    if (i < len && (buf[i] == 'e' || buf[i] == 'E')) {
        ++i;
        if (i < len && (buf[i] == '+' || buf[i] == '-'))
            negativeExponent = buf[i++] == '-';
        int expDigits = 0;
        while (i < len && buf[i] >= '0' && buf[i] <= '9')
            ++i, ++expDigits;
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != len)
        return std::nullopt;

    const bool negative = buf[0] == '-';
    double v = 0;
    auto res = std::from_chars(buf + mantissaStart, buf + len, v);
    if (res.ec == std::errc::result_out_of_range) {
        if (!negativeExponent)
            return std::nullopt; // too large to hold
        v = 0; // too small: zero
    } else if (res.ec != std::errc() || res.ptr != buf + len) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

QString PrintFormat::money(double amount)
{
    // The shortest text of a finite amount reads back as the same number: formatted straight, as
    // setFormat would format that text.
    const double size = std::fabs(amount);
    if (size < 1e15 && (size == 0 || size >= std::numeric_limits<double>::min())) {
        bool ok = false;
        const int places = currentDecimals().trimmed().toInt(&ok);
        if (ok)
            if (const std::optional<QString> fixed = toFixed(amount, places))
                return *fixed;
    }
    return setFormat(JsonText::number(amount));
}

QString PrintFormat::setFormat(const QString &amount)
{
    if (amount.isEmpty())
        return amount;
    bool ok = false;
    const int places = currentDecimals().trimmed().toInt(&ok);
    if (!ok)
        return amount;
    const auto value = parseNumber(amount);
    if (!value)
        return amount;
    return toFixed(*value, places).value_or(amount);
}

QString PrintFormat::setWeightFormat(const QString &weight)
{
    const auto value = parseNumber(weight);
    if (!value)
        return weight;
    const int places = *value == std::trunc(*value) ? 0 : 3;
    return toFixed(*value, places).value_or(weight);
}

QMap<QString, double> PrintFormat::priceCal(const QString &taxFlag, double taxPercent, double price)
{
    double tax = 0;
    double withTax = price;
    double withoutTax = price;
    if (taxFlag == QLatin1String("1")) {
        tax = price - price * (100 / (100 + taxPercent));
        withTax = price;
        withoutTax = price - tax;
    } else if (taxFlag == QLatin1String("0")) {
        tax = (price * taxPercent) / 100;
        withTax = price + tax;
        withoutTax = price;
    } else if (!taxFlag.isEmpty()) {
        // A tax mode we do not know (such as "null" from a tax without its mode): price the
        // line untaxed rather than at nothing.
        qWarning().noquote() << "PrintFormat: unknown tax flag" << taxFlag << "- priced without tax";
    }
    return {{QStringLiteral("cal_price"), withTax}, {QStringLiteral("cal_price_without_tax"), withoutTax},
        {QStringLiteral("cal_tax"), tax}};
}
