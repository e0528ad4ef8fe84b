/*
 * Converts printer settings between structs and JSON text and stores that text under the keys of a
 * printing role. A record carries its device as JSON text inside a JSON string, so read() parses
 * in two steps: the outer object first, then recordDeviceDecodes() tries the inner text against
 * the device type. usbDevice() and its siblings decode that inner text again on each call, which
 * is why they are meant for records that read() accepted. In the other direction the for...()
 * factories fill a record, toText() writes it and PrinterRole::save() stores it.
 */
#include "printing/PrinterRecord.h"

#include "core/KeyConst.h"
#include "core/SettingKeys.h"

namespace {

// A missing number is written as JSON null, so the key itself stays in the object.
Json recordOptionalNumber(const std::optional<qint64> &v)
{
    return v ? Json(*v) : Json(nullptr);
}

// The device text of a record as a JSON object.
std::optional<Json> recordDeviceObject(const QString &text, QString *error)
{
    // Text can parse and still be refused, for example "[1]", which is an array. The parser's
    // reason is appended only if there is one.
    QString why;
    std::optional<Json> obj = JsonText::parse(text, &why);
    if (!obj || !obj->is_object()) {
        if (error)
            *error = QStringLiteral("device: not a JSON object") + (why.isEmpty() ? QString() : u' ' + why);
        return std::nullopt;
    }
    return obj;
}

// Whether the device text decodes into the object of its device type; other types have none.
bool recordDeviceDecodes(const QString &type, const QString &text, QString *error)
{
    // An unknown type such as "9" passes without its device text being looked at. Network records
    // do not get here, because read() returns earlier for them.
    if (type != PrinterRecord::usb && type != PrinterRecord::installed && type != PrinterRecord::bluetooth)
        return true;
    const std::optional<Json> obj = recordDeviceObject(text, error);
    if (!obj)
        return false;
    if (type == PrinterRecord::usb)
        return UsbPrinterDevice::fromJson(*obj, error).has_value();
    if (type == PrinterRecord::installed)
        return InstalledPrinter::fromJson(*obj, error).has_value();
    return BluetoothPrinterDevice::fromJson(*obj, error).has_value();
}

} // namespace

Json UsbPrinterDevice::toJson() const
{
    // The ids go into a nested "device" object while manufacturer, product and serial number stay
    // outside it; fromJson() expects the same split.
    Json inner = Json::object();
    inner["identifier"] = JsonText::toStd(identifier);
    inner["vendorId"] = vendorId;
    inner["productId"] = productId;
    inner["configurationCount"] = configurationCount;
    Json out = Json::object();
    out["device"] = inner;
    out["manufacturer"] = JsonText::toStd(manufacturer);
    out["product"] = JsonText::toStd(product);
    out["serialNumber"] = JsonText::toStd(serialNumber);
    return out;
}

std::optional<UsbPrinterDevice> UsbPrinterDevice::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    UsbPrinterDevice d;
    // The "device" member must be known to be an object before the second reader below is built on
    // it.
    if (!obj.is_object() || !obj.contains("device") || !obj.at("device").is_object())
        r.fail(QStringLiteral("no device object"));
    if (!r.ok())
        return r.finish(d, QStringLiteral("USB device"), error);
    JsonText::Reader inner(obj.at("device"));
    d.identifier = inner.text("identifier").value_or(QString());
    // Kept optional so that a missing id can be told apart from an id of 0, which is accepted.
    const std::optional<qint64> vendor = inner.integer("vendorId");
    const std::optional<qint64> product = inner.integer("productId");
    d.configurationCount = inner.integer("configurationCount").value_or(0);
    // USB ids are 16 bits wide: 65535 passes and 65536 is refused. PrintTransport later casts both
    // to quint16, where 65536 would wrap to 0. This test also makes the two dereferences further
    // down valid.
    if (inner.ok() && (!vendor || !product || *vendor < 0 || *vendor > 0xFFFF || *product < 0 || *product > 0xFFFF))
        inner.fail(QStringLiteral("no vendor and product id"));
    if (!inner.ok())
        return inner.finish(d, QStringLiteral("USB device"), error);
    d.vendorId = *vendor;
    d.productId = *product;
    d.manufacturer = r.text("manufacturer").value_or(QString());
    d.product = r.text("product").value_or(QString());
    d.serialNumber = r.text("serialNumber").value_or(QString());
    return r.finish(d, QStringLiteral("USB device"), error);
}

