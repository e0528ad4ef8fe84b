/*
 * Reads typed cash against an amount due and yields either a refusal with its message or the cash
 * and change as the order keeps them. All comparisons are made in whole coins, which removes the
 * rounding noise of doubles.
 */
#include "checkout/CashTender.h"

#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"
#include "lineedit/WeightHelper.h"

#include <algorithm>
#include <cmath>

CashTender CashTender::of(const QString &typed, double due)
{
    CashTender t;
    const AmountInput money = AmountInput::money();
    const AmountInput::Reading reading = money.read(typed);
    // A negative due counts as zero, so an empty field then gives zero cash and no negative
    // change.
    const double owed = std::max(due, 0.0);
    if (reading.status == AmountInput::Reading::Status::Empty) {
        t.cash = PrintFormat::money(owed);
        return t;
    }
    if (reading.refused()) {
        t.refused = true;
        t.message = reading.message;
        return t;
    }
    // Six places at most keep the largest amount within a whole number of coins.
    const double coin = std::pow(10.0, std::min(money.places(), 6));
    // With two places, 500 typed for 482.30 becomes 50000 against 48230 coins, and the change is
    // 1770 / 100 = 17.70.
    const double given = std::llround(reading.value * coin);
    const double asked = std::llround(owed * coin);
    if (given < asked) {
        t.refused = true;
        t.message = tr_("cash_below_due");
        return t;
    }
    if (given > std::llround(most(owed) * coin)) {
        t.refused = true;
        t.message = tr_("cash_far_above_due").arg(PrintFormat::money(most(owed)));
        return t;
    }
    t.cash = PrintFormat::money(given / coin);
    t.change = (given - asked) / coin;
    return t;
}

double CashTender::most(double due)
{
    double note = 0;
    // Finds the largest quick amount offered for a zero bill; a chip that is no number counts as
    // 0.
    for (const QString &chip : WeightHelper().amountchip(0))
        note = std::max(note, PrintFormat::parseNumber(chip).value_or(0));
    const double owed = std::max(due, 0.0);
    // If the largest note is 2000, a due of 3 allows max(300, 2003) = 2003 and a due of 50 allows
    // max(5000, 2050) = 5000. MONEY_MAX caps both.
    return std::min(std::max(owed * 100, owed + note), AmountInput::MONEY_MAX);
}

QString CashTender::changeText() const
{
    return PrintFormat::money(change);
}

bool CashTender::refusedShown(const QString &typed, double due)
{
    const CashTender cash = of(typed, due);
    if (cash.refused)
        ApiResponse::showMsg(cash.message);
    return cash.refused;
}
