#pragma once

#include "customers/CustomerDialog.h"

// Changes the customer of an order the service holds; a search may put another customer in.
class EditCustomerDialog : public CustomerDialog
{
    Q_OBJECT
public:
    EditCustomerDialog(CustomerPojo custPojo, QString orderId, QWidget *context = nullptr, QWidget *parent = nullptr);
    // The customer as sent, once the service took it; none when the dialog was closed or dismissed.
    static QCoro::Task<std::optional<CustomerPojo>> open(QWidget *context, CustomerPojo custPojo, QString orderId);
};
