// The stock reconcile screens: the states against the fake back-office (the counted lines, their
// bodies, what `status` 200 clears), and the item screen used by taps.
#include "EntryFixtures.h"
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "RouteWindow.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/ConsumptionScreen.h"
#include "inventory/EntryScreenFrame.h"
#include "inventory/ItemRow.h"
#include "inventory/ReconcileScreen.h"
#include "inventory/ReconcileState.h"
#include "inventory/StockDialog.h"
#include "ui/controls/VelkoButton.h"
#include "ui/fields/VelkoTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QObject>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QToolButton>
#include <memory>

using Reply = FakeBackOffice::Reply;
using Body = EntryStateBase::Body;
using namespace EntryFixtures;

namespace {

// Shared by the lines built below, so that two counts of one item fall on the same day and can add
// up.
const QString kDay = u"2026-12-15"_qs;

// A line as the stock dialog returns it in mode "reconcile": the count, the unit, a comment, today.
StockItemPojo counted(const char *id, const QString &qty, const QString &comment, const QString &unit = QString())
{
    StockItemPojo l = stockLine(id, qty, kDay, QString(), unit);
    l.comment = comment;
    return l;
}

// The raw material counterpart of counted(). The price comes from the fixture's material, and the
// unit has no default, so a caller must name one.
ReceipeStockPojo countedMaterial(int id, const QString &qty, const QString &comment, const QString &unit)
{
    ReceipeStockPojo l = recipeLine(id, qty, kDay, material(id).price, unit);
    l.comment = comment;
    return l;
}

QStringList lineTexts(const ReconcileStockState &s)
{
    QStringList out;
    for (const StockItemPojo &l : s.lines())
        out << l.stockItemId + u' ' + l.addStock + u' ' + l.unitId.value_or(u"-"_qs) + u' ' + l.comment;
    return out;
}

} // namespace

// Most tests drive the states directly against a fake back-office that init() builds afresh; the
// last two open a whole window and tap or fill the real screens.
class TestReconcile : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    // Keeps the messages the states show, so that a test can compare them as a list.
    std::unique_ptr<RecordingUiHook> ui;
    std::unique_ptr<FakeBackOffice> bo;

    // Waits up to ten seconds for a read to finish. Both conditions count: a reply already in hand
    // does not end the wait while another read is running.
    static bool settled(EntryStateBase &s)
    {
        return QTest::qWaitFor([&s] { return s.hasReply() && !s.reading(); }, 10000);
    }
    // The number of requests an endpoint has received; a second one for a catalogue shows that the
    // list was read again.
    int reads(const char *endpoint) const { return int(bo->requests(endpoint).size()); }
    // Builds the surroundings of one test. The order matters: the settings are written into the
    // environment, and the base URL is known from the started back-office.
    void startBackOffice()
    {
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        QVERIFY(bo->start());
        // Has to follow start(), because the address written here is that of the running fake.
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        // These two ids come back in the posted bodies as restaurant_id and rest_unique_id, which
        // bodies() compares.
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        bo->setReply("get_inventory_item_category_wise", Reply::json(categories()));
        bo->setReply("get_recipe_item", Reply::json(recipes()));
    }

