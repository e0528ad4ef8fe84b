#pragma once

// Whether the terminal has a network at all, asked before every request. It reads the system's
// link state only (Ethernet, Wi-Fi, mobile); whether the service answers shows in the request.
class checkconnection
{
public:
    static bool isConnection();
};
