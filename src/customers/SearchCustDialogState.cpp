/*
 * Runs the customer search as one coroutine: query the service, publish the hits, and when there
 * are none ask about adding a customer and open the dialog for it. The object can be destroyed
 * during each wait, so self is tested after it before a member is touched. A default Outcome means
 * the dialog stays open.
 */
#include "customers/SearchCustDialogState.h"

#include "signin/authenticationAPI.h"

#include <QPointer>

SearchCustDialogState::SearchCustDialogState(Steps steps, QObject *parent)
    : QObject(parent)
    , m_steps(std::move(steps))
{ }

QCoro::Task<SearchCustDialogState::Outcome> SearchCustDialogState::searchCust()
{
    if (text.isEmpty())
        co_return Outcome {};
    if (m_steps.dropFocus)
        m_steps.dropFocus();
    QPointer<SearchCustDialogState> self(this);
    // Kept apart from text, which can change during the waits, so the customer is added for what
    // was searched.
    const QString search = text;
    QList<CustomerPojo> hits = co_await authenticationAPI::searchCustomer(search);
    if (!self)
        co_return Outcome {};
    found = std::move(hits);
    emit changed();
    if (!found.isEmpty() || !m_steps.askAdd)
        co_return Outcome {};
    const std::optional<bool> add = co_await m_steps.askAdd();
    // A dismissed question keeps the dialog open; an explicit no, below, closes it.
    if (!self || !add)
        co_return Outcome {};
    if (!*add)
        co_return Outcome {.close = true};
    if (!m_steps.add)
        co_return Outcome {};
    std::optional<CustomerPojo> added = co_await m_steps.add(search);
    if (!self || !added)
        co_return Outcome {};
    co_return Outcome {.close = true, .customer = std::move(added)};
}

QString SearchCustDialogState::rowText(const CustomerPojo &customer)
{
    return customer.name.value_or(QString()) + u'\t' + customer.phone_no.value_or(QString());
}
