/*
 * Runs a report's requests and keeps the reply to show. getData() numbers a load and fetch()
 * awaits it, lets the adopt function decide what is held and emits changed(); pane() then derives
 * the page from the held reply alone.
 */
#include "reports/ReportLoad.h"

#include "core/api_service.h"

#include <QPointer>

ReportLoad::ReportLoad(Request request, QObject *parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_adopt([](const Json &reply) -> std::optional<Json> {
        if (reply.is_object())
            return reply;
        return std::nullopt;
    })
{ }

void ReportLoad::getData()
{
    if (m_clearsEachLoad && m_held) {
        m_held.reset();
        emit changed();
    }
    fetch(++m_latest);
}

void ReportLoad::reload()
{
    m_held.reset();
    emit changed();
    getData();
}

ReportLoad::Pane ReportLoad::pane() const
{
    if (!m_held)
        return Pane::Loading;
    // Tested before the general failure, so a reply that matches both shows the no-network page.
    if (api_service::isNoNetwork(*m_held))
        return Pane::NoNetwork;
    if (api_service::isFailure(*m_held))
        return Pane::Failed;
    return Pane::Body;
}

const Json &ReportLoad::reply() const
{
    static const Json empty = Json::object();
    return m_held ? *m_held : empty;
}

QCoro::Task<void> ReportLoad::fetch(int number)
{
    // The object may be deleted during the await, so no member may be touched after it until this
    // pointer has been checked.
    QPointer<ReportLoad> self(this);
    QCoro::Task<Json> request = m_request();
    const Json reply = co_await std::move(request);
    if (!self)
        co_return;
    ++m_replies;
    // With loads 1 and 2 under way, m_latest is 2: the reply to 1 is counted but not applied,
    // whichever comes first.
    if (number != m_latest)
        co_return;
    if (std::optional<Json> adopted = m_adopt(reply))
        m_held = std::move(*adopted);
    emit changed();
}

std::optional<Json> ReportLoad::adoptList(const Json &reply, const std::function<void(const Json &rows)> &takeRows)
{
    if (reply.is_array()) {
        takeRows(reply);
        return Json::object();
    }
    if (reply.is_object())
        return reply;
    return std::nullopt;
}
