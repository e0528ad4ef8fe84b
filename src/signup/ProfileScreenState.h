#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// The outlet profile form: stored values in, service update out.
class ProfileScreenState
{
public:
    QString name, phone, address, taxNo;

    void getData();
    // True (values stored, success shown) only when the service answered success 1.
    QCoro::Task<bool> updateData();
};
