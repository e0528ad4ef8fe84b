/*
 * Runs the real inventory calls and entry screen states against a demo back-office that keeps its
 * stock in a directory, and compares the figures it reports before and after each write. Screen
 * tests load a state, punch lines and run DONE, while the others post bodies straight through the
 * API calls. Functions that open no world of their own share the directory of the member `state`,
 * so they see one another's writes and their order counts. The lost-reply tests drop chosen
 * replies and check that retrying still moves the stock exactly once for each line.
 */
#include "DemoWorld.h"
#include "EntryFixtures.h"
#include "LostReplies.h"
#include "StockReplies.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/AddEntryState.h"
#include "inventory/AddStockState.h"
#include "inventory/CatInventoryPojo.h"
#include "inventory/ConsumptionState.h"
#include "inventory/ReceipeStockPojo.h"
#include "inventory/ReconcileState.h"
#include "inventory/StockItemPojo.h"
#include "inventory/StockWriteOutcome.h"
#include "inventory/TransferState.h"
#include "itemmaster/cuisineDishAPI.h"
#include "signin/adminAPI.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>

using Result = StockWriteOutcome::Result;
using DoneWhen = StockWriteOutcome::DoneWhen;

namespace {

// Reads the whole catalogue from the demo at every call, so `actualStock` is the figure of that
// moment. Most callers dereference the result unchecked, so the id must be one the demo lists.
std::optional<StockItemPojo> item(const QString &id)
{
    const Json reply = runTask(cuisineDishAPI::getCatInventoryItem());
    const std::optional<QList<CatInventoryPojo>> cats
        = JsonText::readList<CatInventoryPojo>(reply, &CatInventoryPojo::fromJson);
    // An unreadable reply gives the same empty result as an unknown id.
    if (!cats)
        return std::nullopt;
    for (const CatInventoryPojo &c : *cats)
        for (const StockItemPojo &s : c.inventoryItemData)
            if (s.stockItemId == id)
                return s;
    return std::nullopt;
}

// `list` is the key the lines go under, which differs from one write to the next, such as
// "stock_update" or "damage_minus_stock".
Json outletBody(const char *list, const Json &lines)
{
    return {{"restaurant_id", "4"}, {"rest_unique_id", "DEMO-CAFE-4"}, {list, lines}};
}

// The recipe side of `item`: a fresh read each time, and no value for an id that is not listed.
std::optional<ReceipeStockPojo> lostMaterial(const QString &id)
{
    const std::optional<QList<ReceipeStockPojo>> all
        = JsonText::readList<ReceipeStockPojo>(runTask(cuisineDishAPI::get_recipe_item()), &ReceipeStockPojo::fromJson);
    // An unreadable reply is treated as an empty list, so it ends in `nullopt` too.
    for (const ReceipeStockPojo &m : all.value_or(QList<ReceipeStockPojo>()))
        if (m.recipeItemId == id)
            return m;
    return std::nullopt;
}

// Two writes in five lose their reply after the demo applied them, one loses it before.
LostReplies::Fate lostFate(int n)
{
    // Over five numbers in a row, starting from a multiple of five: lost after, answered, lost
    // after, lost before, answered. The number following a `LostBefore` is an `Answered` one.
    switch (n % 5) {
    case 0:
    case 2:
        return LostReplies::Fate::LostAfter;
    case 3:
        return LostReplies::Fate::LostBefore;
    default:
        return LostReplies::Fate::Answered;
    }
}

// One entry screen's write of one unit of Eggs, or of Burger Buns on the recipe side.
struct LostEntryKind {
    // Builds the screen's state with its dialogs answered but not yet loaded. The test sets
    // `resend` and calls `load()` itself.
    std::function<std::unique_ptr<EntryStateBase>()> make;
    // Puts one line on the screen that moves the stock by one unit. It casts the base reference to
    // the concrete side, so it must be paired with a `make` of the same side.
    std::function<void(EntryStateBase &)> punchOne;
    std::string endpoint;
    // Picks which stock is measured, and on the add screens also which class `readDone` casts to,
    // so it must agree with `make`.
    bool recipe = false;
    int sign = 1; // how the stock moves with each write
    bool suppliers = false; // an add screen: DONE asks once the suppliers are listed
};

// Both ids must be in the demo's lists, as the results are dereferenced without a check.
QString lostStockOf(bool recipe)
{
    return recipe ? lostMaterial(u"7"_qs)->actualStock : item(u"104"_qs)->actualStock;
}

} // namespace

