#pragma once

#include <QString>
#include <optional>

// The amount of a cash move as staff type it (digits with at most one point).
namespace CashAmount {

// The key of the message that refuses the text: "empty_amount" for nothing typed,
// "invalid_amount" for a lone point; none when it may be sent.
std::optional<QString> refusal(const QString &text);
// The text as it goes out: "12." as "12.0", ".5" as "0.5", anything else as typed.
QString toSend(const QString &text);

} // namespace CashAmount

// An exact decimal amount, so sums and differences of amounts read from text lose nothing
// (200.35 - 400.35 is -200, not -200.00000000000003).
class ExactAmount
{
public:
    // The fraction digits kept: amounts with more are refused rather than rounded.
    static constexpr int SCALE = 18;

    ExactAmount() = default;
    // A decimal text: an optional sign, digits with at most one point, an optional exponent
    // ("1e+20", as numbers may be written). None for anything else, for a text with no digit and
    // for amounts beyond 10^19 or with more than SCALE fraction digits.
    static std::optional<ExactAmount> parse(const QString &text);

    ExactAmount operator+(const ExactAmount &o) const { return fromUnits(m_units + o.m_units); }
    ExactAmount operator-(const ExactAmount &o) const { return fromUnits(m_units - o.m_units); }
    bool operator==(const ExactAmount &o) const { return m_units == o.m_units; }
    bool operator<(const ExactAmount &o) const { return m_units < o.m_units; }
    bool operator>(const ExactAmount &o) const { return m_units > o.m_units; }

    // The shortest decimal text: "1200", "-200", "0.35".
    QString text() const;
    // The nearest double, for a JSON number.
    double toDouble() const;

private:
    static ExactAmount fromUnits(__int128 units)
    {
        ExactAmount a;
        a.m_units = units;
        return a;
    }
    __int128 m_units = 0; // in 10^-SCALE
};
