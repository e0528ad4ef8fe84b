#include "FakeClock.h"

#include <QCoreApplication>
#include <limits>

class FakeTimer : public ClockTimer
{
public:
    explicit FakeTimer(FakeClock *clock) : m_clock(clock) { m_clock->m_timers.append(this); }
    ~FakeTimer() override
    {
        if (m_clock)
            m_clock->m_timers.removeAll(this);
    }
    void start(int intervalMs, bool repeating) override
    {
        m_interval = qMax(0, intervalMs);
        m_repeating = repeating;
        m_due = m_clock ? m_clock->m_elapsed + m_interval : 0;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    FakeClock *m_clock;
    qint64 m_due = 0;
    int m_interval = 0;
    bool m_repeating = false;
    bool m_active = false;
};

FakeClock::FakeClock(const QDateTime &start) : m_start(start) {}

FakeClock::~FakeClock()
{
    for (FakeTimer *t : std::as_const(m_timers))
        t->m_clock = nullptr;
}

QDateTime FakeClock::now() const { return m_start.addMSecs(m_elapsed); }

void FakeClock::setNow(const QDateTime &t) { m_start = t.addMSecs(-m_elapsed); }

std::unique_ptr<ClockTimer> FakeClock::createTimer() { return std::make_unique<FakeTimer>(this); }

int FakeClock::activeTimers() const
{
    int n = 0;
    for (FakeTimer *t : m_timers)
        n += t->isActive() ? 1 : 0;
    return n;
}

int FakeClock::timersDueAt(qint64 elapsedMs) const
{
    int n = 0;
    for (FakeTimer *t : m_timers)
        n += t->m_active && t->m_due == elapsedMs ? 1 : 0;
    return n;
}

void FakeClock::advance(qint64 ms)
{
    const qint64 target = m_elapsed + ms;
    for (;;) {
        FakeTimer *next = nullptr;
        for (FakeTimer *t : std::as_const(m_timers))
            if (t->m_active && t->m_due <= target && (!next || t->m_due < next->m_due))
                next = t;
        if (!next)
            break;
        m_elapsed = qMax(m_elapsed, next->m_due);
        if (next->m_repeating)
            next->m_due = m_elapsed + qMax(1, next->m_interval);
        else
            next->m_active = false;
        QPointer<ClockTimer> guard(next);
        emit next->timeout();
        // Let coroutines resumed by the timeout run their queued work before the next timer.
        QCoreApplication::processEvents();
    }
    m_elapsed = target;
}
