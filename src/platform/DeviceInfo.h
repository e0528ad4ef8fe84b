#pragma once

#include <QString>

// The device's identity as the service and local devices know it.
class DeviceInfo
{
public:
    virtual ~DeviceInfo();
    virtual QString deviceId() const = 0;     // "" when the system has none
    virtual QString model() const = 0;        // "" when the system has none
    virtual QString computerName() const = 0;
};

// Linux: the machine id and the release file's build id; Windows: the computer name for both.
class DesktopDeviceInfo : public DeviceInfo
{
public:
    QString deviceId() const override;
    QString model() const override;
    QString computerName() const override;
};
