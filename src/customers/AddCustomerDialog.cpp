#include "customers/AddCustomerDialog.h"

namespace {

CustomerDialogState::Args addCustomerArgs(QString searchText)
{
    CustomerDialogState::Args args;
    args.kind = CustomerDialogState::Kind::Add;
    args.addText = std::move(searchText);
    return args;
}

} // namespace

AddCustomerDialog::AddCustomerDialog(QString searchText, QWidget *context, QWidget *parent)
    : CustomerDialog(addCustomerArgs(std::move(searchText)), context, parent)
{ }

QCoro::Task<std::optional<CustomerPojo>> AddCustomerDialog::open(QWidget *context, QString searchText)
{
    co_return co_await openForCustomer(context, new AddCustomerDialog(std::move(searchText), context));
}
