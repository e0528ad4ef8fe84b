#pragma once

#include "platform/Clock.h"

#include <QList>
#include <QPointer>

// A clock that stands still until advanced; advancing fires due timers in time order.
class FakeClock : public Clock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    ~FakeClock() override;

    QDateTime now() const override;
    qint64 elapsedMs() const override { return m_elapsed; }
    std::unique_ptr<ClockTimer> createTimer() override;

    void setNow(const QDateTime &t);
    // Moves time forward, firing every timer that falls due on the way.
    void advance(qint64 ms);
    int activeTimers() const;
    // Running timers due at `elapsedMs` (time since start): proves a step still waits for it.
    int timersDueAt(qint64 elapsedMs) const;

private:
    friend class FakeTimer;
    struct Entry;
    QDateTime m_start;
    qint64 m_elapsed = 0;
    QList<class FakeTimer *> m_timers;
};
