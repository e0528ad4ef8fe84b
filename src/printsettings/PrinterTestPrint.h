#pragma once

#include "platform/UsbTransport.h"
#include "printing/EscPosGenerator.h"
#include "printing/PrinterRecord.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <optional>

// The demo receipts of the printer setup screen's test button, one per back-end: the full one for
// network printers, a short one for raw USB and installed printers, the Bluetooth lines, and the
// multilingual text of image mode rendered to a picture. The header comes from the outlet's
// settings; the rest is fixed.
namespace PrinterTestPrint {

struct Outlet {
    QString brandname;
    QString restaurantName;
    QString restaurantAddress;
    QString restaurantPhone;
    QString gstno;
    QString username;

    // The settings; an absent one is "".
    static Outlet read();
};

// A line of the demo order: its name in the text demos, on Bluetooth and in the picture.
struct DemoItem {
    QString name;
    QString bluetoothName;
    QString imageName;
    QString qty;
    QString price;
    QString total;
};
const QList<DemoItem> &demoItems();

// The customer line of the short and Bluetooth demos.
inline const QString sampleCustomer = QStringLiteral("Name: Meera S");
inline constexpr int pictureWidth = 500;

EscPosGenerator::Paper paperOf(const QString &paperSize);

// The network demo's text form, from the generator of the open connection.
QByteArray printDemoReceipt(EscPosGenerator &g, const Outlet &outlet, const QDateTime &now);
// The bytes of the raw USB and installed demo: the picture when one is given and reads, else the
// short text demo; then the cut. The picture file is deleted once read.
QByteArray printUBDemoReceipt(
    const QString &paperSize, const Outlet &outlet, const std::optional<QString> &picture, const QDateTime &now);
// The image demo's lines at the paper's width.
QString createDemoText(const QString &paperSize, const Outlet &outlet, const QDateTime &now);
// The font the picture is drawn in: the default one at 24 pixels, weight 700.
QFont pictureFont();
// The text in black on white, wrapped at 500 pixels, as tall as it lays out; PNG bytes.
QByteArray multilineTextImage(const QString &text);
// Writes the picture to the support folder under the millisecond of `now` (a file of that name is
// replaced); its path, or none when it could not be written.
std::optional<QString> writePicture(const QByteArray &png, const QDateTime &now);

// The tests of each back-end, with the screen's unsaved choice.
// Nothing is printed when the printer does not take the connection; the picture file stays.
QCoro::Task<bool> testPrint(QString ip, QString port, QString paperSize, Outlet outlet, std::optional<QString> picture);
QCoro::Task<UsbTransport::Result> testUsb(
    UsbPrinterDevice device, QString paperSize, Outlet outlet, std::optional<QString> picture);
QCoro::Task<bool> testInstalled(
    InstalledPrinter printer, QString paperSize, Outlet outlet, std::optional<QString> picture);
// Only while the Bluetooth printer is connected.
QCoro::Task<bool> printTestBT(QString paperSize, Outlet outlet);

} // namespace PrinterTestPrint
