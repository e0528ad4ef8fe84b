/*
 * Drives four touch dialogs end to end: picking a table, moving an order to a free table, merging
 * tables and splitting an order. Each test seeds tables and orders in the local store, opens a
 * dialog as a coroutine task over the shared screen, taps its widgets, then runs the task to get
 * the dialog's answer. The merge and split tests go on to read the database columns that the
 * dialog should have rewritten. The tasks are members, so a test that stops early leaves its
 * dialog for cleanup to finish before the screen is torn down.
 */
#include "KitchenFixtures.h"
#include "ScreenFixture.h"
#include "SplitFixtures.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "core/AppLocalizations.h"
#include "core/SettingKeys.h"
#include "dinein/ChangeTblDialog.h"
#include "dinein/MergeTblDialog.h"
#include "dinein/SplitTblDialog.h"
#include "itemmaster/TableListDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <tuple>

using namespace TableOrderFixtures;
using Reply = FakeBackOffice::Reply;

namespace {

// Gives null while something other than a table picker is the top dialog, so callers can poll it
// with QTRY_VERIFY until the picker opens, or check it before use.
QListWidget *pickerList()
{
    auto *picker = topDialogPart<TableListDialog>();
    return picker ? picker->list() : nullptr;
}

// The row must exist. QVERIFY returns from this helper alone, so after a failed check the calling
// test still runs its next statement.
void tapRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    // visualItemRect is in viewport coordinates and the viewport is what receives the mouse events
    // of a list, so the click goes there and not to the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    settle();
}

// Takes the last VelkoButton in child order as the one that confirms the dialog. A dialog that
// gains another VelkoButton after its confirm button would make these tests tap the wrong one.
VelkoButton *mainButton(QWidget *in)
{
    const QList<VelkoButton *> buttons = in->findChildren<VelkoButton *>();
    return buttons.isEmpty() ? nullptr : buttons.last();
}

// Keeps a picture of the dialog when TAVIKORN_SHOTS names a folder, to look at by eye.
void shoot(QWidget *part, const char *name)
{
    // An unset variable reads as empty, so an ordinary run writes no picture. The folder has to
    // exist already, because saving a pixmap does not create it, and a failed save does not fail
    // the test.
    const QString dir = qEnvironmentVariable("TAVIKORN_SHOTS");
    if (!dir.isEmpty())
        part->window()->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

} // namespace

// The table picker and the change, merge and split dialogs, tapped as staff would.
class TestTableMoveDialogs : public QObject, public ScreenFixture
{
    Q_OBJECT
    std::optional<QCoro::Task<std::optional<TablePojo>>> tableTask;
    // A test that takes a result moves the task out and then resets the optional. Moving alone
    // leaves the optional engaged, and cleanup would then try to finish a task that has already
    // been used.
    std::optional<QCoro::Task<std::optional<QString>>> mergeTask;
    std::optional<QCoro::Task<bool>> splitTask;

private slots:
    void init() { QVERIFY(setUp(Hook | BackOffice | SignedIn | Screen)); }
    void cleanup()
    {
        // The tasks end before tearDown because their dialogs were opened over the screen that it
        // takes away. A test fills at most one of the three, so the other calls get an empty
        // optional.
        finishDialogTask(tableTask);
        finishDialogTask(mergeTask);
        finishDialogTask(splitTask);
        tearDown();
    }

    void pickerListsTablesInOrderAndShowsPinsOnlyWhenAsked_data()
    {
        QTest::addColumn<bool>("showPin");
        QTest::addColumn<QStringList>("rows");
        // With pins asked for, the pin follows the name after four spaces. T2 has an empty pin and
        // shows its bare name in both cases, with no trailing spaces.
        QTest::newRow("pins") << true << QStringList({"T9    4321", "T2"});
        QTest::newRow("no pins") << false << QStringList({"T9", "T2"});
    }
    void pickerListsTablesInOrderAndShowsPinsOnlyWhenAsked()
    {
        QFETCH(bool, showPin);
        QFETCH(QStringList, rows);
        TablePojo a, b;
        a.id = "9";
        a.name = QStringLiteral("T9");
        a.pin = QStringLiteral("4321");
        b.id = "2";
        b.name = QStringLiteral("T2");
        b.pin = QStringLiteral("");
        // T9 is passed before T2, against both id and name order, so the expected rows show that
        // the picker keeps the order it is given.
        tableTask.emplace(TableListDialog::pick(screen.get(), {a, b}, showPin));
        settle();
        QListWidget *list = pickerList();
        QVERIFY(list);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        QCOMPARE(shown, rows);
        // Row 1 is T2, so the picked table must carry id 2. An answer taken from the first row
        // would give 9.
        tapRow(list, 1);
        const std::optional<TablePojo> picked = runTask(std::move(*tableTask));
        tableTask.reset();
        QVERIFY(picked);
        QCOMPARE(picked->id, QStringLiteral("2"));
    }

