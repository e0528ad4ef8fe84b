/*
 * Keeps the printer choice of one printing role, picked by the tag, from loading to saving.
 * getData() finds the stored text, and applyRecord() spreads it over the fields and starts the
 * scan that belongs to its device type. composeRecord() goes the other way and builds the record
 * that save() writes. check() belongs before save(), because composeRecord() also returns a record
 * when no device is chosen. Scans and most test prints are started without being awaited, so their
 * results arrive after the calling method has ended.
 */
#include "printsettings/PrinterScreenState.h"

#include "core/ApiResponse.h"
#include "core/AppLocalizations.h"
#include "core/DbTransaction.h"
#include "core/IpAddress.h"
#include "printing/BarcodePrintKOT.h"
#include "printing/DBPrinter.h"

#include <QPointer>

namespace {

// These texts are compared with the tag to find the role's storage, its title and the device types
// it may use.
const QString kCashTag = QStringLiteral("cash");
const QString kKitchenTag = QStringLiteral("kitchen");
const QString kLabelTag = QStringLiteral("label");
const QString kBarcodeTag = QStringLiteral("barcode");

// The single-printer role of a tag; none for category printers and unknown tags.
const PrinterRole *printerRoleOf(const QString &tag)
{
    if (tag == kCashTag)
        return &PrinterRole::cash;
    if (tag == kKitchenTag)
        return &PrinterRole::kitchen;
    if (tag == kLabelTag)
        return &PrinterRole::label;
    if (tag == kBarcodeTag)
        return &PrinterRole::barcode;
    return nullptr;
}

// Everything is taken by value because startTest() does not wait for this coroutine: references to
// the screen's fields could dangle before the print ends. The message is shown only if the screen
// still exists.
QCoro::Task<void> reportUsbTest(QPointer<PrinterScreenState> shown, UsbPrinterDevice device, QString paper,
    PrinterTestPrint::Outlet outlet, std::optional<QString> picture)
{
    const UsbTransport::Result sent = co_await PrinterTestPrint::testUsb(device, paper, outlet, picture);
    if (sent == UsbTransport::Result::NotClaimed && shown)
        ApiResponse::showMsg(QStringLiteral("USB Device not support"));
}

} // namespace

// deviceType is worked out from the member `tag`, since `tag_` has already been moved from. That
// relies on `tag` being declared before deviceType in the class. Barcode starts on an installed
// printer because offeredTypes() never gives it the network.
PrinterScreenState::PrinterScreenState(
    QString tag_, std::optional<KitchenPrinterPojo> kp_, QString screen_, QObject *parent)
    : QObject(parent)
    , tag(std::move(tag_))
    , kp(std::move(kp_))
    , screen(std::move(screen_))
    , deviceType(tag == kBarcodeTag ? PrinterRecord::installed : PrinterRecord::network)
{ }

QString PrinterScreenState::titleText() const
{
    if (tag == kCashTag)
        return tr_("cash_counter_printer");
    if (tag == kKitchenTag)
        return tr_("kitchen_printer");
    if (isCategory())
        return tr_("txt_category_kitchen");
    if (tag == kLabelTag)
        return tr_("label_printer");
    if (tag == kBarcodeTag)
        return tr_("barcode_printer");
    return QStringLiteral("Tavikorn");
}

bool PrinterScreenState::showsImageMode() const
{
    return tag != kLabelTag && tag != kBarcodeTag;
}

bool PrinterScreenState::showsPaper() const
{
    return tag != kBarcodeTag;
}

// Categories never get the button, and the other roles get it only when `screen` is empty.
bool PrinterScreenState::showsTestButton() const
{
    return !isCategory() && screen.isEmpty();
}

// The system is a parameter, so the result does not depend on the machine running it. For the
// kitchen role on Linux the list grows to network, USB, installed; for labels on Android it is
// network, Bluetooth.
QStringList PrinterScreenState::offeredTypes(Platform::OperatingSystem system, const QString &tag)
{
    using OS = Platform::OperatingSystem;
    // This Linux build offers the spooler's printers as Windows does and raw USB as macOS does.
    const bool spooler = system == OS::Windows || system == OS::Linux;
    // Barcode leaves before the network is added, so outside Windows and Linux its list is empty.
    if (tag == kBarcodeTag)
        return spooler ? QStringList {PrinterRecord::installed} : QStringList {};
    QStringList types {PrinterRecord::network};
    if (system == OS::Android || system == OS::IOS)
        types << PrinterRecord::bluetooth;
    if (tag != kLabelTag && (system == OS::MacOS || system == OS::Android || system == OS::Linux))
        types << PrinterRecord::usb;
    if (spooler)
        types << PrinterRecord::installed;
    return types;
}

