// The labels of an order: one per whole unit, half a second apart, numbered in starting order, to
// the barcode printer one after the other or to the label printer as ESC/POS rows.
#include "EscPosDecoder.h"
#include "FakeClock.h"
#include "FakePrinter.h"
#include "PlatformFakes.h"
#include "PrinterFixtures.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "orders/Order.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "printing/LabelPrintReceipt.h"

#include <QCoreApplication>

namespace {

// Takes its time over every command, as a busy spooler does.
class SlowLabelSpooler : public FakePrintSpooler
{
public:
    // Waits 400 ms on the test's clock and records the command after that, so overlapping callers
    // would show up as interleaved commands. At nine commands a label takes 3600 ms, far more than
    // the 500 ms between two labels.
    QCoro::Task<bool> printRaw(QString printer, QByteArray data) override
    {
        co_await Platform::clock().delay(400);
        jobs.append({printer, data});
        co_return true;
    }
};

// The quantity stays a text, as in an order, so tests can pass values such as "abc" or "0.5".
LabelLine labelLine(const QString &qty, const QString &name)
{
    LabelLine l;
    l.quantity = qty;
    l.name = name;
    return l;
}

// An order without lines and without a comment. Its time, 2024-01-30 14:05:33, is printed as
// "30-01 14:05", and the missing comment keeps a barcode label at nine commands.
SendOrderPojo labelOrder()
{
    SendOrderPojo o;
    o.token = QStringLiteral("T7");
    o.orderNo = QStringLiteral("1042");
    o.orderTime = QStringLiteral("2024-01-30 14:05:33");
    o.orderType = QStringLiteral("Take Away");
    o.payMode = QStringLiteral("1");
    o.payModeTxt = QStringLiteral("Cash");
    return o;
}

} // namespace