    void changeAsksForATableThenClosesWithTheChosenOne_data()
    {
        QTest::addColumn<bool>("dineinView");
        QTest::addColumn<QString>("offered");
        // The same dialog is fed from two places: without dineinView it offers T3 from the local
        // store, with it T5 from the service reply.
        QTest::newRow("local tables") << false << "T3";
        QTest::newRow("service tables") << true << "T5";
    }
    void changeAsksForATableThenClosesWithTheChosenOne()
    {
        QFETCH(bool, dineinView);
        QFETCH(QString, offered);
        addTable("1", DBTable::STATUS_ACTIVE);
        addTable("3", DBTable::STATUS_INACTIVE);
        // The free table is put in section B, and the local case must still offer it.
        setTableColumn("3", "section_id", "B");
        // The reply is set in both cases, so a local run that wrongly asked the service would get
        // an answer and be caught by the request count below.
        bo->setReply("get_inactive_tables",
            Reply::json(FakeBackOffice::Json::array({{{"id", 5}, {"name", "T5"}, {"status", "inactive"}}})));
        tableTask.emplace(ChangeTblDialog::open(screen.get(), "T1", dineinView));
        settle();
        auto *dialog = topDialogPart<ChangeTblDialog>();
        QVERIFY(dialog);
        // Confirming with no table chosen must put the error on the field and leave this same
        // dialog on top, still usable for the rest of the test.
        tapThroughWindow(mainButton(dialog));
        QCOMPARE(dialog->newTableField()->error(), tr_("txt_table_not_select"));
        QCOMPARE(topDialogPart<ChangeTblDialog>(), dialog);

        QTest::mouseClick(dialog->newTableField()->lineEdit(), Qt::LeftButton);
        // The picker may open only after the service has answered, so this waits for it where a
        // single check could come too early.
        QTRY_VERIFY(pickerList());
        QCOMPARE(pickerList()->count(), 1);
        QCOMPARE(pickerList()->item(0)->text(), offered);
        // One request when the tables come from the service, none when they are local.
        QCOMPARE(bo->requests("get_inactive_tables").size(), dineinView ? 1 : 0);
        tapRow(pickerList(), 0);
        QCOMPARE(dialog->newTableField()->text(), offered);
        shoot(dialog, "ChangeTblDialog");
        tapThroughWindow(mainButton(dialog));
        const std::optional<TablePojo> chosen = runTask(std::move(*tableTask));
        tableTask.reset();
        QVERIFY(chosen);
        QCOMPARE(chosen->name, OptText(offered));
    }

    void changeWithNoFreeTableOffersNothing()
    {
        addTable("1", DBTable::STATUS_ACTIVE);
        tableTask.emplace(ChangeTblDialog::open(screen.get(), "T1", false));
        settle();
        auto *dialog = topDialogPart<ChangeTblDialog>();
        QVERIFY(dialog);
        // Table 1 is the only table and it is active, so there is nothing to pick. The click must
        // not open a picker, which would replace the change dialog as the top one.
        QTest::mouseClick(dialog->newTableField()->lineEdit(), Qt::LeftButton);
        settle();
        QCOMPARE(topDialogPart<ChangeTblDialog>(), dialog);
    }

