#pragma once

#include "customers/CustomerDialog.h"

// Adds a customer on the service after a search found nobody; the search text waits in the phone
// or the name field.
class AddCustomerDialog : public CustomerDialog
{
    Q_OBJECT
public:
    explicit AddCustomerDialog(QString searchText, QWidget *context = nullptr, QWidget *parent = nullptr);
    // The customer the service stored, or none when the dialog was closed or dismissed.
    static QCoro::Task<std::optional<CustomerPojo>> open(QWidget *context, QString searchText);
};
