/*
 * Checks how the dine-in screen state turns stored tables, orders, sections and settings into what
 * the screen shows. The tests write rows through the shared fixtures, load them with getData and
 * compare the running and free groups by table id. Where rows or settings change midway, the test
 * loads again before it looks. The layout of cards in rows is a plain calculation and needs no
 * stored data, while the last test swaps in a counting server to see when a load asks for a push.
 */
#include "PlatformFakes.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "dinein/DineInScreenState.h"
#include "lan/WaiterService.h"
#include "orders/DBSection.h"

using namespace TableOrderFixtures;

namespace {

// A real order server on loopback that counts the table-list pushes it is asked for.
class CountingServer : public WaiterService
{
public:
    using WaiterService::WaiterService;
    int pushes = 0;
    // Counts instead of calling the base method, so a requested push does nothing else here.
    void refreshData() override { ++pushes; }
};

// Ids in list order. A card without a table id becomes -1, so it shows up as a failed comparison
// instead of reading an empty optional.
QStringList runningIds(const DineInScreenState &s)
{
    QStringList out;
    for (const ActiveTablePojo &t : *s.runningTables)
        out << QString::number(t.tableId.value_or(-1));
    return out;
}

} // namespace

class TestDineInScreenState : public QObject
{
    Q_OBJECT
private:
    // Made by init before each test function and each data row, and dropped by cleanup afterwards,
    // so every run starts with its own environment.
    std::unique_ptr<TestEnv> env;

    // Section "A": tables 1 (running) and 2 (free); section "B": table 3 (free); table 4 without
    // a section (free); one sitting.
    void buildFloor()
    {
        QVERIFY(DBSection::addSection(SectionPojo {"A", QStringLiteral("Hall")}) > 0);
        QVERIFY(DBSection::addSection(SectionPojo {"B", QStringLiteral("Terrace")}) > 0);
        // Table 1 needs both the active status here and the order opened below to count as
        // running; either one alone is not enough for the stored lists.
        addTable("1", DBTable::STATUS_ACTIVE);
        for (const QString id : {"2", "3", "4"})
            addTable(id);
        setTableColumn("1", "section_id", "A");
        setTableColumn("2", "section_id", "A");
        setTableColumn("3", "section_id", "B");
        QVERIFY(!open(tableOrder("1", "A-1")).isEmpty());
        // Table id 0 makes this order a sitting, which belongs to no table.
        QVERIFY(!open(tableOrder("0", "A-2")).isEmpty());
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    // With no sections stored nothing is selected and nothing is filtered, so table 2 is listed as
    // free even though its section_id "Z" matches no section.
    void noSectionsListsEveryTable()
    {
        addTable("1", DBTable::STATUS_ACTIVE);
        addTable("2");
        setTableColumn("2", "section_id", "Z");
        addTable("3");
        QVERIFY(!open(tableOrder("1", "A-1")).isEmpty());
        DineInScreenState s;
        QVERIFY(!s.loaded());
        s.getData();
        QVERIFY(s.loaded());
        QVERIFY(s.sections->isEmpty());
        QVERIFY(!s.selectedSection);
        QCOMPARE(runningIds(s), QStringList {"1"});
        QCOMPARE(ids(*s.freeTables), (QStringList {"2", "3"}));
    }

    // The first load picks the first section, "A". Sittings have no section, so their number stays
    // 1 whichever section is chosen.
    void sectionsListOnlyTheSelectedOnesTables()
    {
        buildFloor();
        DineInScreenState s;
        s.getData();
        QCOMPARE(s.selectedSection->id, QString("A"));
        QCOMPARE(runningIds(s), QStringList {"1"});
        QCOMPARE(ids(*s.freeTables), QStringList {"2"});
        QCOMPARE(s.otherSittings->size(), 1);

        // selectSection refills both groups itself; no getData is needed before reading them.
        s.selectSection(s.sections->at(1));
        QVERIFY(s.runningTables->isEmpty());
        QCOMPARE(ids(*s.freeTables), QStringList {"3"});
        QCOMPARE(s.otherSittings->size(), 1);
        s.getData(); // a chosen section stays chosen
        QCOMPARE(s.selectedSection->id, QString("B"));
    }

    // The selection is kept by the state and not replaced when its section is gone from the stored
    // list. Filtering by "A" then matches no table, and table 4, which has no section, is not
    // listed either.
    void vanishedSectionStaysSelectedWithEmptyGroups()
    {
        buildFloor();
        DineInScreenState s;
        s.getData();
        QVERIFY(DBSection::deleteAll());
        QVERIFY(DBSection::addSection(SectionPojo {"C", QStringLiteral("Garden")}) > 0);
        // Tables 1 and 2 must leave "A" here; while they carried that id they could still match
        // the kept selection, and the groups would not be empty.
        for (const QString id : {"1", "2", "3"})
            setTableColumn(id, "section_id", "C");
        s.getData();
        QCOMPARE(s.selectedSection->id, QString("A"));
        QVERIFY(!s.isSelected(s.sections->first()));
        QVERIFY(s.runningTables->isEmpty());
        QVERIFY(s.freeTables->isEmpty());
    }

    // fetchTbl lists tables by their stored status, so table 5 is still free despite its order.
    // getData first marks tables holding a running order as active, in the database too, and then
    // lists them.
    void runningOrderOnFreeTableJoinsTheRunningGroup()
    {
        addTable("5");
        QVERIFY(!open(tableOrder("5", "A-5")).isEmpty());
        DineInScreenState s;
        s.fetchTbl();
        QCOMPARE(ids(*s.freeTables), QStringList {"5"});
        QVERIFY(s.runningTables->isEmpty());
        s.getData();
        QCOMPARE(column("5", "table_status", DBTable::TABLE), DBTable::STATUS_ACTIVE);
        QCOMPARE(runningIds(s), QStringList {"5"});
        QVERIFY(s.freeTables->isEmpty());
    }

    // The repair works in one direction only: an active table without an order is not set back to
    // free, so it drops out of both groups.
    void activeTableWithoutOrderIsInNeitherGroup()
    {
        addTable("6", DBTable::STATUS_ACTIVE);
        DineInScreenState s;
        s.getData();
        QVERIFY(s.runningTables->isEmpty());
        QVERIFY(s.freeTables->isEmpty());
        QCOMPARE(column("6", "table_status", DBTable::TABLE), DBTable::STATUS_ACTIVE);
    }

    // Card indexes are cut into rows of perRow, and the last row is filled up with -1 so that all
    // rows are equally wide. Five cards in twos give 0,1 then 2,3 then 4,-1.
    void rowsOfCards_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<QString>("rows");
        QTest::newRow("five in twos") << 5 << 2 << "0,1|2,3|4,-1";
        QTest::newRow("four in threes") << 4 << 3 << "0,1,2|3,-1,-1";
        QTest::newRow("three in ones") << 3 << 1 << "0|1|2";
        QTest::newRow("none") << 0 << 3 << "";
    }
    void rowsOfCards()
    {
        QFETCH(int, count);
        QFETCH(int, perRow);
        QFETCH(QString, rows);
        QStringList got;
        for (const QList<int> &row : DineInScreenState::modifyList(count, perRow)) {
            QStringList cells;
            for (int i : row)
                cells << QString::number(i);
            got << cells.join(',');
        }
        QCOMPARE(got.join('|'), rows);
    }

