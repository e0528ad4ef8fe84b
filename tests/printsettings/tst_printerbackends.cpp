// The printer test of the setup screen on the real back-ends: raw USB through libusb (the stand-in
// this program links in its place) and the spooler through the private CUPS daemon of the run.
#include "CupsFixture.h"
#include "EscPosDecoder.h"
#include "FakePrinter.h"
#include "LibusbStandIn.h"
#include "PrinterScreenFixture.h"
#include "core/AppLocalizations.h"
#include "core/AppPaths.h"
#include "core/KeyConst.h"
#include "platform/PrintSpooler.h"
#include "platform/UsbTransport.h"
#include "ui/controls/VelkoRadio.h"

#include <QDir>

using Setup = LibusbStandIn::Setup;

namespace {

// Both conditions are needed: "exit" alone does not prove that data was sent, and "bulk" alone may
// be seen while the job is still running. The list is copied once so that both look at the same
// moment.
bool usbJobEnded()
{
    const QStringList calls = LibusbStandIn::record().calls;
    return calls.contains(QStringLiteral("bulk")) && calls.endsWith(QStringLiteral("exit"));
}

} // namespace

class TestPrinterBackends : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrinterWindow> win;
    RecordingUiHook *hook = nullptr;
    // Queues a test added to the daemon. They are noted here so that cleanup() removes them even
    // when the test stopped halfway.
    QStringList queues;

    PrinterScreen *openOnLibusb(const QString &tag, const Setup &setup = {})
    {
        LibusbStandIn::reset(setup);
        Platform::setUsbTransport(std::make_unique<DesktopUsbTransport>());
        Platform::setOperatingSystem(Platform::OperatingSystem::Linux);
        return win->openPrinter(QVariant(tag));
    }

