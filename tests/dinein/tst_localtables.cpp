/*
 * Checks the local table and section storage against a small floor plan: how records are stored,
 * how tables are sorted into free and running, and which figures a running table or sitting shows.
 * buildFloor writes tables, a merge, orders and priced lines into the test database and keeps the
 * order ids in members for later comparison. The queries join these rows, so a table's status, its
 * running order and its merge column together decide where it appears. Tests that need only one or
 * two rows add them directly.
 */
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "orders/ActiveTablePojo.h"
#include "orders/DBSection.h"
#include "orders/SectionPojo.h"

using namespace TableOrderFixtures;

namespace {

// A row without a table id becomes "none", so it stays visible in a comparison.
QStringList tableIds(const QList<ActiveTablePojo> &tables)
{
    QStringList out;
    for (const ActiveTablePojo &t : tables)
        out << (t.tableId ? QString::number(*t.tableId) : QStringLiteral("none"));
    return out;
}

// Gives null when no row has this table id. A row without an id is passed over, since an empty
// optional never equals a number.
const ActiveTablePojo *find(const QList<ActiveTablePojo> &list, qint64 tableId)
{
    for (const ActiveTablePojo &t : list)
        if (t.tableId == tableId)
            return &t;
    return nullptr;
}

// One expected entry of statusCounts: how many lines of an order have the given status.
QVariantMap statusCount(int cnt, const char *status)
{
    return {{QStringLiteral("cnt"), cnt}, {QStringLiteral("status"), QString::fromLatin1(status)}};
}

} // namespace

