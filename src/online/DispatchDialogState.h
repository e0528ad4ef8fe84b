#pragma once

#include "orders/Order_DetailPojo.h"
#include "orders/Waiter.h"

#include <QList>
#include <optional>

// Who takes an order out: one of the outlet's drivers, or the outlet itself ("self" delivery).
class DispatchDialogState
{
public:
    // What "done" closes with.
    struct Choice {
        bool self = false;
        std::optional<Waiter> driver; // set unless self
    };

    DispatchDialogState(QList<Waiter> drivers, const Order_DetailPojo &order);

    const QList<Waiter> &drivers() const { return m_drivers; }
    // The row of "txt_self" and "via_driver"; hidden for own delivery with a delivery type.
    bool showsChoiceRow() const { return m_choiceRow; }
    // "txt_self" is offered for every order but a customer-app one.
    bool offersSelf() const { return m_offersSelf; }
    bool isSelfDelivery() const { return m_self; }
    const std::optional<int> &chosen() const { return m_chosen; }

    void chooseSelf() { m_self = true; }
    // False when there is no driver to choose from ("empty_driver_list"); the choice stays.
    bool chooseViaDriver();
    void chooseDriver(int index);

    // None while the drivers are shown and none is chosen ("driver_not_select").
    std::optional<Choice> done() const;

private:
    QList<Waiter> m_drivers;
    bool m_offersSelf;
    bool m_choiceRow = true;
    bool m_self = false;
    std::optional<int> m_chosen;
};
