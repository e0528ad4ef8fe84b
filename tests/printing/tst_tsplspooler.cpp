// Label commands through a real CUPS daemon to the printer behind a raw queue: every command
// arrives as a job of its own, in order, byte for byte.
#include "CupsFixture.h"
#include "FakePrinter.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "TsplGoldens.h"
#include "platform/Platform.h"
#include "platform/PrintSpooler.h"
#include "printing/BarcodePrint.h"
#include "printing/BarcodePrintKOT.h"

// Sends the golden labels through DesktopPrintSpooler and a private CUPS daemon to a FakePrinter
// listening on a port, and compares the jobs that arrive. init() starts the printer before it adds
// a queue for its port, then stores that queue as the barcode printer; the label classes come
// last, as they look the record up.
class TestTsplSpooler : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakePrinter> printer;
    QString queue;

    // Puts back the line end that the golden lists leave out: "CLS" is expected as the five bytes
    // of CLS, CR and LF.
    static QList<QByteArray> asJobs(const QStringList &commands)
    {
        QList<QByteArray> out;
        for (const QString &c : commands)
            out << c.toUtf8() + "\r\n";
        return out;
    }

private slots:
    void init()
    {
        if (CupsFixture::server().isEmpty())
            QSKIP("needs the private CUPS daemon of the test run (ctest starts it)");
        env = std::make_unique<TestEnv>();
        printer = std::make_unique<FakePrinter>();
        QVERIFY(printer->start());
        queue = CupsFixture::uniqueQueue(QStringLiteral("tspl"));
        QVERIFY(CupsFixture::addRawQueue(queue, printer->port(), QStringLiteral("Label Printer")));
        // Set after TestEnv is made, so that nothing the environment installs takes its place.
        Platform::setPrintSpooler(std::make_unique<DesktopPrintSpooler>(CupsFixture::server()));
        const InstalledPrinter stored = InstalledPrinter::fromQueue(QStringLiteral("Label Printer"), queue);
        QVERIFY(PrinterRole::barcode.save(PrinterRecord::forInstalled(QStringLiteral("80mm"), stored)));
    }

    void cleanup()
    {
        // The name is still empty when init() skipped the test before making a queue.
        if (!queue.isEmpty())
            CupsFixture::removeQueue(queue);
        queue.clear();
        printer.reset();
        env.reset();
    }

    void orderLabel()
    {
        BarcodePrintKOT kot;
        runTask(kot.init());
        QVERIFY(kot.printer());
        runTask(kot.setData(TsplGoldens::orderLabelData()));
        const QList<QByteArray> expected = asJobs(TsplGoldens::orderLabel());
        // CUPS delivers after setData() has returned, so the test waits for the number of jobs
        // first, and then compares order and content.
        QTRY_COMPARE_WITH_TIMEOUT(printer->jobs().size(), expected.size(), 30000);
        QCOMPARE(printer->jobs(), expected);
    }

    void itemLabel()
    {
        RecordingUiHook ui;
        BarcodePrint print;
        runTask(print.init());
        QVERIFY(print.isOpen());
        const Json request {
            {"brandName", "Cafe"}, {"item", "Tea"}, {"barcode", "8901234567890"}, {"price", "12.00"}, {"noCopy", 3}};
        runTask(print.setData(request, BarcodePrint::size50x25));
        const QList<QByteArray> expected = asJobs(TsplGoldens::item50x25());
        QTRY_COMPARE_WITH_TIMEOUT(printer->jobs().size(), expected.size(), 30000);
        QCOMPARE(printer->jobs(), expected);
        QVERIFY(ui.messages.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestTsplSpooler)
#include "tst_tsplspooler.moc"
