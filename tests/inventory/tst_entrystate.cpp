// The entry-screen pattern against the fake back-office: the body a read gives, the search, the
// merge of dialog lines, edits and deletes, the total, done and the post.
#include "EntryFixtures.h"
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/EntryState.h"
#include "inventory/ReceipeDialog.h" // the lines as test columns
#include "inventory/StockDialog.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QObject>
#include <memory>

using Reply = FakeBackOffice::Reply;
using Body = EntryStateBase::Body;
using namespace EntryFixtures;

namespace {

// The request is held as a callable, so the state sends it itself once done() has a body and a
// context object. Success1 makes {"success": 1} the only reply used here that counts as done,
// which is why post_data() expects {"status", 200} to keep the line.
EntryStateBase::Post damagePost()
{
    return {[](Json body, QObject *ctx) { return cuisineDishAPI::damage_item(std::move(body), ctx); },
        StockWriteOutcome::DoneWhen::Success1, QString(), true};
}

// A consumption screen's setup: the simplest screen of the pattern.
StockEntryState::FormSetup itemSetup()
{
    // The name "damage_minus_stock" is both the endpoint and the key under which the lines go into
    // the body as an array. minusStockJson turns one line into one element of it; post() spells
    // out the resulting shape.
    return {{u"minus"_qs, false, "damage_minus_stock", true, damagePost()}, &StockItemPojo::minusStockJson};
}

// It differs from itemSetup() in the key, the sender and the member function that writes a line,
// so whatever differs between the two states in the tests comes from the state classes and not
// from the form.
RecipeEntryState::FormSetup recipeSetup()
{
    return {{u"minus"_qs, false, "damage_minus_recipe_stock", true,
                {[](Json body, QObject *ctx) { return cuisineDishAPI::damage_recipe(std::move(body), ctx); },
                    StockWriteOutcome::DoneWhen::Success1, QString(), true}},
        &ReceipeStockPojo::minusRecipeJson};
}

// Flattens each line to "id quantity date total", so one QCOMPARE covers content and order
// together. An empty total leaves a trailing space, as in "102 3.0 2026-12-15 ", and the expected
// texts must carry it too.
QStringList stockLineTexts(const StockEntryState &s)
{
    QStringList out;
    for (const StockItemPojo &l : s.lines())
        out << l.stockItemId + u' ' + l.addStock + u' ' + l.stockDate + u' ' + l.totalPrice;
    return out;
}

// Here the unit is part of the text and the price comes before it. An empty price therefore leaves
// two spaces in a row, as in "1 1 2026-12-15  1".
QStringList recipeLineTexts(const RecipeEntryState &s)
{
    QStringList out;
    for (const ReceipeStockPojo &l : s.lines())
        out << l.recipeItemId + u' ' + l.addStock + u' ' + l.stockDate + u' ' + l.price + u' ' + l.unitId;
    return out;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and each of its data rows, so the
// settings, recorded messages and logged requests start afresh every time. Request counts in the
// tests can therefore be absolute numbers.
class TestEntryState : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RecordingUiHook> ui;
    std::unique_ptr<FakeBackOffice> bo;

    // Waits up to ten seconds. hasReply() rules out a state whose first read has not answered, and
    // reading() rules out one with a newer read under way, as after reload() or a done post. On a
    // timeout it returns false, so callers wrap it in QVERIFY.
    bool settled(EntryStateBase &s)
    {
        return QTest::qWaitFor([&s] { return s.hasReply() && !s.reading(); }, 10000);
    }
    // Gives a state that has already read the catalogue, which counts as the first request to the
    // category endpoint in later counts. It returns null if the read does not settle, so the
    // caller must QVERIFY the pointer before using it.
    std::unique_ptr<StockEntryState> loadedItems()
    {
        auto s = std::make_unique<StockEntryState>(itemSetup());
        s->load();
        return settled(*s) ? std::move(s) : nullptr;
    }

private slots:
    void init()
    {
        // The environment comes first because the installation file and the saved settings below
        // are written while it is in place.
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        // The server has to be running before its base URL is written to the installation settings
        // on the next line.
        QVERIFY(bo->start());
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        // These two ids come back in the posted body as "restaurant_id" and "rest_unique_id",
        // where post() checks them as "4" and "R4".
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        // Both lists answer normally by default. A test that needs another reply calls setReply()
        // again for the same endpoint, and the later reply is then used from the next request on.
        bo->setReply("get_inventory_item_category_wise", Reply::json(categories()));
        bo->setReply("get_recipe_item", Reply::json(recipes()));
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(), so the server goes while the environment it
        // was configured in still exists.
        bo.reset();
        ui.reset();
        env.reset();
    }

    void bodyOfTheRead_data()
    {
        // The expected body travels as an int, and the test casts the state's value the same way,
        // so the enum needs no registration as a test data type.
        QTest::addColumn<Json>("reply");
        QTest::addColumn<int>("body");
        QTest::newRow("categories") << categories() << int(Body::Entry);
        QTest::newRow("no categories: nothing, not even the search") << Json::array() << int(Body::Empty);
        QTest::newRow("no network") << Json {{"success", 101}} << int(Body::NoNetwork);
        QTest::newRow("failure") << Json {{"success", 102}} << int(Body::Failed);
        // With no earlier list to fall back on, a refusal looks like an empty catalogue, not like
        // a failure. aRefusalAfterAList() covers the case where a list is already there.
        QTest::newRow("a refusal on the first read") << Json {{"success", 0}, {"message", "no"}} << int(Body::Empty);
    }
    void bodyOfTheRead()
    {
        QFETCH(Json, reply);
        QFETCH(int, body);
        bo->setReply("get_inventory_item_category_wise", Reply::json(reply));
        StockEntryState s(itemSetup());
        // Before load() is called the body is already Busy, so a screen drawn early shows waiting
        // and not an empty list.
        QCOMPARE(s.body(), Body::Busy);
        s.load();
        QVERIFY(settled(s));
        QCOMPARE(int(s.body()), body);
        const std::vector<FakeBackOffice::Request> sent = bo->requests("get_inventory_item_category_wise");
        // A failed read is not repeated on its own: one load() makes one request in each row,
        // including the two failure rows.
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent.at(0).fieldNames(), (std::vector<std::string> {"restaurant_id", "rest_unique_id"}));
        // Reads are quiet. Whatever the reply, the outcome shows in body() alone, with no message
        // and no progress display.
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(ui->progressShown, 0);
    }

