// Whole cash-printer jobs as the printer reads them back: the fixture bill on an 80 mm network
// printer, through a 58 mm queue of the real spooler and in image mode, and every slip on 58 and
// 80 mm paper.
#include "CashGoldens.h"
#include "CashPrintFixture.h"
#include "CupsFixture.h"
#include "FakeClock.h"
#include "SlipFixtures.h"
#include "UiTestHelpers.h"
#include "platform/Platform.h"
#include "platform/PrintSpooler.h"
#include "printing/ShowImage.h"

#include <QWidget>

// Compares whole jobs with stored texts, so that a change in any command, space or row shows up.
// The bytes the fake printer received are decoded into a description, and sameAsGolden() compares
// it with the golden text. The bill takes three ways to that printer: directly over the network,
// through a queue of a real print daemon, and as one picture drawn by a dialog. The other slips
// only take the network way, each on both paper widths.
class TestCashGoldens : public QObject
{
    Q_OBJECT

    std::unique_ptr<CashPrintFixture> f;

    static QString describe(const QByteArray &bytes) { return EscPosDecoder::decode(bytes).describe(); }

    // Shows the difference line by line, so a changed golden is quick to read.
    static bool sameAsGolden(const QString &actual, const QString &golden)
    {
        if (actual == golden)
            return true;
        const QStringList a = actual.split(u'\n');
        const QStringList g = golden.split(u'\n');
        // The loop runs to the longer of the two texts. value() gives an empty string past the end
        // of a list, so a job that stops early or prints too much is reported at the first extra
        // line that has text.
        for (qsizetype i = 0; i < qMax(a.size(), g.size()); ++i)
            if (a.value(i) != g.value(i)) {
                qWarning().noquote() << "line" << i + 1 << "printed:" << a.value(i)
                                     << "\n        golden: " << g.value(i);
                break;
            }
        // The whole output follows the first difference, unquoted and with real line breaks, so
        // that it can be set beside the golden text.
        qWarning().noquote() << "printed:\n" + actual;
        return false;
    }

private slots:
    void init() { f = std::make_unique<CashPrintFixture>(); }
    void cleanup() { f.reset(); }

    void billOnANetworkPrinter()
    {
        f->useCashPrinter("1", "80mm");
        const QString printed
            = describe(f->print(PrintFormat::p_placeorder, {.orderJson = BillFixtures::fixtureOrder()}));
        QVERIFY(sameAsGolden(printed, CashGoldens::bill80Network));
    }

    // The queue forwards to the fake printer's port, so the job passes through the real daemon and
    // still ends where the test can read it. The queue, the spooler and the printer record must be
    // in place before the job is made.
    void billThroughASpoolerQueue()
    {
        // Without the private daemon the case is skipped and does not fall back to the print
        // system of the machine.
        if (CupsFixture::server().isEmpty())
            QSKIP("needs the private CUPS daemon of the test run (ctest starts it)");
        const QString queue = CupsFixture::uniqueQueue(QStringLiteral("bill"));
        QVERIFY(CupsFixture::addRawQueue(queue, f->printer->port(), QStringLiteral("Bill Counter")));
        Platform::setPrintSpooler(std::make_unique<DesktopPrintSpooler>(CupsFixture::server()));
        CashPrintFixture::setText("cash_printer_info",
            PrinterFixtures::installedRecord(QStringLiteral("58mm"), QStringLiteral("Bill Counter"), queue));
        OtherPrintReceipt job(nullptr, *f->provider, PrintFormat::p_placeorder);
        runTask(job.createOtherReceiptData({.orderJson = BillFixtures::fixtureOrder()}));
        // A finished task only means that the spooler has the job. The daemon delivers it later in
        // its own process, hence the wait of up to 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(f->printer->jobs().size(), 1, 20000);
        // The queue is removed before the comparison, because a failed QVERIFY returns at once and
        // would leave it behind in the daemon.
        CupsFixture::removeQueue(queue);
        QVERIFY(sameAsGolden(describe(f->printer->jobs().first()), CashGoldens::bill58Spooler));
    }

