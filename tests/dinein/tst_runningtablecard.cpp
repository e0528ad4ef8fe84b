/*
 * Checks how a running table's record is turned into what its card shows: title, buttons, frame,
 * people, progress and elapsed time. No widget is built; each card test changes a field or two of
 * the same base record, passes it through ActiveTblCells::of() with a fixed current time and reads
 * the resulting cells. The elapsed text is also tested directly, with start times on both sides of
 * its rounding steps.
 */
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "dinein/ActiveTblCells.h"

namespace {

// The base record for every card here: an ordinary table with an order, three people and a start
// 12 minutes before kNow. It leaves merged tables, receipts, status counts and pending items
// unset, so a test that needs one sets it.
ActiveTablePojo runningTable()
{
    ActiveTablePojo t;
    t.orderId = "7";
    t.tableId = 4;
    t.tableName = "T4";
    t.amount = "120";
    t.lineCount = 2;
    t.people = "3";
    t.startTime = "2026-12-15 09:30:00";
    return t;
}

// A fixed time passed in place of the clock, so that the elapsed texts come out the same on every
// run.
const QDateTime kNow = QDateTime::fromString("2026-12-15 09:42:00", "yyyy-MM-dd HH:mm:ss");
const ActiveTblActions kLocalTable {.merge = true, .pay = true, .split = true};

} // namespace

class TestRunningTableCard : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> env;

