// Kitchen tickets: which printer gets which lines, when each printer job starts, and the
// message when both kitchen roles are off.
#include "KotFixture.h"

#include "core/AppLocalizations.h"

using CategoryFixtures::addCategory;

// Orders are sent with different printer roles and category rows, and the tests look at which fake
// printer got a connection, at what moment on the fixture's clock, and which dish rows its ticket
// holds. The clock moves only when told to, so start times can be checked to the millisecond.
class TestKotRouting : public QObject
{
    Q_OBJECT

    std::unique_ptr<KotFixture> f;

    // Advances to just before `atMs` (from `fromMs`): the job still waits for that moment and
    // no new connection came; then to it: one.
    void expectStartAt(const FakePrinter &printer, qint64 fromMs, qint64 atMs, int acceptedBefore)
    {
        // The clock is moved by a difference, so fromMs must be the time it shows now. With 500
        // and 1000 it goes on 499 to 999, where the timer for 1000 must be pending and the count
        // unchanged; one more millisecond brings the new connection.
        f->env->clock->advance(atMs - fromMs - 1);
        QCOMPARE(f->env->clock->timersDueAt(atMs), 1);
        QCOMPARE(printer.accepted(), acceptedBefore);
        f->env->clock->advance(1);
        QTRY_COMPARE(printer.accepted(), acceptedBefore + 1);
    }

private slots:
    void init()
    {
        f = std::make_unique<KotFixture>();
        addCategory("5", "Mains");
        addCategory("7", "Drinks");
        addCategory("9", "Desserts");
    }
    void cleanup() { f.reset(); }

