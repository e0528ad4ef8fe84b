#pragma once

#include "orders/Order_DetailPojo.h"

#include <QAbstractListModel>
#include <QList>
#include <optional>

class OnlineOrderListScreenState;

// The orders of an online order list as rows, kept in step with the list's state. A reload or a
// further page changes only the rows that differ (inserted, removed, moved or changed), so a view
// keeps the cards of the orders that stayed as they were; the preparation minutes and the
// selection change one row's role each.
class OnlineOrderListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        OrderRole = Qt::UserRole + 1, // the Order_DetailPojo
        OrderIdRole, // `order_id`
        PrepTimeRole, // the card's preparation minutes
        SelectedRole, // chosen for the pane
    };

    explicit OnlineOrderListModel(OnlineOrderListScreenState &state, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const Order_DetailPojo &order(int row) const { return m_rows.at(row); }
    // The row holding `orderId`, -1 when none.
    int rowOf(const QString &orderId) const;

    // Takes the state's orders, changing only the rows that differ.
    void sync();

private:
    void prepTimeChanged(const QString &orderId);
    void selectionChanged();

    OnlineOrderListScreenState &m_state;
    QList<Order_DetailPojo> m_rows;
    std::optional<QString> m_selected;
};
