// The KOT log: one entry per ticket, the record's keys, reprints, and tickets whose printer
// could not be reached, which are still logged and named in one message.
#include "KotFixture.h"

#include "core/AppLocalizations.h"
#include "printing/NetworkPrinterClient.h"

using CategoryFixtures::addCategory;

// Tickets are printed to working, dead, slow or absent printers, and the tests then read the log,
// the messages shown and the progress depth. Being logged and being printed are separate results:
// a ticket whose printer fails still gets its entry, and the failure appears only as a message.
class TestKotLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<KotFixture> f;

    // Returns the keys in the order the object yields them. The expected lists below are not
    // alphabetical, so they hold only while Json keeps the order of insertion; a map type that
    // sorts its keys would fail them.
    static QStringList keysOf(const Json &map)
    {
        QStringList out;
        for (auto it = map.begin(); it != map.end(); ++it)
            out << JsonText::fromStd(it.key());
        return out;
    }

private slots:
    void init()
    {
        f = std::make_unique<KotFixture>();
        addCategory("5", "Mains");
        addCategory("7", "Drinks");
    }
    void cleanup() { f.reset(); }

    // One ticket per line needs both the setting and isItemWise in the request. Three lines then
    // give three entries, each with a single item, in the order the lines were given.
    void itemWiseLinesGiveOneEntryEach()
    {
        FakePrinter &kitchen = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        KotFixture::set(SettingKey::PrintItemWiseKot, true);
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Tea", "7"),
            KotFixture::line("3", "Soup", "5")};
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order(lines), KotFixture::categoriesOf(lines), {.isItemWise = true}));
        const QList<KOPojo> entries = DBKP::getList();
        QCOMPARE(entries.size(), 3);
        QStringList names;
        for (const KOPojo &e : entries) {
            QCOMPARE(e.orderNo, QStringLiteral("T-1001"));
            // The entry's own time is day first, while the "time" inside its JSON record is year
            // first. A change to one format must not be carried over to the other.
            QCOMPARE(e.orderTime, QStringLiteral("16-12-2026 09:30:05"));
            const Json record = JsonText::parse(e.printData).value();
            QCOMPARE(record["item"].size(), std::size_t(1));
            names << JsonText::get(record["item"][0], "name");
        }
        QCOMPARE(names, (QStringList {"Fish", "Tea", "Soup"}));
    }

    void twoCategoryPrintersGiveTwoEntries()
    {
        FakePrinter &grill = f->addPrinter();
        FakePrinter &bar = f->addPrinter();
        f->useCategoryPrinters();
        KotFixture::addCategoryPrinter("5", PrinterFixtures::networkRecord(grill), "Grill");
        KotFixture::addCategoryPrinter("7", PrinterFixtures::networkRecord(bar), "Bar");
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Tea", "7")};
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order(lines), "5,7"));
        const QList<Json> records = KotFixture::logRecords();
        QCOMPARE(records.size(), 2);
        // The entries follow the order of the printer rows, so the Grill's fish comes before the
        // Bar's tea. Each record holds only the lines of its own ticket.
        QCOMPARE(JsonText::get(records[0]["item"][0], "name"), QStringLiteral("Fish"));
        QCOMPARE(JsonText::get(records[1]["item"][0], "name"), QStringLiteral("Tea"));
    }

    void recordKeysInOrder()
    {
        FakePrinter &kitchen = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        SendOrderPojo o = KotFixture::order({KotFixture::line("1", "Fish", "5")});
        // Table, customer name and comment are filled in so that their optional keys turn up
        // below. No phone is set, which is why "custph" is not in the expected list.
        o.tableName = QStringLiteral("T4");
        o.custName = QStringLiteral("Ravi");
        o.orderComment = QStringLiteral("no onions");
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, o, "5"));
        const KOPojo entry = DBKP::getList().first();
        // Compact JSON text.
        QVERIFY(!entry.printData.contains(QStringLiteral(": ")));
        const Json record = JsonText::parse(entry.printData).value();
        // Both the set of keys and their order are fixed here, so a new key in the record has to
        // be added at its place in this list as well.
        QCOMPARE(keysOf(record), (QStringList {"token", "restname", "order_no", "orderby", "time", "table", "ordertype",
                                     "paymentmode", "paymode", "custnm", "ordercmt", "item"}));
        // An item has all nine keys even for a plain dish without weight, variations or members,
        // unlike the record around it, which leaves out keys it has no value for.
        QCOMPARE(keysOf(record["item"][0]),
            (QStringList {"qty", "name", "cusineid", "weight", "status", "prenm", "dish_comment", "combo", "sortnm"}));
        // The order's 16-12-2026 is turned round to 2026-12-16, and the time of day stays as it
        // was.
        QCOMPARE(JsonText::get(record, "time"), QStringLiteral("2026-12-16 09:30:05"));
    }

    void ticketWithoutLinesAndABadTime()
    {
        FakePrinter &kitchen = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        SendOrderPojo o = KotFixture::order({});
        // Slashes and a one-digit hour do not fit the day-month-year form with dashes used
        // elsewhere. Such a time becomes empty in both the entry and the record; the raw text is
        // not passed on.
        o.orderTime = QStringLiteral("16/12/2026 9:30");
        KitchenPrintReceipt job(nullptr);
        // An order without lines still gives a ticket and an entry. Only the "item" key is left
        // out, so whoever reads the log must not count on it.
        QVERIFY(f->print(job, o, QString()));
        const KOPojo entry = DBKP::getList().first();
        QCOMPARE(entry.orderTime, QString());
        const Json record = JsonText::parse(entry.printData).value();
        QVERIFY(!record.contains("item"));
        QCOMPARE(JsonText::get(record, "time"), QString());
    }

    void reprintAddsNone()
    {
        FakePrinter &kitchen = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order({KotFixture::line("1", "Fish", "5")}), "5"));
        // The same job object is used again, this time with the stored record. Two tickets reach
        // the printer but the log stays at one entry.
        QVERIFY(f->print(job, KotFixture::logRecords().first(), "5"));
        QTRY_COMPARE(kitchen.jobs().size(), 2);
        QCOMPARE(DBKP::getList().size(), 1);
    }

    void deadKitchenPrinterStillLogsEveryTicket()
    {
        FakePrinter &dead = f->addPrinter(FakePrinter::Mode::Refuse);
        f->useKitchenPrinter(PrinterFixtures::networkRecord(dead));
        // Item-wise printing makes three separate tickets, so the dead printer is missed three
        // times in one call.
        KotFixture::set(SettingKey::PrintItemWiseKot, true);
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Tea", "7"),
            KotFixture::line("3", "Soup", "5")};
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order(lines), KotFixture::categoriesOf(lines), {.isItemWise = true}));
        QCOMPARE(DBKP::getList().size(), 3);
        // The three misses are gathered into one message that names the printer once.
        QCOMPARE(f->ui.messages, QStringList {tr_("kot_not_printed") + " " + tr_("kitchen_printer")});
        // Depth 0 means the progress display was taken down again although no ticket got through.
        QCOMPARE(f->ui.progressDepth, 0);
    }

    // The kitchen printer on but none set up yet: the ticket is kept in the log, and nothing
    // is missed, so nothing is said.
    void noKitchenPrinterYetStillLogs()
    {
        // The role is on but the stored printer is empty. This differs from a printer that fails,
        // which gives a message, and from both roles off, which logs nothing.
        f->useKitchenPrinter(QString());
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Tea", "7")};
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order(lines), KotFixture::categoriesOf(lines)));
        const QList<KOPojo> entries = DBKP::getList();
        QCOMPARE(entries.size(), 1);
        // Without item-wise printing both lines share one entry, so there is one record with two
        // items.
        QCOMPARE(JsonText::parse(entries.first().printData).value()["item"].size(), std::size_t(2));
        QCOMPARE(f->ui.messages, QStringList());
        QCOMPARE(f->ui.progressDepth, 0);
    }

    void jobGoneWhilePrinterConnects()
    {
        FakePrinter &hung = f->addPrinter(FakePrinter::Mode::HungConnect);
        f->useKitchenPrinter(PrinterFixtures::networkRecord(hung));
        // The job is on the heap so that it can be destroyed while its print is still running.
        // start() is used because print() would wait for the end of a call that cannot finish.
        auto job = std::make_unique<KitchenPrintReceipt>(nullptr);
        f->start(*job, KotFixture::order({KotFixture::line("1", "Fish", "5")}), "5");
        // The connect is under way once its timeout runs.
        QTRY_COMPARE(f->env->clock->timersDueAt(NetworkPrinterClient::defaultConnectTimeoutMs), 1);
        // Destroying the job must also take down the progress display it put up, or the depth
        // would stay above 0 with nobody left to lower it.
        job.reset();
        QCOMPARE(f->ui.progressDepth, 0);
        // Runs the clock past the connect timeout with the job already gone. A timer or callback
        // still holding on to it would fire here, and would show as a log entry, a message or a
        // crash.
        QVERIFY(f->drive(NetworkPrinterClient::defaultConnectTimeoutMs + 1000));
        QCOMPARE(DBKP::getList().size(), 0);
        QVERIFY(f->ui.messages.isEmpty());
    }

    void spoolerRefusingTheJobIsAMiss_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void spoolerRefusingTheJobIsAMiss()
    {
        QFETCH(bool, accept);
        f->env->spooler->accept = accept;
        f->useKitchenPrinter(PrinterFixtures::installedRecord("80mm"));
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order({KotFixture::line("1", "Fish", "5")}), "5"));
        // The entry is written whether the spooler takes the job or not. Only the message differs
        // between the two rows.
        QCOMPARE(DBKP::getList().size(), 1);
        const QStringList expected
            = accept ? QStringList {} : QStringList {tr_("kot_not_printed") + " " + tr_("kitchen_printer")};
        QCOMPARE(f->ui.messages, expected);
    }

    // Three ways for a printer to fail at different stages: at the connect, during the connect,
    // and after it when the data is not read. The result must be the same for each.
    void oneOfTwoCategoryPrintersMisses_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("refuses") << int(FakePrinter::Mode::Refuse);
        QTest::newRow("never completes the connect") << int(FakePrinter::Mode::HungConnect);
        QTest::newRow("never reads") << int(FakePrinter::Mode::NeverRead);
    }
    void oneOfTwoCategoryPrintersMisses()
    {
        QFETCH(int, mode);
        FakePrinter &dead = f->addPrinter(FakePrinter::Mode(mode));
        FakePrinter &bar = f->addPrinter();
        f->useCategoryPrinters();
        KotFixture::addCategoryPrinter("5", PrinterFixtures::networkRecord(dead), "Grill");
        KotFixture::addCategoryPrinter("7", PrinterFixtures::networkRecord(bar), "Bar");
        // Far more than the socket buffers of both ends hold, so the printer that never reads
        // holds the ticket back.
        const QString name = FakePrinter::Mode(mode) == FakePrinter::Mode::NeverRead ? QString(24 << 20, u'x') : "Fish";
        // In the never-read case the dish name is 24 << 20, or 25,165,824, characters long. In the
        // other two the connect already fails, so a short name will do.
        const QList<Order> lines {KotFixture::line("1", name, "5"), KotFixture::line("2", "Tea", "7")};
        KitchenPrintReceipt job(nullptr);
        f->start(job, KotFixture::order(lines), "5,7");
        // The other printer's job starts on time whatever the first one does.
        f->env->clock->advance(1999);
        // The category printers' jobs start a second apart, the first at 1000 ms and the second at
        // 2000 ms. At 1999 ms the first is already stuck, yet the second's timer must be waiting
        // and no connection made.
        QCOMPARE(f->env->clock->timersDueAt(2000), 1);
        QCOMPARE(bar.accepted(), 0);
        f->env->clock->advance(1);
        QTRY_COMPARE(bar.accepted(), 1);
        // Runs past the client's overall deadline with 5000 ms to spare, so the job on the dead
        // printer is given up and the whole call can end.
        QVERIFY(f->drive(NetworkPrinterClient::defaultDeadlineMs + 5000));
        QTRY_COMPARE(bar.jobs().size(), 1);
        QCOMPARE(DBKP::getList().size(), 2);
        // Both tickets are logged but only one is missed. The message names the category row,
        // "Grill", and not the kitchen printer, and it leaves the Bar out.
        QCOMPARE(f->ui.messages, QStringList {tr_("kot_not_printed") + " Grill"});
    }
};

TAVIKORN_TEST_MAIN(TestKotLog)
#include "tst_kotlog.moc"
