#include "customers/CustomerSuggestions.h"

QList<CustomerPojo> CustomerSuggestions::match(const QList<CustomerPojo> &customers, const QString &text)
{
    QList<CustomerPojo> out;
    if (text.isEmpty())
        return out;
    const QString lower = text.toLower();
    for (const CustomerPojo &c : customers)
        if (c.name.value_or(QString()).toLower().startsWith(lower) || c.phone_no.value_or(QString()).startsWith(text))
            out << c;
    return out;
}
