/*
 * Fills the printer setup screen's lists from the print spooler, USB and Bluetooth, and turns a
 * tapped row into the chosen printer. Each scan is a coroutine that awaits the platform, rebuilds
 * its list and emits changed(). The screen can be deleted while a call is pending, so a QPointer
 * taken before the wait is tested after it. The Bluetooth path runs on from listing to connecting,
 * and the printer's state signal then keeps btConnected up to date.
 */
#include "core/ApiResponse.h"
#include "core/AppConst.h"
#include "platform/BluetoothPrinter.h"
#include "platform/PrintSpooler.h"
#include "platform/UsbTransport.h"
#include "printsettings/PrinterScreenState.h"

#include <QPointer>

namespace {

// The identifier and the numeric ids are not compared, so a printer whose identifier differs after
// being plugged in again still matches.
bool sameUsbPrinter(const UsbPrinterDevice &a, const UsbPrinterDevice &b)
{
    return a.serialNumber == b.serialNumber && a.manufacturer == b.manufacturer && a.product == b.product;
}

} // namespace

QCoro::Task<void> PrinterScreenState::chooseDeviceType(QString type)
{
    QPointer<PrinterScreenState> self(this);
    // USB is scanned until one scan has succeeded; the spooler is asked again for as long as its
    // list is empty.
    if (type == PrinterRecord::usb && !usbReady) {
        co_await setUpUSB();
    } else if (type == PrinterRecord::installed && installedPrinters.isEmpty()) {
        co_await listInstalled();
    }
    if (!self)
        co_return;
    // Set only after the USB or spooler wait, so the list is filled when the type appears.
    // Bluetooth goes the other way: the type shows first and the scan follows.
    deviceType = type;
    emit changed();
    if (type == PrinterRecord::bluetooth && btDevices.isEmpty())
        co_await initPlatformStateBT();
}

void PrinterScreenState::chooseInstalled(int index)
{
    // With three printers only 0 to 2 pass; any other index leaves the present choice as it was.
    if (index < 0 || index >= installedPrinters.size())
        return;
    installedPrinter = installedPrinters.at(index);
    emit changed();
}

void PrinterScreenState::chooseUsb(int index)
{
    if (index < 0 || index >= usbDevices.size())
        return;
    usbDevice = usbDevices.at(index);
    emit changed();
}

QCoro::Task<void> PrinterScreenState::listInstalled()
{
    QPointer<PrinterScreenState> self(this);
    // Only the list is emptied. installedPrinter stays, so a stored printer that the spooler does
    // not report remains chosen.
    installedPrinters.clear();
    const QList<PrintSpooler::Queue> queues = co_await Platform::printSpooler().queues();
    if (!self)
        co_return;
    for (const PrintSpooler::Queue &q : queues)
        installedPrinters << InstalledPrinter::fromQueue(q.name, q.address);
    emit changed();
}

QCoro::Task<void> PrinterScreenState::setUpUSB()
{
    QPointer<PrinterScreenState> self(this);
    const std::optional<QList<UsbTransport::Device>> attached = co_await Platform::usbTransport().devices();
    if (!self)
        co_return;
    // No value means the devices could not be read, and the next choice of USB scans again. An
    // empty list still counts as ready.
    usbReady = attached.has_value();
    usbDevices.clear();
    for (const UsbTransport::Device &d : attached.value_or(QList<UsbTransport::Device> {})) {
        // These three texts are what sameUsbPrinter() compares, so a device lacking one could not
        // be recognised later.
        if (d.serialNumber.isEmpty() || d.manufacturer.isEmpty() || d.product.isEmpty())
            continue;
        usbDevices << UsbPrinterDevice {
            d.identifier, d.vendorId, d.productId, d.configurationCount, d.manufacturer, d.product, d.serialNumber};
    }
    // A choice that is not attached becomes none here, and check() then asks for a USB device.
    if (usbDevice) {
        std::optional<UsbPrinterDevice> attachedChoice;
        for (const UsbPrinterDevice &d : std::as_const(usbDevices))
            if (!attachedChoice && sameUsbPrinter(d, *usbDevice))
                attachedChoice = d;
        // The attached device's ids and place, which may have changed since it was stored.
        usbDevice = attachedChoice;
    }
    emit changed();
}

QCoro::Task<void> PrinterScreenState::initPlatformStateBT(std::optional<BluetoothPrinterDevice> stored)
{
    QPointer<PrinterScreenState> self(this);
    BluetoothPrinter &bt = Platform::bluetoothPrinter();
    const bool connected = co_await bt.isConnected();
    if (!self)
        co_return;
    const std::optional<QList<BluetoothPrinter::Device>> bonded = co_await bt.bondedDevices();
    if (!self)
        co_return;
    if (!bonded)
        AppConst::printLogString(QStringLiteral("bonded Bluetooth devices not read"));
    // One subscription for the screen's life; it goes with the screen.
    if (!m_btStates)
        m_btStates = connect(&bt, &BluetoothPrinter::stateChanged, this, &PrinterScreenState::bluetoothStateChanged);
    btDevices.clear();
    for (const BluetoothPrinter::Device &d : bonded.value_or(QList<BluetoothPrinter::Device> {})) {
        const BluetoothPrinterDevice device {d.name, d.address};
        btDevices << device;
        // Without a match btDevice is not touched, so a call without `stored` keeps an earlier
        // choice.
        if (stored && stored->name == d.name && stored->address == d.address)
            btDevice = device;
    }
    emit changed();
    // A link that is already up is taken over as it is; otherwise a chosen device is connected
    // now.
    if (connected)
        btConnected = true;
    else if (btDevice)
        co_await connectBT();
}

void PrinterScreenState::bluetoothStateChanged(int state)
{
    // Every state other than Connected clears the flag, but only AdapterOff redraws the screen.
    btConnected = state == BluetoothPrinter::Connected;
    if (state == BluetoothPrinter::AdapterOff) {
        ApiResponse::showMsg(QStringLiteral("Please turn on bluetooth"));
        emit changed();
    }
}

QCoro::Task<void> PrinterScreenState::connectBT()
{
    if (!btDevice) {
        ApiResponse::showMsg(QStringLiteral("No device selected."));
        co_return;
    }
    QPointer<PrinterScreenState> self(this);
    BluetoothPrinter &bt = Platform::bluetoothPrinter();
    if (co_await bt.isConnected() || !self)
        co_return;
    // Copied before the wait, because btDevice can be changed by another tap while the connection
    // is being made.
    const BluetoothPrinter::Device device {btDevice->name, btDevice->address};
    btConnected = true;
    ApiResponse::showMsg(QStringLiteral("Connected"));
    const bool made = co_await bt.connectTo(device);
    if (!self || made)
        co_return;
    btConnected = false;
    ApiResponse::showMsg(QStringLiteral("Not Connect"));
    emit changed();
}

QCoro::Task<void> PrinterScreenState::chooseBluetooth(int index)
{
    if (index < 0 || index >= btDevices.size() || isChosen(btDevices.at(index)))
        co_return;
    QPointer<PrinterScreenState> self(this);
    // The old link has to go first: connectBT() returns at once while the printer reports a
    // connection, and the new device would never be tried.
    if (btDevice && btConnected) {
        co_await Platform::bluetoothPrinter().disconnectPrinter();
        if (!self)
            co_return;
    }
    btDevice = btDevices.at(index);
    emit changed();
    co_await connectBT();
}
