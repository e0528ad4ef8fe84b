#pragma once

#include "orders/CustomerPojo.h"

#include <QList>

// Which customers the phone search suggests for a typed text.
class CustomerSuggestions
{
public:
    // None for an empty text; else, in list order, those whose lower-cased name starts with the
    // lower-cased text or whose phone starts with the text as typed.
    static QList<CustomerPojo> match(const QList<CustomerPojo> &customers, const QString &text);
};
