/*
 * Loads the cancelled lines of the chosen days and turns them into display entries. Each search
 * clears the old result, announces that, waits for the reply and announces again; if searches
 * overlap, only the latest one fills the entries.
 */
#include "history/CancelKOTState.h"

#include "orders/orderAPI.h"

#include <QPointer>

namespace {

QString kotMember(const Json &obj, const char *key)
{
    // A missing or null member gives empty text, so an incomplete line still makes a row.
    return obj.is_object() && obj.contains(key) && !obj.at(key).is_null() ? JsonText::text(obj.at(key)) : QString();
}

} // namespace

CancelKOTState::CancelKOTState(QObject *parent)
    : QObject(parent)
    , DayRange([this] { emit changed(); })
{ }

void CancelKOTState::search()
{
    getData();
}

QCoro::Task<void> CancelKOTState::getData()
{
    const int load = m_load.start();
    ++m_pending;
    m_reply.reset();
    m_entries.clear();
    ++m_entriesVersion;
    emit changed();
    // The object may be destroyed while the request is under way, so no member is touched after
    // the wait until this pointer is checked.
    QPointer<CancelKOTState> self(this);
    const Json reply = co_await orderAPI::getCancelKot(m_start.toString(requestFormat), m_end.toString(requestFormat));
    if (!self)
        co_return;
    // Counted down before the check for the latest load, so that overtaken replies are counted off
    // too.
    --m_pending;
    if (!m_load.isLatest(load))
        co_return;
    if (reply.is_array()) {
        m_reply = Json {{"success", 1}};
        for (const Json &element : reply)
            m_entries.append(entryOf(element));
        ++m_entriesVersion;
    } else {
        // A refusal: no rows; a failure shows its text.
        m_reply = reply.is_object() ? reply : Json::object();
    }
    emit changed();
}

CancelKOTState::Body CancelKOTState::body() const
{
    return LatestLoad::page(m_reply, Body::List);
}

CancelKOTState::Entry CancelKOTState::entryOf(const Json &e)
{
    // A quantity of 2 and the dish "Soup" give "2 X Soup".
    return {kotMember(e, "quantity") + QStringLiteral(" X ") + kotMember(e, "dish_name"), kotMember(e, "order_no")};
}
