#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Recording the day's opening balance with the service.
class OpeningBalance
{
public:
    // Posts the balance as the day's opening one; true once the service accepted it, with
    // daily_balance_id then holding the id it returned (kept as it was when none came back).
    static QCoro::Task<bool> record(QString balance);
};
