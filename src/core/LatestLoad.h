#pragma once

#include "core/Json.h"
#include "core/api_service.h"

#include <optional>

// The loads of a list whose latest request wins: each load takes the next number, and a reply
// counts only while no later load has started since its own (an older one is dropped, whichever
// comes in last).
class LatestLoad
{
public:
    // Starts a load; its number is what `isLatest` is asked with once the reply is in.
    int start() { return ++m_latest; }
    bool isLatest(int load) const { return load == m_latest; }

    // The page a list's body shows for the reply it holds: the spinner (`Body::Busy`) while there
    // is none, the no-network and failure pages for those two replies, else `shown`.
    template <typename Body> static Body page(const std::optional<Json> &reply, Body shown)
    {
        if (!reply)
            return Body::Busy;
        if (api_service::isNoNetwork(*reply))
            return Body::NoNetwork;
        if (api_service::isFailure(*reply))
            return Body::Failed;
        return shown;
    }

private:
    int m_latest = 0;
};
