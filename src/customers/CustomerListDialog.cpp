/*
 * Turns the customers into two-line text rows, shows them in a pick list and maps the tapped row's
 * index back to its customer. This needs one row per customer, in the list's order.
 */
#include "customers/CustomerListDialog.h"

#include "core/AppLocalizations.h"
#include "ui/dialogs/PickListDialog.h"

#include <QStringList>

QString CustomerListDialog::rowText(const CustomerPojo &customer)
{
    return customer.name.value_or(QString()) + u'\n' + customer.phone_no.value_or(QString());
}

QCoro::Task<std::optional<CustomerPojo>> CustomerListDialog::pick(QWidget *context, QList<CustomerPojo> customers)
{
    QStringList rows;
    for (const CustomerPojo &c : customers)
        rows << rowText(c);
    const std::optional<int> i = co_await PickListDialog::pick(context, tr_("select_customer"), rows);
    if (!i)
        co_return std::nullopt;
    co_return customers.at(*i);
}
