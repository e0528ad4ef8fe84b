#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// Raw USB printers: the attached devices, and one job's bytes to a device found by its vendor and
// product ids.
class UsbTransport
{
public:
    // An attached device with its string descriptors; a text the device does not give is empty.
    struct Device {
        QString identifier; // "/dev/bus/usb/<bus>/<address>"
        quint16 vendorId = 0;
        quint16 productId = 0;
        int configurationCount = 0;
        QString manufacturer;
        QString product;
        QString serialNumber;
        bool operator==(const Device &) const = default;
    };

    // How a job ended; only Sent reached the printer.
    enum class Result { Sent, NotOpened, NotClaimed, Failed };

    virtual ~UsbTransport();
    // The attached devices; none when the USB layer could not be started.
    virtual QCoro::Task<std::optional<QList<Device>>> devices() = 0;
    // Opens the device, claims the first interface of its first configuration, sends `data` to
    // that interface's first OUT endpoint, releases and closes. Anything but Sent is logged: the
    // device did not open, the interface was not claimed, or a transfer failed.
    virtual QCoro::Task<Result> send(quint16 vendorId, quint16 productId, QByteArray data) = 0;
};

// libusb, on a worker thread of its own per call, with a context of its own.
class DesktopUsbTransport : public UsbTransport
{
public:
    // Bytes and milliseconds of one bulk transfer: a large picture goes as many, each with its
    // own time-out, so the printer can print while it receives.
    static constexpr int chunkBytes = 16384;
    static constexpr unsigned chunkTimeoutMs = 1000;

    QCoro::Task<std::optional<QList<Device>>> devices() override;
    QCoro::Task<Result> send(quint16 vendorId, quint16 productId, QByteArray data) override;
};
