#include "signin/PinTries.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

#include <QtGlobal>
#include <algorithm>
#include <optional>

namespace {

// The run of wrong codes and the end of its lock, on the monotonic clock: a clock set back
// neither ends nor stretches a lock.
struct PinRun {
    int wrong = 0;
    std::optional<qint64> lockedUntilMs;
};

PinRun &pinRun()
{
    static PinRun run;
    return run;
}

} // namespace

int PinTries::lockedSeconds()
{
    const PinRun &run = pinRun();
    if (!run.lockedUntilMs)
        return 0;
    const qint64 left = *run.lockedUntilMs - Platform::clock().elapsedMs();
    if (left <= 0)
        return 0;
    return int((std::min<qint64>(left, LOCK_SECONDS * 1000) + 999) / 1000);
}

void PinTries::wrong()
{
    PinRun &run = pinRun();
    if (++run.wrong < MAX_WRONG)
        return;
    run.wrong = 0;
    run.lockedUntilMs = Platform::clock().elapsedMs() + LOCK_SECONDS * 1000;
}

void PinTries::right()
{
    pinRun() = PinRun {};
}
