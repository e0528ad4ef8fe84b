#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QThread>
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

} // namespace WorkerThread
