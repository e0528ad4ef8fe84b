#pragma once

#include "core/Json.h"

#include <QString>

// The outlet's cash rounding: a bill amount under the outlet's rule (setting roundinfo), and the
// rounding read back from a stored order for bills and detail screens. An object keeps the rule
// and step of its last rounding; it may be made per use.
class RoundHelper
{
public:
    RoundHelper() = default;

    // The rounding rule's id and step as the last applyRoundFormat read them ("" when there was
    // no rule); the payment dialogs put them into the order's rounding JSON.
    static inline QString lastRoundingId;
    static inline QString lastValInterval;

    // The rounding object of a settled order: the kept rule's id and step, or, before any rounding
    // has run, the stored rule's; the amounts are given as money texts.
    static Json roundingObject(const QString &cashRounding, const QString &originalTotal);

    // The amount rounded by the outlet's rule, as a money text in the outlet's decimal places.
    // Three decimal places switch rounding off; an amount without a fraction, a negative amount,
    // an unknown rule or step, or no rule stored at all come back only formatted.
    QString applyRoundFormat(double amount);
    int rule() const { return m_rule; }
    double step() const { return m_step; }

    // The "cash_rounding" of an order's rounding JSON text in the outlet's decimal places; ""
    // when the text does not read, the value is missing, empty, not a number or 0.
    static QString extractRoundJSON(const QString &roundingJson);

private:
    static double rounded(double amount, int rule, double step);

    int m_rule = 0;
    double m_step = 0;
};
