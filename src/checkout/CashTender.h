#pragma once

#include <QString>

// The cash a customer hands over for what is due, read the same way by the counter, table and
// delivery payments: an empty field is the exact amount, and less than what is due is refused
// (part payment and credit are the ways to take less), and so is more than anyone hands over for
// it (`most`: a mistyped amount would be stored and its change shown). Amounts are compared in the
// outlet's smallest coin, so 482.3 pays a due of 482.30000000000001.
struct CashTender {
    bool refused = false;
    QString message; // why, for a refusal, as staff read it
    // What was handed over and what goes back as the order keeps them: money texts in the outlet's
    // places, like every figure of the bill.
    QString cash;
    double change = 0; // in whole coins; never below 0
    QString changeText() const;

    static CashTender of(const QString &typed, double due);
    // The most cash taken for `due`: a hundred times it, and never less than it and the outlet's
    // largest quick cash amount (a big note for a small bill).
    static double most(double due);
    // True when the cash typed is refused for `due`; its message is shown.
    static bool refusedShown(const QString &typed, double due);
};