private slots:
    void init() { startBackOffice(); }
    // Dialogs go first, then the objects in the reverse of the order in which they were made. The
    // tests that use a RouteWindow have emptied the three pointers already, and a reset of an
    // empty one does nothing.
    void cleanup()
    {
        dismissAllDialogs();
        bo.reset();
        ui.reset();
        env.reset();
    }

    void theScreensState()
    {
        ReconcileStockState items;
        ReconcileRecipeState recipes;
        QCOMPARE(items.setup().mode, u"reconcile"_qs);
        QCOMPARE(recipes.setup().mode, u"reconcile"_qs);
        // The item screen shows a total row and the recipe screen does not, though both work in
        // the same mode.
        QVERIFY(items.setup().totalRow);
        QVERIFY(!recipes.setup().totalRow);
    }

    void doneWithoutLinesPostsNothing()
    {
        ReconcileStockState items;
        ReconcileRecipeState recipes;
        items.load();
        recipes.load();
        QVERIFY(settled(items) && settled(recipes));
        runTask(items.done());
        runTask(recipes.done());
        // One message from each state, so the same text is expected twice.
        QCOMPARE(ui->messages, (QStringList {tr_("txt_fill_data"), tr_("txt_fill_data")}));
        QCOMPARE(bo->count("reconcile_item_stock") + bo->count("reconcile_recipe_stock"), 0);
    }

    // Counts of one item on one day add up into the first line, which keeps its comment; a weighed
    // item's two units stay two lines.
    void counts_data()
    {
        QTest::addColumn<QList<StockItemPojo>>("taps");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        // The counts 3 and 2 give 5.0 in one line; the comment "back room" of the second is
        // dropped.
        QTest::newRow("one item twice") << QList {counted("102", u"3"_qs, u"shelf"_qs), counted("102", u"2"_qs, u"back room"_qs)}
                                        << QStringList {u"102 5.0  shelf"_qs} << u"5.0"_qs;
        // The unit belongs to what makes two counts the same line. The total adds the bare numbers
        // without converting them: 2 and 400 give 402.0.
        QTest::newRow("a weighed item in each unit")
            << QList {counted("101", u"2"_qs, u"fridge"_qs, u"1"_qs), counted("101", u"400"_qs, u"open pack"_qs, u"2"_qs)}
            << QStringList {u"101 2 1 fridge"_qs, u"101 400 2 open pack"_qs} << u"402.0"_qs;
        // A sum is written with a decimal, 2 and 1 giving 3.0, while a line counted once keeps its
        // text as typed, such as "2" in the row above.
        QTest::newRow("a weighed item twice in one unit")
            << QList {counted("101", u"2"_qs, u"fridge"_qs, u"1"_qs), counted("101", u"1"_qs, u"cellar"_qs, u"1"_qs)}
            << QStringList {u"101 3.0 1 fridge"_qs} << u"3.0"_qs;
    }
    void counts()
    {
        QFETCH(QList<StockItemPojo>, taps);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        ReconcileStockState s;
        QStringList modes;
        // Stands in for the stock dialog: it notes the mode it was opened in and answers at once
        // with the next prepared line, taking that line off the list.
        s.lineDialog = [&](StockItemPojo, bool, QString mode) {
            modes << mode;
            return answerNow(std::optional(StockEntryState::Outcome {taps.takeFirst()}));
        };
        const int n = int(taps.size());
        // The item to tap is read from the first line still waiting, the same one the dialog then
        // hands back, so item and answer stay in step.
        for (int i = 0; i < n; ++i)
            runTask(s.tapItem(item(taps.first().stockItemId.toLatin1().constData())));
        QCOMPARE(lineTexts(s), lines);
        QCOMPARE(s.total(), total);
        // The dialog was opened once for each tap, in mode "reconcile" each time, also when the
        // item already had a line.
        QCOMPARE(modes, QStringList(n, u"reconcile"_qs));
    }

    // A piece item sends the empty unit, a weighed one its unit; a raw material goes under
    // stock_item_id, always with its unit.
    void bodies()
    {
        ReconcileStockState items;
        ReconcileRecipeState recipes;
        items.load();
        recipes.load();
        QVERIFY(settled(items) && settled(recipes));
        // punch() enters a line directly, past the dialog, so this test covers the posting alone.
        items.punch(counted("102", u"38"_qs, u"two broken"_qs));
        items.punch(counted("101", u"11"_qs, u"weighed"_qs, u"1"_qs));
        // The same material in two units stays two lines, and the expected body lists both under
        // the id 1.
        recipes.punch(countedMaterial(1, u"4"_qs, u"sack opened"_qs, u"1"_qs));
        recipes.punch(countedMaterial(1, u"300"_qs, u"tin"_qs, u"2"_qs));
        bo->setReply("reconcile_item_stock", Reply::json({{"status", 200}}));
        bo->setReply("reconcile_recipe_stock", Reply::json({{"status", 200}}));
        runTask(items.done());
        runTask(recipes.done());
        // Lines go out in the order they were punched. Ids and counts are texts: a number 38 would
        // dump without its quotes and fail the comparison.
        const Json itemBody = Json::parse(R"({"restaurant_id":"4","rest_unique_id":"R4","reconcile_stock":[
            {"stock_item_id":"102","stock":"38","unit_id":"","comment":"two broken"},
            {"stock_item_id":"101","stock":"11","unit_id":"1","comment":"weighed"}]})");
        const Json recipeBody = Json::parse(R"({"restaurant_id":"4","rest_unique_id":"R4","reconcile_stock":[
            {"stock_item_id":"1","stock":"4","unit_id":"1","comment":"sack opened"},
            {"stock_item_id":"1","stock":"300","unit_id":"2","comment":"tin"}]})");
        QCOMPARE(bo->count("reconcile_item_stock"), 1);
        QCOMPARE(bo->count("reconcile_recipe_stock"), 1);
        QCOMPARE(bo->last("reconcile_item_stock")->json->dump(), itemBody.dump());
        QCOMPARE(bo->last("reconcile_recipe_stock")->json->dump(), recipeBody.dump());
    }

    // Only `status` 200 is done: "reconcile_success", the lines and the total cleared, the list read
    // again with the service's figures. Anything else keeps the lines; a refusal says its reason.
    void reply_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<bool>("done");
        // Used for the replies that are not done. On success the state says "reconcile_success"
        // and the service's own message, here "Stock reconciled", is not shown.
        QTest::addColumn<QStringList>("said");
        QTest::newRow("status 200") << Json {{"status", 200}, {"message", "Stock reconciled"}} << true
                                    << QStringList();
        // The flag success alone does not count: the line stays, and no message is expected
        // because the reply gives none.
        QTest::newRow("success 1 without status 200") << Json {{"success", 1}} << false << QStringList();
        QTest::newRow("a refusal") << Json {{"status", 400}, {"message", "Stock is locked for the audit"}} << false
                                   << QStringList {u"Stock is locked for the audit"_qs};
    }
    void reply()
    {
        QFETCH(Json, reply);
        QFETCH(bool, done);
        QFETCH(QStringList, said);
        ReconcileStockState s;
        s.load();
        QVERIFY(settled(s));
        // Changes the second item of the first category, the one with id 102, to the counted
        // figure. It is set before done(), since the list is read again as a result of it.
        Json recounted = categories();
        recounted[0]["inventory_item_data"][1]["actual_stock"] = "38";
        bo->setReply("get_inventory_item_category_wise", Reply::json(recounted));
        bo->setReply("reconcile_item_stock", Reply::json(reply));
        s.punch(counted("102", u"38"_qs, u"two broken"_qs));
        int rebuilt = 0;
        // Connected after the first read has settled, so that only signals from here on are
        // counted.
        connect(&s, &EntryStateBase::catalogueChanged, this, [&] { ++rebuilt; });
        runTask(s.done());
        QCOMPARE(s.lineCount(), done ? 0 : 1);
        // A kept line of 38 still gives the total 38.0; after success the total returns to 0.0,
        // not to an empty text.
        QCOMPARE(s.total(), done ? u"0.0"_qs : u"38.0"_qs);
        QCOMPARE(ui->messages, done ? QStringList {tr_("reconcile_success")} : said);
        // Without success the list is not read again: the single request is the one from load().
        if (!done) {
            QCOMPARE(reads("get_inventory_item_category_wise"), 1);
            return;
        }
        // The old layout stays while the list is read again.
        QCOMPARE(s.body(), Body::Entry);
        // Waits for the second request before asking settled(), which could otherwise be satisfied
        // by the first reply.
        QTRY_COMPARE(reads("get_inventory_item_category_wise"), 2);
        QVERIFY(settled(s));
        // One signal for the whole second read, so the screen rebuilds its catalogue once.
        QCOMPARE(rebuilt, 1);
        QCOMPARE(s.catalogue().at(0).inventoryItemData.at(1).actualStock, u"38"_qs);
    }

    // The recipe screen: success as on the item screen, no total row.
    void recipeSuccess()
    {
        ReconcileRecipeState s;
        s.load();
        QVERIFY(settled(s));
        // The status comes as a text here and counts as done just like the number 200.
        bo->setReply("reconcile_recipe_stock", Reply::json({{"status", "200"}}));
        s.punch(countedMaterial(2, u"8"_qs, u"counted"_qs, u"1"_qs));
        runTask(s.done());
        QCOMPARE(s.lineCount(), 0);
        QCOMPARE(ui->messages, QStringList {tr_("reconcile_success")});
        QTRY_COMPARE(reads("get_recipe_item"), 2);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        // Flags stand by position. The item side expects three, as many as the catalogue has
        // categories, and the recipe side two.
        QTest::addColumn<QList<bool>>("items");
        QTest::addColumn<QList<bool>>("materials");
        QTest::newRow("a barcode") << u"8902"_qs << QList<bool> {true, false, false} << QList<bool> {false, false};
        // Barcodes and product numbers find nothing among the raw materials, so both of their
        // flags are false.
        QTest::newRow("a product number") << u"px-9"_qs << QList<bool> {false, false, true} << QList<bool> {false, false};
        QTest::newRow("names") << u"SUG"_qs << QList<bool> {false, false, false} << QList<bool> {false, true};
        // A search without a match gives a full list of false flags, not an empty list.
        QTest::newRow("a unit is no name") << u"gram"_qs << QList<bool> {false, false, false} << QList<bool> {false, false};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QList<bool>, items);
        QFETCH(QList<bool>, materials);
        ReconcileStockState stock;
        ReconcileRecipeState recipes;
        stock.load();
        recipes.load();
        QVERIFY(settled(stock) && settled(recipes));
        // The filter works on the catalogue already loaded, so the flags can be read right after
        // the call without waiting.
        stock.setSearch(text);
        recipes.setSearch(text);
        QCOMPARE(stock.shown(), items);
        QCOMPARE(recipes.shown(), materials);
    }

    // A map reply without 101 or 102 keeps the item categories but empties the recipe list.
    void aMapReplyOnAReload()
    {
        ReconcileStockState stock;
        ReconcileRecipeState recipes;
        stock.load();
        recipes.load();
        QVERIFY(settled(stock) && settled(recipes));
        // Set after the first read has settled: the test needs filled catalogues to tell what a
        // later reply keeps from what it clears.
        bo->setReply("get_inventory_item_category_wise", Reply::json({{"message", "later"}}));
        bo->setReply("get_recipe_item", Reply::json({{"message", "later"}}));
        stock.reload();
        recipes.reload();
        QVERIFY(settled(stock) && settled(recipes));
        // The three categories are those of the first read, since the second reply brought none.
        QCOMPARE(stock.catalogue().size(), 3);
        QCOMPARE(recipes.catalogue().size(), 0);
        QCOMPARE(recipes.body(), Body::Empty);
    }

    // The manager taps Milk, types the count and the reason, confirms, and taps DONE: the line
    // goes, the total shows 0.0 and the list shows the counted figure.
    void reconcileByTaps()
    {
        // RouteWindow brings its own environment, back-office and message hook, so those made by
        // init() are given up before it is built. The ids are then saved again for the new
        // surroundings.
        bo.reset();
        ui.reset();
        env.reset();
        RouteWindow w;
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        w.bo.setReply("get_inventory_item_category_wise", Reply::json(categories()));
        w.bo.setReply("reconcile_item_stock", Reply::json({{"status", 200}, {"message", "done"}}));
        QVERIFY(w.show({1280, 800}));
        w.nav.pushNamed(u"ReconcileStock"_qs);
        settle();
        auto *screen = qobject_cast<ReconcileStockScreen *>(w.nav.currentPage());
        QVERIFY(screen);
        EntryScreenFrame *frame = screen->frame();
        // Waits until the entry layout is up, because the rows of the catalogue are taken by index
        // just below.
        QTRY_COMPARE(frame->bodyIndex(), 3);
        QVERIFY(!frame->scanStrip());
        QVERIFY(frame->totalValue());

        auto *dairy = qobject_cast<ItemRow *>(frame->rows().at(0));
        QVERIFY(dairy);
        // The second item of the first category has the id 102; the changed list and the posted
        // body further down refer to this same item.
        ItemRowUI *milk = dairy->rows().at(1);
        QCOMPARE(milk->nameLabel()->text(), u"Milk"_qs);
        // A tap goes through the window at the widget's place, so the row has to be scrolled into
        // view first.
        frame->catalogueArea()->ensureWidgetVisible(milk);
        tapThroughWindow(milk);
        StockDialog *d = nullptr;
        // The assignment is repeated with each try, so d points to the dialog as soon as it is
        // open.
        QTRY_VERIFY((d = topDialogPart<StockDialog>()));
        QCOMPARE(d->model().mode(), u"reconcile"_qs);
        // The form does not ask for a date in this mode.
        QVERIFY(!d->field(StockDialog::Field::Date));
        tapThroughWindow(d->field(StockDialog::Field::Quantity)->editor());
        QTest::keyClicks(d->field(StockDialog::Field::Quantity)->editor(), u"38"_qs);
        tapThroughWindow(d->field(StockDialog::Field::Comment)->editor());
        QTest::keyClicks(d->field(StockDialog::Field::Comment)->editor(), u"two cartons broken"_qs);
        tapThroughWindow(d->confirmIcon());
        // From here on d is not used, as the closed dialog may already be deleted.
        QTRY_VERIFY(!topDialogPart<StockDialog>());
        QTRY_COMPARE(screen->state().lineCount(), 1);
        QCOMPARE(screen->state().lines().at(0).addStock, u"38"_qs);
        QCOMPARE(screen->state().lines().at(0).comment, u"two cartons broken"_qs);
        // The line keeps "38" as typed, while the total is written with a decimal.
        QTRY_COMPARE(frame->totalValue()->text(), u"38.0"_qs);
        QCOMPARE(frame->linesList()->model()->rowCount(), 1);
        // The row is laid out and the total shown whole.
        QTRY_VERIFY(!frame->linesList()->visualRect(frame->linesList()->model()->index(0, 0)).isEmpty());
        // A label narrower than its size hint would cut the figure off.
        QTRY_VERIFY(frame->totalValue()->width() >= frame->totalValue()->sizeHint().width());
        saveScreenshot(&w.window, u"128-reconcile-stock"_qs);

        // The new figures must be in place before DONE is tapped, since a successful post leads
        // straight to the second read.
        Json recounted = categories();
        recounted[0]["inventory_item_data"][1]["actual_stock"] = "38";
        w.bo.setReply("get_inventory_item_category_wise", Reply::json(recounted));
        tapThroughWindow(frame->doneButton());
        QTRY_COMPARE(w.bo.count("reconcile_item_stock"), 1);
        QTRY_COMPARE(frame->linesList()->model()->rowCount(), 0);
        QCOMPARE(frame->totalValue()->text(), u"0.0"_qs);
        QVERIFY(w.hook.messages.contains(tr_("reconcile_success")));
        QTRY_COMPARE(w.bo.count("get_inventory_item_category_wise"), 2);
        // The row is looked up again instead of going through milk, because the second read may
        // have replaced the widgets.
        QTRY_COMPARE(qobject_cast<ItemRow *>(frame->rows().at(0))->rows().at(1)->stockLabel()->text().contains(u"38"_qs),
            true);
        // The typed count goes out as "38", not in the total's form "38.0", and Milk as a piece
        // item sends an empty unit.
        const Json sent = *w.bo.last("reconcile_item_stock")->json;
        QCOMPARE(sent.at("reconcile_stock").dump(),
            Json::parse(R"([{"stock_item_id":"102","stock":"38","unit_id":"","comment":"two cartons broken"}])").dump());
    }

    // The item consumption screen with two lines, as the manager sees it before DONE.
    void consumptionScreenLooks()
    {
        // As in reconcileByTaps(), the surroundings from init() make way for those of the window.
        bo.reset();
        ui.reset();
        env.reset();
        RouteWindow w;
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        w.bo.setReply("get_inventory_item_category_wise", Reply::json(categories()));
        QVERIFY(w.show({1280, 800}));
        w.nav.pushNamed(u"ConsumptionStock"_qs);
        settle();
        auto *screen = qobject_cast<ConsumptionScreen *>(w.nav.currentPage());
        QVERIFY(screen);
        QTRY_COMPARE(screen->frame()->bodyIndex(), 3);
        // This screen has no total, unlike the reconcile screen for the same items.
        QVERIFY(!screen->frame()->totalValue());
        // The lines are punched straight into the state, since the test is about the look of the
        // screen and not about the dialog. One has a unit and one has none.
        StockItemPojo butter = counted("101", u"500"_qs, u"left out overnight"_qs, u"2"_qs);
        screen->state().punch(butter);
        screen->state().punch(counted("201", u"4"_qs, u"stale"_qs));
        QTRY_COMPARE(screen->frame()->linesList()->model()->rowCount(), 2);
        QVERIFY(wholeInWindow(screen->frame()->doneButton()));
        QListView *list = screen->frame()->linesList();
        // The model has its rows before the view has laid them out; waiting for the second row's
        // rectangle makes sure that the screenshot shows both lines.
        QTRY_VERIFY(!list->visualRect(list->model()->index(1, 0)).isEmpty());
        saveScreenshot(&w.window, u"128-consumption-stock"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestReconcile)
#include "tst_reconcile.moc"