// Starts label jobs and moves the fake clock to the moments at which labels are due. What was sent
// is read back from the fake spooler for the barcode printer and from a FakePrinter for the label
// printer, while the recording hook shows messages and progress.
class TestOrderLabels : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    // Declared after env and reset before it, so the hook goes away while the environment still
    // stands.
    std::unique_ptr<RecordingUiHook> ui;

    // Meets the three conditions for a barcode label: the switch is on, a record is saved and its
    // queue is among the installed printers. A failed QVERIFY in here leaves this helper but does
    // not stop the calling test.
    void useBarcodePrinter(const QString &queue = QStringLiteral("tsc"))
    {
        QVERIFY(KeyConst::saveVal(SettingKey::BarcodePrinterOn, true));
        const InstalledPrinter printer = InstalledPrinter::fromQueue(QStringLiteral("Label Printer"), queue);
        QVERIFY(PrinterRole::barcode.save(PrinterRecord::forInstalled(QStringLiteral("80mm"), printer)));
        env->spooler->listed = {{QStringLiteral("Label Printer"), queue}};
    }

    static QStringList commandsOf(const QList<FakePrintSpooler::Job> &jobs)
    {
        QStringList out;
        // Drops the two bytes that end a command so that tests compare bare text. A job must hold
        // at least two bytes.
        for (const FakePrintSpooler::Job &j : jobs)
            out << QString::fromUtf8(j.data.chopped(2));
        return out;
    }

    // The count and item of each label sent, "2/5 Latte", in the order they went out.
    static QStringList labelsOf(const QStringList &commands)
    {
        QStringList out;
        QString count;
        for (const QString &c : commands) {
            // The command at 10, 10 holds the count in brackets, so "(2/5)" yields "2/5". The one
            // at 10, 85 holds the item. Split at the quotes, part 1 is the font and part 3 the
            // text, and the item closes the pair. A label without a count and an item therefore
            // comes out as a single space.
            if (c.startsWith(QLatin1String("TEXT 10, 10, ")))
                count = c.section(u'(', 1).section(u')', 0, 0);
            else if (c.startsWith(QLatin1String("TEXT 10, 85, ")))
                out << count + QLatin1Char(' ') + c.section(u'"', 3, 3);
        }
        return out;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<RecordingUiHook>();
    }

    void cleanup()
    {
        ui.reset();
        env.reset();
    }

    void oneLabelPerUnitHalfASecondApart()
    {
        useBarcodePrinter();
        LabelPrintReceipt job;
        QCoro::Task<void> run
            = job.createLabelReceipt(labelOrder(), {labelLine("3", "Latte"), labelLine("2", "Mocha")});
        // Progress opens as soon as the job starts, before its first wait.
        QCOMPARE(ui->progressDepth, 1);
        // Even the first label waits its full 500 ms, so one millisecond earlier nothing may have
        // gone out.
        env->clock->advance(499);
        QVERIFY(env->spooler->jobs.isEmpty());
        const QStringList expected {"1/5 Latte", "2/5 Latte", "3/5 Latte", "4/5 Mocha", "5/5 Mocha"};
        for (int n = 1; n <= 5; ++n) {
            // The next label still waits for its moment.
            QCOMPARE(env->clock->timersDueAt(n * 500), 1);
            // The clock stands at 499, so the first step is 1 ms and the later ones 500. Labels
            // fall due at 500, 1000, 1500, 2000 and 2500.
            env->clock->advance(n == 1 ? 1 : 500);
            // Comparing the first n expected labels proves that one label went out in this step,
            // and in the right order. The count runs on across lines: 3 Latte and 2 Mocha make 5.
            QTRY_COMPARE(labelsOf(commandsOf(env->spooler->jobs)), expected.mid(0, n));
        }
        QTRY_VERIFY(run.isReady());
        QCOMPARE(ui->progressDepth, 0);
        const QStringList first = commandsOf(env->spooler->jobs).mid(0, 9);
        QCOMPARE(first.value(5), QStringLiteral("TEXT 15, 60, \"3.EFT\", 0, 1 , 1, \"30-01 14:05   Take Away  \" "));
        QCOMPARE(first.value(8), QStringLiteral("PRINT 1"));
    }

    void noUnitsNoLabels_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::newRow("zero") << "0";
        QTest::newRow("not a number") << "abc";
        // Only whole units count, so 0.5 gives 0 labels, just as a text that is not a number does.
        QTest::newRow("below one") << "0.5";
    }

    void noUnitsNoLabels()
    {
        QFETCH(QString, qty);
        useBarcodePrinter();
        LabelPrintReceipt job;
        // The job ends without the clock being moved, so it does not wait when there is nothing to
        // print. Progress is still opened once and closed.
        runTask(job.createLabelReceipt(labelOrder(), {labelLine(qty, "Latte")}));
        QCOMPARE(ui->progressShown, 1);
        QCOMPARE(ui->progressDepth, 0);
        // Ten label intervals pass, which would bring out a label that was scheduled by mistake.
        env->clock->advance(5000);
        QVERIFY(env->spooler->jobs.isEmpty());
    }

    void bothSwitchesOff()
    {
        // No printer is set up here: the label and barcode switches are both off in a new
        // environment. The job stops with a message before it opens progress.
        LabelPrintReceipt job;
        runTask(job.createLabelReceipt(labelOrder(), {labelLine("1", "Latte")}));
        QCOMPARE(ui->messages, QStringList {tr_("disable_label_printer")});
        QCOMPARE(ui->progressShown, 0);
    }

    void orderLinesWhenNoneGivenAndCancelledKeepsItsNumber()
    {
        useBarcodePrinter();
        SendOrderPojo order = labelOrder();
        Order cancelled;
        cancelled.quantity = QStringLiteral("1");
        cancelled.dishnm = QStringLiteral("Tea");
        cancelled.status = QStringLiteral("3");
        Order cake;
        cake.quantity = QStringLiteral("1.5"); // its whole part
        cake.dishnm = QStringLiteral("Cake");
        order.order = QList<Order> {cancelled, cake};
        LabelPrintReceipt job;
        // The empty list makes the job fall back on the order's own lines, and false keeps the
        // progress display closed.
        QCoro::Task<void> run = job.createLabelReceipt(order, {}, false);
        env->clock->advance(1000);
        QTRY_VERIFY(run.isReady());
        // The cancelled Tea still takes number 1, so Cake is 2 of 2 and not 1 of 1. The label of
        // the cancelled line goes out with neither count nor item, hence the lone space.
        QCOMPARE(labelsOf(commandsOf(env->spooler->jobs)), QStringList({" ", "2/2 Cake"}));
        QCOMPARE(ui->progressShown, 0);
    }

    void aSlowSpoolerNeverMixesTwoLabels()
    {
        useBarcodePrinter();
        auto slow = std::make_unique<SlowLabelSpooler>();
        // The list of installed printers is copied before the swap; without it the new spooler
        // would not know the queue and the job would stop with a message.
        slow->listed = env->spooler->listed;
        // Ownership passes to Platform in the next step, so this plain pointer is how the test
        // still reaches the recorded jobs.
        SlowLabelSpooler *spooler = slow.get();
        Platform::setPrintSpooler(std::move(slow));
        LabelPrintReceipt job;
        QCoro::Task<void> run
            = job.createLabelReceipt(labelOrder(), {labelLine("2", "Latte"), labelLine("1", "Mocha")});
        // Each poll moves the fake clock by 100 ms and then asks whether the job is done. The
        // 60000 is a limit in real time.
        QVERIFY(QTest::qWaitFor([&] { return env->clock->advance(100), run.isReady(); }, 60000));
        const QStringList commands = commandsOf(spooler->jobs);
        QCOMPARE(commands.size(), 27); // nine commands a label without an order comment
        QCOMPARE(labelsOf(commands), QStringList({"1/3 Latte", "2/3 Latte", "3/3 Mocha"}));
        // Label n must occupy commands 9n to 9n + 8, so label 1 starts at 9 and prints at 17. A
        // command of another label in between would shift these positions.
        for (int label = 0; label < 3; ++label) {
            QCOMPARE(commands.value(label * 9), QStringLiteral("SIZE 60 mm,40 mm"));
            QCOMPARE(commands.value(label * 9 + 8), QStringLiteral("PRINT 1"));
        }
    }

    void escPosLabelOnANetworkPrinter()
    {
        FakePrinter printer;
        QVERIFY(printer.start());
        QVERIFY(KeyConst::saveVal(SettingKey::LabelPrinterOn, true));
        // The record points at the fake printer. With the barcode switch left off, the job takes
        // the label printer's way.
        QVERIFY(KeyConst::saveString(SettingKey::LabelPrinterInfo, PrinterFixtures::networkRecord(printer)));
        LabelLine sweets = labelLine("1", "Kaju Katli");
        sweets.weight = QStringLiteral("0.500");
        sweets.unitShortName = QStringLiteral("kg");
        sweets.variationNames = {QStringLiteral("Silver"), QStringLiteral("Boxed")};
        LabelPrintReceipt job;
        QCoro::Task<void> run = job.createLabelReceipt(labelOrder(), {sweets});
        env->clock->advance(500);
        QTRY_VERIFY(run.isReady());
        QTRY_COMPARE(printer.jobs().size(), 1);
        const EscPosDecoder decoded = EscPosDecoder::decode(printer.jobs().first());
        QStringList lines;
        // Trimmed because the position of a row on the paper does not matter to these checks.
        for (const QString &l : decoded.lines())
            lines << l.trimmed();
        QVERIFY2(lines.contains(tr_("txt_token").toUpper() + QStringLiteral(" # T7")), qPrintable(decoded.describe()));
        QVERIFY2(lines.contains(QStringLiteral("Kaju Katli 0.500kg")), qPrintable(decoded.describe()));
        QVERIFY2(lines.contains(QStringLiteral("Silver, Boxed")), qPrintable(decoded.describe()));
        // Unlike the barcode labels, these carry no count.
        QVERIFY(!decoded.describe().contains(QLatin1String("1/1")));
        // The item line in the narrower font B at double width; its sub-rows back in font A.
        int styled = 0;
        for (const EscPosDecoder::Event &e : decoded.all(EscPosDecoder::Kind::Text)) {
            if (e.text.trimmed() == QLatin1String("Kaju Katli 0.500kg")) {
                QCOMPARE(e.style, (EscPosDecoder::Style {true, 0, 2, 1, true}));
                ++styled;
            }
            if (e.text.trimmed() == QLatin1String("Silver, Boxed")) {
                QCOMPARE(e.style, (EscPosDecoder::Style {true, 0, 1, 1, false}));
                ++styled;
            }
        }
        // Both rows must have been found exactly once; otherwise the style checks in the loop
        // could be skipped without notice.
        QCOMPARE(styled, 2);
        QCOMPARE(decoded.count(EscPosDecoder::Kind::Cut), 0);
        QCOMPARE(decoded.count(EscPosDecoder::Kind::Feed), 0);
        QVERIFY(env->spooler->jobs.isEmpty());
        QVERIFY(ui->messages.isEmpty());
    }

    void aRefusedLabelPrinterSkipsItsLabelOnly()
    {
        FakePrinter refused(FakePrinter::Mode::Refuse);
        QVERIFY(refused.start());
        QVERIFY(KeyConst::saveVal(SettingKey::LabelPrinterOn, true));
        QVERIFY(KeyConst::saveString(SettingKey::LabelPrinterInfo, PrinterFixtures::networkRecord(refused)));
        LabelPrintReceipt job;
        QCoro::Task<void> run = job.createLabelReceipt(labelOrder(), {labelLine("2", "Latte")});
        // The first of the two labels falls due here and meets the refusing printer.
        env->clock->advance(500);
        FakePrinter second;
        QVERIFY(second.start());
        // Changing the record between the labels works because it is read again for a label when
        // its turn comes. The second label is due at 1000 ms and reaches the new printer.
        QVERIFY(KeyConst::saveString(SettingKey::LabelPrinterInfo, PrinterFixtures::networkRecord(second)));
        env->clock->advance(500);
        QTRY_VERIFY(run.isReady());
        QTRY_COMPARE(second.jobs().size(), 1);
        // A refused connection passes without a message, and the job still closes its progress.
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(ui->progressDepth, 0);
    }

    void unlistedBarcodePrinterSaysSo()
    {
        useBarcodePrinter();
        // The saved record names the queue "tsc", but the system now lists just "other".
        env->spooler->listed = {{QStringLiteral("Other"), QStringLiteral("other")}};
        LabelPrintReceipt job;
        QCoro::Task<void> run = job.createLabelReceipt(labelOrder(), {labelLine("1", "Latte")});
        env->clock->advance(500);
        QTRY_VERIFY(run.isReady());
        QCOMPARE(ui->messages, QStringList {tr_("select_installed_printer")});
        QVERIFY(env->spooler->jobs.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestOrderLabels)
#include "tst_orderlabels.moc"
