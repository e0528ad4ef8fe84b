#pragma once

#include "core/Json.h"
#include "core/api_service.h"

#include <QCoro/QCoroTask>
#include <QString>

class QObject;

// Request functions of the WeraFoods platform's endpoints. With a screen (`ctx`) a call shows the
// busy spinner and the no-network and failure texts; only whether there is one matters.
class weraFoodAPI
{
public:
    // The new status of a WeraFoods order: the outlet ids, the order and its new state go into the
    // caller's fields (orderAPI::putStatusFields), and the signed-in staff member only for an
    // acceptance ("1"). The reply as it came.
    static QCoro::Task<Json> changeStatusOrderApp(
        QString orderId, QString newState, api_service::Form fields, QObject *ctx);
};
