// The print transport of the job objects: which back-end a record opens, the padded-text flag it
// leaves, where each primitive goes, the column gaps, the end of a bill and the drawer pulse.
#include "EscPosDecoder.h"
#include "FakePrinter.h"
#include "PlatformFakes.h"
#include "PrinterFixtures.h"
#include "TestMain.h"
#include "printing/PrintTransport.h"

#include <QImage>
#include <stdexcept>

using Job = PrintTransport::Job;
using Kind = EscPosDecoder::Kind;
using Style = PrintTransport::Style;

// Jobs to network printers go over a real connection to the fake printer, while USB and spooler
// jobs end up in the lists of the fakes in TestEnv. The tests read both through lastJob() and
// jobsSent(), so most of them can run the same layout on several device types.
class TestPrintTransport : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakePrinter> printer;

    static QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

    // Maps the device type to a fixture record: "1" is a network printer, "2" Bluetooth, "3" raw
    // USB and anything else an installed printer. The network record points to the printer that
    // init() started.
    QString record(const QString &deviceType, const QString &paper) const
    {
        if (deviceType == QLatin1String("1"))
            return PrinterFixtures::networkRecord(*printer, paper);
        if (deviceType == QLatin1String("2"))
            return PrinterFixtures::bluetoothRecord(paper);
        if (deviceType == QLatin1String("3"))
            return PrinterFixtures::usbRecord(paper);
        return PrinterFixtures::installedRecord(paper);
    }

    // What the printer of that device type received in its last job, without the initialise
    // command of network printers.
    QByteArray lastJob(const QString &deviceType) const
    {
        // An empty result means that no job came, or for a network printer that it held nothing
        // beyond the initialise command.
        if (deviceType == QLatin1String("1")) {
            QByteArray job = printer->jobs().isEmpty() ? QByteArray() : printer->jobs().last();
            return job.startsWith(hex("1b40")) ? job.mid(2) : job;
        }
        if (deviceType == QLatin1String("3"))
            return env->usb->jobs.isEmpty() ? QByteArray() : env->usb->jobs.last().data;
        return env->spooler->jobs.isEmpty() ? QByteArray() : env->spooler->jobs.last().data;
    }

    // The sum over the three back-ends, so a job that went to the wrong one is counted as well.
    int jobsSent() const { return int(printer->jobs().size() + env->usb->jobs.size() + env->spooler->jobs.size()); }

    bool print(PrintTransport &t, const QString &rec, PrintTransport::Layout layout = {})
    {
        // Counted before the job, because the wait below looks for one more. The wait sits in a
        // lambda because a failing QTRY_COMPARE returns without a value, which a method returning
        // bool does not allow.
        const int before = int(printer->jobs().size());
        const bool printed = runTask(t.print(rec, std::move(layout)));
        // The network printer has its bytes once the connection is closed on its side too.
        if (printed && rec.contains(QLatin1String(R"("deviceType":"1")")))
            [&] { QTRY_COMPARE(int(printer->jobs().size()), before + 1); }();
        return printed;
    }

    static QString logoFile(const QString &dir)
    {
        QImage logo(250, 250, QImage::Format_ARGB32);
        logo.fill(Qt::black);
        const QString path = dir + QStringLiteral("/render.png");
        logo.save(path);
        return path;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        printer = std::make_unique<FakePrinter>();
        QVERIFY(printer->start());
    }
    void cleanup()
    {
        // Taken down in the reverse order of init().
        printer.reset();
        env.reset();
    }

    void paddedTextFlag_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<QString>("before"); // device type and paper of an earlier job, or ""
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("paper");
        QTest::addColumn<bool>("padded");
        // A bill for an installed 58 mm printer switches the flag off, so "4 58mm" as the earlier
        // job lets a row start with it off. A network printer switches it on again whatever the
        // paper.
        for (const char *paper : {"58mm", "79mm", "80mm", "60mm"})
            QTest::addRow("network, %s", paper) << Job::Bill << "4 58mm"
                                                << "1" << paper << true;
        // On narrow paper Bluetooth leaves the flag as the job before it did. This row and the
        // next differ only in that starting value.
        QTest::newRow("Bluetooth 58mm keeps off") << Job::Bill << "4 58mm"
                                                  << "2"
                                                  << "58mm" << false;
        QTest::newRow("Bluetooth 58mm keeps on") << Job::Bill << ""
                                                 << "2"
                                                 << "58mm" << true;
        QTest::newRow("Bluetooth 60mm keeps off") << Job::Kot << "4 58mm"
                                                  << "2"
                                                  << "60mm" << false;
        // On 80 mm paper Bluetooth does set the flag, here from off to on.
        QTest::newRow("Bluetooth 80mm") << Job::Bill << "4 58mm"
                                        << "2"
                                        << "80mm" << true;
        // On raw USB the kind of job matters on narrow paper: a bill switches the flag off, and
        // the KOT in the next row switches it on.
        QTest::newRow("USB bill 58mm") << Job::Bill << ""
                                       << "3"
                                       << "58mm" << false;
        QTest::newRow("USB KOT 58mm") << Job::Kot << "4 58mm"
                                      << "3"
                                      << "58mm" << true;
        QTest::newRow("USB bill 79mm") << Job::Bill << ""
                                       << "3"
                                       << "79mm" << true;
        QTest::newRow("USB bill 80mm") << Job::Bill << ""
                                       << "3"
                                       << "80mm" << true;
        // The unknown 60 mm paper is treated like 58 mm here, for the bill as well as for the KOT
        // below.
        QTest::newRow("USB bill 60mm") << Job::Bill << ""
                                       << "3"
                                       << "60mm" << false;
        QTest::newRow("USB KOT 60mm") << Job::Kot << "4 58mm"
                                      << "3"
                                      << "60mm" << true;
        // For installed printers the paper decides alone: 58 mm and 60 mm switch the flag off for
        // these jobs, 79 mm and 80 mm switch it on.
        QTest::newRow("spooler bill 58mm") << Job::Bill << ""
                                           << "4"
                                           << "58mm" << false;
        QTest::newRow("spooler KOT 58mm") << Job::Kot << ""
                                          << "4"
                                          << "58mm" << false;
        QTest::newRow("spooler label 58mm") << Job::Label << ""
                                            << "4"
                                            << "58mm" << false;
        QTest::newRow("spooler bill 79mm") << Job::Bill << ""
                                           << "4"
                                           << "79mm" << true;
        QTest::newRow("spooler KOT 80mm") << Job::Kot << ""
                                          << "4"
                                          << "80mm" << true;
        QTest::newRow("spooler bill 60mm") << Job::Bill << ""
                                           << "4"
                                           << "60mm" << false;
    }

    void paddedTextFlag()
    {
        QFETCH(Job, job);
        QFETCH(QString, before);
        QFETCH(QString, deviceType);
        QFETCH(QString, paper);
        QFETCH(bool, padded);
        PrintTransport t(job);
        // A new transport starts with the flag on, which is why rows without an earlier job begin
        // from there.
        QVERIFY(t.paddedText());
        if (!before.isEmpty()) {
            const QStringList earlier = before.split(u' ');
            print(t, record(earlier[0], earlier[1]));
        }
        // Starts as the opposite of the expected value, so the check below fails if the layout did
        // not run.
        bool during = !padded;
        print(t, record(deviceType, paper), [&during](PrintTransport &tr) -> QCoro::Task<void> {
            during = tr.paddedText();
            co_return;
        });
        QCOMPARE(t.paddedText(), padded);
        // The Bluetooth job does not open on this system and its layout does not run, so there is
        // nothing to compare. The record still sets flag, paper and width, which is why the result
        // of print() is not checked.
        if (deviceType != QLatin1String("2"))
            QCOMPARE(during, padded);
        QCOMPARE(t.paperSize(), paper);
        // The line width follows the paper of the last record, and 60 mm falls back to 37 columns.
        QCOMPARE(t.format().W(),
            paper == QLatin1String("80mm")       ? 48
                : paper == QLatin1String("79mm") ? 41
                : paper == QLatin1String("58mm") ? 30
                                                 : 37);
    }

    void narrowBill()
    {
        PrintTransport bill(Job::Bill);
        // Before the first job the paper depends on the kind of job: 78 mm for a bill and 79 mm
        // for a KOT.
        QCOMPARE(bill.paperSize(), QStringLiteral("78mm"));
        QCOMPARE(PrintTransport(Job::Kot).paperSize(), QStringLiteral("79mm"));
        print(bill, record("4", "58mm"));
        QVERIFY(bill.isNarrow());
        // The same transport prints on wider paper next, so the narrow state must follow the
        // latest record and not stick.
        print(bill, record("4", "79mm"));
        QVERIFY(!bill.isNarrow());
        // A KOT on the same 58 mm paper does not count as narrow.
        PrintTransport kot(Job::Kot);
        print(kot, record("4", "58mm"));
        QVERIFY(!kot.isNarrow());
    }

    // Crosses three device types with both modes. In image mode text, rows and rules are collected
    // as image rows, while feed, cut, picture, pulse and preset still go straight to the printer.
    void sinkOrder_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<bool>("imageMode");
        QTest::addColumn<QString>("primitive");
        QTest::addColumn<QString>("sink"); // "rows", "printer"
        const QStringList rowPrimitives {"text", "row", "rule", "image row"};
        const QStringList printerPrimitives {"feed", "cut", "picture", "pulse", "preset"};
        for (const char *type : {"1", "3", "4"}) {
            for (const QString &p : rowPrimitives) {
                QTest::addRow("%s, %s, image mode", type, qPrintable(p)) << type << true << p << "rows";
                // Without image mode an image row has nowhere to go. "none" matches neither sink
                // name below, so the test then expects no collected row and no bytes.
                QTest::addRow("%s, %s", type, qPrintable(p))
                    << type << false << p << (p == QLatin1String("image row") ? "none" : "printer");
            }
            for (const QString &p : printerPrimitives) {
                QTest::addRow("%s, %s, image mode", type, qPrintable(p)) << type << true << p << "printer";
                QTest::addRow("%s, %s", type, qPrintable(p)) << type << false << p << "printer";
            }
        }
    }

    void sinkOrder()
    {
        QFETCH(QString, deviceType);
        QFETCH(bool, imageMode);
        QFETCH(QString, primitive);
        QFETCH(QString, sink);
        PrintTransport t(Job::Bill);
        // Set before the job starts, so that the layout already finds the image rows as its sink.
        t.setImageMode(imageMode);
        PrintTransport::Sink during = PrintTransport::Sink::None;
        QVERIFY(print(t, record(deviceType, "80mm"), [&](PrintTransport &tr) -> QCoro::Task<void> {
            // Read inside the layout, because outside a job the sink is None.
            during = tr.sink();
            QImage picture(24, 24, QImage::Format_ARGB32);
            picture.fill(Qt::black);
            if (primitive == QLatin1String("text"))
                tr.text(QStringLiteral("Total"));
            else if (primitive == QLatin1String("row"))
                tr.row({{QStringLiteral("Total"), 6, {}}, {QStringLiteral("120.00"), 6, {}}});
            else if (primitive == QLatin1String("rule"))
                tr.rule();
            else if (primitive == QLatin1String("image row"))
                tr.addImageRow(tr.format().rowSpace());
            else if (primitive == QLatin1String("feed"))
                tr.feed(2);
            else if (primitive == QLatin1String("cut"))
                tr.cut();
            else if (primitive == QLatin1String("picture"))
                tr.image(picture);
            else if (primitive == QLatin1String("pulse"))
                tr.pulse(EscPos::Pin::Pin2);
            else
                tr.stylePreset({false, EscPosGenerator::Align::Center, 1, 1});
            co_return;
        }));
        const PrintTransport::Sink open
            = deviceType == QLatin1String("1") ? PrintTransport::Sink::Network : PrintTransport::Sink::Buffer;
        QCOMPARE(during, imageMode ? PrintTransport::Sink::ImageRows : open);
        // The layout does not call finishBill(), so the collected row is still there to be counted
        // after the job.
        QCOMPARE(t.imageRows().size(), sink == QLatin1String("rows") ? 1 : 0);
        // lastJob() removes the initialise command, so for a network printer too an empty result
        // means that the primitive wrote nothing.
        QCOMPARE(!lastJob(deviceType).isEmpty(), sink == QLatin1String("printer"));
    }

    // Without an open job the primitives are dropped. They must not pile up in the buffer either,
    // or they would come out with the next job.
    void outsideAJobNothingGoesAnywhere()
    {
        PrintTransport t(Job::Bill);
        QCOMPARE(t.sink(), PrintTransport::Sink::None);
        t.text(QStringLiteral("Total"));
        t.feed(1);
        t.cut();
        t.openDrawer();
        QVERIFY(t.buffer().isEmpty());
        QCOMPARE(jobsSent(), 0);
    }

    // These records fail before the layout runs: unreadable or incomplete ones, unknown device
    // types, and back-ends that the kind of job or the system does not support.
    void recordsThatPrintNothing_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<QString>("record");
        QTest::newRow("not JSON") << Job::Bill << "counter printer";
        QTest::newRow("no papersize") << Job::Bill << R"({"deviceType":"4","device":"{}"})";
        QTest::newRow("port abc") << Job::Kot
                                  << R"({"papersize":"80mm","deviceType":"1","ip":"127.0.0.1","port":"abc"})";
        QTest::newRow("device type 5") << Job::Bill << R"({"papersize":"80mm","deviceType":"5"})";
        QTest::newRow("empty device type") << Job::Kot << R"({"papersize":"80mm","deviceType":""})";
        QTest::newRow("Bluetooth on this system") << Job::Bill << PrinterFixtures::bluetoothRecord();
        // A label has no raw USB back-end, while bills and KOTs print with the same kind of
        // record.
        QTest::newRow("label on raw USB") << Job::Label << PrinterFixtures::usbRecord();
        QTest::newRow("label on Bluetooth") << Job::Label << PrinterFixtures::bluetoothRecord();
    }

    void recordsThatPrintNothing()
    {
        QFETCH(Job, job);
        QFETCH(QString, record);
        PrintTransport t(job);
        bool ran = false;
        QVERIFY(!print(t, record, [&ran](PrintTransport &tr) -> QCoro::Task<void> {
            ran = true;
            tr.openDrawer();
            co_return;
        }));
        // The layout must not even start, and the fake printer must not see a connection, so a
        // failure halfway would be noticed.
        QVERIFY(!ran);
        QCOMPARE(jobsSent(), 0);
        QCOMPARE(printer->accepted(), 0);
    }

    void labelsPrintOnNetworkAndSpooler_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::newRow("network") << "1";
        QTest::newRow("installed printer") << "4";
    }

    // The counterpart of the label rows above: these two device types do print labels. The double
    // space in the text has to arrive unchanged.
    void labelsPrintOnNetworkAndSpooler()
    {
        QFETCH(QString, deviceType);
        PrintTransport t(Job::Label);
        QVERIFY(print(t, record(deviceType, "80mm"), [](PrintTransport &tr) -> QCoro::Task<void> {
            tr.text(QStringLiteral("Token 12  1/2"));
            co_return;
        }));
        QCOMPARE(EscPosDecoder::decode(lastJob(deviceType)).lines(), QStringList {"Token 12  1/2"});
    }

    void columnGaps_data()
    {
        QTest::addColumn<Job>("job");
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<int>("gap");
        QTest::newRow("bill, network") << Job::Bill << "1" << 5;
        QTest::newRow("KOT, network") << Job::Kot << "1" << 5;
        QTest::newRow("bill, USB") << Job::Bill << "3" << 5;
        QTest::newRow("KOT, USB") << Job::Kot << "3" << 5;
        QTest::newRow("bill, spooler") << Job::Bill << "4" << 5;
        // KOTs and labels for an installed printer use the wide gap of 10, while the bill on the
        // same printer has 5.
        QTest::newRow("KOT, spooler") << Job::Kot << "4" << 10;
        QTest::newRow("label, spooler") << Job::Label << "4" << 10;
    }

    void columnGaps()
    {
        QFETCH(Job, job);
        QFETCH(QString, deviceType);
        QFETCH(int, gap);
        PrintTransport t(job);
        // Twelve cells of 32 dots: "ab" fits beside a gap of 5, not beside one of 10.
        QVERIFY(print(t, record(deviceType, "58mm"), [](PrintTransport &tr) -> QCoro::Task<void> {
            // At 12 dots a character "ab" needs 24. A gap of 5 leaves 32 - 5 = 27 dots and one
            // line, a gap of 10 leaves 22 and the cell wraps to a second line.
            QList<PrintTransport::Column> cells;
            for (int i = 0; i < 12; ++i)
                cells.append({QStringLiteral("ab"), 1, {}});
            tr.row(cells);
            co_return;
        }));
        QCOMPARE(EscPosDecoder::decode(lastJob(deviceType)).lines().size(), gap == 5 ? 1 : 2);
    }

    void drawerOnly_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QByteArray>("bytes");
        // A network printer gets a single pulse. Raw USB and installed printers get two, the one
        // for pin 5 before the one for pin 2.
        QTest::newRow("network") << "1" << hex("1b70303330");
        QTest::newRow("raw USB") << "3" << hex("1b70313330 1b70303330");
        QTest::newRow("installed printer") << "4" << hex("1b70313330 1b70303330");
    }

    void drawerOnly()
    {
        QFETCH(QString, deviceType);
        QFETCH(QByteArray, bytes);
        PrintTransport t(Job::Bill);
        QVERIFY(print(t, record(deviceType, "80mm"), [](PrintTransport &tr) -> QCoro::Task<void> {
            tr.openDrawer();
            co_return;
        }));
        // The whole job is compared, so a feed or cut added to a job that just opens the drawer
        // would fail here.
        QCOMPARE(lastJob(deviceType), bytes);
        if (deviceType == QLatin1String("1"))
            QCOMPARE(printer->jobs().last(), hex("1b40") + bytes);
    }

    void billTail_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<bool>("imageMode");
        // Tells whether the renderer delivers a picture. It has no effect without image mode,
        // where the renderer is not asked.
        QTest::addColumn<bool>("rendered");
        QTest::addColumn<bool>("withPulse");
        QTest::addColumn<QList<Kind>>("kinds");
        QTest::addColumn<QList<int>>("pulses");
        // The end that the bills share: two feeds and then the cut. The pulses come after it, so
        // the drawer opens once the paper is cut.
        const QList<Kind> cut {Kind::Feed, Kind::Feed, Kind::Cut};
        const QList<Kind> pictureCut = QList<Kind> {Kind::Picture} + cut;
        QTest::newRow("network, text") << "1" << false << false << true
                                       << (QList<Kind> {Kind::Text} + cut + QList<Kind> {Kind::Pulse})
                                       << QList<int> {2};
        QTest::newRow("spooler, text") << "4" << false << false << true
                                       << (QList<Kind> {Kind::Text} + cut + QList<Kind> {Kind::Pulse, Kind::Pulse})
                                       << QList<int> {5, 2};
        QTest::newRow("network, image mode")
            << "1" << true << true << true << (pictureCut + QList<Kind> {Kind::Pulse}) << QList<int> {2};
        QTest::newRow("USB, image mode") << "3" << true << true << true
                                         << (pictureCut + QList<Kind> {Kind::Pulse, Kind::Pulse}) << QList<int> {5, 2};
        // If the renderer returns no picture, the bill text is missing, but feeds, cut and pulses
        // are still sent, so the drawer opens all the same.
        QTest::newRow("image mode, render closed without a picture")
            << "4" << true << false << true << (cut + QList<Kind> {Kind::Pulse, Kind::Pulse}) << QList<int> {5, 2};
        // With withPulse false the slip ends at the cut and the drawer stays shut.
        QTest::newRow("wallet slip") << "4" << false << false << false << (QList<Kind> {Kind::Text} + cut)
                                     << QList<int> {};
    }

    void billTail()
    {
        QFETCH(QString, deviceType);
        QFETCH(bool, imageMode);
        QFETCH(bool, rendered);
        QFETCH(bool, withPulse);
        QFETCH(QList<Kind>, kinds);
        QFETCH(QList<int>, pulses);
        PrintTransport t(Job::Bill);
        t.setImageMode(imageMode);
        const QString picture = logoFile(env->dir());
        // Records the paper and the number of rows for each call of the renderer.
        QList<QPair<QString, int>> asked;
        // The captures of a coroutine lambda live in the lambda object and not in the coroutine,
        // so render must stay alive until print() is done. Here it is a local variable of the
        // test.
        PrintTransport::ImageRenderer render
            = [&](QString paper, QList<PrintFormat::Row> rows) -> QCoro::Task<std::optional<QString>> {
            asked.append({paper, int(rows.size())});
            co_return rendered ? std::optional<QString>(picture) : std::nullopt;
        };
        QVERIFY(print(t, record(deviceType, "79mm"), [&](PrintTransport &tr) -> QCoro::Task<void> {
            tr.text(QStringLiteral("Thank you"));
            co_await tr.finishBill(render, withPulse);
        }));
        const EscPosDecoder d = EscPosDecoder::decode(lastJob(deviceType));
        QList<Kind> seen;
        // The decoder can report other kinds of commands too. They are left out so that the order
        // of the main steps can be compared.
        for (Kind k : d.kinds())
            if (k == Kind::Text || k == Kind::Picture || k == Kind::Feed || k == Kind::Cut || k == Kind::Pulse)
                seen << k;
        QCOMPARE(seen, kinds);
        QCOMPARE(d.pulses(), pulses);
        // The first feed is 1 and the last is 5, the one just before the cut.
        QCOMPARE(d.all(Kind::Feed).first().value, 1);
        QCOMPARE(d.all(Kind::Feed).last().value, 5);
        if (imageMode) {
            // The renderer is asked once, with the paper of the record and the single row that the
            // text call left.
            QCOMPARE(asked, (QList<QPair<QString, int>> {{"79mm", 1}}));
            if (rendered)
                QCOMPARE(d.pictures().first().bands, 11);
        } else {
            // Without image mode the text has gone to the printer already, and finishBill() must
            // not call the renderer.
            QVERIFY(asked.isEmpty());
        }
    }

    // Covers the three back-ends that open on this system, as each must clear its state between
    // jobs.
    void eachJobStartsAfresh_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::newRow("network") << "1";
        QTest::newRow("raw USB") << "3";
        QTest::newRow("installed printer") << "4";
    }

    void eachJobStartsAfresh()
    {
        QFETCH(QString, deviceType);
        PrintTransport t(Job::Bill);
        for (const QString &text : {QStringLiteral("first"), QStringLiteral("second")})
            QVERIFY(print(t, record(deviceType, "80mm"), [text](PrintTransport &tr) -> QCoro::Task<void> {
                tr.text(text);
                co_return;
            }));
        QCOMPARE(jobsSent(), 2);
        // The second job holds its own line alone, so nothing of the first was left in the
        // transport.
        QCOMPARE(EscPosDecoder::decode(lastJob(deviceType)).lines(), QStringList {"second"});
        if (deviceType == QLatin1String("1"))
            QCOMPARE(printer->accepted(), 2);
    }

    // An exception from the layout does not lose the job: the text made before it is sent, and
    // print() still returns true.
    void aFailingLayoutStillSendsWhatItMade()
    {
        PrintTransport t(Job::Kot);
        QVERIFY(print(t, record("4", "80mm"), [](PrintTransport &tr) -> QCoro::Task<void> {
            tr.text(QStringLiteral("KOT 17"));
            throw std::runtime_error("bad line");
            // Not reached, but the keyword makes the lambda a coroutine. Without it the exception
            // would leave the call itself and not come through the returned task.
            co_return;
        }));
        QCOMPARE(EscPosDecoder::decode(lastJob("4")).lines(), QStringList {"KOT 17"});
    }

    void backEndsGetTheirTarget()
    {
        PrintTransport t(Job::Kot);
        QVERIFY(print(t, PrinterFixtures::installedRecord("80mm", "Kitchen Printer", "kitchen")));
        // The spooler is given the display name from the record and not the queue name "kitchen".
        // No layout is passed, and the back-end gets a job even so.
        QCOMPARE(env->spooler->jobs.last().printer, QStringLiteral("Kitchen Printer"));
        QVERIFY(print(t, PrinterFixtures::usbRecord()));
        // The ids in the record must reach the back-end as numbers.
        QCOMPARE(env->usb->jobs.last().vendorId, quint16(0x0416));
        QCOMPARE(env->usb->jobs.last().productId, quint16(0x5011));

        // A failing back-end fails the job.
        env->spooler->accept = false;
        QVERIFY(!print(t, PrinterFixtures::installedRecord()));
    }
};

TAVIKORN_TEST_MAIN(TestPrintTransport)
#include "tst_printtransport.moc"
