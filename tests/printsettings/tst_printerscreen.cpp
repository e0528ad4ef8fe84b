// The printer setup screen driven through its widgets: the choices each system offers each role,
// the stored printer shown again, the checks and the record of the save, the test receipts.
#include "../ui/GalleryLooks.h"
#include "EscPosDecoder.h"
#include "FakeClock.h"
#include "FakePrinter.h"
#include "PlatformFakes.h"
#include "PrinterFixtures.h"
#include "PrinterScreenFixture.h"
#include "catalog/DBCuisine.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "platform/BluetoothPrinter.h"
#include "printing/DBPrinter.h"
#include "printing/ShowImg.h"
#include "ui/controls/VelkoCheckBox.h"
#include "ui/controls/VelkoRadio.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>

using OS = Platform::OperatingSystem;
// The data tables carry the system as a column, and Qt Test keeps column values by their meta
// type. The macro has to stand at global scope, so it sits outside the unnamed namespace below.
Q_DECLARE_METATYPE(Platform::OperatingSystem)

namespace {

// Compared as text and not as parsed JSON, so the order of the keys, the missing spaces and the
// port written as a string are all part of what is checked.
const QString kNetwork58 = QStringLiteral(R"({"papersize":"58mm","deviceType":"1","ip":"192.168.1.50","port":"9100"})");
// The device text is JSON inside a JSON text: its quotes come escaped.
const QString kInstalledCounter
    = QStringLiteral("{\"papersize\":\"80mm\",\"deviceType\":\"4\",\"device\":\"{\\\"name\\\":\\\"Counter Printer\\\","
                     "\\\"address\\\":\\\"counter\\\",\\\"type\\\":0,\\\"id\\\":null,\\\"deviceId\\\":null,"
                     "\\\"productId\\\":null,\\\"vendorId\\\":null}\"}");
// Describes the same device as attachedUsb(): vendorId 1046 is 0x0416 and productId 20497 is
// 0x5011. The two have to change together, or the USB rows of the save and reopen tests stop
// matching.
const QString kUsb79
    = QStringLiteral("{\"papersize\":\"79mm\",\"deviceType\":\"3\",\"device\":\"{\\\"device\\\":{\\\"identifier\\\":"
                     "\\\"/dev/bus/usb/001/004\\\",\\\"vendorId\\\":1046,\\\"productId\\\":20497,"
                     "\\\"configurationCount\\\":1},\\\"manufacturer\\\":\\\"Winbond\\\",\\\"product\\\":"
                     "\\\"POS-80\\\",\\\"serialNumber\\\":\\\"SN123\\\"}\"}");

// The default path equals the one in kUsb79. Passing another path gives the same device plugged in
// elsewhere, which the reopen test needs.
UsbTransport::Device attachedUsb(const QString &identifier = QStringLiteral("/dev/bus/usb/001/004"))
{
    return {
        identifier, 0x0416, 0x5011, 1, QStringLiteral("Winbond"), QStringLiteral("POS-80"), QStringLiteral("SN123")};
}

// Asks for the four possible rows in rising order and keeps those that exist. The result is
// therefore sorted by type, and comparing it says which choices are shown but not in what order
// they stand on the screen.
QStringList shownDeviceTypes(PrinterScreen *s)
{
    QStringList out;
    for (const char *t : {"1", "2", "3", "4"})
        if (s->row(QStringLiteral("device_") + t))
            out << t;
    return out;
}

// Gives the type of the first selected radio, or a null string when none is selected. Qt treats
// null and empty strings as equal, so a table can write "" for no choice.
QString checkedDeviceType(PrinterScreen *s)
{
    for (const char *t : {"1", "2", "3", "4"})
        if (auto *r = qobject_cast<VelkoRadio *>(s->row(QStringLiteral("device_") + t)); r && r->isSelected())
            return t;
    return {};
}

// A row that does not exist also counts as not selected. A test that expects false and means an
// existing row has to check for the row as well.
bool isSelected(PrinterScreen *s, const QString &row)
{
    auto *r = qobject_cast<VelkoRadio *>(s->row(row));
    return r && r->isSelected();
}

// The text has to match in full. isVisibleTo() leaves out labels hidden inside the given widget,
// so a title that exists but is hidden does not count as shown.
bool hasLabel(QWidget *in, const QString &text)
{
    for (QLabel *l : in->findChildren<QLabel *>())
        if (l->text() == text && l->isVisibleTo(in))
            return true;
    return false;
}

} // namespace

// Drives a real printer screen inside a window made new for every test row. A test first fills the
// fakes and the stored settings, then opens the screen, taps its rows and buttons, and last
// compares the messages, the result of the window, the stored record and the jobs that reached the
// fakes. The order matters: the screen reads the stored record when it opens, so settings saved
// later would not be seen in its form. Lists and connections arrive through the event loop, hence
// the QTRY checks and the calls of settle().
class TestPrinterScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrinterWindow> win;
    // Both pointers lead into the object held by win. They are set again in init() and must not be
    // used once cleanup() has reset it.
    TestEnv *env = nullptr;
    RecordingUiHook *hook = nullptr;

    // Sets the system before the screen is built, because the offered choices and the first
    // selection depend on it. The setting is global, so it is written on each call, and a test
    // that names no system gets Linux whatever ran before it.
    PrinterScreen *open(const QVariant &argument, OS system = OS::Linux)
    {
        Platform::setOperatingSystem(system);
        return win->openPrinter(argument);
    }

    // Gives the test receipt known contents. The brand name is what the network test expects as
    // the first printed line.
    void outletSettings()
    {
        KeyConst::saveString("brandname", "SAFFRON");
        KeyConst::saveString("restaurant_name", "Saffron House");
        KeyConst::saveString("restaurant_address", "12 MG Road");
        KeyConst::saveString("restaurant_phone", "080 4000 1234");
        KeyConst::saveString("username", "asha");
    }