    // In this mode the bill is laid out in a dialog and sent as a picture, so its text cannot be
    // read back from the bytes. The test therefore checks two things: the commands around the
    // picture, and the rows that were handed to the renderer.
    void billInImageMode()
    {
        f->useCashPrinter("1", "80mm");
        CashPrintFixture::setText("adv_bill", "yes");
        QWidget screen;
        screen.resize(1000, 800);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QList<PrintFormat::Row> rendered;
        // The hook keeps a copy of the rows and then calls the real renderer, so the usual path
        // still runs. The copy has to be taken first, as the rows are moved on in the next
        // statement.
        OtherPrintReceipt::setImageRenderer([&rendered](QObject *context, QString paper, QList<PrintFormat::Row> rows) {
            rendered = rows;
            return ShowImage::renderFor(context, std::move(paper), std::move(rows));
        });
        OtherPrintReceipt job(&screen, *f->provider, PrintFormat::p_placeorder);
        // The task is kept and not run to its end here: it waits for timers of the test clock,
        // which only moves when the loop below advances it.
        auto task = job.createOtherReceiptData({.orderJson = BillFixtures::fixtureOrder()});
        // Connected and laid out, the job waits for the dialog, whose steps run on the test clock.
        QTRY_VERIFY(!rendered.isEmpty());
        // At most 60 steps of 50 ms each, which bounds the wait at 3 seconds of test time.
        // settle() follows every step so that work due at that moment is done before the clock
        // moves on.
        for (int ms = 0; ms < 3000 && !task.isReady(); ms += 50) {
            f->env->clock->advance(50);
            settle();
        }
        // The hook refers to a local variable of this test, so it is taken out before the checks
        // below, any of which may leave the function.
        OtherPrintReceipt::setImageRenderer({});
        QVERIFY(task.isReady());
        QTRY_COMPARE(f->printer->jobs().size(), 1);

        const EscPosDecoder d = EscPosDecoder::decode(f->printer->jobs().first().mid(2));
        QList<EscPosDecoder::Kind> printed;
        // Line spacing commands print nothing themselves. Leaving them out keeps the check on the
        // picture, the feeds, the cut and the drawer pulse, in that order.
        for (EscPosDecoder::Kind k : d.kinds())
            if (k != EscPosDecoder::Kind::LineSpacing && k != EscPosDecoder::Kind::DefaultLineSpacing)
                printed << k;
        using K = EscPosDecoder::Kind;
        QCOMPARE(printed, (QList<K> {K::Picture, K::Feed, K::Feed, K::Cut, K::Pulse}));
        QCOMPARE(d.pictures().first().width, 550);
        QCOMPARE(d.pulses(), QList<int> {2});
        // The rows of the picture are the bill's, from the brand line to the footer.
        QCOMPARE(rendered.first().texts, QStringList {"Tavikorn Cafe"});
        QCOMPARE(rendered.first().size, PrintFormat::bigSize);
        QCOMPARE(rendered.last().texts.first(), QStringLiteral("Powered by Tavikorn 080 9999 0000"));
        // The cells of an item are still separate texts here, without the spaces that fill a text
        // line to its columns.
        QVERIFY(std::any_of(rendered.begin(), rendered.end(), [](const PrintFormat::Row &r) {
            return r.kind == PrintFormat::Row::Kind::Item
                && r.texts == QStringList {"Masala Dosa", "2", "60.00", "120.00"};
        }));
    }

    // Each slip is listed once with its data and both golden texts, and the loop turns it into two
    // rows, so eight slips give sixteen cases. A new slip needs a golden for both widths.
    void slips_data()
    {
        QTest::addColumn<QString>("paper");
        QTest::addColumn<QString>("jobId");
        QTest::addColumn<Json>("data");
        QTest::addColumn<QString>("golden");
        const QList<std::tuple<QString, Json, const char *, const char *>> slips {
            {PrintFormat::p_devicesummary, SlipFixtures::deviceSummary(), CashGoldens::deviceSummary58,
                CashGoldens::deviceSummary80},
            {PrintFormat::p_balancesummary, SlipFixtures::closedDay(), CashGoldens::balanceSummary58,
                CashGoldens::balanceSummary80},
            {PrintFormat::p_wallet, SlipFixtures::wallet(), CashGoldens::wallet58, CashGoldens::wallet80},
            {PrintFormat::p_stock, SlipFixtures::stock(), CashGoldens::stock58, CashGoldens::stock80},
            {PrintFormat::p_catitem, SlipFixtures::categoriesAndItems(), CashGoldens::catItem58,
                CashGoldens::catItem80},
            {PrintFormat::p_sales, SlipFixtures::sales(), CashGoldens::sales58, CashGoldens::sales80},
            {PrintFormat::p_sales_summary, SlipFixtures::salesSummary(), CashGoldens::salesSummary58,
                CashGoldens::salesSummary80},
            {PrintFormat::p_qr_receipt, SlipFixtures::qrReceipt(), CashGoldens::qrReceipt58, CashGoldens::qrReceipt80},
        };
        for (const auto &[id, data, narrow, wide] : slips) {
            QTest::addRow("%s, 58mm", qPrintable(id)) << "58mm" << id << data << QString::fromUtf8(narrow);
            QTest::addRow("%s, 80mm", qPrintable(id)) << "80mm" << id << data << QString::fromUtf8(wide);
        }
    }

    // Only the data is passed and no order, since an order would make the job print a bill
    // whatever its id is.
    void slips()
    {
        QFETCH(QString, paper);
        QFETCH(QString, jobId);
        QFETCH(Json, data);
        QFETCH(QString, golden);
        f->useCashPrinter("1", paper);
        QVERIFY(sameAsGolden(describe(f->print(jobId, {.data = data})), golden));
    }
};

TAVIKORN_TEST_MAIN(TestCashGoldens)
#include "tst_cashgoldens.moc"
