/*
 * Sends a demo receipt through each printer back-end so that a setup can be tried out. The network
 * test opens a connection first and builds its bytes with that connection's generator; USB and
 * installed printers get one finished byte array from printUBDemoReceipt(); Bluetooth is driven
 * line by line. The coroutines take their arguments by value, so the values live in the coroutine
 * frame across each wait.
 */
#include "printsettings/PrinterTestPrint.h"

#include "core/AppConst.h"
#include "core/PrintFormat.h"
#include "platform/BluetoothPrinter.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/PrintSpooler.h"
#include "printing/NetworkPrinterClient.h"

#include <QImage>

namespace PrinterTestPrint {

QCoro::Task<bool> testPrint(QString ip, QString port, QString paperSize, Outlet outlet, std::optional<QString> picture)
{
    // The narrowing to quint16 below relies on this check; text that does not pass is logged and
    // no connection is tried.
    if (!PrinterRecord::isPortText(port)) {
        AppConst::printLogString(QStringLiteral("test print: no port number: ") + port);
        co_return false;
    }
    NetworkPrinterClient client(paperOf(paperSize), *EscPosGenerator::Profile::load());
    if (!co_await client.connectTo(ip, quint16(port.toUInt())))
        co_return false;
    // A reference into `client`, so it is usable only while the client lives.
    EscPosGenerator &g = client.generator();
    if (picture)
        client.write(g.image(QImage(*picture)));
    else
        client.write(printDemoReceipt(g, outlet, Platform::clock().now()));
    client.write(g.cut());
    // The result is that of finish(), not just of the connection made above.
    co_return co_await client.finish();
}

QCoro::Task<UsbTransport::Result> testUsb(
    UsbPrinterDevice device, QString paperSize, Outlet outlet, std::optional<QString> picture)
{
    const QByteArray bytes = printUBDemoReceipt(paperSize, outlet, picture, Platform::clock().now());
    // USB vendor and product ids are 16 bits wide, which is why the casts fit them.
    co_return co_await Platform::usbTransport().send(quint16(device.vendorId), quint16(device.productId), bytes);
}

QCoro::Task<bool> testInstalled(
    InstalledPrinter printer, QString paperSize, Outlet outlet, std::optional<QString> picture)
{
    const QByteArray bytes = printUBDemoReceipt(paperSize, outlet, picture, Platform::clock().now());
    // The name is preferred, then the address; a printer with neither is passed on as an empty
    // string.
    co_return co_await Platform::printSpooler().printRaw(
        printer.name.value_or(printer.address.value_or(QString())), bytes);
}

QCoro::Task<bool> printTestBT(QString paperSize, Outlet outlet)
{
    PrintFormat pf;
    pf.setPaperSize(paperSize);
    BluetoothPrinter &bt = Platform::bluetoothPrinter();
    // Asked before the first line goes out, so a disconnected printer gets no partial receipt.
    if (!co_await bt.isConnected())
        co_return false;
    const int medium = PrintSize::val(PrintFormat::Size::medium);
    const int bold = PrintSize::val(PrintFormat::Size::bold);
    const int centre = BluetoothPrinter::alignCenter;
    const QString date = Platform::clock().now().toLocalTime().toString(QStringLiteral("MM/dd/yyyy H:m:s"));
    // Captures by reference, so it has to stay within this coroutine, where `pf` and the sizes
    // live.
    const auto divider = [&] { bt.printCustom(pf.divider(), bold, centre); };
    bt.printNewLine();
    bt.printCustom(QStringLiteral("Order - 101"), medium, centre);
    bt.printCustom(outlet.restaurantName, medium, centre);
    divider();
    bt.printLeftRight(QStringLiteral("Order By:") + outlet.username, date, medium);
    bt.printCustom(QStringLiteral("ORDER # 1025555555555"), bold, centre);
    divider();
    bt.printLeftRight(sampleCustomer, QStringLiteral("Dinein"), medium);
    divider();
    bt.printCustom(
        pf.padLine1(QStringLiteral("Item"), QStringLiteral("Qty"), QStringLiteral("Price"), QStringLiteral("Total")),
        medium, centre);
    divider();
    for (const DemoItem &item : demoItems()) {
        bt.printCustom(pf.padLine1(item.bluetoothName, item.qty, item.price, item.total), medium, centre);
        // Compares addresses, not contents. This works because demoItems() returns the same static
        // list on each call; a list returned by value would never match, and the note under the
        // first item would vanish.
        if (&item == &demoItems().first())
            bt.printCustom(QStringLiteral("-Spicy, with ketchup"), medium, centre);
    }
    divider();
    bt.printLeftRight(QStringLiteral("SubTotal"), QStringLiteral("10.97"), bold);
    bt.printLeftRight(QStringLiteral("Tax"), QStringLiteral("0.00"), bold);
    bt.printCustom(pf.padLine3(QStringLiteral("TOTAL"), QStringLiteral("10.97")),
        PrintSize::val(PrintFormat::Size::extraLarge), centre);
    bt.printNewLine();
    bt.printCustom(QStringLiteral("Thank You"), medium, centre);
    bt.printNewLine();
    bt.printNewLine();
    bt.paperCut();
    // True means that the printer was connected at the start and the lines were handed over; the
    // print calls' outcomes are not collected.
    co_return true;
}

} // namespace PrinterTestPrint
