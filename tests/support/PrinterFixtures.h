/*
 * Builds each printer record as text: a function passes its paper width and device details to the
 * matching PrinterRecord factory and returns what toText() gives. The network record takes host
 * and port from the FakePrinter handed in, while the other records use fixed details or defaults.
 */
#pragma once

#include "FakePrinter.h"
#include "printing/PrinterRecord.h"

#include <QString>

// Printer records of each device type for the print tests.
namespace PrinterFixtures {

inline QString networkRecord(const FakePrinter &printer, const QString &paper = QStringLiteral("80mm"))
{
    return PrinterRecord::forNetwork(paper, printer.host(), QString::number(printer.port())).toText();
}

inline UsbPrinterDevice usbDevice()
{
    UsbPrinterDevice d;
    d.identifier = QStringLiteral("/dev/bus/usb/001/004");
    d.vendorId = 0x0416;
    d.productId = 0x5011;
    d.configurationCount = 1;
    d.manufacturer = QStringLiteral("Winbond");
    d.product = QStringLiteral("POS-80");
    d.serialNumber = QStringLiteral("SN123");
    return d;
}

// Holds the same values as usbDevice(), so a test can check the record against a fresh call to
// that.
inline QString usbRecord(const QString &paper = QStringLiteral("80mm"))
{
    return PrinterRecord::forUsb(paper, usbDevice()).toText();
}

inline QString installedRecord(const QString &paper = QStringLiteral("80mm"),
    const QString &displayName = QStringLiteral("Counter Printer"), const QString &queue = QStringLiteral("counter"))
{
    return PrinterRecord::forInstalled(paper, InstalledPrinter::fromQueue(displayName, queue)).toText();
}

// Defaults to 58mm paper, where the other records default to 80mm.
inline QString bluetoothRecord(const QString &paper = QStringLiteral("58mm"))
{
    return PrinterRecord::forBluetooth(paper, {QStringLiteral("BT-58"), QStringLiteral("00:11:22:33:44:55")}).toText();
}

} // namespace PrinterFixtures
