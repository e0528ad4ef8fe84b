// The request screens' states against the demo back-office: a request waits as a pending
// purchase order in the order list, named and with its lines, and moves no stock.
#include "DemoWorld.h"
#include "EntryFixtures.h"
#include "TestMain.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/RequestEntryState.h"
#include "itemmaster/cuisineDishAPI.h"

#include <QObject>
#include <QTemporaryDir>
#include <memory>

namespace {

// The range is the month holding the 2026-12-15 stock date that both tests set, so a new request
// falls inside it. The tests call this before and after sending and compare sizes, so they don't
// depend on the list starting empty.
Json pendingOrders()
{
    return runTask(cuisineDishAPI::poList(u"2026-12-01"_qs, u"2026-12-31"_qs, u"1"_qs));
}

// Picks entry `index` of the state's list through its control.
template <typename State> bool pickEntry(State &s, int index)
{
    // Answers at once in place of a list the user would tap. An index past the end leaves the
    // answer empty, so nothing is chosen and pickEntry returns false instead of reading outside
    // the list.
    s.choice().setPicker([index](Json list) {
        std::optional<Json> picked;
        if (index < int(list.size()))
            picked = list.at(index);
        return EntryFixtures::answerNow(picked);
    });
    runTask(s.choice().tap());
    return s.choice().chosen().has_value();
}

// The choice list has to be in as well as the catalogue, since pickEntry takes an entry by index.
// Gives false after 10 seconds, which the caller's QVERIFY turns into a failure.
template <typename State> bool loaded(State &s)
{
    return QTest::qWaitFor([&s] { return s.hasReply() && !s.reading() && !s.choice().loading(); }, 10000);
}

} // namespace

class TestDemoRequest : public QObject
{
    Q_OBJECT
    QTemporaryDir state;
    // Rebuilt for each test. It is declared after the temporary directory it is given a path in,
    // so it is destroyed before that directory is removed.
    std::unique_ptr<DemoWorld> d;

private slots:
    void init()
    {
        d = std::make_unique<DemoWorld>(state.path());
        KeyConst::saveString(SettingKey::RestUniqId, u"DEMO-CAFE-4"_qs);
        KeyConst::saveString(SettingKey::RestaurantAddress, u"12 Market Street, Pune"_qs);
    }
    void cleanup() { d.reset(); }

    void aStockRequestToALocationWaitsAsPending()
    {
        const std::size_t before = pendingOrders().size();
        RequestStockState s(u"outlet"_qs);
        // Stands in for the confirm dialog: the first text is the button's answer, the second the
        // typed note, which must come back below as the order's notes.
        s.dialogs.confirm = [](QString, QString, bool) {
            return EntryFixtures::answerNow(std::optional<EntryAnswer>(EntryAnswer {u"yes"_qs, u"by Friday"_qs}));
        };
        s.load();
        QVERIFY(loaded(s));
        QVERIFY(pickEntry(s, 0));
        QCOMPARE(s.choice().controlText(), u"Central Warehouse"_qs);
        // Stays a default line if no category holds item 204; the check on the item name at the
        // end would then fail.
        StockItemPojo tea;
        for (const CatInventoryPojo &c : s.catalogue())
            for (const StockItemPojo &i : c.inventoryItemData)
                if (i.stockItemId == u"204")
                    tea = i.asLine();
        // The quantity travels as text and must return unchanged as order_qty.
        tea.addStock = u"50"_qs;
        tea.stockDate = u"2026-12-15"_qs;
        s.punch(tea);
        runTask(s.done());
        QCOMPARE(d->ui.messages.last(), tr_("request_sent"));
        // The catalogue is walked again below, so any reading started by sending must be over
        // first.
        QVERIFY(loaded(s));

        const Json pending = pendingOrders();
        QCOMPARE(pending.size(), before + 1);
        // The new order is expected at the end of the list. This is a reference into pending,
        // which therefore has to stay alive for the checks.
        const Json &order = pending.back();
        QCOMPARE(JsonText::get(order, "status"), u"1"_qs);
        QCOMPARE(JsonText::get(order, "send_to"), u"outlet"_qs);
        QCOMPARE(JsonText::get(order, "send_to_outlet_name"), u"Central Warehouse"_qs);
        QCOMPARE(JsonText::get(order, "notes"), u"by Friday"_qs);
        QCOMPARE(order.at("purchase_details").size(), std::size_t(1));
        QCOMPARE(JsonText::get(order.at("purchase_details").at(0), "item_name"), u"Tea Bags"_qs);
        QCOMPARE(JsonText::get(order.at("purchase_details").at(0), "order_qty"), u"50"_qs);
        // Asked for, not received: the stock stays.
        for (const CatInventoryPojo &c : s.catalogue())
            for (const StockItemPojo &i : c.inventoryItemData)
                if (i.stockItemId == u"204")
                    QCOMPARE(i.actualStock, u"300"_qs);
    }

    // The same path as the stock request, but to a supplier and with an empty note. Here
    // stock_type and po_type are what tell the order apart.
    void aRawMaterialRequestToASupplierWaitsAsPending()
    {
        const std::size_t before = pendingOrders().size();
        RequestRawMaterialState s(u"supplier"_qs);
        s.dialogs.confirm = [](QString, QString, bool) {
            return EntryFixtures::answerNow(std::optional<EntryAnswer>(EntryAnswer {u"yes"_qs, QString()}));
        };
        s.load();
        QVERIFY(loaded(s));
        // The second supplier rather than the first, so the supplier_name check also shows that
        // the picked entry is the one sent.
        QVERIFY(pickEntry(s, 1));
        ReceipeStockPojo flour = s.catalogue().at(0).asLine();
        flour.addStock = u"20"_qs;
        flour.stockDate = u"2026-12-15"_qs;
        // Says that the 20 is counted in the unit the material is bought in.
        flour.unitId = flour.purchasedUnitId;
        s.punch(flour);
        runTask(s.done());
        QCOMPARE(d->ui.messages.last(), tr_("request_sent"));
        const Json pending = pendingOrders();
        QCOMPARE(pending.size(), before + 1);
        // As above, the request just sent is the last one in the list.
        const Json &order = pending.back();
        QCOMPARE(JsonText::get(order, "stock_type"), u"recipe"_qs);
        QCOMPARE(JsonText::get(order, "po_type"), u"supplier"_qs);
        QCOMPARE(JsonText::get(order, "supplier_name"), u"Pune Wholesale Traders"_qs);
        QCOMPARE(JsonText::get(order.at("purchase_details").at(0), "item_name"), u"Flour"_qs);
        // Nothing is read again after a raw-material request; the service's stock is unchanged.
        QCOMPARE(JsonText::get(runTask(cuisineDishAPI::get_recipe_item()).at(0), "actual_stock"),
            s.catalogue().at(0).actualStock);
    }
};

TAVIKORN_TEST_MAIN(TestDemoRequest)
#include "tst_demorequest.moc"
