#include "platform/WorkerThread.h"

#include "core/AppConst.h"

namespace WorkerThread {

bool reported(const Outcome &outcome)
{
    for (const QString &line : outcome.log)
        AppConst::printLogString(line);
    return outcome.ok;
}

} // namespace WorkerThread
