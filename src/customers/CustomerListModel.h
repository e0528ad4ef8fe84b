#pragma once

#include "orders/CustomerPojo.h"

#include <QAbstractListModel>
#include <QList>

// The customers of the list screen, one row each in the order received. Display is the name; the
// record itself is CustomerRole.
class CustomerListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { CustomerRole = Qt::UserRole + 1, PhoneRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QList<CustomerPojo> &customers() const { return m_customers; }
    // None outside the rows.
    const CustomerPojo *customer(int row) const;
    // A list that continues the present one only inserts its new rows, so the view keeps its place
    // when a page is appended; any other list replaces the rows.
    void setCustomers(const QList<CustomerPojo> &customers);

private:
    QList<CustomerPojo> m_customers;
};