    void kitchenPrinterWinsOverCategoryPrinters()
    {
        FakePrinter &kitchen = f->addPrinter();
        FakePrinter &category = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        // Now both roles are on. The kitchen printer takes the whole order, including the fish
        // whose category has a printer of its own, and the category printer is not even connected
        // to.
        KotFixture::set(SettingKey::CategoryKitchenPrintersOn, true);
        KotFixture::addCategoryPrinter("5", PrinterFixtures::networkRecord(category), "Grill");
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Tea", "7")};
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order(lines), KotFixture::categoriesOf(lines)));
        QTRY_COMPARE(kitchen.jobs().size(), 1);
        QCOMPARE(category.accepted(), 0);
        const QStringList ticket = KotFixture::tickets(kitchen).first();
        QVERIFY(ticket.contains("1 X Fish"));
        QVERIFY(ticket.contains("2 X Tea"));
    }

    // The setting alone does not split the order. Without isItemWise in the request the two lines
    // share one ticket, one connection and one log entry.
    void itemWiseSettingWithoutCallerAskingPrintsOneTicket()
    {
        FakePrinter &kitchen = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        KotFixture::set(SettingKey::PrintItemWiseKot, true);
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Tea", "7")};
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order(lines), KotFixture::categoriesOf(lines)));
        QTRY_COMPARE(kitchen.jobs().size(), 1);
        QCOMPARE(kitchen.accepted(), 1);
        QCOMPARE(DBKP::getList().size(), 1);
    }

    void itemWiseTicketsStartHalfASecondApart()
    {
        FakePrinter &kitchen = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        KotFixture::set(SettingKey::PrintItemWiseKot, true);
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Tea", "7"),
            KotFixture::line("3", "Cake", "9"), KotFixture::line("4", "Soup", "5")};
        KitchenPrintReceipt job(nullptr);
        // start() leaves the call running so that the clock can be stepped through it. Even the
        // first ticket waits: the four start at 500, 1000, 1500 and 2000 ms.
        f->start(job, KotFixture::order(lines), KotFixture::categoriesOf(lines), {.isItemWise = true});
        expectStartAt(kitchen, 0, 500, 0);
        expectStartAt(kitchen, 500, 1000, 1);
        expectStartAt(kitchen, 1000, 1500, 2);
        expectStartAt(kitchen, 1500, 2000, 3);
        QVERIFY(f->drive());
        QTRY_COMPARE(kitchen.jobs().size(), 4);
        QStringList printedLines;
        for (const QStringList &ticket : KotFixture::tickets(kitchen)) {
            // Item rows are the ones with " X " in them, so the filter leaves out the header.
            // Exactly one per ticket shows that each line got its own.
            const QStringList itemRows = ticket.filter(" X ");
            QCOMPARE(itemRows.size(), 1);
            printedLines << itemRows.first();
        }
        // Each ticket has its own connection and the printer may finish them in another order, so
        // the rows are sorted before they are compared.
        printedLines.sort();
        QCOMPARE(printedLines, (QStringList {"1 X Fish", "2 X Tea", "3 X Cake", "4 X Soup"}));
    }

    void itemWiseWithoutLinesPrintsNothing()
    {
        FakePrinter &kitchen = f->addPrinter();
        f->useKitchenPrinter(PrinterFixtures::networkRecord(kitchen));
        KotFixture::set(SettingKey::PrintItemWiseKot, true);
        KitchenPrintReceipt job(nullptr);
        // An empty `items` list counts as none given: the order's own (no) lines.
        QVERIFY(f->print(job, KotFixture::order({}), QString(), {.isItemWise = true, .items = QList<KotLine> {}}));
        // With no lines there is nothing to split, so no ticket is made, no connection is opened
        // and no message appears. An ordinary print of an empty order does give a ticket.
        QCOMPARE(kitchen.accepted(), 0);
        QVERIFY(f->ui.messages.isEmpty());
    }

    void repeatedIdsOnOneRowGiveOneTicket()
    {
        FakePrinter &p = f->addPrinter();
        f->useCategoryPrinters();
        KotFixture::addCategoryPrinter("5,7", PrinterFixtures::networkRecord(p), "Grill");
        const QList<Order> lines {
            KotFixture::line("1", "Fish", "5"), KotFixture::line("2", "Steak", "5"), KotFixture::line("1", "Tea", "7")};
        KitchenPrintReceipt job(nullptr);
        // The id list repeats 5 because two of the dishes belong to it, and 7 leads to the same
        // row. The three ids must still end in one job at 1000 ms, or the dishes would print more
        // than once.
        f->start(job, KotFixture::order(lines), "5,5,7");
        expectStartAt(p, 0, 1000, 0);
        QVERIFY(f->drive());
        QTRY_COMPARE(p.jobs().size(), 1);
        QCOMPARE(p.accepted(), 1);
        // The ticket keeps the lines in the order they were given, across both of the row's
        // categories.
        QCOMPARE(KotFixture::tickets(p).first().filter(" X "), (QStringList {"1 X Fish", "2 X Steak", "1 X Tea"}));
    }

    void categoryInTwoRowsPrintsOnTheFirst()
    {
        FakePrinter &first = f->addPrinter();
        FakePrinter &second = f->addPrinter();
        f->useCategoryPrinters();
        KotFixture::addCategoryPrinter("5", PrinterFixtures::networkRecord(first), "Grill");
        // This row names category 5 as well, behind 7. The fish goes to the first row that lists
        // its category, so the second printer gets no connection.
        KotFixture::addCategoryPrinter("7,5", PrinterFixtures::networkRecord(second), "Bar");
        const QList<Order> lines {KotFixture::line("1", "Fish", "5")};
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order(lines), "5"));
        QTRY_COMPARE(first.jobs().size(), 1);
        QCOMPARE(second.accepted(), 0);
    }

    void allCategoriesRowComesLast()
    {
        FakePrinter &all = f->addPrinter();
        FakePrinter &mains = f->addPrinter();
        f->useCategoryPrinters();
        // The id -1 makes a row take all categories. It is added first on purpose: the row for
        // category 5 must still start before it, at 1000 ms against 2000 ms.
        KotFixture::addCategoryPrinter("-1", PrinterFixtures::networkRecord(all), "Pass");
        KotFixture::addCategoryPrinter("5", PrinterFixtures::networkRecord(mains), "Grill");
        const QList<Order> lines {KotFixture::line("1", "Fish", "5"), KotFixture::line("1", "Cake", "9")};
        KitchenPrintReceipt job(nullptr);
        f->start(job, KotFixture::order(lines), "5,9");
        expectStartAt(mains, 0, 1000, 0);
        QCOMPARE(all.accepted(), 0);
        expectStartAt(all, 1000, 2000, 0);
        QVERIFY(f->drive());
        QTRY_COMPARE(all.jobs().size(), 1);
        QTRY_COMPARE(mains.jobs().size(), 1);
        QCOMPARE(KotFixture::tickets(mains).first().filter(" X "), QStringList {"1 X Fish"});
        // The all-categories printer gets the fish again although the Grill has printed it. The
        // rule that a category prints only on its first row does not hold back a -1 row.
        QCOMPARE(KotFixture::tickets(all).first().filter(" X "), (QStringList {"1 X Fish", "1 X Cake"}));
    }

    void bothRolesOffShowsTheMessage()
    {
        FakePrinter &kitchen = f->addPrinter();
        // A working printer is stored while both roles are switched off, so the message has to
        // come from the switches and not from a missing printer.
        KeyConst::saveString(SettingKey::KitchenPrinterInfo, PrinterFixtures::networkRecord(kitchen));
        KotFixture::set(SettingKey::KitchenPrinterOn, false);
        KotFixture::set(SettingKey::CategoryKitchenPrintersOn, false);
        KitchenPrintReceipt job(nullptr);
        QVERIFY(f->print(job, KotFixture::order({KotFixture::line("1", "Fish", "5")}), "5"));
        QCOMPARE(f->ui.messages, QStringList {tr_("disable_kitchen_printer")});
        // The progress display was put up once and taken down again, so this early end must lower
        // it just as a full print does.
        QCOMPARE(f->ui.progressShown, 1);
        QCOMPARE(f->ui.progressDepth, 0);
        QCOMPARE(kitchen.accepted(), 0);
        // Nothing is logged when both roles are off, unlike a role that is on without a printer,
        // where the ticket is kept.
        QCOMPARE(DBKP::getList().size(), 0);
    }
};

TAVIKORN_TEST_MAIN(TestKotRouting)
#include "tst_kotrouting.moc"
