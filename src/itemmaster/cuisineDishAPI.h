#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>

// Item-master requests on the outlet's catalogue and settings.
class cuisineDishAPI
{
public:
    // update_setting under the busy spinner with the decimal places and the two sign-in PIN
    // switches ("true"/"false"); the reply map, or an empty map when the reply is not one.
    static QCoro::Task<Json> updateDecimalVal(QString decimalValue, QString checkPinAdmin, QString checkPinCashier);
};
