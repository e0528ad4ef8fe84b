// The stock consumption screens' states against the fake back-office: DONE posts at once, what
// `success` 1 clears, the bodies of both forms, and what the merge keeps apart.
#include "EntryFixtures.h"
#include "FakeBackOffice.h"
#include "PlatformFakes.h"
#include "RecordingUiHook.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/ConsumptionState.h"

#include <QObject>
#include <memory>

using Reply = FakeBackOffice::Reply;
using namespace EntryFixtures;

namespace {

// Both line builders below stamp this day on their lines, and the expected bodies repeat it as
// `damage_date`.
const QString kDay = u"2026-12-15"_qs;

// A line as the dialogs return it in mode "minus": no price, a comment.
StockItemPojo minusLine(const char *id, const QString &qty, const QString &unit = QString())
{
    // The fourth argument is the price, left null here. With no `unit` given the line has no unit,
    // and the item body then posts an empty `unit_id`.
    StockItemPojo l = stockLine(id, qty, kDay, QString(), unit);
    l.comment = u"spilt"_qs;
    return l;
}

ReceipeStockPojo minusMaterial(int id, const QString &qty, const QString &unit)
{
    // Unlike the item line, this one takes the fixture material's own price. The expected recipe
    // body has no price field, so a price on the line must not reach the post.
    ReceipeStockPojo l = recipeLine(id, qty, kDay, material(id).price, unit);
    l.comment = u"spilt"_qs;
    return l;
}

} // namespace

