#pragma once

#include "core/Json.h"

#include <QString>
#include <optional>

// A raw USB printer as the setup screen lists it; opened again by its vendor and product ids.
struct UsbPrinterDevice {
    QString identifier;
    qint64 vendorId = 0;
    qint64 productId = 0;
    qint64 configurationCount = 0;
    QString manufacturer;
    QString product;
    QString serialNumber;

    Json toJson() const;
    static std::optional<UsbPrinterDevice> fromJson(const Json &obj, QString *error = nullptr);
};

// A printer of the operating system's print spooler. One listed by the spooler has its display
// name in `name`, its queue name in `address`, type 0 and nothing else.
struct InstalledPrinter {
    OptText name;
    OptText address;
    qint64 type = 0;
    OptText id;
    std::optional<qint64> deviceId;
    std::optional<qint64> productId;
    std::optional<qint64> vendorId;

    static InstalledPrinter fromQueue(const QString &displayName, const QString &queueName);
    Json toJson() const;
    static std::optional<InstalledPrinter> fromJson(const Json &obj, QString *error = nullptr);
};

// A paired Bluetooth printer, matched again by both texts.
struct BluetoothPrinterDevice {
    QString name;
    QString address;

    Json toJson() const;
    static std::optional<BluetoothPrinterDevice> fromJson(const Json &obj, QString *error = nullptr);
};

// The printer of one printing role, kept as compact JSON text: `papersize`, `deviceType`, then
// `ip` and `port` for a network printer or `device` (the device object's own JSON text) for the
// others. Every top-level value is a text.
struct PrinterRecord {
    static inline const QString network = QStringLiteral("1");
    static inline const QString bluetooth = QStringLiteral("2");
    static inline const QString usb = QStringLiteral("3");
    static inline const QString installed = QStringLiteral("4");

    QString papersize;
    QString deviceType;
    QString ip;
    QString port;
    QString device;

    static PrinterRecord forNetwork(const QString &papersize, const QString &ip, const QString &port);
    static PrinterRecord forUsb(const QString &papersize, const UsbPrinterDevice &device);
    static PrinterRecord forInstalled(const QString &papersize, const InstalledPrinter &printer);
    static PrinterRecord forBluetooth(const QString &papersize, const BluetoothPrinterDevice &device);

    QString toText() const;

    // Whether a port text is a decimal port number, 1 to 65535, in digits only.
    static bool isPortText(const QString &port);

    // nullopt (with the reason) for a text that is not a JSON object, lacks `papersize` or
    // `deviceType`, holds a value that is not a text, a network printer without an address or
    // with a port that is not a decimal port number, or a device text that does not decode. An
    // unknown device type reads; no back-end prints it.
    static std::optional<PrinterRecord> read(const QString &text, QString *error = nullptr);

    // Only for a record that read.
    quint16 portNumber() const;
    std::optional<UsbPrinterDevice> usbDevice() const;
    std::optional<InstalledPrinter> installedPrinter() const;
    std::optional<BluetoothPrinterDevice> bluetoothDevice() const;
};

// Where each printing role keeps its record and its switches.
struct PrinterRole {
    QString recordKey;
    QString imageModeKey; // empty: the role always prints text
    QString enabledKey;

    static const PrinterRole cash;
    static const PrinterRole kitchen;
    static const PrinterRole label;
    static const PrinterRole barcode;

    // The stored record text; "" when no printer is set up.
    QString storedRecord() const;
    // On only when the image-mode setting holds exactly "yes".
    bool imageMode() const;
    bool enabled() const;
    // Replaces the record, and for roles with one the image-mode setting, in one write.
    [[nodiscard]] bool save(const PrinterRecord &record, bool imageMode = false) const;
};