private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void tableCardOffersEveryGivenAction()
    {
        const ActiveTblCells c = ActiveTblCells::of(runningTable(), false, kLocalTable, false, kNow);
        QCOMPARE(c.title, QString("T4"));
        // change is expected although kLocalTable does not name it, and accept stays off because
        // nothing grants it.
        QVERIFY(c.merge && c.change && c.pay && c.split && !c.accept && !c.mergedTable);
        QVERIFY(c.dividerUnderTop);
        QVERIFY(c.showPeople);
        QCOMPARE(c.elapsed, QString("12 minutes ago"));
        QVERIFY(!c.progress);
    }

    // With table id 0 the title comes from sitting, although the record still holds the table name
    // "T4". No action is passed in, and change, which a table gets without asking, is off as well.
    void sittingCardShowsItsLabelAndNoTableActions()
    {
        ActiveTablePojo t = runningTable();
        t.tableId = 0;
        t.sitting = "S-3";
        t.custName = "Mira";
        t.custPhone = "555";
        const ActiveTblCells c = ActiveTblCells::of(t, true, {}, false, kNow);
        QCOMPARE(c.title, QString("S-3"));
        QVERIFY(!c.merge && !c.change && !c.pay && !c.split);
        QVERIFY(!c.dividerUnderTop);
        QCOMPARE(c.guestLine, QString("Mira 555"));
    }

    // The merged names override the merge action that kLocalTable grants, and take change away
    // too; paying and splitting stay possible.
    void mergedTableOffersNoMergeNorChange()
    {
        ActiveTablePojo t = runningTable();
        t.mergedTables = "T5,T6";
        const ActiveTblCells c = ActiveTblCells::of(t, false, kLocalTable, false, kNow);
        QVERIFY(c.mergedTable);
        QCOMPARE(c.mergedNames, QString("T5,T6"));
        QVERIFY(!c.merge && !c.change);
        QVERIFY(c.pay && c.split);
    }

    void frameFromPrintedReceipts_data()
    {
        // Row values are wrapped in the column's own type, because a test row accepts only data of
        // the type its column was declared with.
        QTest::addColumn<std::optional<qint64>>("receipts");
        QTest::addColumn<bool>("deepOrange");
        QTest::newRow("two bills") << std::optional<qint64>(2) << true;
        QTest::newRow("one bill") << std::optional<qint64>(1) << true;
        QTest::newRow("none printed") << std::optional<qint64>(0) << false;
        // A missing count gives the same plain frame as a count of zero.
        QTest::newRow("missing") << std::optional<qint64>() << false;
    }
    void frameFromPrintedReceipts()
    {
        QFETCH(std::optional<qint64>, receipts);
        QFETCH(bool, deepOrange);
        ActiveTablePojo t = runningTable();
        t.receiptCount = receipts;
        QCOMPARE(ActiveTblCells::of(t, false, kLocalTable, false, kNow).deepOrangeFrame, deepOrange);
    }

    // "0", an empty text and a missing value all hide the people line; the field is optional text,
    // so each of the three is a separate case.
    void peopleLine_data()
    {
        QTest::addColumn<OptText>("people");
        QTest::addColumn<bool>("shown");
        QTest::newRow("zero") << OptText("0") << false;
        QTest::newRow("empty") << OptText("") << false;
        QTest::newRow("missing") << OptText() << false;
        QTest::newRow("four") << OptText("4") << true;
    }
    void peopleLine()
    {
        QFETCH(OptText, people);
        QFETCH(bool, shown);
        ActiveTablePojo t = runningTable();
        t.people = people;
        QCOMPARE(ActiveTblCells::of(t, false, kLocalTable, false, kNow).showPeople, shown);
    }

    void servedCountStandsLast()
    {
        ActiveTablePojo t = runningTable();
        // Status "2" is put first on purpose: the cells must come out as "0" and then "2", so
        // their order does not follow the record. Each text is the status label, a colon and the
        // count, such as 3 for the served items.
        t.statusCounts = QList<QVariantMap> {{{"status", "2"}, {"cnt", 3}}, {{"status", "0"}, {"cnt", 1}}};
        const ActiveTblCells c = ActiveTblCells::of(t, false, kLocalTable, false, kNow);
        QVERIFY(c.progress);
        QCOMPARE(c.statusCells.size(), 2);
        QCOMPARE(c.statusCells[0].status, QString("0"));
        QCOMPARE(c.statusCells[0].text, tr_("item_status_new") + ":1");
        QCOMPARE(c.statusCells[1].status, QString("2"));
        QCOMPARE(c.statusCells[1].text, tr_("btn_served") + ":3");
    }

    void pendingItemsAloneShowProgress()
    {
        ActiveTablePojo t = runningTable();
        // No status counts are set, so the two pending items alone have to switch the progress
        // part on while the list of status cells stays empty.
        t.pendingCount = 2;
        const ActiveTblCells c = ActiveTblCells::of(t, false, {.accept = true}, true, kNow);
        QVERIFY(c.progress && c.pendingLine && c.accept);
        QVERIFY(c.statusCells.isEmpty());
    }

    void cloudTablesOfferOnlyChange()
    {
        // The same record as for the full card, but with no actions given and the fourth argument
        // true: only change is left.
        const ActiveTblCells c = ActiveTblCells::of(runningTable(), false, {}, true, kNow);
        QVERIFY(c.change);
        QVERIFY(!c.merge && !c.mergedTable && !c.pay && !c.split);
    }

    void elapsedText_data()
    {
        QTest::addColumn<OptText>("start");
        QTest::addColumn<QString>("text");
        // Measured against 09:42:00, this start is 30 seconds back and still a moment; the next
        // one is exactly 60 seconds back and counts as a minute.
        QTest::newRow("seconds") << OptText("2026-12-15 09:41:30") << "a moment ago";
        QTest::newRow("one minute") << OptText("2026-12-15 09:41:00") << "a minute ago";
        // 62 minutes, which already reads as an hour and not as a count of minutes.
        QTest::newRow("an hour") << OptText("2026-12-15 08:40:00") << "about an hour ago";
        // 4 h 42 min: counts are rounded, as the minutes are.
        QTest::newRow("hours") << OptText("2026-12-15 05:00:00") << "5 hours ago";
        QTest::newRow("days") << OptText("2026-12-12 09:42:00") << "3 days ago";
        // A start in another date format gives an empty text, just as a missing one does.
        QTest::newRow("other format") << OptText("15/12/2026 09:30") << "";
        QTest::newRow("missing") << OptText() << "";
    }
    void elapsedText()
    {
        QFETCH(OptText, start);
        QFETCH(QString, text);
        QCOMPARE(ActiveTblCells::elapsedText(start, kNow), text);
    }

    void unreadableStartKeepsTheRestOfTheCard()
    {
        ActiveTablePojo t = runningTable();
        // A start that is no date must cost the card its elapsed text only; the buttons are worked
        // out as usual.
        t.startTime = "soon";
        const ActiveTblCells c = ActiveTblCells::of(t, false, kLocalTable, false, kNow);
        QVERIFY(c.elapsed.isEmpty());
        QVERIFY(c.change && c.pay);
    }
};

TAVIKORN_TEST_MAIN(TestRunningTableCard)
#include "tst_runningtablecard.moc"