    void mergeAsksForATableThenMergesTheChosenOnes()
    {
        for (const QString id : {"1", "2"})
            addTable(id, DBTable::STATUS_ACTIVE);
        addTable("3", DBTable::STATUS_INACTIVE);
        // Both orders are kept by row id: main is the order that stays, other the one that the
        // merge should empty into it.
        const QString main = open(tableOrder("1", "A-1"));
        const QString other = open(tableOrder("2", "A-2"));
        const QString line = addLine(other);
        mergeTask.emplace(MergeTblDialog::open(screen.get(), "1", "T1", main));
        settle();
        auto *dialog = topDialogPart<MergeTblDialog>();
        QVERIFY(dialog);
        // Table 1 was added first but does not head the list, as it is the table being merged
        // into. Each row carries the table's status in capitals after its name.
        QCOMPARE(dialog->list()->item(0)->text(), QStringLiteral("T2 (ACTIVE)"));
        QCOMPARE(dialog->list()->item(1)->text(), QStringLiteral("T3 (INACTIVE)"));

        tapThroughWindow(mainButton(dialog));
        settle();
        // The alert is a separate dialog over the merge dialog. Its labels are collected because
        // the test checks the texts and not where they stand.
        QVERIFY(topDialog()->part() != dialog);
        QStringList texts;
        for (const QLabel *label : topDialog()->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains(tr_("plz_select_merge_table")) && texts.contains(tr_("txt_alert")),
            qPrintable(texts.join('|')));
        topDialog()->dismiss();
        settle();
        QCOMPARE(topDialogPart<MergeTblDialog>(), dialog);
        // A deleted order would read as a placeholder instead of its own id, so this shows that
        // the refused confirm merged nothing.
        QCOMPARE(column(other, "id"), other);

        // A tap toggles a row and the icon marks a chosen one. T2 is tapped once and stays on, T3
        // twice and ends off, so only T2 should be merged.
        tapRow(dialog->list(), 0);
        tapRow(dialog->list(), 1);
        tapRow(dialog->list(), 1); // T3 off again
        QVERIFY(!dialog->list()->item(0)->icon().isNull());
        QVERIFY(dialog->list()->item(1)->icon().isNull());
        shoot(dialog, "MergeTblDialog");
        tapThroughWindow(mainButton(dialog));
        const std::optional<QString> result = runTask(std::move(*mergeTask));
        mergeTask.reset();
        QCOMPARE(result, OptText("merged"));
        // The line itself now points at the main order, and table 2 at table 1. Table 3, switched
        // off again, keeps a null merge, which the column helper returns as the text NULL.
        QCOMPARE(column(line, "order_id", DBOfflineOrderDetail::TABLE), main);
        QCOMPARE(column("2", "merge_tbl_id", DBTable::TABLE), QStringLiteral("1"));
        QCOMPARE(column("3", "merge_tbl_id", DBTable::TABLE), QStringLiteral("NULL"));
    }

