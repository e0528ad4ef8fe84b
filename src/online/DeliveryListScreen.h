#pragma once

#include "online/ServerOrderListPage.h"

class AppScope;
class QVBoxLayout;

// The delivery order list of order entry: the orders the service holds as plain rows on their
// status colour, under the chips of the filters current, history and advance. "new_order" (not
// for a food court) closes it with that text; the detail's request to change an order closes it
// with "updateDeliveryOrder"; the way back with nothing. In landscape the list takes three tenths
// and the detail of the tapped order the rest.
class DeliveryListScreen : public ServerOrderListPage
{
    Q_OBJECT
public:
    DeliveryListScreen(AppScope &scope, WaiterService *server, QWidget *parent = nullptr);
    ~DeliveryListScreen() override;

    QWidget *paneHolder() const { return m_paneHolder; }
    // None for a food court.
    QToolButton *newOrderButton() const { return m_newOrder; }

protected:
    void fillList() override;
    void turned() override;
    void closeWith(const QVariant &answer) override;

private:
    void placeParts();
    QWidget *orderRow(const Order_DetailPojo &order);
    void close(const QVariant &result);

    QToolButton *m_newOrder = nullptr;
    QVBoxLayout *m_rows = nullptr;
    int m_rowsVersion = -1;
    QWidget *m_divider = nullptr;
    bool m_closed = false;
};
