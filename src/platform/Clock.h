#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <memory>

// A timer made by a Clock: single-shot or periodic. The fake clock fires it when advanced.
class ClockTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ClockTimer() override;
    virtual void start(int intervalMs, bool repeating) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
signals:
    void timeout();
};

// Everything that reads the time or waits goes through here, so tests run long timers instantly.
class Clock
{
public:
    virtual ~Clock();
    virtual QDateTime now() const = 0;
    // Monotonic milliseconds, for measuring gaps (not wall time).
    virtual qint64 elapsedMs() const = 0;
    virtual std::unique_ptr<ClockTimer> createTimer() = 0;

    // Resumes after ms milliseconds of this clock.
    QCoro::Task<void> delay(int ms);
};

class SystemClock : public Clock
{
public:
    SystemClock();
    QDateTime now() const override;
    qint64 elapsedMs() const override;
    std::unique_ptr<ClockTimer> createTimer() override;

private:
    QElapsedTimer m_started;
};
