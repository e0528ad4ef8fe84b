#include "checkout/CashTender.h"

#include "core/AmountInput.h"
#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"

#include <algorithm>
#include <cmath>

CashTender CashTender::of(const QString &typed, double due)
{
    CashTender t;
    const AmountInput money = AmountInput::money();
    const AmountInput::Reading reading = money.read(typed);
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
    const double given = std::llround(reading.value * coin);
    const double asked = std::llround(owed * coin);
    if (given < asked) {
        t.refused = true;
        t.message = tr_("cash_below_due");
        return t;
    }
    t.cash = PrintFormat::money(given / coin);
    t.change = (given - asked) / coin;
    return t;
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
