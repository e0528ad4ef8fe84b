// Printer records: their stored text, reading them back, and where each role keeps its own.
#include "PrinterFixtures.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "printing/PrinterRecord.h"

// Pins down the JSON text in which a printer is stored, since records are compared as exact texts,
// key order included. A factory such as forNetwork() makes a record, toText() writes it and read()
// turns the text back into a record or explains why it cannot. PrinterRole then keeps a record and
// an image mode under the settings of its own role. A fresh environment for each test keeps saved
// settings from leaking into the next.
class TestPrinterRecord : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // A raw USB record around a device text.
    static QString usbRecord(const QString &device)
    {
        // Fills the fields directly instead of going through forUsb(), so a device text that is
        // broken on purpose can be wrapped too. The two empty fields are the address and port,
        // which USB does not use.
        PrinterRecord rec {QStringLiteral("80mm"), PrinterRecord::usb, {}, {}, device};
        return rec.toText();
    }

    // Gives the keys in the order they are stored. The expected order is not alphabetical, so the
    // comparison also shows that the JSON type keeps insertion order.
    static QStringList keysOf(const Json &obj)
    {
        QStringList keys;
        for (auto it = obj.begin(); it != obj.end(); ++it)
            keys << JsonText::fromStd(it.key());
        return keys;
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void networkRecordIsItsFourTexts()
    {
        const QString text
            = PrinterRecord::forNetwork(QStringLiteral("80mm"), QStringLiteral("192.168.1.50"), QStringLiteral("9100"))
                  .toText();
        // The whole text is compared: the port is kept as a text, and a network record has no
        // "device" key.
        QCOMPARE(text, QStringLiteral(R"({"papersize":"80mm","deviceType":"1","ip":"192.168.1.50","port":"9100"})"));
    }

    void deviceRecordsNestTheirDeviceText_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("device");
        // The ids are written in decimal: 1046 is 0x0416 and 20497 is 0x5011, the values that
        // readsTheDeviceBack() expects.
        QTest::newRow("raw USB") << PrinterRecord::forUsb(QStringLiteral("58mm"), PrinterFixtures::usbDevice()).toText()
                                 << QStringLiteral("3")
                                 << QStringLiteral(
                                        R"({"device":{"identifier":"/dev/bus/usb/001/004","vendorId":1046,)"
                                        R"("productId":20497,"configurationCount":1},"manufacturer":"Winbond",)"
                                        R"("product":"POS-80","serialNumber":"SN123"})");
        // A queue supplies just a name and an address; the remaining keys are still written, with
        // type 0 and null for the others.
        QTest::newRow("installed printer")
            << PrinterRecord::forInstalled(QStringLiteral("79mm"),
                   InstalledPrinter::fromQueue(QStringLiteral("Kitchen Printer"), QStringLiteral("kitchen")))
                   .toText()
            << QStringLiteral("4")
            << QStringLiteral(R"({"name":"Kitchen Printer","address":"kitchen","type":0,"id":null,)"
                              R"("deviceId":null,"productId":null,"vendorId":null})");
        // Without a display name the queue name fills both name and address, so the printer still
        // has something to be shown by.
        QTest::newRow("installed printer without a display name")
            << PrinterRecord::forInstalled(
                   QStringLiteral("80mm"), InstalledPrinter::fromQueue(QString(), QStringLiteral("kitchen")))
                   .toText()
            << QStringLiteral("4")
            << QStringLiteral(R"({"name":"kitchen","address":"kitchen","type":0,"id":null,)"
                              R"("deviceId":null,"productId":null,"vendorId":null})");
        QTest::newRow("Bluetooth") << PrinterRecord::forBluetooth(
            QStringLiteral("58mm"), {QStringLiteral("BT-58"), QStringLiteral("00:11:22:33:44:55")})
                                          .toText()
                                   << QStringLiteral("2")
                                   << QStringLiteral(R"({"name":"BT-58","address":"00:11:22:33:44:55"})");
    }

    void deviceRecordsNestTheirDeviceText()
    {
        QFETCH(QString, record);
        QFETCH(QString, deviceType);
        QFETCH(QString, device);
        const Json stored = *JsonText::parse(record);
        QCOMPARE(keysOf(stored), QStringList({"papersize", "deviceType", "device"}));
        QCOMPARE(JsonText::text(stored["deviceType"]), deviceType);
        // The device is JSON inside a text, not a nested object, so it has to be parsed a second
        // time to get at its fields.
        QVERIFY(stored["device"].is_string());
        QCOMPARE(JsonText::text(stored["device"]), device);

        const std::optional<PrinterRecord> read = PrinterRecord::read(record);
        QVERIFY(read);
        // Reading and writing again must give the same text to the last character, so a record can
        // be loaded and saved without changing.
        QCOMPARE(read->toText(), record);
    }

    void readsTheDeviceBack()
    {
        const std::optional<PrinterRecord> usb
            = PrinterRecord::read(PrinterRecord::forUsb(QStringLiteral("80mm"), PrinterFixtures::usbDevice()).toText());
        QVERIFY(usb);
        // Parses the inner device text, and gives an empty optional when that yields no device.
        const std::optional<UsbPrinterDevice> device = usb->usbDevice();
        QVERIFY(device);
        QCOMPARE(device->vendorId, qint64(0x0416));
        QCOMPARE(device->productId, qint64(0x5011));
        QCOMPARE(device->serialNumber, QStringLiteral("SN123"));

        const std::optional<PrinterRecord> net = PrinterRecord::read(
            PrinterRecord::forNetwork(QStringLiteral("58mm"), QStringLiteral("10.0.0.9"), QStringLiteral("9100"))
                .toText());
        QVERIFY(net);
        // The port is stored as the text "9100" and turned into a 16-bit number on request.
        QCOMPARE(net->portNumber(), quint16(9100));
        QCOMPARE(net->ip, QStringLiteral("10.0.0.9"));
    }

    void unreadableRecords_data()
    {
        // Every row breaks one rule of the format and leaves the rest of the record as sound as it
        // can be, so the refusal can be put down to that rule.
        QTest::addColumn<QString>("record");
        QTest::newRow("empty") << QString();
        QTest::newRow("not JSON") << QStringLiteral("printer at the counter");
        QTest::newRow("a list") << QStringLiteral(R"(["80mm","1"])");
        QTest::newRow("no papersize") << QStringLiteral(R"({"deviceType":"1","ip":"10.0.0.9","port":"9100"})");
        QTest::newRow("no deviceType") << QStringLiteral(R"({"papersize":"80mm","ip":"10.0.0.9","port":"9100"})");
        // The paper size has to be a text; the bare number 80 is refused instead of being
        // converted.
        QTest::newRow("papersize not a text")
            << QStringLiteral(R"({"papersize":80,"deviceType":"1","ip":"10.0.0.9","port":"9100"})");
        // The port must be a text of plain digits: letters, a JSON number and a leading sign are
        // all refused.
        QTest::newRow("port abc") << QStringLiteral(
            R"({"papersize":"80mm","deviceType":"1","ip":"10.0.0.9","port":"abc"})");
        QTest::newRow("port as a number")
            << QStringLiteral(R"({"papersize":"80mm","deviceType":"1","ip":"10.0.0.9","port":9100})");
        QTest::newRow("port with a sign")
            << QStringLiteral(R"({"papersize":"80mm","deviceType":"1","ip":"10.0.0.9","port":"+9100"})");
        // A port has 16 bits, so 65535 is the highest and 70000 does not fit.
        QTest::newRow("port out of range")
            << QStringLiteral(R"({"papersize":"80mm","deviceType":"1","ip":"10.0.0.9","port":"70000"})");
        QTest::newRow("no ip") << QStringLiteral(R"({"papersize":"80mm","deviceType":"1","port":"9100"})");
        // For an installed printer the device text is checked as part of reading the record, not
        // left until the device is used.
        QTest::newRow("device text not JSON")
            << QStringLiteral(R"({"papersize":"80mm","deviceType":"4","device":"Kitchen"})");
        // The reverse mistake: the device is proper JSON but is nested directly instead of being
        // stored as a text.
        QTest::newRow("device an object, not a text")
            << QStringLiteral(R"({"papersize":"80mm","deviceType":"4","device":{"name":"Kitchen"}})");
        // A USB device needs its vendor and product ids, and the next row shows that they must be
        // numbers and not texts.
        QTest::newRow("USB device without ids") << usbRecord(QStringLiteral(R"({"device":{"identifier":"x"}})"));
        QTest::newRow("USB ids as texts")
            << usbRecord(QStringLiteral(R"({"device":{"vendorId":"1046","productId":"1"}})"));
    }

    void unreadableRecords()
    {
        QFETCH(QString, record);
        QString why;
        // The reason is an optional output, left out by the other tests. When reading fails it
        // must be filled, whichever row is tried.
        QVERIFY(!PrinterRecord::read(record, &why));
        QVERIFY(!why.isEmpty());
    }

    void unknownDeviceTypeStillReads()
    {
        // Readable, but no back-end prints it.
        const std::optional<PrinterRecord> read
            = PrinterRecord::read(QStringLiteral(R"({"papersize":"80mm","deviceType":"5"})"));
        // No address, port or device is demanded for a type that read() does not know.
        QVERIFY(read);
        QCOMPARE(read->deviceType, QStringLiteral("5"));
    }

    void rolesKeepTheirRecordAndImageMode()
    {
        // Nothing is saved yet, so these are the defaults: no record, image mode off, cash and
        // kitchen on, label and barcode off.
        QCOMPARE(PrinterRole::cash.storedRecord(), QString());
        QVERIFY(!PrinterRole::cash.imageMode());
        QVERIFY(PrinterRole::cash.enabled());
        QVERIFY(PrinterRole::kitchen.enabled());
        QVERIFY(!PrinterRole::label.enabled());
        QVERIFY(!PrinterRole::barcode.enabled());

        const PrinterRecord rec
            = PrinterRecord::forNetwork(QStringLiteral("80mm"), QStringLiteral("10.0.0.9"), QStringLiteral("9100"));
        // One call writes two settings: the record under the role's own key and the image mode as
        // "yes" or "no".
        QVERIFY(PrinterRole::cash.save(rec, true));
        QCOMPARE(KeyConst::retriveString(QStringLiteral("cash_printer_info")), rec.toText());
        QCOMPARE(KeyConst::retriveString(QStringLiteral("adv_bill")), QStringLiteral("yes"));
        QVERIFY(PrinterRole::cash.imageMode());
        // The image mode belongs to one role; turning it on for cash leaves kitchen alone.
        QVERIFY(!PrinterRole::kitchen.imageMode());

        QVERIFY(PrinterRole::kitchen.save(rec, false));
        // Switching it off stores an explicit "no" instead of leaving the setting empty.
        QCOMPARE(KeyConst::retriveString(QStringLiteral("adv_kitchen")), QStringLiteral("no"));

        // Only the exact text turns image mode on.
        QVERIFY(KeyConst::saveString(QStringLiteral("adv_bill"), QStringLiteral("Yes")));
        QVERIFY(!PrinterRole::cash.imageMode());

        // The label role has no image mode: saving leaves no such setting behind.
        QVERIFY(PrinterRole::label.save(rec, true));
        QCOMPARE(PrinterRole::label.storedRecord(), rec.toText());
        QVERIFY(!PrinterRole::label.imageMode());
    }
};

TAVIKORN_TEST_MAIN(TestPrinterRecord)
#include "tst_printerrecord.moc"