    // The merged table's kitchen card joins the main table's in the merge's own write: its line
    // is shown under the main order and table; a kitchen store that refuses the write leaves the
    // tables, the orders and the cards as they were.
    void mergeTakesTheMergedTablesKitchenCard_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored") << false;
        QTest::newRow("kitchen store refuses") << true;
    }
    void mergeTakesTheMergedTablesKitchenCard()
    {
        QFETCH(bool, refused);
        for (const QString id : {"1", "2"})
            addTable(id, DBTable::STATUS_ACTIVE);
        const QString main = open(tableOrder("1", "A-1"));
        const QString other = open(tableOrder("2", "A-2"));
        const QString mainLine = addLine(main), line = addLine(other);
        // Each order's card at its table, numbered "A-" and the table's token as the order is.
        for (const auto &[order, table, detail] : {std::tuple {main, "1", mainLine}, std::tuple {other, "2", line}}) {
            // For table 1 this gives token and table id "1" and the name "T1", with the order's
            // single line on the card.
            KitchenFixtures::BoardOrder card;
            card.orderId = order;
            card.token = card.tableId = QLatin1String(table);
            card.tableName = u'T' + card.tableId;
            card.detailIds = {detail};
            QVERIFY(!KitchenFixtures::storeBoardOrder(card).isEmpty());
        }
        // In the stored case one kitchen order row is left of two, so the merge has to delete one.
        // Refusing that delete makes the merge fail at the kitchen store.
        if (refused)
            refuse("DELETE", DBMultiKitchenOrder::TABLE);
        mergeTask.emplace(MergeTblDialog::open(screen.get(), "1", "T1", main));
        settle();
        auto *dialog = topDialogPart<MergeTblDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->list()->item(0)->text(), QStringLiteral("T2 (ACTIVE)"));
        tapRow(dialog->list(), 0);
        tapThroughWindow(mainButton(dialog));
        settle();
        // There is one entry for each kitchen line, read before the branch because both outcomes
        // are judged by it: two differing values mean separate cards, two equal ones a joined
        // card.
        const QStringList detailOrders = KitchenFixtures::kitchenColumn("order_id");
        if (refused) {
            QVERIFY(topDialog()->part() != dialog); // the error said over the dialog
            QCOMPARE(column(line, "order_id", DBOfflineOrderDetail::TABLE), other);
            QCOMPARE(column("2", "merge_tbl_id", DBTable::TABLE), QStringLiteral("NULL"));
            QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), (QStringList {main, other}));
            QCOMPARE(detailOrders.size(), 2);
            QVERIFY(detailOrders.first() != detailOrders.last());
            // The dialog is still open here, so mergeTask stays set and cleanup finishes it.
            return;
        }
        const std::optional<QString> result = runTask(std::move(*mergeTask));
        mergeTask.reset();
        QCOMPARE(result, OptText("merged"));
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList {main});
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_nm"), QStringList {"T1"});
        QCOMPARE(KitchenFixtures::kitchenColumn("detail_id"), (QStringList {mainLine, line}));
        QCOMPARE(detailOrders.size(), 2);
        QCOMPARE(detailOrders.first(), detailOrders.last());
    }

    void splitHoldsTheQuantityToTheLineAndSubmits()
    {
        const SplitFixtures::Floor f = SplitFixtures::buildSplitFloor();
        QVERIFY(!f.weighed.isEmpty());
        splitTask.emplace(SplitTblDialog::open(screen.get(), "1", f.source));
        settle();
        auto *dialog = topDialogPart<SplitTblDialog>();
        QVERIFY(dialog);
        // Table 2 is already the target when the dialog opens, so this test never has to pick one.
        QVERIFY(dialog->tableBar()->text().endsWith(QStringLiteral("T2")));

        // Nothing typed: the message, and the dialog stays.
        tapThroughWindow(mainButton(dialog));
        // value(0) gives an empty string when no message was recorded, so a missing message fails
        // the comparison instead of reading past the end of the list.
        QCOMPARE(hook->messages.value(0), tr_("txt_fill_data"));
        QCOMPARE(topDialogPart<SplitTblDialog>(), dialog);

        // More than the line holds is set back to the line and says so: the whole line moves.
        QLineEdit *first = dialog->quantityFields().at(0);
        // The line holds 3, so typing 5 leaves 3 in the field and adds one message naming 3.
        // mid(1) skips the message already checked above.
        QTest::keyClicks(first, "5");
        QCOMPARE(first->text(), QStringLiteral("3"));
        QCOMPARE(hook->messages.mid(1), QStringList {tr_("value_capped").arg("3")});
        shoot(dialog, "SplitTblDialog");
        tapThroughWindow(mainButton(dialog));
        QVERIFY(runTask(std::move(*splitTask)));
        splitTask.reset();
        // The whole quantity moves, so the original line row is pointed at the target order and
        // keeps its quantity of 3. Its new order must differ from the source and stand at table 2.
        const QString target = column(f.taxed, "order_id", DBOfflineOrderDetail::TABLE);
        QVERIFY(target != f.source);
        QCOMPARE(column(target, "table_id"), QStringLiteral("2"));
        QCOMPARE(column(f.taxed, "qty", DBOfflineOrderDetail::TABLE), QStringLiteral("3"));
    }

    void splitToAnotherTablePickedFromTheBar()
    {
        const SplitFixtures::Floor f = SplitFixtures::buildSplitFloor();
        splitTask.emplace(SplitTblDialog::open(screen.get(), "1", f.source));
        settle();
        auto *dialog = topDialogPart<SplitTblDialog>();
        QVERIFY(dialog);
        tapThroughWindow(dialog->tableBar());
        QTRY_VERIFY(pickerList());
        QCOMPARE(pickerList()->count(), 3);
        // Row 1 of the three offered tables is T3, and the bar must show it in place of the table
        // chosen at opening.
        tapRow(pickerList(), 1);
        QVERIFY(dialog->tableBar()->text().endsWith(QStringLiteral("T3")));
        QTest::keyClicks(dialog->quantityFields().at(2), "1");
        // This button is found by its object name, where the other split test taps the main
        // button. Both must submit the split.
        tapThroughWindow(dialog->findChild<QToolButton *>("splitDone"));
        QVERIFY(runTask(std::move(*splitTask)));
        splitTask.reset();
        // The line has to land in f.other, an order that existed before the split, and not in a
        // newly made one.
        QCOMPARE(column(f.cancelled, "order_id", DBOfflineOrderDetail::TABLE), f.other);
    }
};

TAVIKORN_TEST_MAIN(TestTableMoveDialogs)
#include "tst_tablemovedialogs.moc"