InstalledPrinter InstalledPrinter::fromQueue(const QString &displayName, const QString &queueName)
{
    InstalledPrinter p;
    // PrintTransport prints by name first, so the name must not stay empty: display name "" with
    // queue "Q1" stores "Q1" in both fields.
    p.name = displayName.isEmpty() ? queueName : displayName;
    p.address = queueName;
    return p;
}

Json InstalledPrinter::toJson() const
{
    Json out = Json::object();
    out["name"] = JsonText::of(name);
    out["address"] = JsonText::of(address);
    out["type"] = type;
    out["id"] = JsonText::of(id);
    out["deviceId"] = recordOptionalNumber(deviceId);
    out["productId"] = recordOptionalNumber(productId);
    out["vendorId"] = recordOptionalNumber(vendorId);
    return out;
}

std::optional<InstalledPrinter> InstalledPrinter::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    InstalledPrinter p;
    // No field is demanded here. A printer may come back without a name, in which case
    // PrintTransport falls back to the address.
    p.name = r.text("name");
    p.address = r.text("address");
    p.type = r.integer("type").value_or(0);
    p.id = r.text("id");
    p.deviceId = r.integer("deviceId");
    p.productId = r.integer("productId");
    p.vendorId = r.integer("vendorId");
    return r.finish(p, QStringLiteral("installed printer"), error);
}

Json BluetoothPrinterDevice::toJson() const
{
    Json out = Json::object();
    out["name"] = JsonText::toStd(name);
    out["address"] = JsonText::toStd(address);
    return out;
}

std::optional<BluetoothPrinterDevice> BluetoothPrinterDevice::fromJson(const Json &obj, QString *error)
{
    JsonText::Reader r(obj);
    BluetoothPrinterDevice d;
    d.name = r.text("name").value_or(QString());
    d.address = r.text("address").value_or(QString());
    return r.finish(d, QStringLiteral("Bluetooth device"), error);
}

PrinterRecord PrinterRecord::forNetwork(const QString &papersize, const QString &ip, const QString &port)
{
    // The values go by position: papersize, deviceType, ip, port, device. All five are QString, so
    // reordering the fields would misplace them without a compile error. Address and port are not
    // checked until read().
    return {papersize, network, ip, port, {}};
}

PrinterRecord PrinterRecord::forUsb(const QString &papersize, const UsbPrinterDevice &device)
{
    return {papersize, usb, {}, {}, JsonText::dump(device.toJson())};
}

PrinterRecord PrinterRecord::forInstalled(const QString &papersize, const InstalledPrinter &printer)
{
    return {papersize, installed, {}, {}, JsonText::dump(printer.toJson())};
}

PrinterRecord PrinterRecord::forBluetooth(const QString &papersize, const BluetoothPrinterDevice &device)
{
    return {papersize, bluetooth, {}, {}, JsonText::dump(device.toJson())};
}

bool PrinterRecord::isPortText(const QString &port)
{
    // At most five digits keeps toInt() far from overflow. "00080" passes as 80, "65536" fails the
    // range test below, and "+80" fails on its sign.
    bool number = !port.isEmpty() && port.size() <= 5;
    for (QChar c : port)
        number = number && c >= u'0' && c <= u'9';
    // Text that is not a number becomes 0, which the range test refuses, as it does a real port 0.
    const int value = number ? port.toInt() : 0;
    return value >= 1 && value <= 0xFFFF;
}

QString PrinterRecord::toText() const
{
    Json out = Json::object();
    out["papersize"] = JsonText::toStd(papersize);
    out["deviceType"] = JsonText::toStd(deviceType);
    // Only the fields of the record's own kind are written, so an ip or port set on a USB record
    // is lost when it is saved.
    if (deviceType == network) {
        out["ip"] = JsonText::toStd(ip);
        out["port"] = JsonText::toStd(port);
    } else {
        out["device"] = JsonText::toStd(device);
    }
    return JsonText::dump(out);
}

