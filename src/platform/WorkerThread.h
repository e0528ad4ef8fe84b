#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <memory>
#include <type_traits>

// The way out of the event loop for system calls that block (the print spooler, raw USB): `work`
// runs on a thread of its own; the caller awaits the future it returns and resumes on the event
// loop with the result. `work` gets its inputs by value and touches nothing the event loop uses;
// it reports through its result, not through logs or shared objects.
//
// A plain function, not a coroutine, so the work can be written in the call: GCC 12 destroys the
// captures of a lambda written inside a co_await expression twice. Keep the future in a named
// local and await that.
namespace WorkerThread {

// What a worker hands back when its work succeeds or fails: the outcome and the lines for the log.
struct Outcome {
    bool ok = false;
    QStringList log;
};

// Writes the outcome's lines to the debug log, on the event loop; gives whether the work was done.
bool reported(const Outcome &outcome);

template <typename Work> QFuture<std::invoke_result_t<Work &>> start(Work work)
{
    using Result = std::invoke_result_t<Work &>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    QThread *thread = QThread::create([promise, work = std::move(work)]() mutable {
        promise->start();
        promise->addResult(work());
        promise->finish();
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return future;
}

// One stoppable job at a time off the event loop (a list read from a connection of its own):
// `start` runs `work(stop)` on a worker and hands its result to `done` on `context`'s loop; `stop`
// asks the job to end early (its result still comes); `end` stops it, waits for it and drops its
// result, so that nothing of it comes after (a screen closing, a server stopping).
template <typename Result> class StoppableJob
{
public:
    StoppableJob() = default;
    ~StoppableJob() { end(); }
    StoppableJob(const StoppableJob &) = delete;
    StoppableJob &operator=(const StoppableJob &) = delete;

    bool running() const { return m_stop != nullptr; }

    template <typename Work, typename Done> void start(QObject *context, Work work, Done done)
    {
        m_stop = std::make_shared<std::atomic_bool>(false);
        // A watcher, not a continuation: once it is gone (an end), nothing of its job comes.
        m_watcher = std::make_unique<QFutureWatcher<Result>>();
        QFutureWatcher<Result> *watcher = m_watcher.get();
        QObject::connect(
            watcher, &QFutureWatcherBase::finished, context, [this, watcher, done = std::move(done)]() mutable {
                // A watcher whose future ended as it was set can tell its end twice: the job's
                // result is taken once, by the watcher still in hand.
                if (m_watcher.get() != watcher)
                    return;
                QFuture<Result> future = watcher->future();
                // Taken, not copied: a list is large.
                Result result = future.resultCount() > 0 ? future.takeResult() : Result();
                m_watcher.release()->deleteLater();
                m_stop.reset();
                done(std::move(result));
            });
        m_watcher->setFuture(
            WorkerThread::start([work = std::move(work), stop = m_stop]() mutable { return work(*stop); }));
    }

    void stop()
    {
        if (m_stop)
            m_stop->store(true);
    }

    void end()
    {
        stop();
        if (m_watcher)
            m_watcher->waitForFinished();
        m_watcher.reset();
        m_stop.reset();
    }

private:
    std::unique_ptr<QFutureWatcher<Result>> m_watcher;
    std::shared_ptr<std::atomic_bool> m_stop;
};

} // namespace WorkerThread
