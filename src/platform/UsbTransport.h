#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>

// Raw USB printers: one job's bytes to a device found by its vendor and product ids.
class UsbTransport
{
public:
    virtual ~UsbTransport();
    // Opens the device, claims the first interface of its first configuration, sends `data` to
    // that interface's first OUT endpoint, releases and closes. False (logged) when the device
    // did not open, the interface was not claimed or a transfer failed.
    virtual QCoro::Task<bool> send(quint16 vendorId, quint16 productId, QByteArray data) = 0;
};

// libusb, on a worker thread of its own per job, with a context of its own.
class DesktopUsbTransport : public UsbTransport
{
public:
    // Bytes and milliseconds of one bulk transfer: a large picture goes as many, each with its
    // own time-out, so the printer can print while it receives.
    static constexpr int chunkBytes = 16384;
    static constexpr unsigned chunkTimeoutMs = 1000;

    QCoro::Task<bool> send(quint16 vendorId, quint16 productId, QByteArray data) override;
};
