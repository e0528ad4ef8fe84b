#pragma once

#include <QString>

// The cash a customer hands over for what is due, read the same way by the counter, table and
// delivery payments: an empty field is the exact amount, and less than what is due is refused
// (part payment and credit are the ways to take less). Amounts are compared in the outlet's
// smallest coin, so 482.3 pays a due of 482.30000000000001.
struct CashTender {
    bool refused = false;
    QString message; // why, for a refusal, as staff read it
    QString cash; // what was handed over as the order keeps it: the typed text, or the due amount
    double change = 0; // what goes back, in whole coins; never below 0

    static CashTender of(const QString &typed, double due);
};
