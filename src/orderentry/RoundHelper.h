#pragma once

#include <QString>

// The outlet's cash rounding: read back from a stored order for bills and detail screens.
class RoundHelper
{
public:
    // The "cash_rounding" of an order's rounding JSON text in the outlet's decimal places; ""
    // when the text does not read, the value is missing, empty, not a number or 0.
    static QString extractRoundJSON(const QString &roundingJson);
};
