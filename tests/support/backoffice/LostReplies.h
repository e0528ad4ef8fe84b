#pragma once

#include "FakeBackOffice.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

// Replies lost on their way back, as a flaky line or a proxy loses them: the service does the
// work (or never gets to it), then the connection closes mid-reply.
namespace LostReplies {

enum class Fate {
    Answered,
    LostAfter, // the work is done, its reply lost
    LostBefore, // the request went nowhere; the caller sees the same lost reply
};

// Wraps the handler `bo` has for `endpoint`: `fate(n)` decides the n-th request's (from 0).
inline void wrap(FakeBackOffice &bo, const std::string &endpoint, std::function<Fate(int)> fate)
{
    FakeBackOffice::Handler inner = bo.handler(endpoint);
    auto count = std::make_shared<std::atomic<int>>(0);
    bo.setHandler(endpoint, [inner, fate, count](const FakeBackOffice::Request &req) {
        const Fate f = fate ? fate((*count)++) : Fate::Answered;
        if (f == Fate::LostBefore)
            return FakeBackOffice::Reply::dropped();
        FakeBackOffice::Reply reply
            = inner ? inner(req) : FakeBackOffice::Reply::json({{"success", 0}, {"message", "no handler"}});
        return f == Fate::LostAfter ? FakeBackOffice::Reply::dropped() : reply;
    });
}

} // namespace LostReplies
