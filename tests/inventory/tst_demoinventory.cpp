#include "DemoWorld.h"
#include "StockReplies.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/CatInventoryPojo.h"
#include "inventory/ReceipeStockPojo.h"
#include "inventory/ReconcileState.h"
#include "inventory/StockItemPojo.h"
#include "inventory/StockWriteOutcome.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QObject>
#include <QTemporaryDir>
#include <memory>

using Result = StockWriteOutcome::Result;
using DoneWhen = StockWriteOutcome::DoneWhen;

namespace {

std::optional<StockItemPojo> item(const QString &id)
{
    const Json reply = runTask(cuisineDishAPI::getCatInventoryItem());
    const std::optional<QList<CatInventoryPojo>> cats
        = JsonText::readList<CatInventoryPojo>(reply, &CatInventoryPojo::fromJson);
    if (!cats)
        return std::nullopt;
    for (const CatInventoryPojo &c : *cats)
        for (const StockItemPojo &s : c.inventoryItemData)
            if (s.stockItemId == id)
                return s;
    return std::nullopt;
}

Json outletBody(const char *list, const Json &lines)
{
    return {{"restaurant_id", "4"}, {"rest_unique_id", "DEMO-CAFE-4"}, {list, lines}};
}

} // namespace

// The inventory endpoints against the demo back-office's stock world.
class TestDemoInventory : public QObject
{
    Q_OBJECT
    QTemporaryDir state;
    std::unique_ptr<DemoWorld> d;
    QObject screen;

private slots:
    void init()
    {
        d = std::make_unique<DemoWorld>(state.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
    }
    void cleanup() { d.reset(); }

    void listsTheStockWorld()
    {
        const Json reply = runTask(cuisineDishAPI::getCatInventoryItem());
        QCOMPARE(reply, StockReplies::categories());
        const auto cats = JsonText::readList<CatInventoryPojo>(reply, &CatInventoryPojo::fromJson);
        QVERIFY(cats);
        QCOMPARE(cats->size(), 3);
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
        QCOMPARE(raw->size(), 6);
        QCOMPARE(runTask(cuisineDishAPI::getSuppliers(&screen)), StockReplies::suppliers());
        QCOMPARE(runTask(cuisineDishAPI::getLocations()), StockReplies::locations());
        QCOMPARE(runTask(cuisineDishAPI::getOutletsItem()).size(), std::size_t(2));
        QCOMPARE(runTask(cuisineDishAPI::getStockItem(u"5"_qs)).size(), std::size_t(13));
        QCOMPARE(runTask(cuisineDishAPI::getBatches(u"102"_qs, &screen)).size(), std::size_t(2));
        QCOMPARE(runTask(cuisineDishAPI::poList(u"2026-12-01"_qs, u"2026-12-31"_qs, u"all"_qs)).size(), std::size_t(3));
        QCOMPARE(runTask(cuisineDishAPI::poDispatch(u"2"_qs)).size(), std::size_t(2));
    }

    // Butter counted on the reconcile screen, in grams: the next list shows the counted kilograms.
    void aReconcileSetsTheCountedFigure()
    {
        // A world of its own: the kept state is the other functions'.
        d.reset();
        d = std::make_unique<DemoWorld>();
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        ReconcileStockState s;
        s.load();
        QVERIFY(QTest::qWaitFor([&s] { return s.hasReply() && !s.reading(); }, 10000));
        QCOMPARE(s.body(), EntryStateBase::Body::Entry);
        StockItemPojo butter = item(u"101"_qs)->asLine();
        butter.addStock = u"9500"_qs;
        butter.unitId = butter.usedUnitId;
        butter.comment = u"weighed at closing"_qs;
        butter.stockDate = u"2026-12-15"_qs;
        s.punch(butter);
        runTask(s.done());
        QCOMPARE(s.lineCount(), 0);
        QVERIFY(QTest::qWaitFor([&s] { return !s.reading(); }, 10000));
        QString shown;
        for (const CatInventoryPojo &c : s.catalogue())
            for (const StockItemPojo &i : c.inventoryItemData)
                if (i.stockItemId == u"101")
                    shown = i.actualStock;
        QCOMPARE(shown, u"9.5"_qs);
        QCOMPARE(item(u"101"_qs)->actualStock, u"9.5"_qs);
    }

    void writesChangeTheStockAndOutliveARestart()
    {
        StockItemPojo butter = item(u"101"_qs)->asLine();
        butter.addStock = u"4"_qs;
        butter.totalPrice = u"100"_qs;
        butter.stockDate = u"2026-12-15"_qs;
        Json added = runTask(
            cuisineDishAPI::add_stock(outletBody("stock_update", Json::array({butter.addStockJson()})), &screen));
        QCOMPARE(StockWriteOutcome::of(added, DoneWhen::Status200), Result::Done);
        QCOMPARE(item(u"101"_qs)->actualStock, u"16.5"_qs);

        // 500 g of butter spoilt: the stock is kept in kilograms.
        butter.addStock = u"500"_qs;
        butter.unitId = butter.usedUnitId;
        Json minus = runTask(cuisineDishAPI::damage_item(
            outletBody("damage_minus_stock", Json::array({butter.minusStockJson()})), &screen));
        QCOMPARE(StockWriteOutcome::of(minus, DoneWhen::Success1), Result::Done);
        QCOMPARE(item(u"101"_qs)->actualStock, u"16"_qs);

        d.reset();
        d = std::make_unique<DemoWorld>(state.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        QCOMPARE(item(u"101"_qs)->actualStock, u"16"_qs);
    }

    void refusalsComeWithHttp200AndChangeNothing()
    {
        StockItemPojo eggs = item(u"104"_qs)->asLine();
        eggs.addStock = u"1000"_qs;
        eggs.unitId = u""_qs;
        StockItemPojo unknown = eggs;
        unknown.stockItemId = u"999"_qs;
        for (const Json &lines :
            {Json::array({eggs.minusStockJson()}), Json::array({eggs.minusStockJson(), unknown.minusStockJson()})}) {
            const Json reply = runTask(cuisineDishAPI::damage_item(outletBody("damage_minus_stock", lines), &screen));
            QCOMPARE(StockWriteOutcome::of(reply, DoneWhen::Success1), Result::Refused);
            QVERIFY(!JsonText::get(reply, "message").isEmpty());
        }
        QCOMPARE(item(u"104"_qs)->actualStock, u"120"_qs);
        QVERIFY(d->ui.messages.isEmpty());
    }

    void reconcileAndAcceptAndRequest()
    {
        ReceipeStockPojo flour;
        flour.recipeItemId = u"1"_qs;
        flour.addStock = u"12"_qs;
        flour.unitId = u"1"_qs;
        const Json counted = runTask(cuisineDishAPI::reconcile_recipe(
            outletBody("reconcile_stock", Json::array({flour.reconcileRecipeJson()})), &screen));
        QCOMPARE(StockWriteOutcome::of(counted, DoneWhen::Status200), Result::Done);
        const Json raw = runTask(cuisineDishAPI::get_recipe_item());
        QCOMPARE(JsonText::get(raw.at(0), "actual_stock"), u"12"_qs);

        const Json accept = {{"restaurant_id", "4"}, {"purchase_order_id", "2"}, {"accepted_date", "2026-12-15"},
            {"stock_dispatch",
                Json::array({{{"id", "2"}, {"item_id", "201"}, {"accepted_qty", "25"}, {"rejected_qty", "0"}},
                    {{"id", "3"}, {"item_id", "202"}, {"accepted_qty", "6"}, {"rejected_qty", "2"}}})}};
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::sendAcceptPO(accept)), "success"), u"1"_qs);
        QCOMPARE(item(u"201"_qs)->actualStock, u"65"_qs);
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::poDetail(u"2"_qs)), "status"), u"2"_qs);

        StockItemPojo tea = item(u"204"_qs)->asLine();
        tea.addStock = u"50"_qs;
        Json request = outletBody("stock_update", Json::array({tea.requestStockJson()}));
        request["send_to"] = "outlet";
        request["send_to_outlet_id"] = "11";
        request["status"] = "1";
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::add_stock_supplier(request, &screen)), "status"), u"200"_qs);
        // A request moves no stock; it waits as a pending order.
        QCOMPARE(item(u"204"_qs)->actualStock, u"300"_qs);
        QCOMPARE(runTask(cuisineDishAPI::poList(u"2026-12-01"_qs, u"2026-12-31"_qs, u"1"_qs)).size(), std::size_t(2));
    }
};

TAVIKORN_TEST_MAIN(TestDemoInventory)
#include "tst_demoinventory.moc"