private slots:
    // Qt Test runs this before each data row, not just once per test function, so no row sees the
    // window or the messages of another. English is loaded because several tests compare with
    // English titles written out in the code.
    void init()
    {
        win = std::make_unique<PrinterWindow>();
        env = &win->env;
        hook = &win->hook;
        AppLocalizations::load(QStringLiteral("en"));
    }
    // Runs after a failed row too, so the window is gone before init() builds the next one.
    void cleanup() { win.reset(); }

    // Builds 27 rows: five systems times five roles, and two Linux rows for a label opened another
    // way and for an unknown role.
    void choicesBySystemAndRole_data()
    {
        QTest::addColumn<OS>("system");
        // Holds either a bare role name or the map made by printerArgs(). The screen accepts both
        // forms, and the label rows show that they can lead to different screens.
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("imageMode");
        QTest::addColumn<bool>("paper");
        QTest::addColumn<bool>("testButton");
        const QVariant cash("cash");
        const QVariant kitchen("kitchen");
        // The ids of the categories follow the underscore, here 3 and 5.
        const QVariant category = printerArgs("categorykitchen_3,5");
        const QVariant label = printerArgs("label", {}, "PrinterScreen");
        const QVariant barcode = printerArgs("barcode");
        // The expected device types of one system. Cash, kitchen and category printers share the
        // receipts list; labels and barcodes have their own.
        struct System {
            const char *name;
            OS os;
            QStringList receipts, labels, barcodes;
        };
        // Type 1 is a network printer, 2 Bluetooth, 3 raw USB and 4 an installed printer. An empty
        // barcode list means that the role has nothing to choose on that system, as on macOS,
        // Android and iOS.
        const System systems[] = {
            {"Windows", OS::Windows, {"1", "4"}, {"1", "4"}, {"4"}},
            {"Linux", OS::Linux, {"1", "3", "4"}, {"1", "4"}, {"4"}},
            {"macOS", OS::MacOS, {"1", "3"}, {"1"}, {}},
            {"Android", OS::Android, {"1", "2", "3"}, {"1", "2"}, {}},
            {"iOS", OS::IOS, {"1", "2"}, {"1", "2"}, {}},
        };
        for (const System &s : systems) {
            // Without a stored record iOS starts on Bluetooth.
            const QString first = s.os == OS::IOS ? "2" : "1";
            // Barcode printers have type 4 or nothing, so the first choice does not follow the
            // system as it does for the other roles. The empty text matches the null string that
            // checkedDeviceType() gives when no radio is selected.
            const QString barcodeChecked = s.barcodes.isEmpty() ? "" : "4";
            // The three flags at the end of each row stand for image mode, the paper choice and
            // the test button, in the order of the columns.
            QTest::addRow("%s cash", s.name)
                << s.os << cash << s.receipts << first << "Cash Counter Printer" << true << true << true;
            QTest::addRow("%s kitchen", s.name)
                << s.os << kitchen << s.receipts << first << "Kitchen Printer" << true << true << true;
            // A category printer has everything a receipt printer has except the test button.
            QTest::addRow("%s category", s.name)
                << s.os << category << s.receipts << first << "Category Kitchen Printers" << true << true << false;
            // Opened with "PrinterScreen" as the third argument, the label role has no test
            // button. The row for a label from elsewhere passes the bare role and expects the
            // button.
            QTest::addRow("%s label from the settings", s.name)
                << s.os << label << s.labels << first << "Label Printer" << false << true << false;
            // Barcode is the one role here without a paper choice. It has no image mode either,
            // but it keeps the test button.
            QTest::addRow("%s barcode", s.name)
                << s.os << barcode << s.barcodes << barcodeChecked << "Barcode Printer" << false << false << true;
        }
        QTest::addRow("label from elsewhere") << OS::Linux << QVariant("label") << QStringList {"1", "4"} << "1"
                                              << "Label Printer" << false << true << true;
        // A role the screen does not know is not refused: it gets the receipt choices, image mode,
        // paper and the test button under a general title.
        QTest::addRow("unknown role") << OS::Linux << QVariant("other") << QStringList {"1", "3", "4"} << "1"
                                      << "Tavikorn" << true << true << true;
    }
    // Checks the screen as it stands right after opening, before anything is tapped. Optional
    // parts are checked by whether their row exists, while the title and port fields exist for
    // every role and are checked by visibility.
    void choicesBySystemAndRole()
    {
        QFETCH(OS, system);
        QFETCH(QVariant, argument);
        QFETCH(QStringList, types);
        QFETCH(QString, checked);
        QFETCH(QString, title);
        QFETCH(bool, imageMode);
        QFETCH(bool, paper);
        QFETCH(bool, testButton);
        PrinterScreen *s = open(argument, system);
        QVERIFY(s);
        QCOMPARE(shownDeviceTypes(s), types);
        QCOMPARE(checkedDeviceType(s), checked);
        QVERIFY(hasLabel(s, title));
        QCOMPARE(s->row("imageMode") != nullptr, imageMode);
        QCOMPARE(s->row("paper_80mm") != nullptr, paper);
        QCOMPARE(s->testButton() != nullptr, testButton);
        QVERIFY(s->saveButton());
        // A bare role name is no map, so toMap() gives an empty one and the tag reads as an empty
        // string. For those rows the title field is thus expected to be hidden.
        QCOMPARE(s->titleField()->isVisible(), argument.toMap().value("tag").toString().startsWith("categorykitchen"));
        // The network form only under its chosen choice.
        QCOMPARE(s->portField()->isVisible(), checked == "1");
        // No device list is shown while it is empty.
        for (const char *list : {"installed_0", "usb_0", "bt_0"})
            QVERIFY(!s->row(list));
    }

    // Only Windows and Linux offer the barcode role a choice, so the other systems have no list to
    // test.
    void barcodeListIsEmptyUntilTheChoiceIsTapped_data()
    {
        QTest::addColumn<OS>("system");
        QTest::newRow("Windows") << OS::Windows;
        QTest::newRow("Linux") << OS::Linux;
    }
    // The installed choice is already selected when the screen opens, yet its list is read only
    // once the choice is tapped. Tapping a selected radio must therefore still have an effect.
    void barcodeListIsEmptyUntilTheChoiceIsTapped()
    {
        QFETCH(OS, system);
        env->spooler->listed = {{"Label Maker", "tsc"}};
        PrinterScreen *s = open(printerArgs("barcode"), system);
        QVERIFY(s);
        QVERIFY(isSelected(s, "device_4"));
        QVERIFY(!s->row("installed_0"));
        QVERIFY(tapRow(s, "device_4"));
        QTRY_VERIFY(s->row("installed_0"));
        // The row shows the name of the printer, a line break and then its address.
        QCOMPARE(s->row("installed_0")->text(), QStringLiteral("Label Maker\ntsc"));
        // A filled list does not select its first entry; the user has to pick a printer.
        QVERIFY(!isSelected(s, "installed_0"));
    }

    // These are the three systems on which the barcode role has no device type at all.
    void barcodeWithoutAChoiceCannotBeSaved_data()
    {
        QTest::addColumn<OS>("system");
        QTest::newRow("macOS") << OS::MacOS;
        QTest::newRow("Android") << OS::Android;
        QTest::newRow("iOS") << OS::IOS;
    }
    // With no device type to select, the save has to end in a message and not in a record without
    // a printer.
    void barcodeWithoutAChoiceCannotBeSaved()
    {
        QFETCH(OS, system);
        PrinterScreen *s = open(printerArgs("barcode"), system);
        QVERIFY(s);
        tapShown(s->saveButton());
        QCOMPARE(hook->messages, QStringList {tr_("select_installed_printer")});
        // An empty result means that the screen is still open. A finished save would have left
        // "added" here.
        QVERIFY(!win->result());
        QCOMPARE(KeyConst::retriveString("barcode_printer_info"), QString());
    }

    void newCategoryPrinterIsNumbered_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("first") << 0;
        QTest::newRow("after two") << 2;
    }
    // The suggested title counts the stored printers: with two rows stored the new one is called
    // Kitchen Printer 3.
    void newCategoryPrinterIsNumbered()
    {
        QFETCH(int, rows);
        for (int i = 0; i < rows; ++i) {
            KitchenPrinterPojo p;
            // The stored rows get the categories 10 and 11, not the 3 and 5 of the opened screen.
            // The number thus follows all stored printers and not only those of the same
            // categories.
            p.categoryIds = QString::number(i + 10);
            QVERIFY(DBPrinter::addPrinter(p) > 0);
        }
        PrinterScreen *s = open(printerArgs("categorykitchen_3,5"));
        QVERIFY(s);
        QCOMPARE(s->titleField()->text(), QStringLiteral("Kitchen Printer %1").arg(rows + 1));
    }

    void emptiedTitleStopsTheSave()
    {
        PrinterScreen *s = open(printerArgs("categorykitchen_3,5"));
        QVERIFY(s);
        // A valid address leaves the emptied title as the only reason for the refusal. The port
        // keeps the value the screen filled in.
        retype(s->addressField(), "192.168.1.50");
        retype(s->titleField(), "");
        tapShown(s->saveButton());
        QCOMPARE(hook->messages, QStringList {tr_("empty_value")});
        QCOMPARE(DBPrinter::getPrinterCount(), 0);
        QVERIFY(!win->result());
    }

    // Both rows leave the address and the port empty and differ only in the title, so they show
    // whether the two kinds of check hide each other.
    void invalidFormWithAndWithoutTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("empty title") << "" << QStringList {"empty_value"};
        QTest::newRow("title filled") << "Grill" << QStringList {};
    }
    // The title is reported as a message and the address and port under their fields. An empty
    // title must not keep the field errors from showing, and a filled one must not let the form
    // through.
    void invalidFormWithAndWithoutTitle()
    {
        QFETCH(QString, title);
        QFETCH(QStringList, messages);
        PrinterScreen *s = open(printerArgs("categorykitchen_3"));
        QVERIFY(s);
        retype(s->titleField(), title);
        retype(s->portField(), "");
        tapShown(s->saveButton());
        // The table holds translation keys and the texts are looked up here. Qt Test runs the data
        // function before init(), when English has not been loaded for this test yet.
        QStringList expected;
        for (const QString &key : messages)
            expected << AppLocalizations::of().translate(key);
        QCOMPARE(hook->messages, expected);
        QCOMPARE(s->portField()->error(), tr_("empty_port"));
        QCOMPARE(s->addressField()->error(), tr_("empty_ip_address"));
        QCOMPARE(DBPrinter::getPrinterCount(), 0);
    }

    // Covers both ends of the range 1 to 65535 and the values just outside it. The sign row is
    // there because common number parsers read "+9100" as 9100, while the field accepts digits
    // only.
    void portMustBeAPortNumber_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("error"); // translation key, "" for none
        QTest::newRow("empty") << ""
                               << "empty_port";
        QTest::newRow("zero") << "0"
                              << "invalid_port";
        QTest::newRow("above the range") << "65536"
                                         << "invalid_port";
        QTest::newRow("not digits") << "91a0"
                                    << "invalid_port";
        QTest::newRow("sign") << "+9100"
                              << "invalid_port";
        QTest::newRow("lowest") << "1"
                                << "";
        QTest::newRow("highest") << "65535"
                                 << "";
    }
    // One body serves good and bad ports: an empty error column means that the save must close the
    // screen, and any other value that it must stay open with that text under the field.
    void portMustBeAPortNumber()
    {
        QFETCH(QString, port);
        QFETCH(QString, error);
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        retype(s->addressField(), "10.0.0.7");
        retype(s->portField(), port);
        // Becomes null when the screen is deleted. It lets the refused case prove that the screen
        // still lives before its fields are read through s.
        QPointer<PrinterScreen> shown(s);
        tapShown(s->saveButton());
        // A bad port is told under its own field only, never as a message, and an accepted one
        // gives no message either.
        QVERIFY(hook->messages.isEmpty());
        const std::optional<QVariant> closed = win->result();
        QCOMPARE(closed.has_value(), error.isEmpty());
        if (closed) {
            // The port is stored as it was typed, and the paper is 80mm because the test chose
            // none.
            QCOMPARE(KeyConst::retriveString("cash_printer_info"),
                PrinterRecord::forNetwork("80mm", "10.0.0.7", port).toText());
            // The screen has closed at this point, so the checks below, which read its fields,
            // apply to the refused case only.
            return;
        }
        QVERIFY(shown);
        QCOMPARE(s->portField()->error(), AppLocalizations::of().translate(error));
        QCOMPARE(KeyConst::retriveString("cash_printer_info"), QString());
    }

    // The printer's address is an IP address the terminal can connect to; anything else is
    // refused under the field and nothing is stored.
    void addressMustBeAnIpAddress_data()
    {
        // Each refused row breaks the address in one way. The row with a port matters because the
        // port has a field of its own and must not be taken along with the address.
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("error"); // translation key, "" for none
        QTest::newRow("a name") << "my printer"
                                << "invalid_ip_address";
        QTest::newRow("three parts") << "192.168.1"
                                     << "invalid_ip_address";
        QTest::newRow("a part above 255") << "192.168.1.256"
                                          << "invalid_ip_address";
        QTest::newRow("an empty part") << "192.168..50"
                                       << "invalid_ip_address";
        QTest::newRow("with its port") << "192.168.1.50:9100"
                                       << "invalid_ip_address";
        QTest::newRow("an address") << "192.168.1.50"
                                    << "";
    }
    // Works like portMustBeAPortNumber() with the parts swapped: the port is typed as a valid one,
    // so that the address alone decides the outcome.
    void addressMustBeAnIpAddress()
    {
        QFETCH(QString, address);
        QFETCH(QString, error);
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        retype(s->addressField(), address);
        retype(s->portField(), "9100");
        // Guards the reads below in the same way as in the port test: a deleted screen turns this
        // null and the check fails before s is used.
        QPointer<PrinterScreen> shown(s);
        tapShown(s->saveButton());
        const std::optional<QVariant> closed = win->result();
        QCOMPARE(closed.has_value(), error.isEmpty());
        if (closed) {
            QCOMPARE(KeyConst::retriveString("cash_printer_info"),
                PrinterRecord::forNetwork("80mm", address, "9100").toText());
            return;
        }
        QVERIFY(shown);
        QCOMPARE(s->addressField()->error(), AppLocalizations::of().translate(error));
        QCOMPARE(KeyConst::retriveString("cash_printer_info"), QString());
    }

    void savedRecordByteForByte_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("deviceRow");
        // The row to tap in the list of devices. Empty stands for a network printer, for which the
        // test types the address.
        QTest::addColumn<QString>("listRow");
        // Empty leaves the paper as the screen opened it; the records of those rows expect 80mm.
        QTest::addColumn<QString>("paperRow");
        QTest::addColumn<bool>("image");
        QTest::addColumn<QString>("record");
        // The setting that keeps the image mode of the role. Empty skips the check, because a
        // label printer has no image mode.
        QTest::addColumn<QString>("imageKey");
        // The test types only the address, yet the record holds port 9100. This row therefore also
        // fixes the port that a new network printer starts with.
        QTest::newRow("cash, network, image mode") << "cash"
                                                   << "device_1"
                                                   << ""
                                                   << "paper_58mm" << true << kNetwork58 << "adv_bill";
        QTest::newRow("kitchen, installed") << "kitchen"
                                            << "device_4"
                                            << "installed_0"
                                            << "" << false << kInstalledCounter << "adv_kitchen";
        QTest::newRow("cash, raw USB") << "cash"
                                       << "device_3"
                                       << "usb_0"
                                       << "paper_79mm" << false << kUsb79 << "adv_bill";
        QTest::newRow("label, installed") << "label"
                                          << "device_4"
                                          << "installed_0"
                                          << "" << false << kInstalledCounter << "";
    }
    // Walks through a complete setup and compares the stored text exactly. The tag serves twice:
    // it opens the screen, and with "_printer_info" behind it names the setting, as in
    // "kitchen_printer_info".
    void savedRecordByteForByte()
    {
        QFETCH(QString, tag);
        QFETCH(QString, deviceRow);
        QFETCH(QString, listRow);
        QFETCH(QString, paperRow);
        QFETCH(bool, image);
        QFETCH(QString, record);
        QFETCH(QString, imageKey);
        // Both lists are filled for every row, so a row that taps the wrong kind of device would
        // still find an entry and store a different record.
        env->spooler->listed = {{"Counter Printer", "counter"}};
        env->usb->listed = QList<UsbTransport::Device> {attachedUsb()};
        PrinterScreen *s = open(QVariant(tag));
        QVERIFY(s);
        QVERIFY(tapRow(s, deviceRow));
        if (!listRow.isEmpty())
            QVERIFY(tapRow(s, listRow));
        else
            retype(s->addressField(), "192.168.1.50");
        if (!paperRow.isEmpty())
            QVERIFY(tapRow(s, paperRow));
        if (image)
            QVERIFY(tapRow(s, "imageMode"));
        tapShown(s->saveButton());
        QCOMPARE(win->result(), QVariant("added"));
        QCOMPARE(KeyConst::retriveString(tag + "_printer_info"), record);
        // Image mode is kept apart from the printer record, and an unticked box is written as "no"
        // and not left out.
        if (!imageKey.isEmpty())
            QCOMPARE(KeyConst::retriveString(imageKey), image ? QStringLiteral("yes") : QStringLiteral("no"));
        // The writer and the reader have to agree: text that matches the expected record must also
        // be accepted when it is read back.
        QVERIFY(PrinterRecord::read(record));
    }

    // Starts from a stored network printer and saves an installed one in its place. The new record
    // has to replace the old one whole, not add the device to the fields already there.
    void switchingFromNetworkDropsTheAddressAndPort()
    {
        KeyConst::saveString("cash_printer_info", kNetwork58);
        env->spooler->listed = {{"Counter Printer", "counter"}};
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        QCOMPARE(s->addressField()->text(), QStringLiteral("192.168.1.50"));
        QCOMPARE(s->portField()->text(), QStringLiteral("9100"));
        QVERIFY(isSelected(s, "paper_58mm"));
        QVERIFY(tapRow(s, "device_4"));
        QVERIFY(tapRow(s, "installed_0"));
        // The stored record was for 58mm, and that choice stays while the device type changes. It
        // is tapped to 80mm because the expected record has that width.
        QVERIFY(tapRow(s, "paper_80mm"));
        tapShown(s->saveButton());
        QCOMPARE(win->result(), QVariant("added"));
        QCOMPARE(KeyConst::retriveString("cash_printer_info"), kInstalledCounter);
        const Json stored = *JsonText::parse(KeyConst::retriveString("cash_printer_info"));
        QVERIFY(!stored.contains("ip") && !stored.contains("port"));
    }

    // The stored printer stands second in the list. If the screen simply selected the first entry,
    // both selection checks would fail.
    void reopeningReselectsTheInstalledPrinter()
    {
        KeyConst::saveString("kitchen_printer_info", kInstalledCounter);
        KeyConst::saveString("adv_kitchen", "yes");
        env->spooler->listed = {{"Bar Printer", "bar"}, {"Counter Printer", "counter"}};
        PrinterScreen *s = open(QVariant("kitchen"));
        QVERIFY(s);
        QVERIFY(isSelected(s, "device_4"));
        // The radio for the type is set as soon as the screen is open, but the list comes later,
        // so the rows have to be waited for before their selection is read.
        QTRY_VERIFY(s->row("installed_1"));
        QVERIFY(!isSelected(s, "installed_0"));
        QVERIFY(isSelected(s, "installed_1"));
        QVERIFY(qobject_cast<VelkoCheckBox *>(s->row("imageMode"))->isTicked());
    }

    // An installed printer that is missing from the list is kept: no row is selected, but saving
    // without touching anything writes the same record again. The raw USB choice behaves
    // differently and asks for a device.
    void storedInstalledPrinterStaysChosenWhenNotListed()
    {
        KeyConst::saveString("cash_printer_info", kInstalledCounter);
        env->spooler->listed = {{"Bar Printer", "bar"}};
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        QTRY_VERIFY(s->row("installed_0"));
        QVERIFY(!isSelected(s, "installed_0"));
        tapShown(s->saveButton());
        QCOMPARE(win->result(), QVariant("added"));
        QCOMPARE(KeyConst::retriveString("cash_printer_info"), kInstalledCounter);
    }

    // Each changed device differs from the stored one in a single field. Another port still gives
    // the same printer, while another serial number or maker gives a different one.
    void reopeningReselectsTheUsbDevice_data()
    {
        QTest::addColumn<QList<UsbTransport::Device>>("attached");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("same device") << QList<UsbTransport::Device> {attachedUsb()} << true;
        QTest::newRow("moved to another port")
            << QList<UsbTransport::Device> {attachedUsb("/dev/bus/usb/003/009")} << true;
        UsbTransport::Device other = attachedUsb();
        other.serialNumber = QStringLiteral("SN999");
        QTest::newRow("another serial number") << QList<UsbTransport::Device> {other} << false;
        UsbTransport::Device otherMaker = attachedUsb();
        otherMaker.manufacturer = QStringLiteral("Epson");
        QTest::newRow("another maker") << QList<UsbTransport::Device> {otherMaker} << false;
        UsbTransport::Device unnamed = attachedUsb();
        // A device without a serial number gets no row, so isSelected() is false here because
        // usb_0 does not exist.
        unnamed.serialNumber.clear();
        QTest::newRow("no serial number: not listed") << QList<UsbTransport::Device> {unnamed} << false;
        QTest::newRow("nothing attached") << QList<UsbTransport::Device> {} << false;
    }
    // The type and the paper come back from the record in every row; only the device depends on
    // what is attached. When it is not found again, the save is refused.
    void reopeningReselectsTheUsbDevice()
    {
        QFETCH(QList<UsbTransport::Device>, attached);
        QFETCH(bool, chosen);
        KeyConst::saveString("cash_printer_info", kUsb79);
        env->usb->listed = attached;
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        QVERIFY(isSelected(s, "device_3"));
        QVERIFY(isSelected(s, "paper_79mm"));
        // First waits until the devices have been asked for, then settle() lets the answer reach
        // the screen. Without both, the rows that expect no selection could pass before the list
        // had arrived.
        QTRY_COMPARE(env->usb->listings, 1);
        settle();
        QCOMPARE(isSelected(s, "usb_0"), chosen);
        tapShown(s->saveButton());
        if (!chosen) {
            QCOMPARE(hook->messages, QStringList {tr_("select_usb_device")});
            return;
        }
        QCOMPARE(win->result(), QVariant("added"));
        const std::optional<PrinterRecord> saved = PrinterRecord::read(KeyConst::retriveString("cash_printer_info"));
        QVERIFY(saved);
        // The path of the device as it is attached now is stored, not the old one. For the moved
        // device the record changes from /dev/bus/usb/001/004 to /dev/bus/usb/003/009.
        QCOMPARE(saved->usbDevice()->identifier, attached.first().identifier);
        QCOMPARE(saved->usbDevice()->serialNumber, QStringLiteral("SN123"));
    }

    // Counts how often the devices are asked for. The first tap finds USB not ready, the second
    // asks again and fills the list, and the third finds it ready and leaves the count at 2.
    void usbSetUpRunsAgainWhileNotReady()
    {
        // No value stands for USB that is not ready, which is not the same as an empty list of
        // attached devices.
        env->usb->listed = std::nullopt;
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_3"));
        QTRY_COMPARE(env->usb->listings, 1);
        QTRY_VERIFY(isSelected(s, "device_3"));
        QVERIFY(!s->row("usb_0"));
        env->usb->listed = QList<UsbTransport::Device> {attachedUsb()};
        QVERIFY(tapRow(s, "device_3"));
        QTRY_VERIFY(s->row("usb_0"));
        // The row is named by the product first and the maker second.
        QCOMPARE(s->row("usb_0")->text(), QStringLiteral("POS-80 Winbond"));
        // Ready now: choosing it again asks no more.
        QVERIFY(tapRow(s, "device_3"));
        QCOMPARE(env->usb->listings, 2);
    }

    // Stores two printers with the same contents and edits the second. An update that searched by
    // title or categories and not by id would touch the first one too.
    void editedCategoryPrinterKeepsItsRowAndCategories()
    {
        KitchenPrinterPojo stored;
        stored.categoryIds = QStringLiteral("3,5");
        stored.printerName = QStringLiteral("1");
        stored.printerTitle = QStringLiteral("Grill");
        stored.printerDetail = kNetwork58;
        stored.paperWidth = QStringLiteral("58mm");
        stored.imageMode = true;
        const qint64 other = DBPrinter::addPrinter(stored);
        stored.id = QString::number(DBPrinter::addPrinter(stored));
        // The stored printer travels with the arguments, which makes this an edit. Without it the
        // same tag opens the form for a new printer.
        PrinterScreen *s = open(printerArgs("categorykitchen_3,5", QVariant::fromValue(stored)));
        QVERIFY(s);
        QCOMPARE(s->titleField()->text(), QStringLiteral("Grill"));
        QCOMPARE(s->addressField()->text(), QStringLiteral("192.168.1.50"));
        QVERIFY(qobject_cast<VelkoCheckBox *>(s->row("imageMode"))->isTicked());
        retype(s->titleField(), "Tandoor");
        // The box was ticked from the stored printer, so this tap clears it.
        QVERIFY(tapRow(s, "imageMode"));
        QVERIFY(tapRow(s, "paper_80mm"));
        tapShown(s->saveButton());
        QCOMPARE(win->result(), QVariant("added"));
        const QList<KitchenPrinterPojo> rows = DBPrinter::getPrinters();
        QCOMPARE(rows.size(), 2);
        // The first row must come out untouched, and no third row may appear.
        QCOMPARE(rows[0].id, QString::number(other));
        QCOMPARE(rows[0].printerTitle, QStringLiteral("Grill"));
        QCOMPARE(rows[1].id, stored.id);
        QCOMPARE(rows[1].printerTitle, QStringLiteral("Tandoor"));
        QCOMPARE(rows[1].categoryIds, QStringLiteral("3,5"));
        QCOMPARE(rows[1].paperWidth, QStringLiteral("80mm"));
        // The paper is kept twice, in a column of its own and inside the printer record, and both
        // have to change to 80mm. The address and port come from the old record, since the test
        // did not type them.
        QCOMPARE(rows[1].printerDetail, PrinterRecord::forNetwork("80mm", "192.168.1.50", "9100").toText());
        QVERIFY(!rows[1].imageMode);
    }

    // The tag "categorykitchen_5,3" is stored as "5,3": the ids keep their order and are not
    // sorted. The number of the new printer goes into printerName and, as part of the suggested
    // title, into printerTitle.
    void newCategoryPrinterServesTheTaggedCategories()
    {
        PrinterScreen *s = open(printerArgs("categorykitchen_5,3"));
        QVERIFY(s);
        retype(s->addressField(), "10.0.0.8");
        QVERIFY(tapRow(s, "imageMode"));
        tapShown(s->saveButton());
        QCOMPARE(win->result(), QVariant("added"));
        const QList<KitchenPrinterPojo> rows = DBPrinter::getPrinters();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].categoryIds, QStringLiteral("5,3"));
        QCOMPARE(rows[0].printerTitle, QStringLiteral("Kitchen Printer 1"));
        QCOMPARE(rows[0].printerName, QStringLiteral("1"));
        QCOMPARE(rows[0].paperWidth, QStringLiteral("80mm"));
        QVERIFY(rows[0].imageMode);
    }

    // Types a new address and goes back without saving. Neither the typing nor the closing may
    // write to the stored record.
    void leavingWithoutSavingKeepsTheRecord()
    {
        KeyConst::saveString("cash_printer_info", kNetwork58);
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        retype(s->addressField(), "10.9.9.9");
        QVERIFY(win->nav.pop());
        std::optional<QVariant> closed;
        QTRY_VERIFY((closed = win->result()).has_value());
        // Leaving gives a result that holds an invalid value. This differs from no result at all,
        // which would mean that the screen is still open.
        QVERIFY(!closed->isValid());
        QCOMPARE(KeyConst::retriveString("cash_printer_info"), kNetwork58);
    }

    // Uses a printer that really listens on a port, so the test goes over a socket and the
    // received bytes are decoded. The typed values are not saved before the test print, which
    // shows that it works from the form.
    void testPrintOnATypedNetworkPrinterThenSave()
    {
        outletSettings();
        FakePrinter printer;
        QVERIFY(printer.start());
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        retype(s->addressField(), printer.host());
        retype(s->portField(), QString::number(printer.port()));
        tapShown(s->testButton());
        QTRY_COMPARE(printer.jobs().size(), 1);
        const EscPosDecoder d = EscPosDecoder::decode(printer.jobs().first());
        QCOMPARE(d.lines().first().trimmed(), QStringLiteral("SAFFRON"));
        QVERIFY(d.lines().filter(QStringLiteral("ORDER # 1025555555555")).size() == 1);
        QCOMPARE(d.lines().last().trimmed(), QStringLiteral("Thank you!"));
        // The paper is cut after the last line; a cut before that would leave the closing line on
        // the next receipt.
        QCOMPARE(d.kinds().last(), EscPosDecoder::Kind::Cut);
        // A test stores nothing.
        QCOMPARE(KeyConst::retriveString("cash_printer_info"), QString());
        // The same form is then saved unchanged, so a test print must neither close the screen nor
        // alter what was typed.
        tapShown(s->saveButton());
        QCOMPARE(win->result(), QVariant("added"));
        QCOMPARE(KeyConst::retriveString("cash_printer_info"),
            PrinterRecord::forNetwork("80mm", printer.host(), QString::number(printer.port())).toText());
    }

    // Choosing the installed type without picking a printer is not enough. The test button gives
    // the same message as the save, and nothing reaches the spooler.
    void testChecksTheChoiceButNotTheTitle()
    {
        PrinterScreen *s = open(QVariant("kitchen"));
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_4"));
        tapShown(s->testButton());
        QCOMPARE(hook->messages, QStringList {tr_("select_installed_printer")});
        QVERIFY(env->spooler->jobs.isEmpty());
    }

    // The dots are the width of the printed picture. On 80mm paper it goes out at the 500 dots of
    // the preview, on 58mm it arrives 384 wide.
    void imageModeSendsNothingBeforeThePreviewCloses_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<int>("dots");
        QTest::newRow("80mm") << "paper_80mm" << 500;
        QTest::newRow("58mm") << "paper_58mm" << 384;
    }
    // In image mode the receipt is first drawn as a picture and shown, and it is sent only when
    // the preview closes. The test follows this order: picture on screen and on disk, no
    // connection, tap, one job.
    void imageModeSendsNothingBeforeThePreviewCloses()
    {
        QFETCH(QString, paper);
        QFETCH(int, dots);
        outletSettings();
        // The picture file takes its name from the milliseconds of the clock, so 417 here leads to
        // 417.png below. The fixed time also lets the test draw the same receipt again for
        // comparison.
        env->clock->setNow(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3, 417)));
        FakePrinter printer;
        QVERIFY(printer.start());
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        retype(s->addressField(), printer.host());
        retype(s->portField(), QString::number(printer.port()));
        QVERIFY(tapRow(s, paper));
        QVERIFY(tapRow(s, "imageMode"));
        tapShown(s->testButton());
        ShowImg *preview = nullptr;
        // Checks for a dialog before asking for its part, as there is none at first. The
        // assignment stands inside the retried condition so that preview holds the dialog that was
        // finally found.
        QTRY_VERIFY(topDialog() && (preview = qobject_cast<ShowImg *>(topDialog()->part())));
        const QString file = AppPaths::filePath("417.png");
        const QImage shown = preview->picture()->pixmap().toImage();
        const QImage expected = QImage::fromData(PrinterTestPrint::multilineTextImage(PrinterTestPrint::createDemoText(
            s->state().paperSize, PrinterTestPrint::Outlet::read(), env->clock->now())));
        // The preview is 500 wide for both papers; the smaller width for 58mm shows only in the
        // print job.
        QCOMPARE(shown.width(), 500);
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(QImage(file).size(), expected.size());
        settle();
        // Looks at accepted connections and not only at finished jobs, so even a connection opened
        // early without data would be noticed. settle() gives such a connection time to arrive.
        QCOMPARE(printer.accepted(), 0);
        QVERIFY(GalleryLooks::save(&win->window, "printerscreen-preview-" + paper));
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_COMPARE(printer.jobs().size(), 1);
        const EscPosDecoder d = EscPosDecoder::decode(printer.jobs().first());
        // The whole receipt is one picture. Text lines beside it would mean that the receipt had
        // been sent as text too.
        QCOMPARE(d.pictures().size(), 1);
        QCOMPARE(d.pictures().first().width, dots);
        QVERIFY(d.lines().isEmpty());
        // The network test leaves its picture.
        QVERIFY(QFile::exists(file));
    }

    // The preview comes first here as it does for a network printer, but the picture file is
    // removed after printing, while the network test leaves it in place.
    void imageModeOnAnInstalledPrinterDeletesThePicture()
    {
        env->spooler->listed = {{"Counter Printer", "counter"}};
        PrinterScreen *s = open(QVariant("kitchen"));
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_4"));
        QVERIFY(tapRow(s, "installed_0"));
        QVERIFY(tapRow(s, "imageMode"));
        tapShown(s->testButton());
        QTRY_VERIFY(topDialog());
        QVERIFY(env->spooler->jobs.isEmpty());
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_COMPARE(env->spooler->jobs.size(), 1);
        // The spooler is given the name of the printer and not its address, which would be
        // "counter".
        QCOMPARE(env->spooler->jobs.first().printer, QStringLiteral("Counter Printer"));
        const EscPosDecoder d = EscPosDecoder::decode(env->spooler->jobs.first().data);
        QCOMPARE(d.pictures().size(), 1);
        QCOMPARE(d.kinds().last(), EscPosDecoder::Kind::Cut);
        QVERIFY(QDir(AppPaths::dataDir()).entryList({"*.png"}).isEmpty());
    }

    // A folder is created under the very name the picture would get, 21.png from the 21
    // milliseconds of the clock. A file cannot be written over a folder, so the save of the
    // picture fails on each system.
    void pictureThatCannotBeWrittenStopsTheTest()
    {
        env->clock->setNow(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3, 21)));
        QVERIFY(QDir().mkpath(AppPaths::filePath("21.png")));
        FakePrinter printer;
        QVERIFY(printer.start());
        PrinterScreen *s = open(QVariant("cash"));
        QVERIFY(s);
        retype(s->addressField(), printer.host());
        retype(s->portField(), QString::number(printer.port()));
        QVERIFY(tapRow(s, "imageMode"));
        tapShown(s->testButton());
        // The failure ends the test print as a whole: one message, no preview and no connection to
        // the printer.
        QTRY_COMPARE(hook->messages, QStringList {tr_("api_catch_error_msg")});
        QVERIFY(!topDialog());
        settle();
        QCOMPARE(printer.accepted(), 0);
    }

    // Installed printers always list "Label Maker"; the rows differ in the stored record only,
    // which is what decides about the message.
    void barcodeTestLooksAtTheStoredPrinter_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("none stored") << QString() << QStringList {"select_installed_printer"};
        QTest::newRow("stored and listed")
            << PrinterFixtures::installedRecord("80mm", "Label Maker", "tsc") << QStringList {};
        QTest::newRow("stored, not listed")
            << PrinterFixtures::installedRecord("80mm", "Old", "old") << QStringList {"select_installed_printer"};
    }
    // The tapped row is the same in every case and the stored record is not, so a difference in
    // the messages can only come from the record.
    void barcodeTestLooksAtTheStoredPrinter()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        KeyConst::saveString("barcode_printer_info", stored);
        env->spooler->listed = {{"Label Maker", "tsc"}};
        PrinterScreen *s = open(printerArgs("barcode"), OS::Windows);
        QVERIFY(s);
        // The unsaved choice plays no part, but one is needed.
        QTRY_VERIFY(s->row("installed_0") || stored.isEmpty());
        // Without a stored record the list stays empty until the choice is tapped. With one it is
        // filled on opening, and the wait above covers that.
        if (stored.isEmpty())
            QVERIFY(tapRow(s, "device_4"));
        QVERIFY(tapRow(s, "installed_0"));
        tapShown(s->testButton());
        QStringList expected;
        for (const QString &key : messages)
            expected << AppLocalizations::of().translate(key);
        QTRY_COMPARE(hook->messages, expected);
        // When no message is expected the comparison above passes at once. Settling and comparing
        // again catches a message that comes late.
        settle();
        QCOMPARE(hook->messages, expected);
        // The barcode test hands no job to the spooler in any of the three rows, even when the
        // stored printer is listed.
        QVERIFY(env->spooler->jobs.isEmpty());
    }

    // Follows one session through the scan, the first connection, a repeated tap, a change of
    // device and the save. The counts of connects and disconnects carry over from step to step, so
    // the order of the taps matters.
    void bluetoothChoiceScansThenConnectsTheTappedDevice()
    {
        const BluetoothPrinter::Device counter {"BT-58", "00:11:22:33:44:55"};
        const BluetoothPrinter::Device bar {"BT-80", "66:77:88:99:AA:BB"};
        env->bluetooth->bonded = QList<BluetoothPrinter::Device> {counter, bar};
        PrinterScreen *s = open(QVariant("cash"), OS::Android);
        QVERIFY(s);
        QVERIFY(!s->row("bt_0"));
        QVERIFY(tapRow(s, "device_2"));
        QTRY_VERIFY(s->row("bt_1"));
        QCOMPARE(s->row("bt_0")->text(), QStringLiteral("BT-58"));
        // Scanning lists the paired devices only; no connection is made until one of them is
        // tapped.
        QVERIFY(env->bluetooth->connects.isEmpty());

        QVERIFY(tapRow(s, "bt_0"));
        QTRY_COMPARE(env->bluetooth->connects, QList<BluetoothPrinter::Device> {counter});
        QCOMPARE(hook->messages, QStringList {"Connected"});
        QTRY_VERIFY(isSelected(s, "bt_0"));
        // The chosen device again: neither a disconnect nor a second connect.
        QVERIFY(tapRow(s, "bt_0"));
        settle();
        QCOMPARE(env->bluetooth->connects.size(), 1);
        QCOMPARE(env->bluetooth->disconnects, 0);
        // Another device: the connected one goes first.
        QVERIFY(tapRow(s, "bt_1"));
        QTRY_COMPARE(env->bluetooth->connects.size(), 2);
        QCOMPARE(env->bluetooth->disconnects, 1);
        QCOMPARE(env->bluetooth->connects.last(), bar);

        // The device tapped last is the one stored. Its record holds just the name and the
        // address, without the other fields an installed printer has.
        tapShown(s->saveButton());
        QCOMPARE(win->result(), QVariant("added"));
        QCOMPARE(KeyConst::retriveString("cash_printer_info"),
            QStringLiteral("{\"papersize\":\"80mm\",\"deviceType\":\"2\",\"device\":"
                           "\"{\\\"name\\\":\\\"BT-80\\\",\\\"address\\\":\\\"66:77:88:99:AA:BB\\\"}\"}"));
    }

    // Both texts are expected, in this order, and the state must end as not connected. The second
    // text is what tells the user about the failure.
    void failedBluetoothConnectionIsSaid()
    {
        env->bluetooth->bonded = QList<BluetoothPrinter::Device> {{"BT-58", "00:11:22:33:44:55"}};
        env->bluetooth->connectSucceeds = false;
        PrinterScreen *s = open(QVariant("kitchen"), OS::Android);
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_2"));
        QVERIFY(tapRow(s, "bt_0"));
        QTRY_COMPARE(hook->messages, QStringList({"Connected", "Not Connect"}));
        QVERIFY(!s->state().btConnected);
    }

    // Feeds adapter states into the open screen and reads the flag and the messages after each. A
    // state that means the connection is going, such as TurningOff, has to clear btConnected
    // without waiting for AdapterOff.
    void adapterStatesWhileTheScreenIsShown()
    {
        env->bluetooth->bonded = QList<BluetoothPrinter::Device> {{"BT-58", "00:11:22:33:44:55"}};
        PrinterScreen *s = open(QVariant("cash"), OS::Android);
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_2"));
        QTRY_VERIFY(s->row("bt_0"));
        // A second scan does not subscribe again.
        runTask(s->state().initPlatformStateBT());
        // emitState() is followed directly by the check, so the screen has to handle the state
        // within the call.
        env->bluetooth->emitState(BluetoothPrinter::Connected);
        QVERIFY(s->state().btConnected);
        env->bluetooth->emitState(BluetoothPrinter::TurningOff);
        QVERIFY(!s->state().btConnected);
        env->bluetooth->emitState(BluetoothPrinter::AdapterOff);
        // Also proves the single subscription: a second one from the repeated scan would have
        // added this message twice.
        QCOMPARE(hook->messages, QStringList {"Please turn on bluetooth"});
        QVERIFY(win->nav.pop());
        settle();
        // The screen has been left, so this state must reach nobody and the count stays at one.
        env->bluetooth->emitState(BluetoothPrinter::AdapterOff);
        QCOMPARE(hook->messages.size(), 1);
    }

    void unreadablePairedDevicesLeaveAnEmptyList()
    {
        // No value means that the paired devices could not be read, as opposed to an empty list of
        // them.
        env->bluetooth->bonded = std::nullopt;
        PrinterScreen *s = open(QVariant("cash"), OS::IOS);
        QVERIFY(s);
        // No stored record on iOS: Bluetooth is chosen and scanned at once.
        QVERIFY(isSelected(s, "device_2"));
        // Waits for a sign that the scan has run. Without it the missing row would prove nothing,
        // as the scan might not have begun.
        QTRY_VERIFY(env->bluetooth->connectedAsked >= 1);
        settle();
        QVERIFY(!s->row("bt_0"));
        tapShown(s->saveButton());
        QCOMPARE(hook->messages, QStringList {tr_("select_bluetooth_printer")});
    }

    // The rows differ in whether the adapter already has a connection when the screen opens.
    void reopeningReconnectsTheStoredBluetoothPrinter_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::newRow("not connected") << false;
        QTest::newRow("already connected") << true;
    }
    // The stored printer is the second paired device, so selecting the first one would be noticed.
    // A connection is made on opening only when there is none, and btConnected ends up true in
    // both cases.
    void reopeningReconnectsTheStoredBluetoothPrinter()
    {
        QFETCH(bool, connected);
        KeyConst::saveString("cash_printer_info", PrinterFixtures::bluetoothRecord());
        env->bluetooth->connected = connected;
        env->bluetooth->bonded
            = QList<BluetoothPrinter::Device> {{"BT-80", "66:77:88:99:AA:BB"}, {"BT-58", "00:11:22:33:44:55"}};
        PrinterScreen *s = open(QVariant("cash"), OS::Android);
        QVERIFY(s);
        QTRY_VERIFY(isSelected(s, "bt_1"));
        QVERIFY(isSelected(s, "paper_58mm"));
        settle();
        QCOMPARE(env->bluetooth->connects.size(), connected ? 0 : 1);
        QTRY_VERIFY(s->state().btConnected);
    }

    // With Bluetooth, image mode affects only what is shown: after the preview closes the receipt
    // goes out as text commands, 25 entries ending in the cut, and not as a picture.
    void bluetoothTestInImageModeShowsThePreviewThenPrintsText()
    {
        outletSettings();
        env->bluetooth->bonded = QList<BluetoothPrinter::Device> {{"BT-58", "00:11:22:33:44:55"}};
        PrinterScreen *s = open(QVariant("cash"), OS::Android);
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_2"));
        QVERIFY(tapRow(s, "bt_0"));
        // The tap only starts the connection. The test waits for it, so that the test button is
        // not pressed with the printer still unconnected.
        QTRY_VERIFY(env->bluetooth->connected);
        QVERIFY(tapRow(s, "imageMode"));
        tapShown(s->testButton());
        QTRY_VERIFY(topDialog());
        QVERIFY(env->bluetooth->lines.isEmpty());
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_COMPARE(env->bluetooth->lines.size(), 25);
        QCOMPARE(env->bluetooth->lines[1], QStringLiteral("custom 0 1 Order - 101"));
        QCOMPARE(env->bluetooth->lines.last(), QStringLiteral("cut"));
    }

    // The screen in each look at a small and a large window; with TAVIKORN_GALLERY_DIR set the
    // pictures are written there.
    void looks_data() { addLooksAndSizes(); }
    // Takes two pictures for each look and size: the network form with an error under the port,
    // and the list of installed printers. Both are states in which the form is taller than when it
    // opens.
    void looks()
    {
        QFETCH(QString, look);
        QFETCH(QSize, size);
        GalleryLooks::apply(look);
        // Restores the look on every way out. A failing check returns from the function early, and
        // later tests would otherwise run in the changed look.
        const auto restore = qScopeGuard([] { GalleryLooks::reset(); });
        env->spooler->listed = {{"Counter Printer", "counter"}, {"Kitchen Pass", "kitchen-pass"}};
        env->usb->listed = QList<UsbTransport::Device> {attachedUsb()};
        // Set by hand because this test opens the screen with a window size and so does not go
        // through open().
        Platform::setOperatingSystem(OS::Linux);
        // The look and the size are part of the name, so that the pictures of different rows do
        // not overwrite each other.
        const QString name = QStringLiteral("printerscreen-%1-%2x%3").arg(look).arg(size.width()).arg(size.height());

        PrinterScreen *s = win->openPrinter(printerArgs("categorykitchen_3,5"), size);
        QVERIFY(s);
        retype(s->portField(), "");
        tapShown(s->saveButton());
        QTRY_VERIFY(!s->portField()->error().isEmpty());
        settle();
        // At the small window size the form has to shrink with the window and must not be cut off
        // at the side.
        QVERIFY(s->findChild<QWidget *>("printerBox")->width() <= size.width());
        QVERIFY(GalleryLooks::save(&win->window, name + "-network"));

        // The first screen is left before the record is stored and the second one opened, so the
        // new screen reads the record and s no longer points to the old one when it is used again.
        QVERIFY(win->nav.pop());
        settle();
        KeyConst::saveString("cash_printer_info", kInstalledCounter);
        s = win->openPrinter(QVariant("cash"), size);
        QVERIFY(s);
        QTRY_VERIFY(s->row("installed_1"));
        settle();
        QVERIFY(GalleryLooks::save(&win->window, name + "-installed"));
    }
};

// The test class is declared in a .cpp file, so the code that moc generates for it has to be
// included after the class. Without that include the meta object of the class is missing at link
// time.
TAVIKORN_TEST_MAIN(TestPrinterScreen)
#include "tst_printerscreen.moc"
