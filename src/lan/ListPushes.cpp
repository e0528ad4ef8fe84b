#include "lan/ListPushes.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QObject>
#include <algorithm>

ListPushes::ListPushes(int count, int gapMs, std::function<void(int)> send)
    : m_gapMs(gapMs)
    , m_send(std::move(send))
    , m_due(size_t(count))
    , m_sent(size_t(count))
{ }

ListPushes::~ListPushes() = default;

void ListPushes::ask()
{
    const qint64 now = Platform::clock().elapsedMs();
    for (size_t i = 0; i < m_due.size(); ++i) {
        qint64 at = now + qint64(i) * m_gapMs;
        if (m_sent[i])
            at = std::max(at, *m_sent[i] + m_gapMs);
        m_due[i] = m_due[i] ? std::min(*m_due[i], at) : at;
    }
    sendDue();
}

void ListPushes::reset()
{
    m_timer.reset();
    std::fill(m_due.begin(), m_due.end(), std::nullopt);
    std::fill(m_sent.begin(), m_sent.end(), std::nullopt);
}

void ListPushes::sendDue()
{
    const qint64 now = Platform::clock().elapsedMs();
    for (size_t i = 0; i < m_due.size(); ++i) {
        if (!m_due[i] || *m_due[i] > now)
            continue;
        m_due[i].reset();
        m_sent[i] = now;
        m_send(int(i));
    }
    std::optional<qint64> next;
    for (const std::optional<qint64> &due : m_due)
        if (due && (!next || *due < *next))
            next = due;
    if (!next) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (!m_timer) {
        m_timer = Platform::clock().createTimer();
        QObject::connect(m_timer.get(), &ClockTimer::timeout, [this] { sendDue(); });
    }
    m_timer->start(int(std::max<qint64>(0, *next - now)), false);
}
