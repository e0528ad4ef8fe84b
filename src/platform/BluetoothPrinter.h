#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

// The Bluetooth serial receipt printer of the mobile systems: the paired devices, one connection
// shared by the whole application, and its styled text lines.
class BluetoothPrinter : public QObject
{
    Q_OBJECT
public:
    // The adapter's and the connection's states as stateChanged() reports them.
    enum State {
        Error = -1,
        Disconnected = 0,
        Connected = 1,
        DisconnectRequested = 2,
        AdapterOff = 10,
        TurningOn = 11,
        AdapterOn = 12,
        TurningOff = 13,
    };

    struct Device {
        QString name;
        QString address;
        bool operator==(const Device &) const = default;
    };

    // Texts' alignment codes.
    static constexpr int alignLeft = 0;
    static constexpr int alignCenter = 1;
    static constexpr int alignRight = 2;

    using QObject::QObject;
    ~BluetoothPrinter() override;

    virtual QCoro::Task<bool> isConnected() = 0;
    // The paired devices; none when the adapter could not be asked.
    virtual QCoro::Task<std::optional<QList<Device>>> bondedDevices() = 0;
    // False when the connection was not made.
    virtual QCoro::Task<bool> connectTo(Device device) = 0;
    virtual QCoro::Task<void> disconnectPrinter() = 0;

    // Lines to the connected printer; `size` is a Bluetooth size code (PrintSize::val).
    virtual void printNewLine() = 0;
    virtual void printCustom(const QString &text, int size, int align) = 0;
    virtual void printLeftRight(const QString &left, const QString &right, int size) = 0;
    virtual void paperCut() = 0;

signals:
    void stateChanged(int state);
};

// Desktop systems have no Bluetooth printer: no paired device, never connected, lines dropped.
class DesktopBluetoothPrinter : public BluetoothPrinter
{
    Q_OBJECT
public:
    using BluetoothPrinter::BluetoothPrinter;
    QCoro::Task<bool> isConnected() override;
    QCoro::Task<std::optional<QList<Device>>> bondedDevices() override;
    QCoro::Task<bool> connectTo(Device device) override;
    QCoro::Task<void> disconnectPrinter() override;
    void printNewLine() override { }
    void printCustom(const QString &, int, int) override { }
    void printLeftRight(const QString &, const QString &, int) override { }
    void paperCut() override { }
};