// Each test function gets its own environment, UI recorder and fake service from `init`, builds
// the screen states on its stack, and judges them by their lines, the recorded messages and the
// requests the fake received.
class TestConsumption : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<RecordingUiHook> ui;
    std::unique_ptr<FakeBackOffice> bo;

    // Waits up to ten seconds for a read that has been answered and is no longer running. Both
    // halves matter: `reading()` alone says nothing about a screen that has not started its read,
    // and an old reply says nothing about a second read still under way.
    static bool settled(EntryStateBase &s)
    {
        return QTest::qWaitFor([&s] { return s.hasReply() && !s.reading(); }, 10000);
    }
    // Counts the requests the fake has received at one endpoint. The cast lets QCOMPARE, which
    // wants both sides of one type, compare the count with plain int literals.
    int reads(const char *endpoint) const { return int(bo->requests(endpoint).size()); }

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        ui = std::make_unique<RecordingUiHook>();
        bo = std::make_unique<FakeBackOffice>();
        QVERIFY(bo->start());
        // The fake must be started before this line, because its base URL goes into the
        // installation settings the app reads.
        env->writeInstallation({"backoffice/base_url=" + bo->baseUrl()});
        // These two ids come back in the expected bodies as `restaurant_id` "4" and
        // `rest_unique_id` "R4".
        KeyConst::saveString(SettingKey::RestId, u"4"_qs);
        KeyConst::saveString(SettingKey::RestUniqId, u"R4"_qs);
        bo->setReply("get_inventory_item_category_wise", Reply::json(categories()));
        bo->setReply("get_recipe_item", Reply::json(recipes()));
    }
    void cleanup()
    {
        // Torn down in the reverse order of `init`, so the environment outlives the two objects
        // made after it.
        bo.reset();
        ui.reset();
        env.reset();
    }

    void theScreensState()
    {
        ConsumptionState items;
        RecipeConsumptionState recipes;
        // The casts give both pointers one type, without which the braced list could not be
        // deduced.
        for (const EntryStateBase *s : {static_cast<EntryStateBase *>(&items), static_cast<EntryStateBase *>(&recipes)}) {
            QCOMPARE(s->setup().mode, u"minus"_qs);
            QVERIFY(!s->setup().totalRow);
            QVERIFY(s->setup().restUniqueId);
            QCOMPARE(s->setup().post.successKey, QString());
        }
    }

    void doneWithoutLinesPostsNothing()
    {
        ConsumptionState items;
        RecipeConsumptionState recipes;
        items.load();
        recipes.load();
        // Both lists are in before DONE is tapped, so the missing lines are what stops the post
        // and not a read still running.
        QVERIFY(settled(items) && settled(recipes));
        runTask(items.done());
        runTask(recipes.done());
        // One message from each screen, and neither endpoint was called.
        QCOMPARE(ui->messages, (QStringList {tr_("txt_fill_data"), tr_("txt_fill_data")}));
        QCOMPARE(bo->count("damage_minus_stock") + bo->count("damage_minus_recipe_stock"), 0);
    }

    // Two taps on milk (1 and 2) and 500 g of butter: one milk line of 3.0 and the butter line in
    // its unit, posted as they stand.
    void itemBody()
    {
        ConsumptionState s;
        s.load();
        QVERIFY(settled(s));
        // One answer for each tap, taken from the front, so their order must match the ids tapped
        // below. A fourth tap would take from an empty list.
        QList<StockItemPojo> answers {minusLine("102", u"1"_qs), minusLine("102", u"2"_qs),
            minusLine("101", u"500"_qs, u"2"_qs)};
        // A state that opened its dialog in another mode would get no outcome, and the body check
        // below would fail for want of lines.
        s.lineDialog = [&](StockItemPojo, bool, QString mode) {
            return answerNow(mode == u"minus" ? std::optional(StockEntryState::Outcome {answers.takeFirst()})
                                              : std::nullopt);
        };
        for (const char *id : {"102", "102", "101"})
            runTask(s.tapItem(item(id)));
        bo->setReply("damage_minus_stock", Reply::json({{"success", 1}, {"message", "Stock updated"}}));
        runTask(s.done());
        // Comparing dumps ignores the literal's layout but still tells the text "3.0" from the
        // number 3.0. The merged 1 and 2 come out as "3.0", while the quantity that was not added
        // to stays "500" as typed.
        const Json expected = Json::parse(R"({"restaurant_id":"4","rest_unique_id":"R4","damage_minus_stock":[
            {"stock_item_id":"102","minus_stock":"3.0","unit_id":"","damage_date":"2026-12-15","comment":"spilt"},
            {"stock_item_id":"101","minus_stock":"500","unit_id":"2","damage_date":"2026-12-15","comment":"spilt"}]})");
        QCOMPARE(bo->count("damage_minus_stock"), 1);
        QCOMPARE(bo->last("damage_minus_stock")->json->dump(), expected.dump());
    }

    // Every material's units stay apart; the same unit of one material makes one line.
    void recipeBody()
    {
        RecipeConsumptionState s;
        s.load();
        QVERIFY(settled(s));
        s.punch(minusMaterial(1, u"1"_qs, u"1"_qs));
        s.punch(minusMaterial(1, u"200"_qs, u"2"_qs));
        s.punch(minusMaterial(2, u"2"_qs, u"1"_qs));
        // The 300 joins the 200 punched two steps earlier, although another material came in
        // between: four punches, three lines, and "500.0" in the second place.
        s.punch(minusMaterial(1, u"300"_qs, u"2"_qs));
        QCOMPARE(s.lineCount(), 3);
        bo->setReply("damage_minus_recipe_stock", Reply::json({{"success", 1}}));
        runTask(s.done());
        const Json expected = Json::parse(R"({"restaurant_id":"4","rest_unique_id":"R4","damage_minus_recipe_stock":[
            {"recipe_item_id":"1","minus_stock":"1","unit_id":"1","damage_date":"2026-12-15","comment":"spilt"},
            {"recipe_item_id":"1","minus_stock":"500.0","unit_id":"2","damage_date":"2026-12-15","comment":"spilt"},
            {"recipe_item_id":"2","minus_stock":"2","unit_id":"1","damage_date":"2026-12-15","comment":"spilt"}]})");
        QCOMPARE(bo->last("damage_minus_recipe_stock")->json->dump(), expected.dump());
    }

    // A weighed item in its two units is two lines; the counted one merges.
    void itemUnitsStayApart()
    {
        // Nothing is loaded here: `punch` merges by the lines it already holds.
        ConsumptionState s;
        s.punch(minusLine("101", u"1"_qs, u"1"_qs));
        s.punch(minusLine("101", u"250"_qs, u"2"_qs));
        s.punch(minusLine("101", u"250"_qs, u"2"_qs));
        QCOMPARE(s.lineCount(), 2);
        QCOMPARE(s.lines().at(0).addStock, u"1"_qs);
        QCOMPARE(s.lines().at(1).addStock, u"500.0"_qs);
        QCOMPARE(s.lines().at(1).unitId, OptText(u"2"_qs));
    }

    // Only `success` 1 is done: the lines go with no message and the list is read again; any
    // other reply keeps them for another try, and a refusal says the service's reason.
    void reply_data()
    {
        QTest::addColumn<Json>("reply");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("said");
        QTest::newRow("success 1") << Json {{"success", 1}, {"message", "Stock updated"}} << true << QString();
        QTest::newRow("success 1 as text") << Json {{"success", "1"}} << true << QString();
        // The consumption posts are judged by `success`, so a status of 200 alone leaves the lines
        // in place.
        QTest::newRow("status 200 without success 1") << Json {{"status", 200}} << false << QString();
        QTest::newRow("a refusal") << Json {{"success", 0}, {"message", "Not enough stock of Milk"}} << false
                                   << u"Not enough stock of Milk"_qs;
        QTest::newRow("no network") << Json {{"success", 101}} << false << QString();
    }
    void reply()
    {
        QFETCH(Json, reply);
        QFETCH(bool, done);
        QFETCH(QString, said);
        ConsumptionState items;
        RecipeConsumptionState recipes;
        items.load();
        recipes.load();
        QVERIFY(settled(items) && settled(recipes));
        bo->setReply("damage_minus_stock", Reply::json(reply));
        bo->setReply("damage_minus_recipe_stock", Reply::json(reply));
        // One line on each screen, so the count afterwards is 0 when the post was done and 1 when
        // it was not.
        items.punch(minusLine("102", u"1"_qs));
        recipes.punch(minusMaterial(2, u"1"_qs, u"1"_qs));
        runTask(items.done());
        runTask(recipes.done());
        QCOMPARE(items.lineCount(), done ? 0 : 1);
        QCOMPARE(recipes.lineCount(), done ? 0 : 1);
        QCOMPARE(items.linesModel().rowCount(), items.lineCount());
        // The first read comes from `load()`, and a done post adds the second.
        const int readsAfter = done ? 2 : 1;
        QTRY_COMPARE(reads("get_inventory_item_category_wise"), readsAfter);
        QTRY_COMPARE(reads("get_recipe_item"), readsAfter);
        QVERIFY(settled(items) && settled(recipes));
        // No message from the screen on success; a refusal's reason from each screen (101 is the
        // wrapper's).
        if (reply.value("success", Json(0)) != 101)
            QCOMPARE(ui->messages, (said.isEmpty() ? QStringList() : QStringList {said, said}));
    }

    // The list after a write shows the service's lowered figures.
    void theListShowsTheNewFigures()
    {
        ConsumptionState s;
        s.load();
        QVERIFY(settled(s));
        // The first list is already read, so this changed copy can reach the screen through a
        // second read alone. The fake does no subtraction: "37" is simply what it is told to
        // answer.
        Json lowered = categories();
        lowered[0]["inventory_item_data"][1]["actual_stock"] = "37";
        bo->setReply("get_inventory_item_category_wise", Reply::json(lowered));
        bo->setReply("damage_minus_stock", Reply::json({{"success", 1}}));
        s.punch(minusLine("102", u"3"_qs));
        runTask(s.done());
        // Waits for the second request first, so that `settled` below speaks of the new list.
        QTRY_COMPARE(reads("get_inventory_item_category_wise"), 2);
        QVERIFY(settled(s));
        QCOMPARE(s.catalogue().at(0).inventoryItemData.at(1).actualStock, u"37"_qs);
    }

    // A second DONE while the post runs sends nothing more; the spinner covers the screen.
    void oneTapWhileAPostRuns()
    {
        ConsumptionState s;
        s.load();
        QVERIFY(settled(s));
        // The reply is held back for 400 ms so that the second DONE falls while the first post is
        // still open.
        bo->setReply("damage_minus_stock", Reply::json({{"success", 1}}).after(400));
        s.punch(minusLine("102", u"1"_qs));
        // A QCoro task starts running when it is called, so the first DONE is under way here
        // without being waited for.
        QCoro::Task<void> first = s.done();
        QTRY_COMPARE(ui->progressDepth, 1);
        runTask(s.done());
        // The task can be moved but not copied. Waiting for it here also keeps `s` alive until its
        // coroutine has ended.
        runTask(std::move(first));
        QCOMPARE(bo->count("damage_minus_stock"), 1);
        QCOMPARE(ui->progressDepth, 0);
        QCOMPARE(s.lineCount(), 0);
    }
};

TAVIKORN_TEST_MAIN(TestConsumption)
#include "tst_consumption.moc"
