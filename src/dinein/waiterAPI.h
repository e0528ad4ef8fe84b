#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>

class QWidget;

// Staff endpoints. Each shows the no-network or error text for the layer's failure maps and
// returns the reply unchanged.
class waiterAPI
{
public:
    // register_device_socket: a reply with success 1 carries `user_token`.
    static QCoro::Task<Json> registerDeviceSocket(QWidget *context);
    // waiter_logout, under the busy spinner.
    static QCoro::Task<Json> waiterLogout(QWidget *context);
    // kitchen_mngr_logout, under the busy spinner.
    static QCoro::Task<Json> kitchen_logout(QWidget *context);
    // check_daily_bal_add, under the busy spinner: `daily_balance_addded` and `balance_id`.
    static QCoro::Task<Json> dailybalanceInfo(QWidget *context);
};
