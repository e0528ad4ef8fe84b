#pragma once

#include "orders/CustomerPojo.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <optional>

class QWidget;

// The customers a search found, to pick one of: a row each, the name above the phone.
class CustomerListDialog
{
public:
    // A part the customer lacks stays an empty line.
    static QString rowText(const CustomerPojo &customer);
    // The tapped customer; none when closed or dismissed.
    static QCoro::Task<std::optional<CustomerPojo>> pick(QWidget *context, QList<CustomerPojo> customers);
};