    // A refusal after a list keeps the item categories; the recipe list is emptied by any reply.
    void aRefusalAfterAList()
    {
        // Both states are loaded first, so that each has a list to lose before the replies change.
        auto items = loadedItems();
        QVERIFY(items);
        RecipeEntryState recipes(recipeSetup());
        recipes.load();
        QVERIFY(settled(recipes));
        QCOMPARE(recipes.catalogue().size(), 2);
        // This reply is an object where a list is expected, and it has neither a "success" nor a
        // "status" field.
        bo->setReply("get_inventory_item_category_wise", Reply::json({{"message", "later"}}));
        bo->setReply("get_recipe_item", Reply::json({{"message", "later"}}));
        items->reload();
        recipes.reload();
        QVERIFY(settled(*items) && settled(recipes));
        // The three categories from the first read are still there, so the screen stays usable.
        // The two recipes checked earlier are gone, and that state turns to Empty.
        QCOMPARE(items->catalogue().size(), 3);
        QCOMPARE(items->body(), Body::Entry);
        QCOMPARE(recipes.catalogue().size(), 0);
        QCOMPARE(recipes.body(), Body::Empty);
    }

    void search_data()
    {
        QTest::addColumn<QString>("text");
        // One flag per category in catalogue order, so {true, false, false} means that only the
        // first category is shown.
        QTest::addColumn<QList<bool>>("shown");
        QTest::newRow("empty shows all") << QString() << QList<bool> {true, true, true};
        QTest::newRow("category name, any case") << u"dAIRY"_qs << QList<bool> {true, false, false};
        QTest::newRow("an item's name") << u"bun"_qs << QList<bool> {false, true, false};
        // A match on any item shows its whole category. "mk-7" is found through a product number,
        // and the category with that item appears although neither its name nor an item's name was
        // typed.
        QTest::newRow("only a product number: the whole category") << u"mk-7"_qs << QList<bool> {true, false, false};
        QTest::newRow("a barcode") << u"7001"_qs << QList<bool> {false, true, false};
        QTest::newRow("nothing") << u"pizza"_qs << QList<bool> {false, false, false};
    }
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QList<bool>, shown);
        auto s = loadedItems();
        QVERIFY(s);
        // The search is set once and must outlive the catalogue it was applied to: after reload()
        // the flags are worked out again for the new list, without a second setSearch().
        s->setSearch(text);
        QCOMPARE(s->shown(), shown);
        // A read after the search still shows what the text finds.
        s->reload();
        QVERIFY(settled(*s));
        QCOMPARE(s->shown(), shown);
    }

    // "FLO" finds the first of the two recipes whatever the case. "kilogram", the name of a unit,
    // hides both, so units are not searched.
    void recipeSearchIsByNameOnly()
    {
        RecipeEntryState s(recipeSetup());
        s.load();
        QVERIFY(settled(s));
        s.setSearch(u"FLO"_qs);
        QCOMPARE(s.shown(), (QList<bool> {true, false}));
        s.setSearch(u"kilogram"_qs);
        QCOMPARE(s.shown(), (QList<bool> {false, false}));
    }

    // Lines merge when item, date and unit agree. The quantities are then added and written with a
    // decimal, so "1" and "2" give "3.0", while a line that was not merged keeps its text as
    // typed, "1".
    void itemMerge_data()
    {
        QTest::addColumn<QList<StockItemPojo>>("punched");
        QTest::addColumn<QStringList>("lines");
        const QString d1 = u"2026-12-15"_qs;
        const QString d2 = u"2026-12-14"_qs;
        QTest::newRow("one item and date: one line, the totals added")
            << QList {stockLine("102", u"1"_qs, d1, u"30"_qs), stockLine("102", u"2"_qs, d1, u"50"_qs)}
            << QStringList {u"102 3.0 2026-12-15 80"_qs};
        QTest::newRow("two dates: two lines")
            << QList {stockLine("102", u"1"_qs, d1, u"30"_qs), stockLine("102", u"2"_qs, d2, u"50"_qs)}
            << QStringList {u"102 1 2026-12-15 30"_qs, u"102 2 2026-12-14 50"_qs};
        // The sum takes the larger number of decimals of the two totals: 30 and 50.25 give 80.25,
        // whereas 30 and 50 give 80 with none.
        QTest::newRow("the longer decimals")
            << QList {stockLine("102", u"1"_qs, d1, u"30"_qs), stockLine("102", u"2"_qs, d1, u"50.25"_qs)}
            << QStringList {u"102 3.0 2026-12-15 80.25"_qs};
        // A total of "." has no digits and adds nothing, so "." and "40" give 40, and the merge
        // still goes ahead.
        QTest::newRow("no figure counts nothing")
            << QList {stockLine("102", u"1"_qs, d1, u"."_qs), stockLine("102", u"2"_qs, d1, u"40"_qs)}
            << QStringList {u"102 3.0 2026-12-15 40"_qs};
        // Two unknown totals must not turn into 0, which would read as a price someone entered.
        QTest::newRow("two empty totals stay empty") << QList {stockLine("102", u"1"_qs, d1, QString()),
            stockLine("102", u"2"_qs, d1, QString())} << QStringList {u"102 3.0 2026-12-15 "_qs};
        // 1 in unit "1" and 500 in unit "2" cannot be added as bare numbers, since the sum of 501
        // would belong to neither unit.
        QTest::newRow("a weighed item in two units: two lines")
            << QList {stockLine("101", u"1"_qs, d1, u"10"_qs, u"1"_qs),
                   stockLine("101", u"500"_qs, d1, u"5"_qs, u"2"_qs)}
            << QStringList {u"101 1 2026-12-15 10"_qs, u"101 500 2026-12-15 5"_qs};
        QTest::newRow("a weighed item in one unit: one line") << QList {stockLine("101", u"1"_qs, d1, u"10"_qs),
            stockLine("101", u"2"_qs, d1, u"5"_qs)} << QStringList {u"101 3.0 2026-12-15 15"_qs};
        // The third entry joins the first line: 1 and 4 make 5.0, and the totals 1 and 2 make 3.
        // The line of item 201 between them neither moves nor changes.
        QTest::newRow("other items keep their places")
            << QList {stockLine("102", u"1"_qs, d1, u"1"_qs), stockLine("201", u"1"_qs, d1, u"1"_qs),
                   stockLine("102", u"4"_qs, d1, u"2"_qs)}
            << QStringList {u"102 5.0 2026-12-15 3"_qs, u"201 1 2026-12-15 1"_qs};
    }
    void itemMerge()
    {
        QFETCH(QList<StockItemPojo>, punched);
        QFETCH(QStringList, lines);
        StockEntryState s(itemSetup());
        // One prepared dialog answer per tap. The optional is there because a dialog may also be
        // closed without an answer, which editsAndDeletes() uses.
        QList<std::optional<StockEntryState::Outcome>> script;
        for (const StockItemPojo &l : punched)
            script.append(StockEntryState::Outcome {l});
        QStringList asked;
        // Stands in for the dialog and notes how it was opened. The third argument is the mode
        // from the form setup, here "minus".
        s.lineDialog = [&](StockItemPojo item, bool edit, QString mode) {
            asked << item.stockItemId + u' ' + (edit ? u"edit"_qs : u"new"_qs) + u' ' + mode;
            // Each opening uses up one answer, so a dialog opened more than once per tap would
            // find the script empty.
            return answerNow(script.takeFirst());
        };
        // Every tap is run to its end before the next, so the answers arrive in the order of the
        // script and each merge sees the lines left by the one before.
        for (const StockItemPojo &l : punched)
            runTask(s.tapItem(item(l.stockItemId.toLatin1().constData())));
        QCOMPARE(stockLineTexts(s), lines);
        QCOMPARE(asked.first(), punched.first().stockItemId + u" new minus"_qs);
        // The model behind the view has to follow merges too: a merged entry must not leave an
        // extra row.
        QCOMPARE(s.linesModel().rowCount(), lines.size());
    }

    // A recipe line carries a price per unit, so the price is part of what decides a merge and is
    // not summed. It is compared by value: "25" and "25.0" join, and the first line's text stays.
    void recipeMerge_data()
    {
        QTest::addColumn<QList<ReceipeStockPojo>>("punched");
        QTest::addColumn<QStringList>("lines");
        const QString d1 = u"2026-12-15"_qs;
        QTest::newRow("one price: one line")
            << QList {recipeLine(1, u"1"_qs, d1, u"25"_qs), recipeLine(1, u"2"_qs, d1, u"25.0"_qs)}
            << QStringList {u"1 3.0 2026-12-15 25 1"_qs};
        QTest::newRow("unit prices are not added: two lines") << QList {recipeLine(1, u"1"_qs, d1, u"40"_qs),
            recipeLine(1, u"2"_qs, d1, u"25"_qs)} << QStringList {u"1 1 2026-12-15 40 1"_qs, u"1 2 2026-12-15 25 1"_qs};
        QTest::newRow("two dates: two lines")
            << QList {recipeLine(1, u"1"_qs, d1, u"25"_qs), recipeLine(1, u"1"_qs, u"2026-12-01"_qs, u"25"_qs)}
            << QStringList {u"1 1 2026-12-15 25 1"_qs, u"1 1 2026-12-01 25 1"_qs};
        QTest::newRow("two units: two lines")
            << QList {recipeLine(1, u"1"_qs, d1, QString()), recipeLine(1, u"200"_qs, d1, QString(), u"2"_qs)}
            << QStringList {u"1 1 2026-12-15  1"_qs, u"1 200 2026-12-15  2"_qs};
        // Two missing prices count as equal, so 1 and 1 become one line of 2.0 whose price is
        // still empty.
        QTest::newRow("no prices: one line")
            << QList {recipeLine(2, u"1"_qs, d1, QString()), recipeLine(2, u"1"_qs, d1, QString())}
            << QStringList {u"2 2.0 2026-12-15  1"_qs};
    }
    void recipeMerge()
    {
        QFETCH(QList<ReceipeStockPojo>, punched);
        QFETCH(QStringList, lines);
        RecipeEntryState s(recipeSetup());
        // punch() goes straight to the merge without a dialog, which keeps this test to the merge
        // rule.
        for (const ReceipeStockPojo &l : punched)
            s.punch(l);
        QCOMPARE(recipeLineTexts(s), lines);
    }

    // An edit replaces its line where it stands, even when it then equals another line.
    void editsAndDeletes()
    {
        StockEntryState s(itemSetup());
        s.punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, u"30"_qs));
        s.punch(stockLine("102", u"2"_qs, u"2026-12-14"_qs, u"50"_qs));
        s.punch(stockLine("201", u"3"_qs, u"2026-12-15"_qs, u"9"_qs));
        // The total adds quantities and not prices, across different items: 1, 2 and 3 give 6.0.
        QCOMPARE(s.total(), u"6.0"_qs);
        // The answer has three forms: an Outcome with a line replaces the edited line, an Outcome
        // without one deletes it, and no Outcome at all means the dialog was cancelled. The lambda
        // reads this variable at each call, so changing it here changes the next answer.
        std::optional<StockEntryState::Outcome> answer
            = StockEntryState::Outcome {stockLine("102", u"7"_qs, u"2026-12-15"_qs, u"70"_qs)};
        bool edit = false;
        s.lineDialog = [&](StockItemPojo, bool isEdit, QString) {
            edit = isEdit;
            return answerNow(answer);
        };
        // The edit moves the second line to the date of the first, so both are now item 102 on
        // 2026-12-15. Punched anew they would merge into one; as an edit they stay two lines.
        runTask(s.tapLine(1));
        QVERIFY(edit);
        QCOMPARE(stockLineTexts(s),
            (QStringList {u"102 1 2026-12-15 30"_qs, u"102 7 2026-12-15 70"_qs, u"201 3 2026-12-15 9"_qs}));
        // A cancelled dialog leaves all three lines in place.
        answer.reset();
        runTask(s.tapLine(0));
        QCOMPARE(s.lines().size(), 3);
        answer = StockEntryState::Outcome {};
        runTask(s.tapLine(0));
        QCOMPARE(stockLineTexts(s), (QStringList {u"102 7 2026-12-15 70"_qs, u"201 3 2026-12-15 9"_qs}));
        QCOMPARE(s.total(), u"10.0"_qs);
        // Row 0 of the model must now be the line that was second, with its price of 70, or the
        // view would still show the deleted one.
        QCOMPARE(s.linesModel().index(0).data(InvLinesModel::PriceRole).toString(), u"70"_qs);
    }

    // A line deleted while its edit was open is not brought back by the edit's answer.
    void anEditOfALineThatWent()
    {
        StockEntryState s(itemSetup());
        s.punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, u"30"_qs));
        s.punch(stockLine("201", u"1"_qs, u"2026-12-15"_qs, u"30"_qs));
        // The line is removed from inside the dialog call, while tapLine(0) waits for the answer.
        // Index 0 then belongs to item 201, so applying the answer by index alone would overwrite
        // the wrong line.
        s.lineDialog = [&](StockItemPojo, bool, QString) {
            s.removeLine(0);
            return answerNow(std::optional(StockEntryState::Outcome {stockLine("102", u"5"_qs, QString(), u"1"_qs)}));
        };
        runTask(s.tapLine(0));
        QCOMPARE(stockLineTexts(s), QStringList {u"201 1 2026-12-15 30"_qs});
    }

    void doneWithoutLines()
    {
        // The catalogue is loaded, so the missing lines are the only reason for done() to send
        // nothing. The user gets the "fill in data" message instead.
        auto s = loadedItems();
        QVERIFY(s);
        QCOMPARE(s->total(), u"0.0"_qs);
        runTask(s->done());
        QCOMPARE(ui->messages, QStringList {tr_("txt_fill_data")});
        QVERIFY(bo->requests("damage_minus_stock").empty());
    }

    // The post: the outlet keys, the lines in their shape; done clears them and reads again, a
    // refusal keeps them, an unsure reply keeps them and holds DONE until the stock is read.
    void post_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<int>("linesAfter");
        // Counts reads of the category list including the one made by loadedItems(). So 2 means
        // that the post started a new read, and 1 means that it did not.
        QTest::addColumn<int>("readsAfter");
        QTest::addColumn<bool>("canSend");
        QTest::newRow("done") << Json {{"success", 1}} << 0 << 2 << true;
        QTest::newRow("refused") << Json {{"success", 0}, {"message", "Not enough stock"}} << 1 << 1 << true;
        QTest::newRow("no network") << Json {{"success", 101}} << 1 << 1 << true;
        // The screen's DoneWhen rule decides what counts as done, and under Success1 a status of
        // 200 proves nothing. The line stays, and no read follows.
        QTest::newRow("a status 200 is not this endpoint's done") << Json {{"status", 200}} << 1 << 1 << true;
    }
    void post()
    {
        QFETCH(Json, reply);
        QFETCH(int, linesAfter);
        QFETCH(int, readsAfter);
        QFETCH(bool, canSend);
        auto s = loadedItems();
        QVERIFY(s);
        bo->setReply("damage_minus_stock", Reply::json(reply));
        s->punch(stockLine("101", u"500"_qs, u"2026-12-15"_qs, QString(), u"2"_qs));
        runTask(s->done());
        const std::vector<FakeBackOffice::Request> sent = bo->requests("damage_minus_stock");
        QCOMPARE(sent.size(), std::size_t(1));
        // Quantity and ids go out as strings, the unit as its id, and the comment is sent even
        // when empty. The line's total has no field here.
        const Json expected = {{"restaurant_id", "4"}, {"rest_unique_id", "R4"},
            {"damage_minus_stock",
                Json::array({{{"stock_item_id", "101"}, {"minus_stock", "500"}, {"unit_id", "2"},
                    {"damage_date", "2026-12-15"}, {"comment", ""}}})}};
        QCOMPARE(sent.at(0).json->dump(), expected.dump());
        QCOMPARE(s->lines().size(), linesAfter);
        // The new read can still be under way when done() has finished, so the count is polled
        // before waiting for the state to settle.
        QTRY_COMPARE(int(bo->requests("get_inventory_item_category_wise").size()), readsAfter);
        QVERIFY(settled(*s));
        QCOMPARE(s->writeGuard().canSend(), canSend);
        QCOMPARE(s->body(), Body::Entry);
    }

    void anUnsureReplyHoldsDoneUntilTheStockIsRead()
    {
        auto s = loadedItems();
        QVERIFY(s);
        // The connection is dropped with no reply, so the post may or may not have been applied.
        // The read that follows is made to fail as well, which leaves the question open.
        bo->setReply("damage_minus_stock", Reply::dropped());
        bo->setReply("get_inventory_item_category_wise", Reply::json({{"success", 101}}));
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, QString()));
        runTask(s->done());
        QCOMPARE(s->lines().size(), 1);
        QVERIFY(ui->messages.contains(tr_("stock_result_unknown")));
        QTRY_COMPARE(int(bo->requests("get_inventory_item_category_wise").size()), 2);
        QVERIFY(settled(*s));
        // The read failed: DONE still sends nothing, and reads again.
        QVERIFY(!s->writeGuard().canSend());
        bo->setReply("get_inventory_item_category_wise", Reply::json(categories()));
        bo->setReply("damage_minus_stock", Reply::json({{"success", 1}}));
        // The first DONE after the failure only reads: the post count stays at 1 while the reads
        // go from 2 to 3. The stock is unchanged, so the guard opens and the next DONE sends the
        // kept line.
        runTask(s->done());
        QCOMPARE(bo->requests("damage_minus_stock").size(), std::size_t(1));
        QTRY_COMPARE(int(bo->requests("get_inventory_item_category_wise").size()), 3);
        QVERIFY(settled(*s));
        QVERIFY(s->writeGuard().canSend());
        runTask(s->done());
        QCOMPARE(bo->requests("damage_minus_stock").size(), std::size_t(2));
        QCOMPARE(s->lines().size(), 0);
    }

    // A refusal keeps the lines and says the service's reason, where it gave one.
    void aRefusalSaysWhy_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("too little stock") << Json {{"success", 0}, {"message", "Not enough stock of Sugar"}}
                                          << QStringList {u"Not enough stock of Sugar"_qs};
        // Without a reason from the service nothing is said at all: the expected list is empty,
        // not a general error text.
        QTest::newRow("no reason") << Json {{"success", 0}} << QStringList();
    }
    void aRefusalSaysWhy()
    {
        QFETCH(Json, reply);
        QFETCH(QStringList, messages);
        auto s = loadedItems();
        QVERIFY(s);
        bo->setReply("damage_minus_stock", Reply::json(reply));
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, QString()));
        runTask(s->done());
        // The whole list is compared, so the service's text must be the only message and nothing
        // general may be added to it.
        QCOMPARE(ui->messages, messages);
        QCOMPARE(s->lines().size(), 1);
    }

    // A reply that never came: only "may or may not" (no "try again"), and once the stock was read
    // again each line shows its item's stock as read, so the user checks before sending again.
    void anUnsureReplyShowsTheStockBesideTheLines()
    {
        auto s = loadedItems();
        QVERIFY(s);
        bo->setReply("damage_minus_stock", Reply::dropped());
        Json after = categories();
        // Item 0 of the first category is 101, the item of the first line below. Only its stock
        // changes, so the two lines must end up showing different figures.
        after[0]["inventory_item_data"][0]["actual_stock"] = "12";
        bo->setReply("get_inventory_item_category_wise", Reply::json(after));
        s->punch(stockLine("101", u"500"_qs, u"2026-12-15"_qs, QString(), u"2"_qs));
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, QString()));
        // No stock is shown beside a line while no post is in doubt.
        QCOMPARE(s->linesModel().rows().at(0).stock, QString());
        runTask(s->done());
        QCOMPARE(ui->messages, QStringList {tr_("stock_result_unknown")});
        QTRY_COMPARE(int(bo->requests("get_inventory_item_category_wise").size()), 2);
        QVERIFY(settled(*s));
        QCOMPARE(s->lines().size(), 2);
        // Each line shows the stock of its own item from the latest read, with two decimals and
        // the unit's name: 12 becomes "12.00 KILOGRAM", and the untouched item 102 still shows 40.
        QCOMPARE(s->linesModel().rows().at(0).stock, u"12.00 KILOGRAM"_qs);
        QCOMPARE(s->linesModel().rows().at(1).stock, u"40.00 PIECE"_qs);
        // The figure is also part of the row's default text, so a view that draws only the display
        // role shows it too.
        QVERIFY(s->linesModel().index(0).data().toString().contains(u"12.00 KILOGRAM"_qs));
        // A done post drops the figures with the lines (the butter's stock moved, but whether by the
        // 500 g asked cannot be told without the unit's factor: sending again takes a yes).
        bo->setReply("damage_minus_stock", Reply::json({{"success", 1}}));
        s->dialogs.resend = [](QString) { return answerNow(true); };
        runTask(s->done());
        // The display of stock is switched off along with the doubt, and a line punched afterwards
        // starts without a figure, even for an item that had one.
        QVERIFY(!s->showsStock());
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, QString()));
        QCOMPARE(s->linesModel().rows().at(0).stock, QString());
    }

    // The read after a lost reply tells what the post did from each item's stock before and now:
    // it went (the lines go, "saved"), it did not (they stay and DONE sends them), or it cannot be
    // told (DONE asks first, naming the stock before and now). DONE at once sends nothing.
    void aLostReplyIsSettledByTheStock_data()
    {
        QTest::addColumn<QString>("milkAfter"); // "" leaves milk out of the read
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("linesAfter");
        QTest::addColumn<bool>("asks");
        // Milk stands at 40 before the post, which takes 1. Reading 39 matches the post exactly,
        // and 40 means nothing was taken.
        QTest::newRow("it went") << u"39"_qs << u"stock_result_saved"_qs << 0 << false;
        QTest::newRow("it did not go") << u"40"_qs << u"stock_result_not_saved"_qs << 1 << false;
        // 36 is 4 below the old stock, while the post took 1. It may or may not be part of the
        // difference, so the line stays and sending needs a yes.
        QTest::newRow("others wrote meanwhile") << u"36"_qs << u"stock_result_unsure"_qs << 1 << true;
        QTest::newRow("the item left the list") << QString() << u"stock_result_unsure"_qs << 1 << true;
    }
    void aLostReplyIsSettledByTheStock()
    {
        QFETCH(QString, milkAfter);
        QFETCH(QString, said);
        QFETCH(int, linesAfter);
        QFETCH(bool, asks);
        auto s = loadedItems();
        QVERIFY(s);
        Json after = categories();
        // With no figure given, milk (item 1 of the first category) is taken out of the list, so
        // there is no stock now to compare with the 40 before.
        if (milkAfter.isEmpty())
            after[0]["inventory_item_data"].erase(1);
        else
            after[0]["inventory_item_data"][1]["actual_stock"] = milkAfter.toStdString();
        bo->setReply("get_inventory_item_category_wise", Reply::json(after));
        bo->setReply("damage_minus_stock", Reply::dropped());
        QStringList asked;
        // Captured by reference: the user first answers no, and the same dialog answers yes once
        // this is set to true further down.
        bool yes = false;
        s->dialogs.resend = [&asked, &yes](QString question) {
            asked << question;
            return answerNow(yes);
        };
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, QString()));
        runTask(s->done());
        // The second DONE comes while the fate of the first post is open. It must not send the
        // line again, so the count below stays at 1.
        runTask(s->done());
        QCOMPARE(bo->requests("damage_minus_stock").size(), std::size_t(1));
        QVERIFY(settled(*s));
        QCOMPARE(ui->messages.last(), tr_(qPrintable(said)));
        // The settling message takes the place of "may or may not", which would trail it.
        QCOMPARE(ui->replaced.last(), tr_("stock_result_unknown"));
        QCOMPARE(s->lineCount(), linesAfter);
        // Confirmation is wanted only when the stock could not settle the matter. In the two clear
        // cases DONE works as usual.
        QCOMPARE(s->writeGuard().mustConfirm(), asks);

        bo->setReply("damage_minus_stock", Reply::json({{"success", 1}}));
        runTask(s->done());
        // The stock showed that the post went, so its line is gone and DONE has nothing to send.
        // It asks for data and makes no second post.
        if (linesAfter == 0) {
            QCOMPARE(ui->messages.last(), tr_("txt_fill_data"));
            QCOMPARE(bo->requests("damage_minus_stock").size(), std::size_t(1));
            return;
        }
        // Where a question is asked, the answer is still no and the count stays at 1. Where the
        // stock proved that nothing was taken, the line goes out at once as the second post.
        QCOMPARE(bo->requests("damage_minus_stock").size(), std::size_t(asks ? 1 : 2));
        if (!asks)
            return;
        // An item no longer in the list has no present stock, and the question shows a dash in its
        // place. Only the two asking rows get here, so the other possible figure is 36.
        const QString now = milkAfter.isEmpty() ? u"—"_qs : u"36.00 PIECE"_qs;
        QCOMPARE(asked,
            QStringList {
                tr_("stock_resend_question").arg(tr_("stock_before_now").arg(u"Milk"_qs, u"40.00 PIECE"_qs, now))});
        QCOMPARE(s->lineCount(), 1);
        // After a no the line is kept and DONE may be pressed again. The question comes a second
        // time, and with a yes the line is posted and cleared.
        yes = true;
        runTask(s->done());
        QCOMPARE(asked.size(), 2);
        QCOMPARE(bo->requests("damage_minus_stock").size(), std::size_t(2));
        QCOMPARE(s->lineCount(), 0);
    }

    // A line of the item taken while the lost post's fate is unknown stays a line of its own: when
    // the stock says the post went, only the line it sent goes.
    void aLineTakenWhileTheFateIsUnknownStays()
    {
        auto s = loadedItems();
        QVERIFY(s);
        Json after = categories();
        after[0]["inventory_item_data"][1]["actual_stock"] = "39";
        // The delay keeps the read running long enough to punch another line while the first post
        // is still in doubt.
        bo->setReply("get_inventory_item_category_wise", Reply::json(after).after(300));
        bo->setReply("damage_minus_stock", Reply::dropped());
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, QString()));
        runTask(s->done());
        QVERIFY(s->reading());
        // Same item, date and unit as the posted line, so it would normally merge into 3.0.
        // Merged, it would vanish with the posted line once the stock says 39, and the 2 would be
        // lost.
        s->punch(stockLine("102", u"2"_qs, u"2026-12-15"_qs, QString()));
        QCOMPARE(stockLineTexts(*s), (QStringList {u"102 1 2026-12-15 "_qs, u"102 2 2026-12-15 "_qs}));
        QVERIFY(settled(*s));
        QCOMPARE(ui->messages.last(), tr_("stock_result_saved"));
        QCOMPARE(stockLineTexts(*s), QStringList {u"102 2 2026-12-15 "_qs});
        // Once it is known, lines merge again.
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, QString()));
        QCOMPARE(stockLineTexts(*s), QStringList {u"102 3.0 2026-12-15 "_qs});
    }

    // A post made while the list is still being read knows no stock before it: whatever the read
    // after a lost reply says, sending again asks.
    void aPostDuringARereadCannotBeSettled()
    {
        auto s = loadedItems();
        QVERIFY(s);
        // The reload is delayed so that done() runs while it is still under way. The figures from
        // the first load are then not taken as the stock before the post.
        bo->setReply("get_inventory_item_category_wise", Reply::json(categories()).after(300));
        s->reload();
        QVERIFY(s->reading());
        bo->setReply("damage_minus_stock", Reply::dropped());
        s->punch(stockLine("102", u"1"_qs, u"2026-12-15"_qs, QString()));
        runTask(s->done());
        QVERIFY(settled(*s));
        // The list still says 40 for milk, which would mean "not saved" if the stock before the
        // post were known. Without it the same figure proves nothing, and sending again must be
        // confirmed.
        QCOMPARE(ui->messages.last(), tr_("stock_result_unsure"));
        QVERIFY(s->writeGuard().mustConfirm());
    }
};

// The .moc file included after this holds the meta-object code for the class. Since the class is
// defined in a .cpp with Q_OBJECT, the program would not link without it.
TAVIKORN_TEST_MAIN(TestEntryState)
#include "tst_entrystate.moc"
