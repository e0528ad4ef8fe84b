#pragma once

#include <QString>

// The terminal's own address on the outlet network.
class NetworkInfo
{
public:
    virtual ~NetworkInfo();
    virtual QString wifiAddress() const = 0; // IPv4 text, "" when there is none
};

class DesktopNetworkInfo : public NetworkInfo
{
public:
    QString wifiAddress() const override;
};
