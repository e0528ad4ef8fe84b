#pragma once

#include <QString>

// The outlet's cash rounding: applied to an amount due (setting roundinfo: rule 1 to 4, step 1, 0.5
// or 0.05), and read back from a stored order for bills and detail screens.
class RoundHelper
{
public:
    // The rounding id and step of the latest applyRoundFormat, as the order's rounding JSON
    // writes them ("rounding_id", "interval_val").
    static inline QString lastRoundingId;
    static inline QString lastValInterval;

    // The amount rounded by the outlet's rule and step, in the outlet's decimal places. An amount
    // without fraction, three decimal places, an unknown rule or step, or a negative amount is only
    // formatted.
    QString applyRoundFormat(double amount);
    // The rule and step of the latest applyRoundFormat.
    int rule() const { return m_rule; }
    double step() const { return m_step; }

    // The "cash_rounding" of an order's rounding JSON text in the outlet's decimal places; ""
    // when the text does not read, the value is missing, empty, not a number or 0.
    static QString extractRoundJSON(const QString &roundingJson);

private:
    int m_rule = 0;
    double m_step = 0;
};
