#pragma once

#include "dayclose/CashierWiseSummary.h"

#include <QList>
#include <QString>

// What one cashier's entry shows: label and value rows, the pay-mode cash outs under a heading.
struct CashierSummaryLine {
    QString label;
    QString value; // empty for a heading
    bool heading = false;

    bool operator==(const CashierSummaryLine &) const = default;
};

namespace CashierSummaryLines {

// The orders as a count; every amount as the currency text followed by the outlet's decimals.
QList<CashierSummaryLine> of(const CashierWiseSummary &cashier, const QString &currency);

} // namespace CashierSummaryLines
