// The print spooler through a real CUPS daemon (the private one CTest starts), with raw queues
// that pass each job on to a fake network printer.
#include "CupsFixture.h"
#include "EscPosDecoder.h"
#include "FakePrinter.h"
#include "LogCapture.h"
#include "PrinterFixtures.h"
#include "TestMain.h"
#include "platform/Platform.h"
#include "platform/PrintSpooler.h"
#include "printing/PrintTransport.h"

// Each test gets its own environment, fake printer and queues. The daemon is shared, so queue
// names are made unique and cleanup() removes what the test added.
class TestPrintSpooler : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakePrinter> printer;
    // Names of the queues that were really added, which cleanup() has to remove again.
    QStringList queues;

    // Returns the queue name even when adding failed. A failure shows in the size of queues or in
    // the print that follows.
    QString addQueue(const QString &stem, const QString &description = {})
    {
        const QString name = CupsFixture::uniqueQueue(stem);
        if (CupsFixture::addRawQueue(name, printer->port(), description))
            queues << name;
        return name;
    }

private slots:
    void init()
    {
        if (CupsFixture::server().isEmpty())
            QSKIP("needs the private CUPS daemon of the test run (ctest starts it)");
        env = std::make_unique<TestEnv>();
        printer = std::make_unique<FakePrinter>();
        QVERIFY(printer->start());
    }

    void cleanup()
    {
        // The queues go first, while the printer they deliver to still exists.
        for (const QString &q : std::as_const(queues))
            CupsFixture::removeQueue(q);
        queues.clear();
        printer.reset();
        env.reset();
    }

    void listsPrintersByDisplayName()
    {
        const QString described = addQueue(QStringLiteral("counter"), QStringLiteral("Front Counter"));
        const QString plain = addQueue(QStringLiteral("kitchen"));
        QCOMPARE(queues.size(), 2);
        DesktopPrintSpooler spooler(CupsFixture::server());
        const QList<PrintSpooler::Queue> listed = runTask(spooler.queues());
        // The description serves as the display name. A queue without one is listed with its queue
        // name in both places.
        QVERIFY(listed.contains(PrintSpooler::Queue {QStringLiteral("Front Counter"), described}));
        QVERIFY(listed.contains(PrintSpooler::Queue {plain, plain}));
    }

    void oneRawJobByteForByte_data()
    {
        QTest::addColumn<bool>("byDisplayName");
        QTest::newRow("by display name") << true;
        QTest::newRow("by queue name") << false;
    }

    void oneRawJobByteForByte()
    {
        QFETCH(bool, byDisplayName);
        const QString queue = addQueue(QStringLiteral("raw"), QStringLiteral("Raw Counter"));
        // 64 KiB in which each of the 256 byte values occurs 256 times, so a filter that changed
        // line feeds, zeros or control bytes would show.
        QByteArray data;
        for (int i = 0; i < 64 * 1024; ++i)
            data += char(i % 256);
        DesktopPrintSpooler spooler(CupsFixture::server());
        QVERIFY(runTask(spooler.printRaw(byDisplayName ? QStringLiteral("Raw Counter") : queue, data)));
        // The daemon delivers the job on its own time after accepting it, hence the long wait.
        QTRY_COMPARE_WITH_TIMEOUT(printer->jobs().size(), 1, 20000);
        QVERIFY(printer->jobs().first() == data);
        QList<CupsFixture::Job> jobs;
        // The daemon may mark the job as completed a little after the printer has its bytes, so
        // the list is fetched again on each try.
        QTRY_VERIFY((jobs = CupsFixture::jobs(queue)).size() == 1 && jobs.first().completed);
        QCOMPARE(jobs.first().title, PrintSpooler::documentName);
        QCOMPARE(jobs.first().format, QStringLiteral("application/vnd.cups-raw"));
    }

    void unknownPrinterSendsNothing()
    {
        addQueue(QStringLiteral("known"), QStringLiteral("Known Printer"));
        DesktopPrintSpooler spooler(CupsFixture::server());
        LogCapture log;
        // Another queue exists at this point, so the job must fail instead of falling back to that
        // one.
        QVERIFY(!runTask(spooler.printRaw(QStringLiteral("Nobody's Printer"), QByteArrayLiteral("x"))));
        QVERIFY(log.contains(QStringLiteral("print spooler has no printer Nobody's Printer")));
        QCOMPARE(printer->accepted(), 0);
    }

    void unreachableSpooler()
    {
        // Supplies a port that refuses connections. Listing then gives an empty list, and printing
        // returns false.
        FakePrinter closed(FakePrinter::Mode::Refuse);
        QVERIFY(closed.start());
        DesktopPrintSpooler spooler(QStringLiteral("127.0.0.1:%1").arg(closed.port()));
        QVERIFY(runTask(spooler.queues()).isEmpty());
        QVERIFY(!runTask(spooler.printRaw(QStringLiteral("Counter"), QByteArrayLiteral("x"))));
    }

    void drawerOnlyThroughTheSpooler()
    {
        const QString queue = addQueue(QStringLiteral("drawer"), QStringLiteral("Cash Counter"));
        // PrintTransport finds its spooler through Platform, so the real one has to be installed
        // before the job starts.
        Platform::setPrintSpooler(std::make_unique<DesktopPrintSpooler>(CupsFixture::server()));
        PrintTransport t(PrintTransport::Job::Bill);
        const QString record
            = PrinterFixtures::installedRecord(QStringLiteral("80mm"), QStringLiteral("Cash Counter"), queue);
        QVERIFY(runTask(t.print(record, [](PrintTransport &tr) -> QCoro::Task<void> {
            tr.openDrawer();
            co_return;
        })));
        QTRY_COMPARE_WITH_TIMEOUT(printer->jobs().size(), 1, 20000);
        // The job holds two pulses and nothing else, neither feed nor cut. The space in the hex
        // text is skipped by fromHex().
        QCOMPARE(printer->jobs().first(), QByteArray::fromHex("1b70313330 1b70303330"));
        QCOMPARE(EscPosDecoder::decode(printer->jobs().first()).pulses(), QList<int>({5, 2}));
    }
};

TAVIKORN_TEST_MAIN(TestPrintSpooler)
#include "tst_printspooler.moc"
