// Jobs on network printers: what reaches the printer and when, and how a job ends when the
// printer is not there, does not answer, stops reading or drops the line. Waits run on the fake
// clock, so the time-outs pass at once.
#include "EscPosDecoder.h"
#include "FakeClock.h"
#include "FakePrinter.h"
#include "PrinterFixtures.h"
#include "TestMain.h"
#include "printing/NetworkPrinterClient.h"
#include "printing/PrintTransport.h"

#include <QCoro/QCoroSignal>

using Kind = EscPosDecoder::Kind;
using Mode = FakePrinter::Mode;

// Sends jobs through PrintTransport to a FakePrinter on a real socket. Quick jobs are run to their
// end with runTask(); for the others the test keeps the task, steps the clock or releases a gate,
// and then collects the result. The mode given to the fake decides how the printer misbehaves.
class TestNetworkPrinter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // fromHex() skips characters that are not hex digits, so the expected bytes can be written in
    // groups with spaces.
    static QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

    // A layout that sends `text`, then records that it ran.
    static PrintTransport::Layout sending(const QString &text, bool *ran = nullptr)
    {
        // The captures live in the lambda and not in the coroutine's frame, so the layout must
        // outlive the task it returns. The flag behind ran must live as long; a null pointer means
        // nobody asks.
        return [text, ran](PrintTransport &t) -> QCoro::Task<void> {
            t.text(text);
            if (ran)
                *ran = true;
            co_return;
        };
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void initialiseComesFirst()
    {
        FakePrinter printer;
        QVERIFY(printer.start());
        PrintTransport t(PrintTransport::Job::Bill);
        auto drawer = [](PrintTransport &tr) -> QCoro::Task<void> {
            tr.openDrawer();
            co_return;
        };
        QVERIFY(runTask(t.print(PrinterFixtures::networkRecord(printer), drawer)));
        QTRY_COMPARE(printer.jobs().size(), 1);
        // The first two bytes are ESC @, the initialise command, which the layout did not ask for.
        // The other five come from openDrawer(), and the exact match rules out further output.
        QCOMPARE(printer.jobs().first(), hex("1b40 1b70303330"));
    }

    void rowsGoOutAsTheyAreMade()
    {
        FakePrinter printer;
        QVERIFY(printer.start());
        PrintTransport t(PrintTransport::Job::Kot);
        PrinterWakeUp gate;
        auto layout = [&gate](PrintTransport &tr) -> QCoro::Task<void> {
            tr.text(QStringLiteral("KOT 17"));
            // Holds the layout between its two rows until the test emits done(). A signal sent
            // before this wait began would be lost and the job would hang.
            co_await qCoro(&gate, &PrinterWakeUp::done);
            tr.text(QStringLiteral("2 x Masala Dosa"));
        };
        QCoro::Task<bool> job = t.print(PrinterFixtures::networkRecord(printer), layout);
        // The first row reaches the printer while the layout is still waiting.
        QTRY_VERIFY(printer.received() > 2 + qsizetype(QByteArrayLiteral("KOT 17").size()));
        // With bytes already at the printer and the job still open, the rows cannot have been
        // collected and sent at the end.
        QVERIFY(!job.isReady());
        emit gate.done();
        QTRY_VERIFY(job.isReady());
        QVERIFY(runTask(std::move(job)));
        QTRY_COMPARE(printer.jobs().size(), 1);
        QCOMPARE(EscPosDecoder::decode(printer.jobs().first()).lines(), QStringList({"KOT 17", "2 x Masala Dosa"}));
    }

    void refusedPrinterPrintsNothing()
    {
        FakePrinter printer(Mode::Refuse);
        QVERIFY(printer.start());
        PrintTransport t(PrintTransport::Job::Bill);
        bool ran = false;
        QVERIFY(!runTask(t.print(PrinterFixtures::networkRecord(printer), sending(QStringLiteral("Bill"), &ran))));
        // The layout runs after the connection is made, so a refusal leaves ran false and no sink
        // chosen.
        QVERIFY(!ran);
        QCOMPARE(t.sink(), PrintTransport::Sink::None);
    }

    void silentPrinterGivesUpAtTheConnectTimeOut_data()
    {
        QTest::addColumn<int>("timeoutMs");
        // Zero stands for leaving the transport's own default in place, so both the default and
        // the setter are covered.
        QTest::newRow("default") << 0;
        QTest::newRow("set shorter") << 1500;
    }

    void silentPrinterGivesUpAtTheConnectTimeOut()
    {
        QFETCH(int, timeoutMs);
        FakePrinter printer(Mode::HungConnect);
        QVERIFY(printer.start());
        PrintTransport t(PrintTransport::Job::Bill);
        if (timeoutMs > 0)
            t.setConnectTimeoutMs(timeoutMs);
        bool ran = false;
        QCoro::Task<bool> job = t.print(PrinterFixtures::networkRecord(printer), sending(QStringLiteral("Bill"), &ran));
        QVERIFY(!job.isReady());
        // The moment at which the job must give up. For the second row it is 1500: the clock goes
        // to 1499, where the job must still be waiting, and one more millisecond ends it.
        const qint64 timeout = timeoutMs > 0 ? timeoutMs : NetworkPrinterClient::defaultConnectTimeoutMs;
        env->clock->advance(timeout - 1);
        // Its connect timeout still runs, so the job cannot have given up yet.
        QCOMPARE(env->clock->timersDueAt(timeout), 1);
        QVERIFY(!job.isReady());
        env->clock->advance(1);
        QTRY_VERIFY(job.isReady());
        QVERIFY(!runTask(std::move(job)));
        QVERIFY(!ran);
        // The printer did not accept a connection, so the failure came from connecting and not
        // from a later stage of the job.
        QCOMPARE(printer.accepted(), 0);
    }

    void printerThatStopsReadingFailsAtTheDeadline_data()
    {
        QTest::addColumn<int>("deadlineMs");
        QTest::newRow("default") << 0;
        QTest::newRow("set shorter") << 10000;
    }

    void printerThatStopsReadingFailsAtTheDeadline()
    {
        QFETCH(int, deadlineMs);
        FakePrinter printer(Mode::NeverRead);
        QVERIFY(printer.start());
        PrintTransport t(PrintTransport::Job::Kot);
        if (deadlineMs > 0)
            t.setJobDeadlineMs(deadlineMs);
        bool ran = false;
        // Far more than the socket buffers of both ends hold.
        QCoro::Task<bool> job
            = t.print(PrinterFixtures::networkRecord(printer), sending(QString(24 << 20, u'x'), &ran));
        // 24 << 20 is 25,165,824 characters. The layout gets through handing them over although
        // the printer reads nothing, so what remains unfinished is the sending.
        QTRY_VERIFY(ran);
        QCOMPARE(printer.accepted(), 1);
        QVERIFY(!job.isReady());
        // Only the job deadline can end this job: the connection stands and the printer neither
        // reads nor closes it.
        env->clock->advance(deadlineMs > 0 ? deadlineMs : NetworkPrinterClient::defaultDeadlineMs);
        QTRY_VERIFY(job.isReady());
        QVERIFY(!runTask(std::move(job)));
    }

    void droppedLineFailsTheJob()
    {
        // The printer closes the line after 1000 bytes of a text of 4,194,304 characters. The
        // clock is not moved here, so the failure has to come from the lost connection and not
        // from a time-out.
        FakePrinter printer(Mode::DropAfter, 1000);
        QVERIFY(printer.start());
        PrintTransport t(PrintTransport::Job::Kot);
        QCoro::Task<bool> job = t.print(PrinterFixtures::networkRecord(printer), sending(QString(4 << 20, u'x')));
        QTRY_VERIFY(job.isReady());
        QVERIFY(!runTask(std::move(job)));
        QVERIFY(printer.received() >= 1000);
        // A job that was cut off does not count as a received job, even though its first bytes
        // arrived.
        QVERIFY(printer.jobs().isEmpty());
    }

    void eachJobHasItsOwnConnection()
    {
        FakePrinter printer;
        QVERIFY(printer.start());
        PrintTransport t(PrintTransport::Job::Bill);
        QVERIFY(runTask(t.print(PrinterFixtures::networkRecord(printer), sending(QStringLiteral("first")))));
        QVERIFY(runTask(t.print(PrinterFixtures::networkRecord(printer), sending(QStringLiteral("second")))));
        QTRY_COMPARE(printer.jobs().size(), 2);
        // The same transport object is used twice, yet the printer sees two connections, and both
        // jobs begin with their own initialise command.
        QCOMPARE(printer.accepted(), 2);
        for (int i = 0; i < 2; ++i) {
            const EscPosDecoder d = EscPosDecoder::decode(printer.jobs()[i]);
            QCOMPARE(d.kinds().first(), Kind::Init);
            QCOMPARE(d.lines(), QStringList {i == 0 ? QStringLiteral("first") : QStringLiteral("second")});
        }
    }

    void aJobObjectRunsOneJobAtATime()
    {
        FakePrinter printer;
        QVERIFY(printer.start());
        PrintTransport t(PrintTransport::Job::Kot);
        PrinterWakeUp gate;
        auto held = [&gate](PrintTransport &tr) -> QCoro::Task<void> {
            tr.text(QStringLiteral("held"));
            co_await qCoro(&gate, &PrinterWakeUp::done);
        };
        QCoro::Task<bool> first = t.print(PrinterFixtures::networkRecord(printer), held);
        // Makes sure the first job is really under way before the second is tried.
        QTRY_VERIFY(printer.accepted() == 1);
        bool ran = false;
        // The second call fails at once instead of queueing, and its layout does not run.
        QVERIFY(!runTask(t.print(PrinterFixtures::networkRecord(printer), sending(QStringLiteral("second"), &ran))));
        QVERIFY(!ran);
        emit gate.done();
        // The refused call must leave the first job intact: it finishes once the gate opens and
        // prints its own row alone.
        QVERIFY(runTask(std::move(first)));
        QTRY_COMPARE(printer.jobs().size(), 1);
        QCOMPARE(EscPosDecoder::decode(printer.jobs().first()).lines(), QStringList {"held"});
    }
};

TAVIKORN_TEST_MAIN(TestNetworkPrinter)
#include "tst_networkprinter.moc"
