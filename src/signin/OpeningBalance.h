#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>

// Recording or changing the day's opening balance with the service, and reading its answer to
// whether the day is open.
class OpeningBalance
{
public:
    // Posts the balance as the day's opening one; true once the service accepted it, with
    // daily_balance_id then holding the id it returned (kept as it was when none came back).
    static QCoro::Task<bool> record(QString balance);
    // The same for a change of the open day's opening balance, with its reason.
    static QCoro::Task<bool> change(QString balance, QString reason);
    // The change mode changes, the normal one records.
    static QCoro::Task<bool> send(bool changeMode, QString balance, QString reason);

    enum class DayCheck {
        Unknown, // no answer (a failure, already told by the request): the caller stays
        NotOpened, // the opening balance must be recorded before the caller goes on
        Opened // the day is open; its balance id is now stored
    };
    // What a check_daily_bal_add reply means; an open day's "balance_id" goes into daily_balance_id.
    static DayCheck readCheck(const Json &reply);

private:
    static bool accepted(const Json &reply);
};
