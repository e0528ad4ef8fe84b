#include "platform/BluetoothPrinter.h"

BluetoothPrinter::~BluetoothPrinter() = default;

QCoro::Task<bool> DesktopBluetoothPrinter::isConnected()
{
    co_return false;
}

QCoro::Task<std::optional<QList<BluetoothPrinter::Device>>> DesktopBluetoothPrinter::bondedDevices()
{
    co_return std::nullopt;
}

QCoro::Task<bool> DesktopBluetoothPrinter::connectTo(Device)
{
    co_return false;
}

QCoro::Task<void> DesktopBluetoothPrinter::disconnectPrinter()
{
    co_return;
}
