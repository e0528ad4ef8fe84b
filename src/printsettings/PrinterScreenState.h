#pragma once

#include "platform/Platform.h"
#include "printing/KitchenPrinterPojo.h"
#include "printing/PrinterRecord.h"
#include "printsettings/PrinterTestPrint.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// The printer setup screen without its widgets: the printer of one printing role, chosen among
// those the system can reach, stored on save, tried with a demo receipt. Nothing is stored before
// the save. changed() asks the screen to show the state again.
class PrinterScreenState : public QObject
{
    Q_OBJECT
public:
    static inline const QString categoryTagPrefix = QStringLiteral("categorykitchen_");

    PrinterScreenState(QString tag, std::optional<KitchenPrinterPojo> kp, QString screen, QObject *parent = nullptr);

    const QString tag;
    const std::optional<KitchenPrinterPojo> kp;
    const QString screen;

    QString deviceType;
    QString paperSize = QStringLiteral("80mm");
    bool imageMode = false;
    QString port = QStringLiteral("9100");
    QString address;
    QString title;
    QList<InstalledPrinter> installedPrinters;
    std::optional<InstalledPrinter> installedPrinter;
    QList<UsbPrinterDevice> usbDevices;
    std::optional<UsbPrinterDevice> usbDevice;
    bool usbReady = false;
    QList<BluetoothPrinterDevice> btDevices;
    std::optional<BluetoothPrinterDevice> btDevice;
    bool btConnected = false;
    PrinterTestPrint::Outlet outlet;

    // What the screen shows.
    bool isCategory() const { return tag.startsWith(QLatin1String("categorykitchen")); }
    QString titleText() const;
    bool showsImageMode() const;
    bool showsPaper() const;
    bool showsTestButton() const;
    // The device types offered to the role, in the order shown.
    QStringList deviceTypes() const { return offeredTypes(Platform::operatingSystem(), tag); }
    static QStringList offeredTypes(Platform::OperatingSystem system, const QString &tag);
    // The translation key of a device type; "" for an unknown one.
    static QString deviceTypeKey(const QString &type);
    static QString installedRowText(const InstalledPrinter &printer);
    static QString usbRowText(const UsbPrinterDevice &device);
    bool isChosen(const InstalledPrinter &printer) const;
    bool isChosen(const UsbPrinterDevice &device) const;
    bool isChosen(const BluetoothPrinterDevice &device) const;

    // The network form's rules: the key of the field's error, none when it is valid.
    static std::optional<QString> portError(const QString &port);
    static std::optional<QString> addressError(const QString &address);

    // Opening: the stored printer of the role, then the outlet texts of the test receipts.
    QCoro::Task<void> getData();

    QCoro::Task<void> chooseDeviceType(QString type);
    void choosePaper(const QString &paper);
    void chooseInstalled(int index);
    void chooseUsb(int index);
    QCoro::Task<void> chooseBluetooth(int index);

    // The spooler's printers.
    QCoro::Task<void> listInstalled();
    // The attached USB devices that name their maker, product and serial number.
    QCoro::Task<void> setUpUSB();
    // The paired devices; `stored` is chosen again when it is among them.
    QCoro::Task<void> initPlatformStateBT(std::optional<BluetoothPrinterDevice> stored = std::nullopt);
    QCoro::Task<void> connectBT();

    // The checks of the save, or of the test without the title: the translation key of the
    // message that stops it; "" when only the form's fields say what is wrong; none when it passes.
    std::optional<QString> check(bool formValid, bool withTitle) const;
    PrinterRecord composeRecord() const;
    // Stores the record where the role keeps it; false when the write did not stand.
    [[nodiscard]] bool save();
    // The test receipt on the chosen back-end, the picture of image mode with it. The barcode test
    // is awaited; the others are started and left to run.
    QCoro::Task<void> startTest(std::optional<QString> picture);

signals:
    void changed();

private:
    void applyRecord(const PrinterRecord &record);
    void bluetoothStateChanged(int state);

    QMetaObject::Connection m_btStates;
};
