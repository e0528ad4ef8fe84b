/*
 * Checks the database side of moving, merging and freeing tables, with no user interface. Before
 * each test a new environment gets the same six-table floor with two running orders, and the tests
 * call DBTable directly against it. Results are read back as single columns or as whole-store
 * strings, compared with a snapshot or a written-out floor. Several tests make one kind of write
 * fail, to show that a change touching both tables and orders is kept whole or not at all.
 */
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "orders/ActiveTablePojo.h"

using namespace TableOrderFixtures;

namespace {

QString tableColumn(const QString &tableId, const char *name)
{
    return column(tableId, name, DBTable::TABLE);
}

// Each table's status and merge, "1:active>3" for table 1 merged into 3.
QString floorState()
{
    // A null merge reads as an empty string, so an unmerged table ends in a bare ">". A null and
    // an empty merge therefore look the same here.
    QStringList out;
    for (const QVariantMap &row : CatalogSql::select(
             QStringLiteral("SELECT table_id, table_status, merge_tbl_id FROM %1 ORDER BY id").arg(DBTable::TABLE)))
        out << row.value("table_id").toString() + ":" + row.value("table_status").toString() + ">"
                + row.value("merge_tbl_id").toString();
    return out.join(' ');
}

// Every order row and line, so that "nothing changed" compares the whole store.
QString orderState()
{
    // An order gives "o", its id, "@", its table, "/" and its merged flag. A line gives "l" with
    // its order and status in the same places. Quantities and prices are not part of it, so a
    // change to those would go unseen.
    QStringList out;
    for (const QVariantMap &row : CatalogSql::select(
             QStringLiteral("SELECT id, table_id, is_merged FROM %1 ORDER BY id").arg(DBOfflineOrder::TABLE)))
        out << "o" + row.value("id").toString() + "@" + row.value("table_id").toString() + "/"
                + row.value("is_merged").toString();
    for (const QVariantMap &row : CatalogSql::select(
             QStringLiteral("SELECT id, order_id, status FROM %1 ORDER BY id").arg(DBOfflineOrderDetail::TABLE)))
        out << "l" + row.value("id").toString() + "@" + row.value("order_id").toString() + "/"
                + row.value("status").toString();
    return out.join(' ');
}

// The result points into the list passed in, so that list must be a named variable that outlives
// the pointer. Null means that no order runs at the table.
const ActiveTablePojo *running(const QList<ActiveTablePojo> &list, qint64 tableId)
{
    for (const ActiveTablePojo &t : list)
        if (t.tableId == tableId)
            return &t;
    return nullptr;
}

} // namespace

class TestTableMoves : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> env;
    // Row ids of the two orders, set again by buildFloor before each test.
    QString order1, order4;

    // Table 1 runs order1 (two lines) with table 2 merged into it; table 3 is free in section B;
    // table 4 runs order4 (a line at 20 and a cancelled one); table 5 is free; table 6 is merged
    // into table 4.
    void buildFloor()
    {
        for (const QString id : {"1", "2", "4", "6"})
            addTable(id, DBTable::STATUS_ACTIVE);
        for (const QString id : {"3", "5"})
            addTable(id, DBTable::STATUS_INACTIVE);
        // Tables 1 and 3 are put in different sections so that moving between them also crosses a
        // section.
        setTableColumn("1", "section_id", "A");
        setTableColumn("3", "section_id", "B");
        QVERIFY(DBTable::mergeInto({"2"}, "1"));
        QVERIFY(DBTable::mergeInto({"6"}, "4"));
        order1 = open(tableOrder("1", "A-1"));
        // The merged flag is set by hand because mergeInto ran before this order was opened.
        setColumns(order1, {"is_merged=yes"});
        QVERIFY(!addLine(order1).isEmpty());
        // The second argument is the line's status. Status 2 still counts towards the order, while
        // status 3, used for table 4, is the cancelled one.
        QVERIFY(!addLine(order1, "2").isEmpty());
        order4 = open(tableOrder("4", "A-4"));
        setColumns(order4, {"is_merged=yes"});
        QVERIFY(!addLine(order4).isEmpty());
        QVERIFY(!addLine(order4, "3").isEmpty());
    }

