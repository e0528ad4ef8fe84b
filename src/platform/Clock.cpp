#include "platform/Clock.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

ClockTimer::~ClockTimer() = default;
Clock::~Clock() = default;

QCoro::Task<void> Clock::delay(int ms)
{
    std::unique_ptr<ClockTimer> timer = createTimer();
    timer->start(ms, false);
    co_await qCoro(timer.get(), &ClockTimer::timeout);
}

namespace {

class SystemTimer : public ClockTimer
{
public:
    SystemTimer()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
    }
    void start(int intervalMs, bool repeating) override
    {
        m_timer.setSingleShot(!repeating);
        m_timer.start(intervalMs);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

SystemClock::SystemClock() { m_started.start(); }

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

qint64 SystemClock::elapsedMs() const { return m_started.elapsed(); }

std::unique_ptr<ClockTimer> SystemClock::createTimer() { return std::make_unique<SystemTimer>(); }