QString PrinterScreenState::deviceTypeKey(const QString &type)
{
    if (type == PrinterRecord::network)
        return QStringLiteral("device_type_net");
    if (type == PrinterRecord::bluetooth)
        return QStringLiteral("device_type_bt");
    if (type == PrinterRecord::usb)
        return QStringLiteral("device_type_usb");
    if (type == PrinterRecord::installed)
        return QStringLiteral("installed_printer");
    return {};
}

// The line break is kept when the name or the address is missing, so the text has two lines in
// every case.
QString PrinterScreenState::installedRowText(const InstalledPrinter &printer)
{
    return printer.name.value_or(QString()) + QLatin1Char('\n') + printer.address.value_or(QString());
}

QString PrinterScreenState::usbRowText(const UsbPrinterDevice &device)
{
    return device.product + QLatin1Char(' ') + device.manufacturer;
}

// Only the address is compared; a differing name does not matter.
bool PrinterScreenState::isChosen(const InstalledPrinter &printer) const
{
    return installedPrinter && installedPrinter->address == printer.address;
}

// The serial number alone marks the row, while a rescan in setUpUSB() also compares maker and
// product.
bool PrinterScreenState::isChosen(const UsbPrinterDevice &device) const
{
    return usbDevice && usbDevice->serialNumber == device.serialNumber;
}

bool PrinterScreenState::isChosen(const BluetoothPrinterDevice &device) const
{
    return btDevice && btDevice->name == device.name && btDevice->address == device.address;
}

// Empty is tested first so that a blank field gets its own message rather than the one for a
// malformed port.
std::optional<QString> PrinterScreenState::portError(const QString &port)
{
    if (port.isEmpty())
        return QStringLiteral("empty_port");
    if (!PrinterRecord::isPortText(port))
        return QStringLiteral("invalid_port");
    return std::nullopt;
}

std::optional<QString> PrinterScreenState::addressError(const QString &address)
{
    if (address.isEmpty())
        return QStringLiteral("empty_ip_address");
    // A printer that is no address never answers.
    if (!IpAddress::isValid(address))
        return QStringLiteral("invalid_ip_address");
    return std::nullopt;
}

QCoro::Task<void> PrinterScreenState::getData()
{
    QPointer<PrinterScreenState> self(this);
    QString stored;
    // The stored text has three possible origins: the role's own setting, the category row passed
    // in as kp, or nothing for a new category.
    if (const PrinterRole *role = printerRoleOf(tag)) {
        stored = role->storedRecord();
        imageMode = role->imageMode();
    } else if (isCategory() && kp) {
        stored = kp->printerDetail.value_or(QString());
        title = kp->printerTitle.value_or(QString());
        imageMode = kp->imageMode;
    } else if (isCategory()) {
        // A new category is numbered one past the present count: with two printers stored its
        // title ends in 3.
        title = tr_("kitchen_printer") + QLatin1Char(' ') + QString::number(DBPrinter::getPrinterCount() + 1);
    }
    // Without a record the fields keep their defaults, such as 80mm paper and port 9100.
    const std::optional<PrinterRecord> record = PrinterRecord::read(stored);
    if (record) {
        applyRecord(*record);
    } else if (Platform::operatingSystem() == Platform::OperatingSystem::IOS
        && deviceTypes().contains(PrinterRecord::bluetooth)) {
        deviceType = PrinterRecord::bluetooth;
        // Not awaited: the scan runs on by itself and emits changed() when its list is ready,
        // while the outlet texts are read below.
        initPlatformStateBT();
    }
    outlet = PrinterTestPrint::Outlet::read();
    emit changed();
    co_return;
}

void PrinterScreenState::applyRecord(const PrinterRecord &record)
{
    deviceType = record.deviceType;
    paperSize = record.papersize;
    if (deviceType == PrinterRecord::network) {
        address = record.ip;
        port = record.port;
    } else if (deviceType == PrinterRecord::usb) {
        // Set before the scan starts, because setUpUSB() compares this device with the attached
        // ones and replaces or drops it.
        usbDevice = record.usbDevice();
        setUpUSB();
    } else if (deviceType == PrinterRecord::installed) {
        installedPrinter = record.installedPrinter();
        listInstalled();
    } else if (deviceType == PrinterRecord::bluetooth) {
        // The stored device is handed over instead of being set here, so it becomes the choice
        // only if it is still paired.
        initPlatformStateBT(record.bluetoothDevice());
    }
}