std::optional<PrinterRecord> PrinterRecord::read(const QString &text, QString *error)
{
    // Lets each failing check below leave in one statement; the caller may pass no error string.
    auto failed = [error](const QString &why) -> std::optional<PrinterRecord> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (text.isEmpty())
        return failed(QStringLiteral("no printer record"));
    QString why;
    const std::optional<Json> obj = JsonText::parse(text, &why);
    if (!obj || !obj->is_object())
        return failed(QStringLiteral("printer record is not a JSON object ") + why);

    JsonText::Reader r(*obj);
    PrinterRecord rec;
    const OptText paper = r.text("papersize");
    const OptText type = r.text("deviceType");
    // The ok() test comes first so that an error the reader already holds is not replaced by this
    // more general one.
    if (r.ok() && (!paper || !type))
        r.fail(QStringLiteral("printer record without papersize or deviceType"));
    if (!r.ok())
        return failed(r.error());
    rec.papersize = *paper;
    rec.deviceType = *type;

    if (rec.deviceType == network) {
        rec.ip = r.text("ip").value_or(QString());
        rec.port = r.text("port").value_or(QString());
        if (!r.ok())
            return failed(r.error());
        // The address only has to be non-empty; whether it can be reached shows when the job
        // connects.
        if (rec.ip.isEmpty())
            return failed(QStringLiteral("network printer without an address"));
        if (!isPortText(rec.port))
            return failed(QStringLiteral("network printer port is not a port number: ") + rec.port);
        return rec;
    }

    // A missing device becomes an empty text, which an unknown device type tolerates because its
    // device is not decoded.
    rec.device = r.text("device").value_or(QString());
    if (!r.ok())
        return failed(r.error());
    QString deviceWhy;
    if (!recordDeviceDecodes(rec.deviceType, rec.device, &deviceWhy))
        return failed(deviceWhy);
    return rec;
}

quint16 PrinterRecord::portNumber() const
{
    // The cast loses nothing for a port that isPortText() accepted. On an unchecked record, text
    // such as "abc" would give 0.
    return quint16(port.toUInt());
}

std::optional<UsbPrinterDevice> PrinterRecord::usbDevice() const
{
    // deviceType is not consulted, so the caller must branch on it first, as PrintTransport does.
    // The reason for a failure is dropped, because read() has already reported it.
    const std::optional<Json> obj = recordDeviceObject(device, nullptr);
    return obj ? UsbPrinterDevice::fromJson(*obj) : std::nullopt;
}

std::optional<InstalledPrinter> PrinterRecord::installedPrinter() const
{
    const std::optional<Json> obj = recordDeviceObject(device, nullptr);
    return obj ? InstalledPrinter::fromJson(*obj) : std::nullopt;
}

std::optional<BluetoothPrinterDevice> PrinterRecord::bluetoothDevice() const
{
    const std::optional<Json> obj = recordDeviceObject(device, nullptr);
    return obj ? BluetoothPrinterDevice::fromJson(*obj) : std::nullopt;
}

const PrinterRole PrinterRole::cash {
    SettingKey::CashPrinterInfo, SettingKey::CashPrinterImageMode, SettingKey::CashPrinterOn};
const PrinterRole PrinterRole::kitchen {
    SettingKey::KitchenPrinterInfo, SettingKey::KitchenPrinterImageMode, SettingKey::KitchenPrinterOn};
// The empty second key makes imageMode() return false and save() ignore its imageMode argument.
const PrinterRole PrinterRole::label {SettingKey::LabelPrinterInfo, QString(), SettingKey::LabelPrinterOn};
const PrinterRole PrinterRole::barcode {SettingKey::BarcodePrinterInfo, QString(), SettingKey::BarcodePrinterOn};

QString PrinterRole::storedRecord() const
{
    return KeyConst::retriveString(recordKey);
}

bool PrinterRole::imageMode() const
{
    // The empty key is ruled out first, so the settings are not asked for a key that does not
    // exist.
    return !imageModeKey.isEmpty() && KeyConst::retriveString(imageModeKey) == QLatin1String("yes");
}

bool PrinterRole::enabled() const
{
    return KeyConst::retriveVal(enabledKey);
}

bool PrinterRole::save(const PrinterRecord &record, bool imageMode) const
{
    // Opened before the first save so that commit() covers both values. A failed save skips the
    // steps after it, including the commit, and the result is false. The enabled switch is not
    // touched, so saving a printer does not turn its role on.
    KeyConst::Batch batch;
    bool ok = KeyConst::saveString(recordKey, record.toText());
    if (!imageModeKey.isEmpty())
        ok = ok && KeyConst::saveString(imageModeKey, imageMode ? QStringLiteral("yes") : QStringLiteral("no"));
    return ok && batch.commit();
}
