/*
 * Settles the starting choice from the order and the driver list, then lets taps change it. m_self
 * and m_chosen are kept apart, so a tapped driver is remembered while self delivery is on, and
 * done() looks at m_self first.
 */
#include "online/DispatchDialogState.h"

#include "online/DeliveryOrderHelper.h"

DispatchDialogState::DispatchDialogState(QList<Waiter> drivers, const Order_DetailPojo &order)
    : m_drivers(std::move(drivers))
    , m_offersSelf(order.order_type != DeliveryOrderHelper::CUSTOMER_APP)
{
    const QString deliveryType = order.delivery_type.value_or(QString());
    // Own delivery knows from its delivery type whether a driver goes.
    if (m_offersSelf && !deliveryType.isEmpty()) {
        m_choiceRow = false;
        // "takeaway" starts as self delivery, any other type with the drivers.
        m_self = deliveryType == u"takeaway";
    }
    // With no driver the only way out is self delivery.
    if (!m_self && m_drivers.isEmpty())
        m_self = true;
}

bool DispatchDialogState::chooseViaDriver()
{
    if (m_drivers.isEmpty())
        return false;
    m_self = false;
    return true;
}

void DispatchDialogState::chooseDriver(int index)
{
    // Ignoring a bad index keeps the at() in done() within range.
    if (index >= 0 && index < m_drivers.size())
        m_chosen = index;
}

std::optional<DispatchDialogState::Choice> DispatchDialogState::done() const
{
    if (m_self)
        return Choice {true, std::nullopt};
    if (!m_chosen)
        return std::nullopt;
    return Choice {false, m_drivers.at(*m_chosen)};
}
