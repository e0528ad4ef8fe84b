#pragma once

#include "core/Json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

// A new cashier or driver account. The roles are sent as they are shown, not translated.
class MemberScreenState
{
public:
    QString fullName;
    QString password;
    QString address;
    QString phone;
    QString role = roles().first();

    static QStringList roles() { return {QStringLiteral("Cashier"), QStringLiteral("Driver")}; }
    // add_new_cashier with the fields as they stand; the reply map, or an empty map.
    QCoro::Task<Json> send() const;
    // The form's reply step: `success` the number 1 is taken (the text "1" is not); a refusal
    // shows its "message" (never a "msg"), one without says nothing.
    static bool replied(const Json &reply);
};