private slots:
    void init()
    {
        win = std::make_unique<PrinterWindow>();
        hook = &win->hook;
        // The demo receipt prints this name as its second line, which the USB test checks.
        KeyConst::saveString("restaurant_name", "Saffron House");
    }
    void cleanup()
    {
        win.reset();
        for (const QString &q : std::as_const(queues))
            CupsFixture::removeQueue(q);
        queues.clear();
        LibusbStandIn::reset();
    }

    void usbTestSendsTheShortDemo()
    {
        PrinterScreen *s = openOnLibusb("cash");
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_3"));
        QTRY_VERIFY(s->row("usb_0"));
        QCOMPARE(s->row("usb_0")->text(), QStringLiteral("POS-80 Winbond"));
        QVERIFY(tapRow(s, "usb_0"));
        tapShown(s->testButton());
        QTRY_VERIFY(usbJobEnded());
        const LibusbStandIn::Record r = LibusbStandIn::record();
        // Nothing may stay open after a job: every handle closed and every context ended.
        QCOMPARE(r.openHandles, 0);
        QCOMPARE(r.contexts, 0);
        const EscPosDecoder d = EscPosDecoder::decode(r.received);
        QStringList lines;
        // Collapses the padding used for alignment, so the text can be compared without counting
        // spaces.
        for (const QString &line : d.lines())
            lines << line.simplified();
        QCOMPARE(lines.first(), QStringLiteral("Order - 101"));
        QCOMPARE(lines[1], QStringLiteral("Saffron House"));
        QCOMPARE(lines.last(), QStringLiteral("- Spicy, with ketchup"));
        QCOMPARE(d.kinds().last(), EscPosDecoder::Kind::Cut);
        QVERIFY(hook->messages.isEmpty());
    }

    void unclaimedInterfaceIsSaid()
    {
        Setup setup;
        // The device is still found and listed; the failure comes when the test print tries to
        // claim it.
        setup.claimFails = true;
        PrinterScreen *s = openOnLibusb("kitchen", setup);
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_3"));
        QVERIFY(tapRow(s, "usb_0"));
        tapShown(s->testButton());
        QTRY_COMPARE(hook->messages, QStringList {"USB Device not support"});
        const LibusbStandIn::Record r = LibusbStandIn::record();
        QVERIFY(r.received.isEmpty());
        // Even without a transfer the device is closed before the library is ended. The last two
        // calls are taken whatever came before them: of 9 calls, mid(7).
        QCOMPARE(r.calls.mid(r.calls.size() - 2), QStringList({"close", "exit"}));
    }

    void deviceWithoutASerialNumberIsNotListed()
    {
        Setup setup;
        setup.serialNumber.clear();
        PrinterScreen *s = openOnLibusb("cash", setup);
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_3"));
        // Waits for the scan to finish. Otherwise the missing row would prove nothing, as it could
        // simply not have been added yet.
        QTRY_VERIFY(LibusbStandIn::record().calls.contains("free device list"));
        settle();
        QVERIFY(!s->row("usb_0"));
        QCOMPARE(LibusbStandIn::record().openHandles, 0);
        // With no device to choose, the test button asks for one instead of printing.
        tapShown(s->testButton());
        QCOMPARE(hook->messages, QStringList {tr_("select_usb_device")});
    }

    void usbLayerThatDidNotStartIsAskedAgain()
    {
        Setup setup;
        setup.initFails = true;
        PrinterScreen *s = openOnLibusb("cash", setup);
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_3"));
        QTRY_COMPARE(LibusbStandIn::record().calls.count("init"), 1);
        QTRY_VERIFY(s->row("device_3") && qobject_cast<VelkoRadio *>(s->row("device_3"))->isSelected());
        QVERIFY(!s->row("usb_0"));
        // Clears the failure and the recorded calls. The second tap hits a choice that is already
        // selected, and must scan again all the same.
        LibusbStandIn::reset();
        QVERIFY(tapRow(s, "device_3"));
        QTRY_VERIFY(s->row("usb_0"));
    }

    void usbTestInImageModeSendsThePictureAndDeletesIt()
    {
        PrinterScreen *s = openOnLibusb("cash");
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_3"));
        QVERIFY(tapRow(s, "usb_0"));
        QVERIFY(tapRow(s, "imageMode"));
        tapShown(s->testButton());
        QTRY_VERIFY(topDialog());
        // The picture is shown first, and nothing is sent while that dialog is open.
        QVERIFY(LibusbStandIn::record().received.isEmpty());
        // A tap close to the corner of the dialog closes it, after which the job runs.
        tapThroughWindow(topDialog(), QPoint(2, 2));
        QTRY_VERIFY(usbJobEnded());
        const EscPosDecoder d = EscPosDecoder::decode(LibusbStandIn::record().received);
        QCOMPARE(d.pictures().size(), 1);
        QCOMPARE(d.pictures().first().width, 500);
        // The picture file made for the job must not stay in the data folder.
        QVERIFY(QDir(AppPaths::dataDir()).entryList({"*.png"}).isEmpty());
    }

    void installedTestGoesThroughTheSpooler()
    {
        if (CupsFixture::server().isEmpty())
            QSKIP("needs the private CUPS daemon of the test run (ctest starts it)");
        // Listens on a port of its own. The raw queue passes the bytes on unchanged, so the
        // decoder sees what the application sent.
        FakePrinter printer;
        QVERIFY(printer.start());
        const QString queue = CupsFixture::uniqueQueue(QStringLiteral("setup"));
        // Jobs go to the printer of that display name: one no other test of the daemon uses.
        const QString shownName = QStringLiteral("Pass ") + queue;
        QVERIFY(CupsFixture::addRawQueue(queue, printer.port(), shownName));
        queues << queue;
        // Points the real spooler at the private daemon, so the printers of the machine are not
        // involved.
        Platform::setPrintSpooler(std::make_unique<DesktopPrintSpooler>(CupsFixture::server()));
        PrinterScreen *s = win->openPrinter(QVariant("kitchen"));
        QVERIFY(s);
        QVERIFY(tapRow(s, "device_4"));
        QString row;
        QTRY_VERIFY_WITH_TIMEOUT(s->row("installed_0"), 20000);
        // The daemon may hold queues of other tests, so the position is not known beforehand. The
        // rows are walked until an index is missing, and the one showing display name and queue
        // name on two lines is taken.
        for (int i = 0; s->row(QStringLiteral("installed_%1").arg(i)); ++i)
            if (s->row(QStringLiteral("installed_%1").arg(i))->text() == shownName + u'\n' + queue)
                row = QStringLiteral("installed_%1").arg(i);
        QVERIFY(!row.isEmpty());
        QVERIFY(tapRow(s, row));
        tapShown(s->testButton());
        // The job passes through another process before it arrives, hence the long limit of 20
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(printer.jobs().size(), 1, 20000);
        const EscPosDecoder d = EscPosDecoder::decode(printer.jobs().first());
        QCOMPARE(d.lines().first().trimmed(), QStringLiteral("Order - 101"));
        QCOMPARE(d.kinds().last(), EscPosDecoder::Kind::Cut);
    }
};

TAVIKORN_TEST_MAIN(TestPrinterBackends)
#include "tst_printerbackends.moc"
