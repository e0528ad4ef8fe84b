#pragma once

#include "core/Json.h"
#include "history/OrderSearchModel.h"
#include "orders/OrderListPojo.h"

#include <QList>
#include <QString>

// The rows of the server order list, in reply order, less those the search leaves out. Display is
// the order number; the row's texts are roles.
class OrderListModel : public OrderSearchModel
{
    Q_OBJECT
public:
    enum Role { TitleRole = Qt::UserRole + 1, AmountRole, KindRole, CustomerRole, TimeRole, CancelledRole };

    // What the row texts follow of the outlet's settings.
    struct Context {
        bool showToken = false; // allow_dt
        QString businessType;
    };
    struct RowTexts {
        QString title; // the order number, with its token when shown
        QString amount; // the grand total, then the pay mode in capitals on a second line
        QString kind; // the table, the sitting or the kind of order
        QString customer;
        QString time;
        bool cancelled = false;
    };

    using OrderSearchModel::OrderSearchModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void setContext(const Context &context);
    // The rows of a list reply; an element that does not read as a row is left out (logged).
    void setReply(const Json &rows);
    void setOrders(QList<OrderListPojo> orders);
    void clear() { setOrders({}); }

    // Every row of the reply, whatever the search.
    int total() const { return int(m_orders.size()); }
    // The shown row, or none.
    const OrderListPojo *order(int row) const;

    static RowTexts texts(const OrderListPojo &order, const Context &context);

private:
    void refilter() override;

    QList<OrderListPojo> m_orders;
    OrderSearchKeys m_keys; // of m_orders
    QList<int> m_shown; // indexes into m_orders
    Context m_context;
};