private slots:
    void init()
    {
        // The environment has to exist before the floor is written. A check that fails inside
        // buildFloor fails init, and Qt Test then skips the test function.
        env = std::make_unique<TestEnv>();
        buildFloor();
    }
    void cleanup() { env.reset(); }

    void changeRefusesATableThatIsNotFree_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("running") << "4";
        QTest::newRow("merged into another") << "6";
        QTest::newRow("its own") << "1";
        QTest::newRow("no such table") << "99";
    }
    void changeRefusesATableThatIsNotFree()
    {
        QFETCH(QString, target);
        // Both snapshots are taken before the call, since the refusal must leave tables and orders
        // alike untouched. All four targets get the same answer, even table 99, which has no row.
        const QString floor = floorState(), orders = orderState();
        QCOMPARE(DBTable::changeTable("1", target, order1), QStringLiteral("Table already active in other order."));
        QCOMPARE(floorState(), floor);
        QCOMPARE(orderState(), orders);
    }

    void changeToAFreeTableOfAnotherSectionTakesTheMergedTablesAlong()
    {
        QCOMPARE(DBTable::changeTable("1", "3", order1), QStringLiteral("Change Table updated successfully..."));
        QCOMPARE(tableColumn("1", "table_status"), DBTable::STATUS_INACTIVE);
        QCOMPARE(tableColumn("3", "table_status"), DBTable::STATUS_ACTIVE);
        QCOMPARE(column(order1, "table_id"), QStringLiteral("3"));
        // Table 2 was merged into table 1 and must follow the order to table 3, while table 6
        // stays with table 4.
        QCOMPARE(tableColumn("2", "merge_tbl_id"), QStringLiteral("3"));
        QCOMPARE(tableColumn("6", "merge_tbl_id"), QStringLiteral("4"));
        // The order's end at its new table frees every table of the group.
        QVERIFY(DBTable::releaseTables("3", QStringLiteral("yes")));
        // Table 2 comes free only because its merge was moved to 3. Had it still pointed at 1,
        // releasing table 3 would have left it active.
        QCOMPARE(floorState(), QStringLiteral("1:inactive> 2:inactive> 3:inactive> 4:active> 5:inactive> 6:active>4"));
    }

    void aChangeThatCannotBeWrittenChangesNothing()
    {
        // The order row is what cannot be written, so table statuses or merges changed in the same
        // move have to be undone with it.
        refuse("UPDATE", DBOfflineOrder::TABLE);
        const QString floor = floorState();
        const QString answer = DBTable::changeTable("1", "3", order1);
        // Success and failure both come back as text, so the answer is compared with CHANGE_DONE
        // and must also not be empty.
        QVERIFY(answer != DBTable::CHANGE_DONE);
        QVERIFY(!answer.isEmpty());
        QCOMPARE(floorState(), floor);
        QCOMPARE(column(order1, "table_id"), QStringLiteral("1"));
    }

    // The counter's merge dialog offers what a handheld's mergeable list offers: no table that leads
    // a group (1, 4) and none already merged into one (2 into 1, 6 into 4), which has no order left.
    void mergeOffersOnlyTablesOfNoGroup_data()
    {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("into a group's main table") << "1" << QStringList {"3", "5"};
        // Tables 3 and 5 are the ones outside any group. When one of them is the main table it
        // drops out of its own list and leaves the other.
        QTest::newRow("into a free table") << "3" << QStringList {"5"};
        QTest::newRow("into a running table") << "5" << QStringList {"3"};
    }
    void mergeOffersOnlyTablesOfNoGroup()
    {
        QFETCH(QString, main);
        QFETCH(QStringList, offered);
        // The counter and the handheld read through different functions, which must give the same
        // tables in the same order.
        QCOMPARE(ids(DBTable::getTableMerge(main)), offered);
        QStringList handheld;
        for (const Json &t : DBTable::getTblMergeArray(main))
            handheld << JsonText::get(t, "id");
        QCOMPARE(handheld, offered);
    }

    void mergingARunningTableMovesAllItsLines()
    {
        // The line ids are collected before the merge, because afterwards no line carries order4
        // any more. The cancelled line is among them and has to move too.
        const QStringList order4Lines = CatalogSql::splitIds(CatalogSql::scalar(
            QStringLiteral("SELECT group_concat(id) FROM %1 WHERE order_id = ?").arg(DBOfflineOrderDetail::TABLE),
            {order4})
                                                                 .toString());
        QVERIFY(DBTable::mergeTables("4,5", "1", order1));
        QCOMPARE(column(order4, "id"), QStringLiteral("<none>"));
        for (const QString &line : order4Lines)
            QCOMPARE(column(line, "order_id", DBOfflineOrderDetail::TABLE), order1);
        QCOMPARE(tableColumn("4", "merge_tbl_id"), QStringLiteral("1"));
        QCOMPARE(tableColumn("5", "merge_tbl_id"), QStringLiteral("1"));
        QCOMPARE(tableColumn("5", "table_status"), DBTable::STATUS_ACTIVE);
        // Kept in a variable because running returns a pointer into it.
        const QList<ActiveTablePojo> tables = DBTable::getActiveTables();
        const ActiveTablePojo *main = running(tables, 1);
        QVERIFY(main);
        // Three lines of 20 that are not cancelled: two of its own, one moved.
        QCOMPARE(main->amount, QStringLiteral("60.0"));
        QCOMPARE(main->lineCount, 3);
        QVERIFY(!running(tables, 4));
    }

    void mergingFreeOrAbsorbedTablesMovesNoLine()
    {
        const QString before = orderState();
        // Table 5 is free and table 6 was absorbed by table 4, so neither has an order to bring.
        // Both end as active and merged into 1, and table 4 keeps running alone.
        QVERIFY(DBTable::mergeTables("5,6", "1", order1));
        QCOMPARE(orderState(), before);
        QCOMPARE(floorState(), QStringLiteral("1:active> 2:active>1 3:inactive> 4:active> 5:active>1 6:active>1"));
        // Table 6 left the other group.
        QCOMPARE(DBTable::getMergeTbl("4"), QStringList());
    }

    void aMergeThatFailsAfterTheLinesMovedLeavesAllAsBefore()
    {
        // Deleting the emptied order is the refused step. Lines and tables already written by then
        // must return to their old state.
        refuse("DELETE", DBOfflineOrder::TABLE);
        const QString floor = floorState(), orders = orderState();
        QVERIFY(!DBTable::mergeTables("4,5", "1", order1));
        QCOMPARE(floorState(), floor);
        QCOMPARE(orderState(), orders);
    }

    void releaseFreesTheGroupOrOnlyTheTable_data()
    {
        QTest::addColumn<OptText>("isMerged");
        QTest::addColumn<QString>("floor");
        // Table 2 follows table 1 only for "yes". An unknown flag acts like "no": table 1 comes
        // free and table 2 stays active and merged into 1. The group of table 4 is untouched in
        // all three cases.
        QTest::newRow("merged") << OptText("yes")
                                << "1:inactive> 2:inactive> 3:inactive> 4:active> 5:inactive> 6:active>4";
        QTest::newRow("not merged") << OptText("no")
                                    << "1:inactive> 2:active>1 3:inactive> 4:active> 5:inactive> 6:active>4";
        QTest::newRow("unknown") << OptText() << "1:inactive> 2:active>1 3:inactive> 4:active> 5:inactive> 6:active>4";
    }
    void releaseFreesTheGroupOrOnlyTheTable()
    {
        QFETCH(OptText, isMerged);
        QFETCH(QString, floor);
        QVERIFY(DBTable::releaseTables("1", isMerged));
        QCOMPARE(floorState(), floor);
    }

    void aReleaseThatFailsFreesNothing()
    {
        // The condition refuses the update of row 1 alone, so a write that had already reached
        // table 2 would show in the floor unless it was undone.
        refuse("UPDATE", DBTable::TABLE, "NEW.id = '1'");
        const QString floor = floorState();
        QVERIFY(!DBTable::releaseTables("1", QStringLiteral("yes")));
        QCOMPARE(floorState(), floor);
    }
};

TAVIKORN_TEST_MAIN(TestTableMoves)
#include "tst_tablemoves.moc"
