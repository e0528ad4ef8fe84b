// Label commands of the barcode printer as the spooler receives them: order labels and item
// labels, a raw job per command, and what a value may not do to the command it sits in.
#include "LogCapture.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "TsplGoldens.h"
#include "core/AppLocalizations.h"
#include "printing/BarcodePrint.h"
#include "printing/BarcodePrintKOT.h"

// Runs the two label classes against a fake spooler and compares the jobs it was handed with the
// expected command text. A test that should print stores a printer record and lists the same
// queue, runs init() and then setData() or demoData() to the end with runTask(), and reads the
// spooler's jobs back through commands(). Environment and message hook are made anew for each
// test, so jobs, the stored record and messages do not carry over.
class TestTsplLabels : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RecordingUiHook> ui;

    // The stored record and the spooler's list have to name the same queue. A record alone is not
    // enough to print, as the second row of noPrinterSendsNothing_data() shows.
    void storeBarcodePrinter()
    {
        const InstalledPrinter printer
            = InstalledPrinter::fromQueue(QStringLiteral("Label Printer"), QStringLiteral("tsc"));
        QVERIFY(PrinterRole::barcode.save(PrinterRecord::forInstalled(QStringLiteral("80mm"), printer)));
        env->spooler->listed = {{QStringLiteral("Label Printer"), QStringLiteral("tsc")}};
    }

    // A bad job comes back as a one-entry list with an explanation in it, so the caller's QCOMPARE
    // fails and shows the offending bytes. With no jobs the list is empty.
    QStringList commands() const
    {
        QStringList out;
        for (const FakePrintSpooler::Job &job : std::as_const(env->spooler->jobs)) {
            if (job.printer != QLatin1String("Label Printer") || !job.data.endsWith("\r\n"))
                return {QStringLiteral("job not a command to the label printer: ") + QString::fromUtf8(job.data)};
            // Only the closing CR LF is taken off. A CR or LF still left in the body means that a
            // value has split its command in two.
            const QByteArray body = job.data.chopped(2);
            if (body.contains('\r') || body.contains('\n'))
                return {QStringLiteral("a line end inside a command: ") + QString::fromUtf8(job.data)};
            out << QString::fromUtf8(body);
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
        // Taken down in the reverse order of init(), so the hook goes while the environment still
        // stands.
        ui.reset();
        env.reset();
    }

    void orderLabelGolden()
    {
        storeBarcodePrinter();
        BarcodePrintKOT kot;
        runTask(kot.init());
        runTask(kot.setData(TsplGoldens::orderLabelData()));
        QCOMPARE(commands(), TsplGoldens::orderLabel());
    }

    // "change" is laid over the golden order data, and "at" is the zero-based place of the command
    // to check: 4 is the token line, 5 the time line, 6 the first item name.
    void orderLabelLines_data()
    {
        QTest::addColumn<Json>("change");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("command");
        Json name24 = Json::object();
        name24["item"] = Json::array({Json {{"name", "ABCDEFGHIJKLMNOPQRSTUVWX"}}});
        QTest::newRow("24 characters: TEXT")
            << name24 << 6 << "TEXT 10, 85, \"3.EFT\", 0, 1 , 2, \"ABCDEFGHIJKLMNOPQRSTUVWX\" ";
        // One character more than the row above moves the name from a TEXT command to a BLOCK: 24
        // characters still fit the single line, 25 do not.
        Json name25 = Json::object();
        name25["item"] = Json::array({Json {{"name", "ABCDEFGHIJKLMNOPQRSTUVWXY"}}});
        QTest::newRow("25 characters: BLOCK")
            << name25 << 6 << "BLOCK 25, 85, 450, 200, \"1.EFT\",  0, 2, 2, 0, 1, \"ABCDEFGHIJKLMNOPQRSTUVWXY\" ";
        // The null is a sign to orderLabelLines() to remove the key; it does not reach setData().
        // The brackets that hold "2/5" for the full order then stay, but empty.
        Json cancelled = Json::object();
        cancelled["item"] = nullptr;
        QTest::newRow("no item: empty name and count")
            << cancelled << 4 << "TEXT 10, 10, \"3.EFT\", 0, 1 , 2, \"ORDER#:T7  () \" ";
        // Two kinds of absence in one row: an empty time and a removed payment mode. Both leave
        // their separating spaces in the command.
        Json noTime = Json::object();
        noTime["time"] = "";
        noTime["paymentMode"] = nullptr;
        QTest::newRow("no time, no payment mode")
            << noTime << 5 << "TEXT 15, 60, \"3.EFT\", 0, 1 , 1, \"   Take Away  \" ";
        // Text built with chained QString::arg() calls would take "%1" in a token for a place to
        // fill with the next value. The token has to come out as it went in.
        Json percent = Json::object();
        percent["token"] = "%1%2";
        QTest::newRow("a percent sign stays text")
            << percent << 4 << "TEXT 10, 10, \"3.EFT\", 0, 1 , 2, \"ORDER#:%1%2  (2/5) \" ";
    }

    void orderLabelLines()
    {
        QFETCH(Json, change);
        QFETCH(int, at);
        QFETCH(QString, command);
        storeBarcodePrinter();
        Json map = TsplGoldens::orderLabelData();
        for (auto it = change.begin(); it != change.end(); ++it) {
            if (it->is_null())
                map.erase(it.key());
            else
                map[it.key()] = it.value();
        }
        BarcodePrintKOT kot;
        runTask(kot.init());
        runTask(kot.setData(map));
        const QStringList sent = commands();
        // value() gives an empty string when too few commands were sent, so this comparison fails
        // and returns before last() could be called on an empty list.
        QCOMPARE(sent.value(at), command);
        QCOMPARE(sent.last(), QStringLiteral("PRINT 1"));
    }

    void noPrinterSendsNothing_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::newRow("no record") << false;
        QTest::newRow("record not listed") << true;
    }

    void noPrinterSendsNothing()
    {
        QFETCH(bool, stored);
        if (stored) {
            storeBarcodePrinter();
            // The display name still matches the record and only the queue differs, so a match by
            // name alone would wrongly print here.
            env->spooler->listed = {{QStringLiteral("Label Printer"), QStringLiteral("other-queue")}};
        }
        BarcodePrintKOT kot;
        runTask(kot.init());
        runTask(kot.setData(TsplGoldens::orderLabelData()));
        BarcodePrint item;
        runTask(item.init());
        runTask(item.setData(Json {{"item", "Tea"}, {"noCopy", 1}}, BarcodePrint::size50x25));
        runTask(item.demoData(BarcodePrint::size50x38));
        QVERIFY(env->spooler->jobs.isEmpty());
        // Three label requests, one from the order label and two from the item label, give three
        // messages. Preparing the two objects adds none.
        QCOMPARE(ui->messages, QStringList(3, tr_("select_installed_printer")));
    }

    void aRefusedCommandIsLoggedAndTheNextSent()
    {
        storeBarcodePrinter();
        BarcodePrintKOT kot;
        runTask(kot.init());
        // Refusal starts after init(), so it is the sending that fails. Finding both the first
        // command, SIZE, and the last, PRINT, in the log shows that a refusal does not end the
        // label.
        env->spooler->accept = false;
        LogCapture log;
        runTask(kot.setData(TsplGoldens::orderLabelData()));
        QVERIFY(log.contains(QStringLiteral("label command failed: SIZE 60 mm,40 mm")));
        QVERIFY(log.contains(QStringLiteral("label command failed: PRINT 1")));
    }

    void itemLabels_data()
    {
        QTest::addColumn<Json>("request");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("50 X 25, everything, 3 copies") << Json {{"brandName", "Cafe"}, {"item", "Tea"},
            {"barcode", "8901234567890"}, {"price", "12.00"}, {"noCopy", 3}}
                                                       << BarcodePrint::size50x25 << TsplGoldens::item50x25();
        QTest::newRow("50 x 38, price only")
            << Json {{"price", "12.00"}, {"noCopy", 1}} << BarcodePrint::size50x38 << TsplGoldens::item50x38PriceOnly();
        // The item name goes out twice, at x 10 and x 430, with a different ending each time. A
        // quote inside a value becomes \["] so that it cannot close the quoted text, and 0 copies
        // is passed on as PRINT 0.
        QStringList noCode {"SIZE 100 mm,25 mm", "GAP 1.5 mm,0 mm", "CLS",
            "TEXT 10, 40, \"B.FNT\", 0, 1 , 2, \"Tea \\[\"]Special\\[\"]-\" ",
            "TEXT 430, 40, \"B.FNT\", 0, 1 , 2, \"Tea \\[\"]Special\\[\"]  - \" ", "PRINT 0"};
        QTest::newRow("no code, no BARCODE, copies 0")
            << Json {{"item", "Tea \"Special\""}, {"noCopy", 0}} << BarcodePrint::size50x25 << noCode;
        QTest::newRow("50 X 25: a price without the item is not printed")
            << Json {{"price", "12.00"}, {"noCopy", 1}} << BarcodePrint::size50x25
            << QStringList {"SIZE 100 mm,25 mm", "GAP 1.5 mm,0 mm", "CLS", "PRINT 1"};
        // The size is given as text, and this one is not a known size. Not even the SIZE or PRINT
        // command may go out.
        QTest::newRow("another size sends nothing")
            << Json {{"item", "Tea"}, {"noCopy", 1}} << QStringLiteral("50 x 25") << QStringList {};
    }

    void itemLabels()
    {
        QFETCH(Json, request);
        QFETCH(QString, size);
        QFETCH(QStringList, expected);
        storeBarcodePrinter();
        BarcodePrint print;
        runTask(print.init());
        runTask(print.setData(request, size));
        QCOMPARE(commands(), expected);
    }

    // The comment holds a line feed, quotes and an escape character, each of which could end the
    // text or the command early. The line feed and the escape character become spaces and the
    // quotes are escaped, so "PRINT 999" stays inside the TEXT command and the real count is still
    // 2.
    void itemCommentKeepsToOneCommand()
    {
        storeBarcodePrinter();
        BarcodePrint print;
        runTask(print.init());
        runTask(print.setData(
            Json {{"extracomment", "Exp\n\"soon\"\x1bPRINT 999"}, {"noCopy", 2}}, BarcodePrint::size50x38));
        const QStringList sent = commands();
        QCOMPARE(
            sent.value(4), QStringLiteral("TEXT 10, 130, \"3.EFT\", 0, 1 , 1, \"Exp \\[\"]soon\\[\"] PRINT 999\" "));
        QCOMPARE(sent.last(), QStringLiteral("PRINT 2"));
    }

    // The copy count lives in the BarcodePrint object: a fresh one prints its test label once, but
    // after a setData() with 4 copies the next demoData() prints 4.
    void testLabelKeepsTheLastCopies()
    {
        storeBarcodePrinter();
        BarcodePrint print;
        runTask(print.init());
        runTask(print.demoData(BarcodePrint::size50x25));
        QCOMPARE(commands().last(), QStringLiteral("PRINT 1"));
        runTask(print.setData(Json {{"item", "Tea"}, {"noCopy", 4}}, BarcodePrint::size50x25));
        // Drops the jobs of the first two labels, so that index 4 below counts from the start of
        // the last one.
        env->spooler->jobs.clear();
        runTask(print.demoData(BarcodePrint::size50x38));
        const QStringList sent = commands();
        QCOMPARE(sent.value(4), QStringLiteral("TEXT 10, 40, \"B.FNT\", 0, 2 , 2, \"Tavikorn Cafe\" "));
        QVERIFY(sent.contains(QStringLiteral("TEXT 450, 130, \"3.EFT\", 0, 1 , 1, \"Exp: 25/01/2024\" ")));
        QCOMPARE(sent.last(), QStringLiteral("PRINT 4"));
    }
};

TAVIKORN_TEST_MAIN(TestTsplLabels)
#include "tst_tspllabels.moc"