void PrinterScreenState::choosePaper(const QString &paper)
{
    paperSize = paper;
    emit changed();
}

std::optional<QString> PrinterScreenState::check(bool formValid, bool withTitle) const
{
    // The form's fields belong to the network type; their errors must not stop a printer of
    // another type.
    if (deviceType != PrinterRecord::network)
        formValid = true;
    if (deviceType == PrinterRecord::bluetooth && !btDevice)
        return QStringLiteral("select_bluetooth_printer");
    if (deviceType == PrinterRecord::usb && !usbDevice)
        return QStringLiteral("select_usb_device");
    if (deviceType == PrinterRecord::installed && !installedPrinter)
        return QStringLiteral("select_installed_printer");
    // The title is tested before the form, so a category with no title and a bad port gives
    // "empty_value", not the empty text.
    if (withTitle && tag.startsWith(categoryTagPrefix) && title.isEmpty())
        return QStringLiteral("empty_value");
    if (!formValid)
        return QString();
    return std::nullopt;
}

PrinterRecord PrinterScreenState::composeRecord() const
{
    if (deviceType == PrinterRecord::network)
        return PrinterRecord::forNetwork(paperSize, address, port);
    if (deviceType == PrinterRecord::usb && usbDevice)
        return PrinterRecord::forUsb(paperSize, *usbDevice);
    if (deviceType == PrinterRecord::installed && installedPrinter)
        return PrinterRecord::forInstalled(paperSize, *installedPrinter);
    if (deviceType == PrinterRecord::bluetooth && btDevice)
        return PrinterRecord::forBluetooth(paperSize, *btDevice);
    // Reached when the type has no chosen device or is unknown. The record then carries only paper
    // and type.
    return {paperSize, deviceType, {}, {}, {}};
}

bool PrinterScreenState::save()
{
    const PrinterRecord record = composeRecord();
    if (const PrinterRole *role = printerRoleOf(tag))
        return role->save(record, imageMode);
    // A tag that is neither a single role nor a category has nowhere to be stored; nothing is
    // written and the result is true.
    if (!tag.startsWith(categoryTagPrefix))
        return true;
    KitchenPrinterPojo row;
    row.printerName = deviceType;
    row.paperWidth = paperSize;
    row.printerTitle = title;
    row.printerDetail = record.toText();
    // What follows the prefix is stored as the category ids: "categorykitchen_7" gives "7".
    row.categoryIds = tag.mid(categoryTagPrefix.size());
    row.imageMode = imageMode;
    DbTransaction tx;
    bool stored;
    // With kp the existing row is updated under its id; otherwise a row is added, and a negative
    // result counts as failure.
    if (kp) {
        row.id = kp->id;
        stored = DBPrinter::updatePrinterCategory(row);
    } else {
        stored = DBPrinter::addPrinter(row) >= 0;
    }
    // The commit is tried only after a successful write, and true needs both.
    return stored && tx.commit();
}

QCoro::Task<void> PrinterScreenState::startTest(std::optional<QString> picture)
{
    QPointer<PrinterScreenState> self(this);
    // A USB or installed type with no chosen printer matches no branch below, so nothing is
    // printed.
    if (deviceType == PrinterRecord::network) {
        PrinterTestPrint::testPrint(address, port, paperSize, outlet, picture);
    } else if (deviceType == PrinterRecord::usb && usbDevice) {
        reportUsbTest(self, *usbDevice, paperSize, outlet, picture);
    } else if (deviceType == PrinterRecord::installed && tag == kBarcodeTag) {
        BarcodePrintKOT barcode;
        // The demo data waits for init() to finish, and is skipped if the screen was closed
        // meanwhile.
        co_await barcode.init();
        if (self)
            barcode.demoData();
    } else if (deviceType == PrinterRecord::installed && installedPrinter) {
        PrinterTestPrint::testInstalled(*installedPrinter, paperSize, outlet, picture);
    } else if (deviceType == PrinterRecord::bluetooth) {
        // Neither the device nor the picture is passed on: this test gets just the paper and the
        // outlet texts.
        PrinterTestPrint::printTestBT(paperSize, outlet);
    }
}