// The inventory endpoints against the demo back-office's stock world.
class TestDemoInventory : public QObject
{
    Q_OBJECT
    QTemporaryDir state;
    // Reset before another world is made, so that two never exist side by side; assigning straight
    // away would build the new one while the old one still lives.
    std::unique_ptr<DemoWorld> d;
    // Handed to the API calls that take a screen object.
    QObject screen;

private slots:
    void init()
    {
        // The directory belongs to the test object and not to one function, so the stock written
        // by one function is still there for the next. Qt Test runs the slots in the order they
        // are declared: the list check comes before the functions that write here.
        d = std::make_unique<DemoWorld>(state.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
    }
    void cleanup() { d.reset(); }

    // Twenty writes of one unit, their replies lost now and then (after the demo applied the
    // write, or before it got it): the stock moves by exactly twenty, whatever is tapped after
    // the message. DONE at once sends nothing; DONE after the read sends only what did not go.
    void lostRepliesMoveTheStockOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("add stock") << u"add"_qs;
        QTest::newRow("consumption") << u"minus"_qs;
        QTest::newRow("reconcile") << u"reconcile"_qs;
        QTest::newRow("add recipe stock") << u"add recipe"_qs;
        QTest::newRow("recipe consumption") << u"minus recipe"_qs;
        QTest::newRow("recipe reconcile") << u"reconcile recipe"_qs;
    }
    void lostRepliesMoveTheStockOnce()
    {
        QFETCH(QString, kind);
        // A directory of its own for every row, so each kind starts from the demo's opening stock
        // and the shared one stays untouched by the twenty writes.
        QTemporaryDir fresh;
        d.reset();
        d = std::make_unique<DemoWorld>(fresh.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        const QString today = d->day();
        // Builds the Eggs line from the demo's present record. Eggs are counted in pieces, hence
        // the null unit.
        auto eggs = [today](EntryStateBase &s, const QString &qty) {
            StockItemPojo l = item(u"104"_qs)->asLine();
            l.addStock = qty;
            l.stockDate = today;
            l.unitId = QString();
            l.comment = u"counted"_qs;
            static_cast<StockEntryState &>(s).punch(l);
        };
        // The recipe counterpart for Burger Buns, whose line does carry a unit: the purchased one,
        // so a quantity of 1 moves the stock figure by 1.
        auto buns = [today](EntryStateBase &s, const QString &qty) {
            ReceipeStockPojo l = lostMaterial(u"7"_qs)->asLine();
            l.addStock = qty;
            l.stockDate = today;
            l.unitId = l.purchasedUnitId;
            l.comment = u"counted"_qs;
            static_cast<RecipeEntryState &>(s).punch(l);
        };
        // A count is what the stock shall be: one more than the screen read.
        auto counted = [](EntryStateBase &s, bool recipe) {
            // The figure comes from the screen's own catalogue, as a person counting would see it.
            // Eggs read at 120 are counted as 121, and a retry sends that same line again, so the
            // stock ends at 121 however many posts it took.
            QString figure;
            if (recipe)
                figure = RecipeEntryForm::stockFigure(static_cast<RecipeEntryState &>(s).catalogue(), u"7"_qs);
            else
                figure = StockEntryForm::stockFigure(static_cast<StockEntryState &>(s).catalogue(), u"104"_qs);
            return QString::number(figure.toDouble() + 1);
        };
        const auto plainAdd = [](EntryStateBase &s) {
            // Suppliers are listed: "no" in the "no_complete" question adds the stock plainly.
            s.dialogs.confirm = [](QString, QString, bool) {
                return EntryFixtures::answerNow(std::optional(EntryAnswer {u"no"_qs, QString()}));
            };
        };
        // Each branch fills the fields in the order of the struct: factory, punch, endpoint, side,
        // sign, suppliers. The last one is left at false for the screens that do not ask about a
        // supplier.
        LostEntryKind k;
        if (kind == u"add")
            k = {[plainAdd] {
                     // The dialog is set while the pointer still has its concrete type, then
                     // ownership passes on as the base pointer the struct wants.
                     auto s = std::make_unique<AddStockState>();
                     plainAdd(*s);
                     return std::unique_ptr<EntryStateBase>(std::move(s));
                 },
                [eggs](EntryStateBase &s) { eggs(s, u"1"_qs); }, "add_stock", false, 1, true};
        else if (kind == u"minus")
            k = {[] { return std::unique_ptr<EntryStateBase>(std::make_unique<ConsumptionState>()); },
                [eggs](EntryStateBase &s) { eggs(s, u"1"_qs); }, "damage_minus_stock", false, -1};
        else if (kind == u"reconcile")
            k = {[] { return std::unique_ptr<EntryStateBase>(std::make_unique<ReconcileStockState>()); },
                [eggs, counted](EntryStateBase &s) { eggs(s, counted(s, false)); }, "reconcile_item_stock", false, 1};
        else if (kind == u"add recipe")
            k = {[plainAdd] {
                     auto s = std::make_unique<AddRecipeState>();
                     plainAdd(*s);
                     return std::unique_ptr<EntryStateBase>(std::move(s));
                 },
                [buns](EntryStateBase &s) { buns(s, u"1"_qs); }, "purchase_recipe_item", true, 1, true};
        else if (kind == u"minus recipe")
            k = {[] { return std::unique_ptr<EntryStateBase>(std::make_unique<RecipeConsumptionState>()); },
                [buns](EntryStateBase &s) { buns(s, u"1"_qs); }, "damage_minus_recipe_stock", true, -1};
        else
            k = {[] { return std::unique_ptr<EntryStateBase>(std::make_unique<ReconcileRecipeState>()); },
                [buns, counted](EntryStateBase &s) { buns(s, counted(s, true)); }, "reconcile_recipe_stock", true, 1};

        // Wrapped before the screen exists, so the pattern covers its first post. The other
        // endpoints are left alone, which keeps the stock reads reliable.
        LostReplies::wrap(d->demo.server(), k.endpoint, lostFate);
        const double before = lostStockOf(k.recipe).toDouble();
        std::unique_ptr<EntryStateBase> s = k.make();
        // Says no if the screen asks whether to send again, and logs the question. The test
        // expects the read after a lost reply to settle the matter without asking.
        s->dialogs.resend = [](QString question) {
            qWarning().noquote() << "asked to send again:" << question;
            return EntryFixtures::answerNow(false);
        };
        // True once the stock read has been answered and is over. The add screens must have their
        // suppliers too, since their DONE depends on that list.
        auto readDone = [&s, &k] {
            return QTest::qWaitFor(
                [&s, &k] {
                    bool listed = true;
                    if (k.suppliers && k.recipe)
                        listed = static_cast<AddRecipeState &>(*s).suppliers().loaded();
                    else if (k.suppliers)
                        listed = static_cast<AddStockState &>(*s).suppliers().loaded();
                    return s->hasReply() && !s->reading() && listed;
                },
                10000);
        };
        s->load();
        QVERIFY(readDone());
        // Twenty writes with up to five tries each; the bound makes a line that never leaves fail
        // the count check below rather than loop for good.
        for (int write = 0; write < 20; ++write) {
            k.punchOne(*s);
            // After a `LostAfter` the new read shows that the write went, and the line leaves
            // without a second post. After a `LostBefore` the line stays, and the next round sends
            // it again.
            for (int tries = 0; s->lineCount() > 0 && tries < 5; ++tries) {
                // Counted anew for each try, so the checks below mean one post for this DONE and
                // none for the one right after it.
                const std::size_t posts = d->demo.server().requests(k.endpoint).size();
                runTask(s->done());
                QCOMPARE(d->demo.server().requests(k.endpoint).size(), posts + 1);
                // DONE again at once: the stock is being read, nothing goes.
                runTask(s->done());
                QCOMPARE(d->demo.server().requests(k.endpoint).size(), posts + 1);
                // The read has to end before the next DONE, which would otherwise send nothing.
                QVERIFY(readDone());
                // The read was enough to tell what became of the write, so the screen has no
                // question left for the user.
                QVERIFY(!s->writeGuard().mustConfirm());
            }
            QCOMPARE(s->lineCount(), 0);
            // DONE after the read: nothing left to send.
            const std::size_t posts = d->demo.server().requests(k.endpoint).size();
            runTask(s->done());
            QCOMPARE(d->demo.server().requests(k.endpoint).size(), posts);
        }
        // Eggs at 120 end at 100 after twenty consumptions and at 140 after twenty additions. A
        // write sent twice or dropped would show here.
        QCOMPARE(lostStockOf(k.recipe).toDouble(), before + 20 * k.sign);
        // These three texts show that the run really met both kinds of loss. The "unknown" one is
        // looked for among the replaced messages, not the plain ones.
        QVERIFY(d->ui.messages.contains(tr_("stock_result_saved")));
        QVERIFY(d->ui.messages.contains(tr_("stock_result_not_saved")));
        QVERIFY(d->ui.replaced.contains(tr_("stock_result_unknown")));
    }

    // A transfer's lost replies: the stock here falls by exactly twenty and the kiosk's rises by as
    // much; a transfer that went starts the screen over, as one the service answered does.
    void lostTransferRepliesMoveTheStockOnce()
    {
        QTemporaryDir fresh;
        d.reset();
        d = std::make_unique<DemoWorld>(fresh.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        LostReplies::wrap(d->demo.server(), "transfer_item_stock", lostFate);
        const double before = item(u"104"_qs)->actualStock.toDouble();
        // Makes a complete transfer screen, dialogs first and `initState` last, so the answers are
        // in place before it starts. Every finished transfer needs a new one.
        auto fresh_ = [] {
            auto s = std::make_unique<TransferState>(TransferState::Kind::Item);
            TransferState::Dialogs dialogs;
            dialogs.confirm = [](QString) {
                return EntryFixtures::answerNow(std::optional(TransferState::Confirmation {u"lost"_qs, u"no"_qs}));
            };
            dialogs.resend = [](QString) { return EntryFixtures::answerNow(false); };
            s->setDialogs(std::move(dialogs));
            s->initState();
            return s;
        };
        // Transfers need the item list: lines are built from it, so an empty list counts as not
        // ready.
        auto listed = [](TransferState &s) {
            return QTest::qWaitFor([&s] { return !s.items().isEmpty() && !s.loadingItems(); }, 10000);
        };
        std::unique_ptr<TransferState> s = fresh_();
        QVERIFY(listed(*s));
        int restarts = 0;
        for (int write = 0; write < 20; ++write) {
            // One flag for each transfer. The connection below writes to it by reference and must
            // be cut before the flag goes out of scope.
            bool restarted = false;
            QMetaObject::Connection c
                = connect(s.get(), &TransferState::restart, this, [&restarted] { restarted = true; });
            // Looked up on the present screen each time, so the line starts from what that screen
            // last read.
            ItemPojo eggs;
            for (const ItemPojo &i : s->items())
                if (i.itemId == u"104")
                    eggs = i;
            // As the line dialog gives it: a piece item's line has no unit.
            eggs.transferStock = u"1"_qs;
            eggs.unitId = QString();
            s->punchStockItem(eggs);
            // Ends as soon as the screen asks to start over. A transfer lost before the demo got
            // it leaves the screen open, and the next round sends the line again.
            for (int tries = 0; !restarted && tries < 5; ++tries) {
                const int posts = d->demo.server().count("transfer_item_stock");
                runTask(s->doneClick());
                QCOMPARE(d->demo.server().count("transfer_item_stock"), posts + 1);
                // An answered transfer takes its screen away (the next page is a fresh one).
                if (!restarted) {
                    // The screen is still open because the reply was lost, and it is reading the
                    // stock; this tap must not send a second transfer.
                    runTask(s->doneClick());
                    QCOMPARE(d->demo.server().count("transfer_item_stock"), posts + 1);
                }
                // Two good endings: the read finds that the transfer went and the screen restarts,
                // or it finds that it did not and DONE may send again.
                QVERIFY(QTest::qWaitFor([&] { return restarted || (s->canSend() && !s->loadingItems()); }, 10000));
                QVERIFY(!s->writeGuard().mustConfirm());
            }
            QVERIFY(restarted);
            // Cut before `s` is replaced and `restarted` ends, so no late signal can write to a
            // dead flag.
            disconnect(c);
            ++restarts;
            s = fresh_();
            QVERIFY(listed(*s));
        }
        QCOMPARE(restarts, 20);
        QCOMPARE(item(u"104"_qs)->actualStock.toDouble(), before - 20);
        // The other outlet's stock is taken from the file the demo keeps in its directory, under
        // the outlet's id and then the item's.
        std::ifstream in((fresh.path() + u"/stock.json"_qs).toStdString());
        const Json w = Json::parse(in, nullptr, false);
        // The kiosk had none of them.
        QCOMPARE(JsonText::get(w.at("outlet_stock").at("5").at("items"), "104"), u"20"_qs);
        QVERIFY(d->ui.messages.contains(tr_("stock_result_saved")));
        QVERIFY(d->ui.messages.contains(tr_("stock_result_not_saved")));
    }

    // Needs the opening stock, so the functions that write to the shared directory must stay below
    // it.
    void listsTheStockWorld()
    {
        const Json reply = runTask(cuisineDishAPI::getCatInventoryItem());
        // The whole reply is compared first; the parsing that follows shows that the app's own
        // classes can read it.
        QCOMPARE(reply, StockReplies::categories());
        const auto cats = JsonText::readList<CatInventoryPojo>(reply, &CatInventoryPojo::fromJson);
        QVERIFY(cats);
        QCOMPARE(cats->size(), 3);
        // The items of the three categories together must match the flat list's thirteen.
        int items = 0;
        for (const CatInventoryPojo &c : *cats)
            items += int(c.inventoryItemData.size());
        QCOMPARE(items, 13);
        const Json flat = runTask(cuisineDishAPI::getInventoryItem());
        QCOMPARE(flat.size(), std::size_t(13));
        // The item stock list's unit as the service names it.
        QCOMPARE(flat.at(4).value("stock_item_name", ""), "Ghee");
        QCOMPARE(flat.at(4).value("actual_stock", ""), "12.5");
        QCOMPARE(flat.at(4).value("purchased_unit_name", ""), "KILOGRAM");
        // Recipe consumption: counted dishes with and without modifiers, weighed ones in two units and in one.
        QCOMPARE(runTask(cuisineDishAPI::getItems()).size(), std::size_t(6));
        const auto raw = JsonText::readList<ReceipeStockPojo>(
            runTask(cuisineDishAPI::get_recipe_item()), &ReceipeStockPojo::fromJson);
        QVERIFY(raw);
        QCOMPARE(raw->size(), 7);
        QCOMPARE(runTask(cuisineDishAPI::getSuppliers(&screen)), StockReplies::suppliers());
        QCOMPARE(runTask(cuisineDishAPI::getLocations()), StockReplies::locations());
        QCOMPARE(runTask(cuisineDishAPI::getOutletsItem()).size(), std::size_t(2));
        QCOMPARE(runTask(cuisineDishAPI::getStockItem(u"5"_qs)).size(), std::size_t(13));
        QCOMPARE(runTask(cuisineDishAPI::getBatches(u"102"_qs, &screen)).size(), std::size_t(2));
        QCOMPARE(runTask(cuisineDishAPI::poList(u"2026-12-01"_qs, u"2026-12-31"_qs, u"all"_qs)).size(), std::size_t(3));
        // The range counts the day of each order, both ends within.
        const Json twelfth = runTask(cuisineDishAPI::poList(u"2026-12-12"_qs, u"2026-12-12"_qs, u"all"_qs));
        // The same day given as both ends still finds that day's order.
        QCOMPARE(twelfth.size(), std::size_t(1));
        QCOMPARE(JsonText::get(twelfth.at(0), "purchase_order_no"), u"PO-0002"_qs);
        // Status and range work together: PO-0002 of the 12th lies in this range but is not in
        // status 1, so the result is empty.
        QCOMPARE(runTask(cuisineDishAPI::poList(u"2026-12-12"_qs, u"2026-12-31"_qs, u"1"_qs)).size(), std::size_t(0));
        // A month without orders gives an empty list.
        QCOMPARE(runTask(cuisineDishAPI::poList(u"2026-11-01"_qs, u"2026-11-30"_qs, u"all"_qs)).size(), std::size_t(0));
        QCOMPARE(runTask(cuisineDishAPI::poDispatch(u"2"_qs)).size(), std::size_t(2));
    }

    // Butter counted on the reconcile screen, in grams: the next list shows the counted kilograms.
    void aReconcileSetsTheCountedFigure()
    {
        // A world of its own: the kept state is the other functions'.
        d.reset();
        // Made without a path, unlike the worlds that must be reopened or whose file is read.
        d = std::make_unique<DemoWorld>();
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        ReconcileStockState s;
        s.load();
        QVERIFY(QTest::qWaitFor([&s] { return s.hasReply() && !s.reading(); }, 10000));
        QCOMPARE(s.body(), EntryStateBase::Body::Entry);
        // `asLine` turns the listed record into a line to fill in. The used unit of Butter is the
        // gram and its stock is kept in kilograms, so 9500 should come back as 9.5.
        StockItemPojo butter = item(u"101"_qs)->asLine();
        butter.addStock = u"9500"_qs;
        butter.unitId = butter.usedUnitId;
        butter.comment = u"weighed at closing"_qs;
        butter.stockDate = u"2026-12-15"_qs;
        s.punch(butter);
        runTask(s.done());
        QCOMPARE(s.lineCount(), 0);
        // The first reply is already in, so waiting for `reading()` to end is enough for the list
        // that follows the post.
        QVERIFY(QTest::qWaitFor([&s] { return !s.reading(); }, 10000));
        // Stays null if Butter has gone from the list, which fails the comparison as well.
        QString shown;
        for (const CatInventoryPojo &c : s.catalogue())
            for (const StockItemPojo &i : c.inventoryItemData)
                if (i.stockItemId == u"101")
                    shown = i.actualStock;
        QCOMPARE(shown, u"9.5"_qs);
        // Asked of the demo directly as well, so the screen cannot merely be showing its own line.
        QCOMPARE(item(u"101"_qs)->actualStock, u"9.5"_qs);
    }

    void writesChangeTheStockAndOutliveARestart()
    {
        StockItemPojo butter = item(u"101"_qs)->asLine();
        // No unit is set, so the line keeps the one `asLine` gives it. The 4 are kilograms: 12.5
        // in stock become 16.5.
        butter.addStock = u"4"_qs;
        butter.totalPrice = u"100"_qs;
        butter.stockDate = u"2026-12-15"_qs;
        Json added = runTask(
            cuisineDishAPI::add_stock(outletBody("stock_update", Json::array({butter.addStockJson()})), &screen));
        // The two kinds of write report success differently: adding stock is judged by status 200,
        // the consumption below by `success` 1.
        QCOMPARE(StockWriteOutcome::of(added, DoneWhen::Status200), Result::Done);
        QCOMPARE(item(u"101"_qs)->actualStock, u"16.5"_qs);

        // 500 g of butter spoilt: the stock is kept in kilograms.
        butter.addStock = u"500"_qs;
        // With the used unit the 500 are grams, so 0.5 kg leaves the stock: 16.5 becomes 16,
        // written without decimals.
        butter.unitId = butter.usedUnitId;
        Json minus = runTask(cuisineDishAPI::damage_item(
            outletBody("damage_minus_stock", Json::array({butter.minusStockJson()})), &screen));
        QCOMPARE(StockWriteOutcome::of(minus, DoneWhen::Success1), Result::Done);
        QCOMPARE(item(u"101"_qs)->actualStock, u"16"_qs);

        // The old world is gone before a new one opens the same directory, so the 16 read
        // afterwards can come from the stored state alone.
        d.reset();
        d = std::make_unique<DemoWorld>(state.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        QCOMPARE(item(u"101"_qs)->actualStock, u"16"_qs);
    }

    void refusalsComeWithHttp200AndChangeNothing()
    {
        StockItemPojo eggs = item(u"104"_qs)->asLine();
        // Far above the 120 in stock.
        eggs.addStock = u"1000"_qs;
        eggs.unitId = u""_qs;
        // Copied after the quantity and unit are set, so the two lines differ by their id alone;
        // the demo has no item 999.
        StockItemPojo unknown = eggs;
        unknown.stockItemId = u"999"_qs;
        // First a line above its stock by itself, then the same line with an unknown item beside
        // it.
        for (const Json &lines :
            {Json::array({eggs.minusStockJson()}), Json::array({eggs.minusStockJson(), unknown.minusStockJson()})}) {
            const Json reply = runTask(cuisineDishAPI::damage_item(outletBody("damage_minus_stock", lines), &screen));
            QCOMPARE(StockWriteOutcome::of(reply, DoneWhen::Success1), Result::Refused);
            QVERIFY(!JsonText::get(reply, "message").isEmpty());
        }
        // No earlier function on the shared directory touches Eggs, so the opening 120 must still
        // be there.
        QCOMPARE(item(u"104"_qs)->actualStock, u"120"_qs);
        // The API call shows nothing for a refusal. The reason stays in the reply, for the screen
        // to tell.
        QVERIFY(d->ui.messages.isEmpty());
    }

    void reconcileAndAcceptAndRequest()
    {
        // Built by hand with the three fields this test fills, where the other lines start from a
        // listed record.
        ReceipeStockPojo flour;
        flour.recipeItemId = u"1"_qs;
        flour.addStock = u"12"_qs;
        flour.unitId = u"1"_qs;
        const Json counted = runTask(cuisineDishAPI::reconcile_recipe(
            outletBody("reconcile_stock", Json::array({flour.reconcileRecipeJson()})), &screen));
        QCOMPARE(StockWriteOutcome::of(counted, DoneWhen::Status200), Result::Done);
        const Json raw = runTask(cuisineDishAPI::get_recipe_item());
        // A count replaces the figure: 12 is what was sent, not an addition to what was there.
        QCOMPARE(JsonText::get(raw.at(0), "actual_stock"), u"12"_qs);

        // `Json::array` is spelled out to say that a list is meant, because nlohmann reads a
        // braced list of key and value pairs as an object.
        const Json accept = {{"restaurant_id", "4"}, {"purchase_order_id", "2"}, {"accepted_date", "2026-12-15"},
            {"stock_dispatch",
                Json::array({{{"id", "2"}, {"item_id", "201"}, {"accepted_qty", "25"}, {"rejected_qty", "0"}},
                    {{"id", "3"}, {"item_id", "202"}, {"accepted_qty", "6"}, {"rejected_qty", "2"}}})}};
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::sendAcceptPO(accept)), "success"), u"1"_qs);
        // The 25 accepted bring the item to 65.
        QCOMPARE(item(u"201"_qs)->actualStock, u"65"_qs);
        const Json detail = runTask(cuisineDishAPI::poDetail(u"2"_qs));
        QCOMPARE(JsonText::get(detail, "status"), u"2"_qs);
        // The lines keep what came.
        QCOMPARE(JsonText::get(detail.at("purchase_details").at(0), "received_qty"), u"25"_qs);
        QCOMPARE(JsonText::get(detail.at("purchase_details").at(1), "received_qty"), u"6"_qs);
        // Both lines count as received, the partly rejected one too.
        QCOMPARE(JsonText::get(detail, "received_items"), u"2"_qs);
        // And what that cost: 6 of the sugar at 42.00, the order 2250.00 + 252.00.
        QCOMPARE(JsonText::get(detail.at("purchase_details").at(1), "total"), u"252.00"_qs);
        QCOMPARE(JsonText::get(detail, "total_amount"), u"2502.00"_qs);

        StockItemPojo tea = item(u"204"_qs)->asLine();
        tea.addStock = u"50"_qs;
        // Starts as an ordinary outlet body; the next three lines add who the request goes to and
        // its status.
        Json request = outletBody("stock_update", Json::array({tea.requestStockJson()}));
        request["send_to"] = "outlet";
        request["send_to_outlet_id"] = "11";
        request["status"] = "1";
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::add_stock_supplier(request, &screen)), "status"), u"200"_qs);
        // A request moves no stock; it waits as a pending order.
        QCOMPARE(item(u"204"_qs)->actualStock, u"300"_qs);
        // The request joins one order that was pending already. Order 2, accepted above, is in
        // status 2 by now and is not counted.
        QCOMPARE(runTask(cuisineDishAPI::poList(u"2026-12-01"_qs, u"2026-12-31"_qs, u"1"_qs)).size(), std::size_t(2));
    }

    // A transfer moves all of its lines or none: a line above its stock or its batch refuses it
    // with a message; an accepted one lowers this outlet's stock and raises the target's.
    void transfersAreAllOrNothing()
    {
        // The stock world as the demo starts, whatever the other tests wrote.
        QTemporaryDir fresh;
        d.reset();
        d = std::make_unique<DemoWorld>(fresh.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        // `to` is the receiving outlet; the sender is outlet 4 in each body made here.
        auto body = [](const char *to, const Json &lines) {
            return Json {{"transfer_from_outlet", "4"}, {"transfer_to_outlet", to}, {"comment", "Weekend"},
                {"minus_raw_material_inventory", "no"}, {"transfer_stock", lines}};
        };
        // Without a batch the key is left out altogether, not sent empty.
        auto line = [](const char *id, const char *stock, const char *unit, const char *batch = nullptr) {
            Json l = {{"stock_item_id", id}, {"stock", stock}, {"unit_id", unit}};
            if (batch)
                l["batch_id"] = batch;
            return l;
        };
        // Reads what another outlet holds from the demo's file, under "items" or "recipes". Each
        // missing level falls back to an empty object, so an outlet that has received nothing
        // gives an empty text.
        auto received = [&fresh](const char *outlet, const char *kind, const char *id) {
            std::ifstream in((fresh.path() + u"/stock.json"_qs).toStdString());
            const Json w = Json::parse(in, nullptr, false);
            return JsonText::get(w.value("outlet_stock", Json::object()).value(outlet, Json::object()).value(kind,
                                     Json::object()),
                id, QString(u""_qs), true);
        };
        // In turn: a good Eggs line beside one of 41 that is above its stock, 3500 g from batch 2
        // which holds 3 kg, a batch 9 that the item does not have, and outlet 9 as the target.
        const Json refusals[] = {
            body("5", Json::array({line("104", "2", "0"), line("103", "41", "0")})),
            body("5", Json::array({line("102", "3500", "2", "2")})),
            body("5", Json::array({line("102", "2", "1", "9")})),
            body("9", Json::array({line("104", "2", "0")})),
        };
        for (const Json &refused : refusals) {
            const Json reply = runTask(cuisineDishAPI::transfer_item(refused, &screen));
            QCOMPARE(StockWriteOutcome::of(reply, DoneWhen::Status200), Result::Refused);
            QVERIFY(!JsonText::get(reply, "message").isEmpty());
        }
        // The Eggs line of the first body was fine by itself; 120 shows that it did not go without
        // its neighbour.
        QCOMPARE(item(u"104"_qs)->actualStock, u"120"_qs);
        QCOMPARE(item(u"102"_qs)->actualStock, u"8"_qs);

        // Two lines take from the same batch in different units: 1 kg and 1000 g, together 2 kg of
        // batch 1.
        const Json accepted = body("5",
            Json::array({line("104", "2", "0"), line("101", "500", "2"), line("102", "1", "1", "1"),
                line("102", "1000", "2", "1")}));
        QCOMPARE(StockWriteOutcome::of(runTask(cuisineDishAPI::transfer_item(accepted, &screen)), DoneWhen::Status200),
            Result::Done);
        QCOMPARE(item(u"104"_qs)->actualStock, u"118"_qs);
        // 500 g off 12.5 kg.
        QCOMPARE(item(u"101"_qs)->actualStock, u"12"_qs);
        // 8 less 2 is 6, which the two batches must add up to: batch 1 falls from 5 to 3 and batch
        // 2 keeps its 3.
        QCOMPARE(item(u"102"_qs)->actualStock, u"6"_qs);
        const Json batches = runTask(cuisineDishAPI::getBatches(u"102"_qs, &screen));
        QCOMPARE(JsonText::get(batches.at(0), "quantity"), u"3"_qs);
        QCOMPARE(JsonText::get(batches.at(1), "quantity"), u"3"_qs);
        QCOMPARE(received("5", "items", "104"), u"2"_qs);
        // The kiosk had 2 kg of Butter already, and the 500 g make it 2.5.
        QCOMPARE(received("5", "items", "101"), u"2.5"_qs);
        QCOMPARE(received("5", "items", "102"), u"2"_qs);
        // Item 103 was in a refused body, so the kiosk's figure for it has not moved.
        QCOMPARE(received("5", "items", "103"), u"10"_qs);

        // Recipe lines use the same shape, with the material's id in `stock_item_id`. The endpoint
        // decides which stock moves, and the target keeps it under "recipes".
        const Json flour = body("6", Json::array({line("1", "2", "1")}));
        QCOMPARE(StockWriteOutcome::of(runTask(cuisineDishAPI::transfer_recipe(flour, &screen)), DoneWhen::Status200),
            Result::Done);
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::get_recipe_item()).at(0), "actual_stock"), u"18"_qs);
        QCOMPARE(received("6", "recipes", "1"), u"2"_qs);
        QVERIFY(d->ui.messages.isEmpty());
    }

    // A batch added with the stock is kept and reported; a transfer out of a batch lowers its row
    // of the expiry report too.
    void batchesFollowTheWrites()
    {
        QTemporaryDir fresh;
        d.reset();
        d = std::make_unique<DemoWorld>(fresh.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        // Gives each Paneer row of the expiry report as "date remaining". Comparing the whole list
        // also catches a missing row, an extra one or a changed order.
        auto paneerRows = [] {
            QStringList rows;
            for (const Json &row : runTask(adminAPI::expiryStockReport(u"all"_qs, u"all"_qs)))
                if (JsonText::get(row, "item_name") == u"Paneer"_qs)
                    rows << JsonText::get(row, "exp_date") + u' ' + JsonText::get(row, "remaining_stock");
            return rows;
        };
        // The two batches, 5 and 3, make up the 8 in stock.
        QCOMPARE(paneerRows(), QStringList({u"2026-12-20 5"_qs, u"2026-12-22 3"_qs}));
        StockItemPojo paneer = item(u"102"_qs)->asLine();
        paneer.addStock = u"2"_qs;
        paneer.stockDate = u"2026-12-15"_qs;
        // The batch number and the two dates make this addition a batch of its own; the stock goes
        // from 8 to 10 and the batch list gets a third entry.
        paneer.batchNo = u"PN-WALK"_qs;
        paneer.mfgDate = u"2026-12-15"_qs;
        paneer.expDate = u"2026-12-27"_qs;
        const Json added = runTask(cuisineDishAPI::add_stock(
            {{"restaurant_id", "4"}, {"stock_update", Json::array({paneer.addStockJson()})}}, &screen));
        QCOMPARE(StockWriteOutcome::of(added, DoneWhen::Status200), Result::Done);
        QCOMPARE(item(u"102"_qs)->actualStock, u"10"_qs);
        const Json batches = runTask(cuisineDishAPI::getBatches(u"102"_qs, &screen));
        QCOMPARE(batches.size(), std::size_t(3));
        QCOMPARE(JsonText::get(batches.at(2), "batch_no"), u"PN-WALK"_qs);
        QCOMPARE(JsonText::get(batches.at(2), "quantity"), u"2"_qs);
        // The new batch shows up in the report with its own expiry date, and the older rows keep
        // their figures.
        QCOMPARE(paneerRows(), QStringList({u"2026-12-20 5"_qs, u"2026-12-22 3"_qs, u"2026-12-27 2"_qs}));

        // Names batch 1, so its 5 should fall to 3 while the other two rows stay as they are.
        const Json out = {{"transfer_from_outlet", "4"}, {"transfer_to_outlet", "5"}, {"comment", "Kiosk"},
            {"minus_raw_material_inventory", "no"},
            {"transfer_stock",
                Json::array({{{"stock_item_id", "102"}, {"stock", "2"}, {"unit_id", "1"}, {"batch_id", "1"}}})}};
        QCOMPARE(StockWriteOutcome::of(runTask(cuisineDishAPI::transfer_item(out, &screen)), DoneWhen::Status200),
            Result::Done);
        QCOMPARE(paneerRows(), QStringList({u"2026-12-20 3"_qs, u"2026-12-22 3"_qs, u"2026-12-27 2"_qs}));
    }

    // The two add screens against the stock world: their four posts raise the stock, and a
    // purchase from a supplier is listed as a closed order.
    void theAddScreensRaiseTheStock()
    {
        QTemporaryDir fresh;
        d.reset();
        d = std::make_unique<DemoWorld>(fresh.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        // Two rounds over two screens give the four posts: "no" adds the stock plainly, "yes"
        // books it as a purchase from a supplier.
        const QString answers[] = {u"no"_qs, u"yes"_qs};
        for (const QString &btn : answers) {
            const bool supplier = btn == u"yes";
            // New states in each round, so the second starts without the first one's lines,
            // supplier or catalogue.
            AddStockState items;
            AddRecipeState recipes;
            for (EntryStateBase *s : {static_cast<EntryStateBase *>(&items), static_cast<EntryStateBase *>(&recipes)})
                s->dialogs.confirm = [btn](QString, QString, bool) {
                    return EntryFixtures::answerNow(std::optional(EntryAnswer {btn, u"from the demo"_qs}));
                };
            // Stands in for the supplier picker and takes the first one listed, which the closed
            // order at the end names.
            for (EntryPickChoice *c : {&items.suppliers(), &recipes.suppliers()})
                c->setPicker([](Json list) { return EntryFixtures::answerNow(std::optional(list.at(0))); });
            items.load();
            recipes.load();
            // The suppliers are awaited along with the stock, because DONE on these screens
            // depends on them.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    return items.hasReply() && recipes.hasReply() && items.suppliers().loaded()
                        && recipes.suppliers().loaded();
                },
                10000));
            // `open()` runs the picker set above. In the "no" round nobody opens it, so no
            // supplier is chosen.
            if (supplier) {
                runTask(items.suppliers().open());
                runTask(recipes.suppliers().open());
            }
            const QString butterBefore = item(u"101"_qs)->actualStock;
            // Butter is weighed: two scans are 2 kg.
            items.searchStockItem(u"8901000000101"_qs);
            items.searchStockItem(u"8901000000101"_qs);
            // The second scan of the same code adds to the first line and does not make a new one.
            QCOMPARE(items.lines().size(), 1);
            runTask(items.done());
            QVERIFY(items.lines().isEmpty());
            // Measured against a reading from this round, because the round before has already
            // raised the stock.
            QCOMPARE(item(u"101"_qs)->actualStock.toDouble(), butterBefore.toDouble() + 2);

            const auto flourBefore = JsonText::get(runTask(cuisineDishAPI::get_recipe_item()).at(0), "actual_stock");
            ReceipeStockPojo flour = recipes.catalogue().at(0).asLine();
            flour.addStock = u"3"_qs;
            flour.stockDate = u"2026-12-15"_qs;
            flour.unitId = flour.purchasedUnitId;
            // The price of one unit: 3 at 45 give the order total of 135.00 checked at the end.
            flour.price = u"45"_qs;
            recipes.punch(flour);
            runTask(recipes.done());
            QVERIFY(recipes.lines().isEmpty());
            const Json raw = runTask(cuisineDishAPI::get_recipe_item());
            QCOMPARE(JsonText::get(raw.at(0), "actual_stock").toDouble(), flourBefore.toDouble() + 3);
        }
        // Status 3 lists the closed orders: one of the demo's own first, then the item and the
        // recipe purchase of the "yes" round. The "no" round leaves no order behind.
        const Json closed = runTask(cuisineDishAPI::poList(u"2026-12-01"_qs, u"2026-12-31"_qs, u"3"_qs));
        QCOMPARE(closed.size(), std::size_t(3));
        QCOMPARE(JsonText::get(closed.at(1), "supplier_name"), u"Fresh Farms Dairy"_qs);
        // The text given with the confirm answer is kept as the order's notes.
        QCOMPARE(JsonText::get(closed.at(1), "notes"), u"from the demo"_qs);
        QCOMPARE(JsonText::get(closed.at(1), "stock_type"), u"item"_qs);
        QCOMPARE(JsonText::get(closed.at(1).at("purchase_details").at(0), "item_name"), u"Butter"_qs);
        QCOMPARE(JsonText::get(closed.at(2), "stock_type"), u"recipe"_qs);
        QCOMPARE(JsonText::get(closed.at(2), "total_amount"), u"135.00"_qs);
    }
};

TAVIKORN_TEST_MAIN(TestDemoInventory)
#include "tst_demoinventory.moc"
