#pragma once

#include <QString>

// The customer record as the shared controls read it: name and phone number, as text.
class CustomerPojo
{
public:
    CustomerPojo() = default;
    CustomerPojo(const QString &name, const QString &phone)
        : name(name)
        , phone_no(phone)
    { }

    QString name;
    QString phone_no;

    bool operator==(const CustomerPojo &) const = default;
};
