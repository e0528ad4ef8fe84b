#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The outlet password asked again before the admin area: checked on the service with the stored
// outlet user name. Nothing of the reply is kept.
class OutletPasswordCheck
{
public:
    // True when the service accepted the password; a refusal shows the service's message.
    static QCoro::Task<bool> loginOutlet(QString password);
};
