#include "core/checkconnection.h"

#include "platform/Platform.h"
#include "platform/Reachability.h"

bool checkconnection::isConnection()
{
    return Platform::reachability().isConnected();
}
