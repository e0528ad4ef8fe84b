#include "customers/EditCustomerDialog.h"

namespace {

CustomerDialogState::Args editCustomerArgs(CustomerPojo custPojo, QString orderId)
{
    CustomerDialogState::Args args;
    args.kind = CustomerDialogState::Kind::Edit;
    args.custPojo = std::move(custPojo);
    args.orderId = std::move(orderId);
    return args;
}

} // namespace

EditCustomerDialog::EditCustomerDialog(CustomerPojo custPojo, QString orderId, QWidget *context, QWidget *parent)
    : CustomerDialog(editCustomerArgs(std::move(custPojo), std::move(orderId)), context, parent)
{ }

QCoro::Task<std::optional<CustomerPojo>> EditCustomerDialog::open(
    QWidget *context, CustomerPojo custPojo, QString orderId)
{
    co_return co_await openForCustomer(
        context, new EditCustomerDialog(std::move(custPojo), std::move(orderId), context));
}
