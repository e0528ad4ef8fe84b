#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class AppScope;
class QLineEdit;

// Stands in for the delivery order list until it is built: starts a new delivery order, or reads
// one delivery order by its id from the service and hands it to the order screen to be changed.
// Closes with "new_order", "updateDeliveryOrder" (the order is in the shared order values), or
// nothing.
class DeliveryListStandIn : public QWidget
{
    Q_OBJECT
public:
    explicit DeliveryListStandIn(AppScope &scope, QWidget *parent = nullptr);

    QLineEdit *orderIdField() const { return m_orderId; }
    QCoro::Task<void> updateClick();
    void newOrderClick();

private:
    void close(const QVariant &result);

    AppScope &m_scope;
    QLineEdit *m_orderId = nullptr;
    bool m_closed = false;
    bool m_reading = false;
};
