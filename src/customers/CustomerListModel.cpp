/*
 * Serves a customer list to a view and works out whether a new list extends the present one or
 * replaces it. Appended pages become row insertions, while other changes reset the view.
 */
#include "customers/CustomerListModel.h"

#include <algorithm>

int CustomerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_customers.size());
}

QVariant CustomerListModel::data(const QModelIndex &index, int role) const
{
    const CustomerPojo *c = customer(index.row());
    if (!c || index.parent().isValid())
        return {};
    if (role == Qt::DisplayRole)
        return c->name.value_or(QString());
    if (role == PhoneRole)
        return c->phone_no.value_or(QString());
    if (role == CustomerRole)
        return QVariant::fromValue(*c);
    return {};
}

const CustomerPojo *CustomerListModel::customer(int row) const
{
    if (row < 0 || row >= m_customers.size())
        return nullptr;
    return &m_customers[row];
}

void CustomerListModel::setCustomers(const QList<CustomerPojo> &customers)
{
    const qsizetype kept = m_customers.size();
    // The size test comes first because std::equal reads as many elements from the new list as the
    // present one has.
    const bool continues
        = customers.size() >= kept && std::equal(m_customers.cbegin(), m_customers.cend(), customers.cbegin());
    if (!continues) {
        beginResetModel();
        m_customers = customers;
        endResetModel();
        return;
    }
    if (customers.size() == kept)
        return;
    // With 20 rows kept and 45 given, rows 20 to 44 are announced and appended.
    beginInsertRows({}, int(kept), int(customers.size() - 1));
    m_customers.append(customers.mid(kept));
    endInsertRows();
}
