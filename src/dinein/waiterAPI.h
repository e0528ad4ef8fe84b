#pragma once

#include "core/Json.h"
#include "dinein/Waiter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// The staff endpoints. Failures of the request layer are shown here; the callers get an empty
// list or the reply map.
class waiterAPI
{
public:
    // get_waiters under the busy spinner: the staff list, or an empty list on any failure
    // (no network opens the dialog with a retry, a failed request shows the error text).
    static QCoro::Task<QList<Waiter>> getWaiters();
    // cashier_change_pwd for the signed-in staff member; the reply map.
    static QCoro::Task<Json> changepwd(QString currentPassword, QString newPassword);
};
