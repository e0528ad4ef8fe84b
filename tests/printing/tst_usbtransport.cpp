// Raw USB printing through libusb, against the stand-in this program links in libusb's place.
#include "EscPosDecoder.h"
#include "LibusbStandIn.h"
#include "LogCapture.h"
#include "PrinterFixtures.h"
#include "TestMain.h"
#include "platform/Platform.h"
#include "platform/UsbTransport.h"
#include "printing/PrintTransport.h"

#include <libusb.h>

using Setup = LibusbStandIn::Setup;

class TestUsbTransport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // The i / 251 term keeps blocks of 256 bytes from being alike, which i * 7 alone would make
    // them: byte 0 is 0, byte 256 is 1792 + 1, which gives 1. A lost or swapped chunk therefore
    // shows in a comparison.
    static QByteArray pattern(int size)
    {
        QByteArray data(size, '\0');
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 7 + i / 251) & 0xFF);
        return data;
    }

    static UsbTransport::Result sendResult(const QByteArray &data)
    {
        DesktopUsbTransport usb;
        return runTask(usb.send(0x0416, 0x5011, data));
    }
    static bool send(const QByteArray &data) { return sendResult(data) == UsbTransport::Result::Sent; }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        env.reset();
        LibusbStandIn::reset();
    }

    // The order matters to libusb: automatic detaching is switched on before the claim it acts on,
    // and the configuration is set while no interface is claimed. It is set only for a device that
    // reports 0 as its active configuration.
    void callSequence_data()
    {
        QTest::addColumn<int>("active");
        QTest::addColumn<QStringList>("calls");
        const QStringList start {"init", "open 0416:5011", "auto detach 1", "config descriptor 0"};
        const QStringList end {"claim 0", "bulk", "release 0", "close", "exit"};
        QTest::newRow("unconfigured device") << 0 << start + QStringList {"set configuration 1"} + end;
        QTest::newRow("configuration already set") << 1 << start + end;
    }

    void callSequence()
    {
        QFETCH(int, active);
        QFETCH(QStringList, calls);
        Setup setup;
        setup.activeConfiguration = active;
        LibusbStandIn::reset(setup);
        QVERIFY(send(QByteArrayLiteral("KOT 17\n")));
        const LibusbStandIn::Record r = LibusbStandIn::record();
        QCOMPARE(r.calls, calls);
        // The first OUT endpoint, not the IN endpoint before it.
        QCOMPARE(r.endpoints, QList<unsigned char> {0x02});
        QCOMPARE(r.timeouts, QList<unsigned> {1000});
        QCOMPARE(r.received, QByteArrayLiteral("KOT 17\n"));
        // Both counters at 0 mean that the handle was closed and the context given back.
        QCOMPARE(r.openHandles, 0);
        QCOMPARE(r.contexts, 0);
    }

    void deviceNotThere()
    {
        Setup setup;
        setup.deviceThere = false;
        LibusbStandIn::reset(setup);
        LogCapture log;
        QCOMPARE(sendResult(QByteArrayLiteral("x")), UsbTransport::Result::NotOpened);
        QVERIFY(log.contains(QStringLiteral("USB not open")));
        // Without a handle there is nothing to close, but the context from "init" still has to be
        // left with "exit".
        QCOMPARE(LibusbStandIn::record().calls, QStringList({"init", "open 0416:5011", "exit"}));
    }

    void interfaceNotClaimed()
    {
        Setup setup;
        setup.claimFails = true;
        LibusbStandIn::reset(setup);
        LogCapture log;
        QCOMPARE(sendResult(QByteArrayLiteral("x")), UsbTransport::Result::NotClaimed);
        QVERIFY(log.contains(QStringLiteral("USB claim interface fail")));
        const LibusbStandIn::Record r = LibusbStandIn::record();
        QVERIFY(r.calls.contains(QStringLiteral("close")));
        QVERIFY(!r.calls.contains(QStringLiteral("bulk")));
        // An interface that was not claimed must not be released, while the handle, which was
        // opened, still has to be closed.
        QVERIFY(!r.calls.contains(QStringLiteral("release 0")));
        QCOMPARE(r.openHandles, 0);
        QCOMPARE(r.contexts, 0);
    }

    void largeJobArrivesWhole()
    {
        LibusbStandIn::reset();
        const QByteArray data = pattern(200 * 1000);
        QVERIFY(send(data));
        const LibusbStandIn::Record r = LibusbStandIn::record();
        QCOMPARE(r.received.size(), data.size());
        QVERIFY(r.received == data);
        // Makes sure that the job was really split; otherwise the limit on each length below would
        // prove little.
        QVERIFY(r.lengths.size() > 1);
        for (int length : r.lengths)
            QVERIFY(length <= DesktopUsbTransport::chunkBytes);
        for (unsigned timeout : r.timeouts)
            QCOMPARE(timeout, DesktopUsbTransport::chunkTimeoutMs);
    }

    // "transfer" is the zero-based number of the transfer that goes short, "takes" the bytes it
    // accepts and "result" its libusb code, 0 being success. Success with fewer bytes goes on from
    // where the device stopped, but success with no bytes has to end the job, or the loop would
    // make no headway.
    void shortTransfers_data()
    {
        QTest::addColumn<int>("transfer");
        QTest::addColumn<int>("takes");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("whole");
        QTest::newRow("time-out part way stops") << 1 << 100 << int(LIBUSB_ERROR_TIMEOUT) << false;
        QTest::newRow("stall stops") << 0 << 0 << int(LIBUSB_ERROR_PIPE) << false;
        QTest::newRow("short but successful goes on with the rest") << 1 << 100 << 0 << true;
        QTest::newRow("nothing taken stops") << 2 << 0 << 0 << false;
    }

    void shortTransfers()
    {
        QFETCH(int, transfer);
        QFETCH(int, takes);
        QFETCH(int, result);
        QFETCH(bool, whole);
        Setup setup;
        setup.shortTransfer = transfer;
        setup.shortTakes = takes;
        setup.shortResult = result;
        LibusbStandIn::reset(setup);
        LogCapture log;
        // Has to be longer than two chunks, as the last row disturbs transfer 2, the third one.
        const QByteArray data = pattern(100 * 1000);
        QCOMPARE(send(data), whole);
        const LibusbStandIn::Record r = LibusbStandIn::record();
        if (whole) {
            QVERIFY(r.received == data);
        } else {
            // Everything up to the failing transfer, and nothing after it.
            QCOMPARE(r.received.size(), qsizetype(transfer) * DesktopUsbTransport::chunkBytes + takes);
            QVERIFY(data.startsWith(r.received));
            // The time-out row disturbs transfer 1, so two transfers are on record; the stall at
            // transfer 0 leaves one. A failed transfer is not tried again.
            QCOMPARE(r.lengths.size(), transfer + 1);
            QVERIFY(log.contains(QStringLiteral("USB transfer fail")));
        }
        // Holds for whole and broken jobs alike: an error part way must not skip the clean-up.
        QCOMPARE(r.calls.mid(r.calls.size() - 3), QStringList({"release 0", "close", "exit"}));
    }

    void attachedDevicesWithTheirTexts()
    {
        Setup setup;
        // A device without a product text stays in the list, with that text empty and the other
        // two in place.
        setup.product.clear();
        LibusbStandIn::reset(setup);
        DesktopUsbTransport usb;
        const std::optional<QList<UsbTransport::Device>> listed = runTask(usb.devices());
        QVERIFY(listed);
        const UsbTransport::Device expected {QStringLiteral("/dev/bus/usb/001/004"), 0x0416, 0x5011, 1,
            QStringLiteral("Winbond"), QString(), QStringLiteral("SN123")};
        QCOMPARE(*listed, QList<UsbTransport::Device> {expected});
        const LibusbStandIn::Record r = LibusbStandIn::record();
        // The device is opened to read its texts and closed again before the list is freed, and
        // the context goes last.
        QCOMPARE(r.calls, QStringList({"init", "device list", "open device", "close", "free device list", "exit"}));
        QCOMPARE(r.openHandles, 0);
        QCOMPARE(r.contexts, 0);
    }

    // Tells an empty list from no list: with nothing attached the answer is a list without
    // entries, while a failed libusb start gives no value at all.
    void noDevicesOrNoUsbLayer_data()
    {
        QTest::addColumn<bool>("initFails");
        QTest::addColumn<bool>("ready");
        QTest::newRow("nothing attached") << false << true;
        QTest::newRow("layer not started") << true << false;
    }
    void noDevicesOrNoUsbLayer()
    {
        QFETCH(bool, initFails);
        QFETCH(bool, ready);
        Setup setup;
        setup.initFails = initFails;
        setup.deviceThere = false;
        LibusbStandIn::reset(setup);
        DesktopUsbTransport usb;
        const std::optional<QList<UsbTransport::Device>> listed = runTask(usb.devices());
        QCOMPARE(listed.has_value(), ready);
        if (listed)
            QVERIFY(listed->isEmpty());
    }

    void aJobThroughTheTransport()
    {
        LibusbStandIn::reset();
        // PrintTransport is not handed a transport here, so the real one has to be installed in
        // Platform before the print starts.
        Platform::setUsbTransport(std::make_unique<DesktopUsbTransport>());
        PrintTransport t(PrintTransport::Job::Kot);
        QVERIFY(runTask(t.print(PrinterFixtures::usbRecord(), [](PrintTransport &tr) -> QCoro::Task<void> {
            tr.text(QStringLiteral("KOT 17"));
            tr.cut();
            // Makes the lambda a coroutine. Without it the body would be a plain function that
            // returns no task.
            co_return;
        })));
        // Decoding the received bytes checks the text and the single cut without tying the test to
        // the exact ESC/POS bytes around them.
        const EscPosDecoder d = EscPosDecoder::decode(LibusbStandIn::record().received);
        QCOMPARE(d.lines(), QStringList {"KOT 17"});
        QCOMPARE(d.count(EscPosDecoder::Kind::Cut), 1);
    }
};

TAVIKORN_TEST_MAIN(TestUsbTransport)
#include "tst_usbtransport.moc"
