#pragma once

#include <QString>

// The one reading of what staff type into an amount, quantity, percentage or weight: ASCII digits
// with at most one point, nothing else (no sign, exponent, space, comma or letter), within a range
// and a number of decimal places. Fields and keypads refuse anything else with its message and
// keep the value that stood.
class AmountInput
{
public:
    enum class Kind { Money, Percent, Quantity, Weight };

    // The most an amount may be: nine digits before the point, far above any bill.
    static constexpr double MONEY_MAX = 999999999.0;
    static constexpr double COUNT_MAX = 99999.0;

    struct Reading {
        enum class Status {
            Empty, // nothing typed (a lone point included): no value
            Number,
            Refused,
        };
        Status status = Status::Empty;
        double value = 0; // the number, for Number
        QString message; // why, for Refused, as staff read it
        bool refused() const { return status == Status::Refused; }
    };

    // 0 to MONEY_MAX with the outlet's decimal places.
    static AmountInput money();
    // 0 to 100 with two places.
    static AmountInput percent();
    // Whole numbers from 0 to COUNT_MAX.
    static AmountInput quantity();
    // 0 to COUNT_MAX with three places.
    static AmountInput weight();

    AmountInput(Kind kind, double min, double max, int places);
    // The same kind within another range.
    AmountInput between(double min, double max) const { return AmountInput(m_kind, min, max, m_places); }

    Reading read(const QString &text) const;
    bool accepts(const QString &text) const { return !read(text).refused(); }

    Kind kind() const { return m_kind; }
    double min() const { return m_min; }
    double max() const { return m_max; }
    int places() const { return m_places; }

private:
    Reading refuse(const QString &message) const;

    Kind m_kind;
    double m_min;
    double m_max;
    int m_places;
};