    // Without a usable stored width the orientation decides: 1 card upright, 3 in landscape. A
    // stored 1 or 2 wins over that, while "7" and "two" are ignored.
    void storedRowWidthReplacesTheOrientation_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("perRow");
        QTest::newRow("portrait default") << "" << false << 1;
        QTest::newRow("landscape default") << "" << true << 3;
        QTest::newRow("stored 2") << "2" << true << 2;
        QTest::newRow("stored 1 in landscape") << "1" << true << 1;
        QTest::newRow("out of range kept default") << "7" << false << 1;
        QTest::newRow("not a number") << "two" << true << 3;
    }
    void storedRowWidthReplacesTheOrientation()
    {
        QFETCH(QString, stored);
        QFETCH(bool, landscape);
        QFETCH(int, perRow);
        QVERIFY(KeyConst::saveString(SettingKey::TblRow, stored));
        DineInScreenState s;
        s.decideGrid(landscape);
        s.getData();
        QCOMPARE(s.cardsPerRow, perRow);
        // Turning after the load changes nothing, even for a default width: the first row stays at
        // 1 although landscape alone would give 3.
        s.decideGrid(!landscape); // the window turned
        QCOMPARE(s.cardsPerRow, perRow);
    }

    // The switch is off while nothing is saved, and getData reads it anew on each load.
    void sittingSwitchFromSettings()
    {
        DineInScreenState s;
        s.getData();
        QVERIFY(!s.showOtherSittings);
        QVERIFY(KeyConst::saveVal(SettingKey::Sitting, true));
        s.getData();
        QVERIFY(s.showOtherSittings);
    }

    // Lines with status "3" are cancelled and do not count. Table 1 has no lines and table 2 only
    // a cancelled one, so both give "-"; table 3 keeps one live line and gives "+".
    void lineCountGivesPayAndSplit()
    {
        addTable("1", DBTable::STATUS_ACTIVE);
        addTable("2", DBTable::STATUS_ACTIVE);
        addTable("3", DBTable::STATUS_ACTIVE);
        const QString empty = open(tableOrder("1", "A-1"));
        const QString cancelled = open(tableOrder("2", "A-2"));
        const QString withLine = open(tableOrder("3", "A-3"));
        addLine(cancelled, "3");
        addLine(withLine, "0");
        addLine(withLine, "3");
        DineInScreenState s;
        s.getData();
        QStringList offered;
        for (const ActiveTablePojo &t : *s.runningTables)
            offered << QString::number(*t.tableId) + (DineInScreenState::hasLines(t) ? "+" : "-");
        QCOMPARE(offered, (QStringList {"1-", "2-", "3+"}));
    }

    // A push is asked for only while the server runs. The first getData meets a stopped server and
    // counts 0; later getData and fetchTbl add one each, which makes 2.
    void fetchAsksARunningServerToPush()
    {
        env->network->address = QStringLiteral("127.0.0.1");
        CountingServer server(quint16(0));
        DineInScreenState s;
        // The state keeps a plain pointer. The server is declared before the state and is
        // therefore destroyed after it.
        s.orderServer = &server;
        s.getData();
        QCOMPARE(server.pushes, 0);
        server.initState(true);
        // Starting may need the event loop, so the test waits here; a load made too early would
        // not be counted.
        QTRY_VERIFY(server.running());
        s.getData();
        s.fetchTbl();
        QCOMPARE(server.pushes, 2);
    }
};

TAVIKORN_TEST_MAIN(TestDineInScreenState)
#include "tst_dinescreenstate.moc"