class TestLocalTables : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> env;
    // Order ids set by buildFloor, so they are meaningful only after it has run in the same test.
    QString mergedOrder, emptyOrder, unmarkedOrder;

    // Section "A": table 1 (running, has absorbed table 2) and 2; table 3 without a section
    // (running, no lines); section "B": table 4, free but holding a running order.
    void buildFloor()
    {
        for (const QString id : {"1", "2", "3"})
            addTable(id, DBTable::STATUS_ACTIVE);
        addTable("4", DBTable::STATUS_INACTIVE);
        setTableColumn("1", "section_id", "A");
        setTableColumn("2", "section_id", "A");
        setTableColumn("4", "section_id", "B");
        // Table 2 now points at table 1. It keeps its active status but no longer appears as a
        // running table of its own.
        QVERIFY(DBTable::mergeInto({"1", "2"}, "1"));

        mergedOrder = open(tableOrder("1", "A-1"));
        setColumns(mergedOrder, {"is_merged=yes"});
        // The last two arguments are price and discount. A null and an empty discount both count
        // as zero, and the line with status "3" is cancelled, so the order comes to 90 + 50 + 20.5
        // = 160.5.
        setLinePrice(addLine(mergedOrder, "0"), "100", "10");
        setLinePrice(addLine(mergedOrder, "2"), "50", QVariant());
        setLinePrice(addLine(mergedOrder, "3"), "70", "5");
        setLinePrice(addLine(mergedOrder, "1"), "20.5", "");
        emptyOrder = open(tableOrder("3", "A-3"));
        // Opening the order does not touch the table's status, so table 4 stays inactive until
        // something marks it.
        unmarkedOrder = open(tableOrder("4", "A-4"));
        QVERIFY(!mergedOrder.isEmpty() && !emptyOrder.isEmpty() && !unmarkedOrder.isEmpty());
    }

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    // The two forms differ on purpose of use: toJson writes unset fields as null and keeps the
    // status, while toMap leaves unset fields out, uses the column names and sets the status to
    // inactive whatever the record says.
    void tableRecordForms()
    {
        TablePojo t;
        t.id = "7";
        t.name = "Patio";
        t.status = "active";
        QCOMPARE(t.toJson(),
            Json::parse(
                R"({"id":"7","index_ordering":null,"name":"Patio","status":"active","section_id":null,"pin":null})"));
        const QVariantMap row = t.toMap();
        QCOMPARE(
            row, (QVariantMap {{"id", "7"}, {"table_id", "7"}, {"table_name", "Patio"}, {"table_status", "inactive"}}));
        // The section enters the row only once it is set; the map compared above has no such key.
        t.sectionId = "2";
        QCOMPARE(t.toMap().value("section_id"), QVariant("2"));

        QVERIFY(DBTable::addTable(t) == 7);
        const QList<TablePojo> stored = DBTable::getAllTables();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].id, QString("7"));
        QCOMPARE(stored[0].name, OptText("Patio"));
        QCOMPARE(stored[0].status, OptText("inactive"));
        // The section "2" was set before storing, yet records from getAllTables come without one.
        QCOMPARE(stored[0].sectionId, OptText());
        // The column helper shows a database null as the text "NULL", which keeps it distinct from
        // an empty string.
        QCOMPARE(column("7", "merge_tbl_id", DBTable::TABLE), QString("NULL"));
    }

    // Sections come back in the order they were added. Sorting by id or by name would both put
    // "Hall" first, so this pair tells the cases apart.
    void sectionsInStoredOrder()
    {
        for (const auto &[id, name] : {std::pair {"9", "Terrace"}, std::pair {"2", "Hall"}})
            QVERIFY(DBSection::addSection(SectionPojo {id, QString::fromLatin1(name)}) > 0);
        const QList<SectionPojo> sections = DBSection::getSections();
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0].id, QString("9"));
        QCOMPARE(sections[0].name, OptText("Terrace"));
        QCOMPARE(sections[1].id, QString("2"));
        QVERIFY(DBSection::deleteAll());
        QVERIFY(DBSection::getSections().isEmpty());
    }

    // The id may arrive as a number or as text. A record without a section_id key clears the
    // stored section "1" to null instead of leaving it.
    void existsChangesOnlyTheSection_data()
    {
        QTest::addColumn<QString>("serviceJson");
        QTest::addColumn<QString>("section");
        QTest::newRow("new section") << R"({"id":5,"name":"Renamed","status":"inactive","section_id":9})"
                                     << "9";
        QTest::newRow("no section key") << R"({"id":"5","name":"Renamed","status":"inactive"})"
                                        << "NULL";
    }
    void existsChangesOnlyTheSection()
    {
        QFETCH(QString, serviceJson);
        QFETCH(QString, section);
        addTable("5", DBTable::STATUS_ACTIVE);
        setTableColumn("5", "section_id", "1");
        // Gives the merge column a value, so that the test can see Exists leave it alone.
        QVERIFY(DBTable::mergeInto({"5"}, "8"));

        const std::optional<TablePojo> t = TablePojo::fromJson(*JsonText::parse(serviceJson));
        QVERIFY(t);
        // For a known table Exists updates the row and adds none. The incoming name "Renamed" and
        // status "inactive" are both ignored: the table stays "T5" and active.
        QVERIFY(DBTable::Exists(*t));
        QCOMPARE(DBTable::getDataCounts(), 1);
        QCOMPARE(DBTable::getTableName("5"), QString("T5"));
        QCOMPARE(DBTable::getTableStatus("5"), QString("active"));
        QCOMPARE(column("5", "merge_tbl_id", DBTable::TABLE), QString("8"));
        QCOMPARE(column("5", "section_id", DBTable::TABLE), section);
    }

    // Exists inserts a table it does not find. The new row starts inactive although the record
    // says active, since a status from outside does not make a table running here.
    void existsAddsAnUnknownTableFree()
    {
        const std::optional<TablePojo> t
            = TablePojo::fromJson(Json::parse(R"({"id":6,"name":"T6","status":"active"})"));
        QVERIFY(t);
        QVERIFY(DBTable::Exists(*t));
        QCOMPARE(DBTable::getTableStatus("6"), QString("inactive"));
        QCOMPARE(column("6", "table_id", DBTable::TABLE), QString("6"));
        QCOMPARE(column("6", "section_id", DBTable::TABLE), QString("NULL"));
        QCOMPARE(column("6", "merge_tbl_id", DBTable::TABLE), QString("NULL"));
    }

    void freeAndRunningLists()
    {
        buildFloor();
        // Absorbed table 2 is in neither list; table 4's order does not make it running.
        QCOMPARE(ids(DBTable::getInActiveTables()), QStringList {"4"});
        QCOMPARE(tableIds(DBTable::getActiveTables()), (QStringList {"1", "3"}));
        // Names and count go by status alone, so absorbed table 2 is included: 3 active tables,
        // but only 2 rows in the running list.
        QCOMPARE(DBTable::getActiveTbls(), QString("T1,T2,T3"));
        QCOMPARE(DBTable::getActiveTblCount(), 3);

        // The reload's repair.
        QVERIFY(DBTable::updateStatusList(" 4 ,"));
        QVERIFY(DBTable::getInActiveTables().isEmpty());
        QCOMPARE(tableIds(DBTable::getActiveTables()), (QStringList {"1", "3", "4"}));
        QCOMPARE(DBTable::getActiveTblCount(), 4);
    }

    // A section filter compares section_id, so table 3, which has none, appears only in the
    // unfiltered lists.
    void sectionsLeaveOutTablesWithoutOne()
    {
        buildFloor();
        // Absorbed table 2 counts as free as soon as its status is inactive.
        QVERIFY(DBTable::updateStatus("2", DBTable::STATUS_INACTIVE));
        QVERIFY(DBTable::updateStatus("3", DBTable::STATUS_INACTIVE));
        const SectionPojo a {"A", "Hall"};
        const SectionPojo b {"B", "Terrace"};
        QCOMPARE(ids(DBTable::getInActiveTables(a)), QStringList {"2"});
        QCOMPARE(ids(DBTable::getInActiveTables(b)), QStringList {"4"});
        QCOMPARE(ids(DBTable::getInActiveTables()), (QStringList {"2", "3", "4"}));

        QVERIFY(DBTable::updateStatus("3", DBTable::STATUS_ACTIVE));
        QCOMPARE(tableIds(DBTable::getActiveTables(a)), QStringList {"1"});
        // Section "B" holds only table 4, whose order does not count while its status is inactive.
        QVERIFY(DBTable::getActiveTables(b).isEmpty());
        QCOMPARE(tableIds(DBTable::getActiveTables()), (QStringList {"1", "3"}));
    }

    void runningTableFigures()
    {
        buildFloor();
        setColumns(mergedOrder, {"cashier_name=Ravi", "receipt_cnt=2", "no_people=4"});
        // "=NULL" stores a null and a bare "=" an empty text. Without a cashier name the staff
        // name falls back to the order's own "Asha", and an empty receipt count reads as no count.
        setColumns(emptyOrder, {"cashier_name=NULL", "receipt_cnt="});
        const QList<ActiveTablePojo> running = DBTable::getActiveTables();

        const ActiveTablePojo *merged = find(running, 1);
        QVERIFY(merged);
        QCOMPARE(merged->orderId, mergedOrder);
        QCOMPARE(merged->orderNo, QString("A-1"));
        QCOMPARE(merged->tableName, QString("T1"));
        QCOMPARE(merged->token, OptText("5"));
        QCOMPARE(merged->staffName, OptText("Ravi"));
        QCOMPARE(merged->startTime, OptText("2026-12-15 09:30:00"));
        QCOMPARE(merged->people, OptText("4"));
        QCOMPARE(merged->receiptCount, std::optional<qint64>(2));
        // 100 + 50 + 20.5 less 10: the cancelled line counts for nothing.
        QCOMPARE(merged->amount, QString("160.5"));
        // Four lines were added and the cancelled one is left out here and in statusCounts below,
        // which has one entry per status, in rising order of code.
        QCOMPARE(merged->lineCount, std::optional<qint64>(3));
        QCOMPARE(merged->mergedTables, OptText("T2"));
        QCOMPARE(merged->statusCounts,
            (std::optional<QList<QVariantMap>>({statusCount(1, "0"), statusCount(1, "1"), statusCount(1, "2")})));
        QCOMPARE(merged->pendingCount, qint64(0));
        QCOMPARE(merged->custName, OptText());

        const ActiveTablePojo *empty = find(running, 3);
        QVERIFY(empty);
        // An order without lines still has an amount, "0.0", and a line count of 0, but its
        // statusCounts is absent, not an empty list.
        QCOMPARE(empty->amount, QString("0.0"));
        QCOMPARE(empty->lineCount, std::optional<qint64>(0));
        QCOMPARE(empty->statusCounts, std::optional<QList<QVariantMap>>());
        QCOMPARE(empty->staffName, OptText("Asha"));
        QCOMPARE(empty->receiptCount, std::optional<qint64>());
        QCOMPARE(empty->mergedTables, OptText());
    }

    // Releasing table 2 frees it and blanks its merge column with an empty text, not a null. The
    // order on table 1 still carries is_merged=yes, but with no table pointing at it there are no
    // merged names to show.
    void mergedOrderWithAllTablesReleased()
    {
        buildFloor();
        QCOMPARE(DBTable::getMergeTbl("1"), QStringList {"2"});
        QVERIFY(DBTable::removeMerge("2"));
        QCOMPARE(DBTable::getTableStatus("2"), QString("inactive"));
        QCOMPARE(column("2", "merge_tbl_id", DBTable::TABLE), QString(""));
        QVERIFY(DBTable::getMergeTbl("1").isEmpty());
        const ActiveTablePojo *t = find(DBTable::getActiveTables(), 1);
        QVERIFY(t);
        QCOMPARE(t->mergedTables, OptText());
    }

    // A sitting is an open order with table id 0. The second one has order_status 3 and is left
    // out of both the count and the list; in the first, the cancelled line is dropped, so 30 less
    // 0 leaves "30.0" and one line.
    void sittings()
    {
        buildFloor();
        OfflineOrder s = tableOrder("0", "S-1");
        s.sitting = "Bar";
        s.cust_name = "Mira";
        s.cust_phone = "5550101";
        const QString sitting = open(s);
        setLinePrice(addLine(sitting, "4"), "30", "0");
        setLinePrice(addLine(sitting, "3"), "30", "0");
        const QString closed = open(tableOrder("0", "S-2"));
        setColumns(closed, {"order_status=3"});

        QCOMPARE(DBTable::getSittingCount(), 1);
        const QList<ActiveTablePojo> list = DBTable::getCustomTables();
        QCOMPARE(list.size(), 1);
        const ActiveTablePojo &t = list[0];
        QCOMPARE(t.orderId, sitting);
        // For a sitting, orderNo carries the order id and not the "S-1" it was opened with.
        QCOMPARE(t.orderNo, sitting);
        QCOMPARE(t.sitting, OptText("Bar"));
        QCOMPARE(t.custName, OptText("Mira"));
        QCOMPARE(t.custPhone, OptText("5550101"));
        QCOMPARE(t.staffName, OptText("Asha"));
        QCOMPARE(t.amount, QString("30.0"));
        QCOMPARE(t.lineCount, std::optional<qint64>(1));
        QCOMPARE(t.statusCounts, (std::optional<QList<QVariantMap>>({statusCount(1, "4")})));
        // With no table behind it, a sitting has no table id, no merged tables and, here, no
        // number of people.
        QCOMPARE(t.tableId, std::optional<qint64>());
        QCOMPARE(t.people, OptText());
        QCOMPARE(t.mergedTables, OptText());
        // A sitting is never a table's running order.
        QVERIFY(!tableIds(DBTable::getActiveTables()).contains("0"));
    }

    void lookupsByTable()
    {
        buildFloor();
        QCOMPARE(DBTable::getTableName("0"), QString());
        QCOMPARE(DBTable::getTableName("3"), QString("T3"));
        QCOMPARE(DBTable::getTableStatus("99"), QString());
        // Takes table ids and returns order ids joined by commas. Table 4 adds nothing, because
        // its status is inactive although an order is open on it.
        QCOMPARE(DBTable::getOrderTbl("1,3,4"), mergedOrder + "," + emptyOrder);
        QCOMPARE(DBTable::getOrderTbl(""), QString());
        // The argument names the table to leave out, not the one to fetch.
        QCOMPARE(ids(DBTable::getAllTables(QString("3"))), (QStringList {"1", "2", "4"}));
        QCOMPARE(ids(DBTable::getAllTables()).size(), 4);
        // An id of no table changes nothing.
        QVERIFY(DBTable::updateStatus("99", DBTable::STATUS_ACTIVE));
        QCOMPARE(DBTable::getDataCounts(), 4);
    }

    // Ids are passed as values and are not part of the query text. Spliced in, this string would
    // close a bracket and add a condition true of every row, turning table 4 active; as a value it
    // equals no table id, so nothing changes and the lookups return empty.
    void valuesAreBound()
    {
        buildFloor();
        const QString injected = QStringLiteral("1) OR (1=1");
        QVERIFY(DBTable::updateStatusList(injected));
        QCOMPARE(DBTable::getTableStatus("4"), QString("inactive"));
        QCOMPARE(DBTable::getOrderTbl(injected), QString());
        QCOMPARE(DBTable::getTableName(injected), QString());
    }

    // With no table rows left the names are an empty text and the counts 0. The running list is
    // empty as well, though the test closed none of the orders itself.
    void resetEmptiesTheTables()
    {
        buildFloor();
        QVERIFY(DBTable::deleteAll());
        QCOMPARE(DBTable::getDataCounts(), 0);
        QCOMPARE(DBTable::getActiveTbls(), QString());
        QCOMPARE(DBTable::getActiveTblCount(), 0);
        QVERIFY(DBTable::getActiveTables().isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestLocalTables)
#include "tst_localtables.moc"
