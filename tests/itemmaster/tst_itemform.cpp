/*
 * Checks the state behind the item form without a window. ItemScreenState is built from a record
 * or from nothing; getData then reads the categories, the groups and the units in turn, the
 * setters and choosers change its values, and send turns them into an add, an update or a delete.
 * The good replies are put in place before a test starts, so one that needs another reply sets it
 * before it loads. The price check and the group chooser are tested without the back-office, on
 * values passed straight in.
 */
#include "FakeClock.h"
#include "PlatformFakes.h"
#include "ScreenFixture.h"
#include "catalog/dataAPI.h"
#include "core/AppLocalizations.h"
#include "itemmaster/ItemScreenState.h"
#include "itemmaster/VariationDialogState.h"

#include <QSignalSpy>

using Reply = FakeBackOffice::Reply;

namespace {

// Ids come both as numbers and as text, and the state holds them as text. Leaving out the combo
// entry gives two categories, ids 1 and 2, with Starters first.
Json formCategories()
{
    return Json::array({{{"cuisine_id", 1}, {"cuisine_name", "Starters"}},
        {{"cuisine_id", 9}, {"cuisine_name", "Combos"}, {"type", "combo"}},
        {{"cuisine_id", "2"}, {"cuisine_name", "Sweets"}}});
}

// Size is single, Toppings and Dips are multi, and Note is neither, so the chooser shows it on
// neither side.
Json formGroups()
{
    return Json::array({{{"id", 3}, {"category_name", "Size"}, {"pref_type", "Single"}},
        {{"id", "5"}, {"category_name", "Note"}, {"pref_type", "Other"}},
        {{"id", "7"}, {"category_name", "Toppings"}, {"pref_type", "Multi"}},
        {{"id", "8"}, {"category_name", "Dips"}, {"pref_type", "Multi"}}});
}

// Two units of each type, which the unit rules need. The tests pick them by position: 1 is GRAM, 2
// is Piece and 3 is Dozen.
Json formUnits()
{
    return Json::array({{{"id", "1"}, {"unit_name", "KILOGRAM"}, {"unit_type", "weight"}},
        {{"id", "2"}, {"unit_name", "GRAM"}, {"unit_type", "weight"}},
        {{"id", "5"}, {"unit_name", "Piece"}, {"unit_type", "count"}},
        {{"id", "6"}, {"unit_name", "Dozen"}, {"unit_type", "count"}}});
}

// An item sold by weight, bought by the kilogram and used by the gram. Its groups are listed as 7
// then 3, the reverse of the order in which the groups load, so a test can tell which order was
// kept.
Json weighedRecord()
{
    return Json::parse(R"({"dishid": 41, "dishname": "Kaju Katli", "cusineid": "2", "price": "1200.00",
        "costing_price": "800", "sold_by": "weight", "composite_item_track_stock": "true", "low_stock": "500",
        "barcode_no": "8901", "batch_no": "B7", "prodct_no": "40215", "description": "Cashew fudge",
        "modifier_cat": [{"cat_id": 7}, {"cat_id": "3"}], "purchased_unit_id": "1", "used_unit_id": "2",
        "default_sale_value": "500"})");
}

QStringList fieldNames(const FakeBackOffice::Request &request)
{
    QStringList names;
    for (const std::string &name : request.fieldNames())
        names << QString::fromStdString(name);
    return names;
}

// The fields that an add and an update share, in the order they are sent. Tests compare the full
// list, so a new, dropped or moved field in the request must be matched here.
const QStringList kItemFields {"restaurant_id", "rest_unique_id", "dish_name", "item_type", "cuisine_id",
    "composite_item_track_stock", "barcode_no", "batch_no", "prodct_no", "description", "modifier_cat_id", "price",
    "in_stock", "low_stock", "sold_by", "costing_price"};

} // namespace

// The item form's state: what it reads when it opens, the unit rules, and what a save or delete
// sends, against the back-office.
class TestItemForm : public QObject, ScreenFixture
{
    Q_OBJECT

    void load(ItemScreenState &state) { runTask(state.getData()); }

private slots:
    // Qt Test runs this before each test function and again for each data row, so a reply replaced
    // in one row is put back for the next.
    void init()
    {
        QVERIFY(setUp(Hook | BackOffice | SignedIn));
        // Stored before a state exists, because the state already has its currency before it
        // loads.
        KeyConst::saveString("currency", "Rs");
        bo->setReply("get_cuisine_by_restaurant", Reply::json(formCategories()));
        bo->setReply("get_all_variations", Reply::json(formGroups()));
        bo->setReply("get_all_units", Reply::json(formUnits()));
        for (const char *endpoint : {"add_item", "update_item", "delete_item"})
            bo->setReply(endpoint, Reply::json({{"success", 1}, {"msg", "Done"}}));
    }
    void cleanup() { tearDown(); }

    void aNewItemStartsEmpty()
    {
        ItemScreenState state(std::nullopt);
        QCOMPARE(state.trackStock, u"false"_qs);
        QCOMPARE(state.soldBy, u"each"_qs);
        QCOMPARE(state.currency, u"Rs"_qs);
        load(state);
        // The combo category is no place for an item; the first other one is taken.
        QCOMPARE(state.categories().size(), 2);
        QCOMPARE(state.cuisineId, u"1"_qs);
        QCOMPARE(state.cuisineName, u"Starters"_qs);
        QCOMPARE(state.purchaseUnitId, u"1"_qs);
        QCOMPARE(state.usedUnitId, u"1"_qs);
        QCOMPARE(JsonText::get(state.usedUnit(), "unit_name"), u"KILOGRAM"_qs);
        // One spinner over the three reads, each after the one before; the units with no fields.
        QCOMPARE(hook->progressShown, 1);
        QCOMPARE(hook->progressDepth, 0);
        QCOMPARE(bo->requests("get_all_units").size(), size_t(1));
        QVERIFY(bo->requests("get_all_units").front().fieldNames().empty());
    }

    void aRecordStartsAsItCame()
    {
        Json record = weighedRecord();
        record.erase("costing_price");
        ItemScreenState state(record);
        QCOMPARE(state.name, u"Kaju Katli"_qs);
        QVERIFY(state.costPrice.isEmpty());
        // Read from cat_id in modifier_cat, the number 7 and the text 3 alike, in the record's
        // order and before the groups have loaded.
        QCOMPARE(state.groupIds, (QStringList {"7", "3"}));
        load(state);
        QCOMPARE(state.cuisineName, u"Sweets"_qs);
        QCOMPARE(JsonText::get(state.purchaseUnit(), "unit_name"), u"KILOGRAM"_qs);
        QCOMPARE(JsonText::get(state.usedUnit(), "unit_name"), u"GRAM"_qs);
        // The names under the groups line follow the loaded groups; the ids their order.
        QCOMPARE(state.groupNames(), u"Size,Toppings"_qs);
        QCOMPARE(state.unitSuffix(), u"/KILOGRAM"_qs);
    }

    // Ids naming nothing loaded are kept and sent; their fields stay empty.
    void unknownIdsAreKept()
    {
        Json record = weighedRecord();
        record["cusineid"] = "99";
        record["used_unit_id"] = "42";
        ItemScreenState state(record);
        load(state);
        QVERIFY(state.cuisineName.isEmpty());
        QCOMPARE(state.cuisineId, u"99"_qs);
        QCOMPARE(state.usedUnitId, u"42"_qs);
        QVERIFY(state.usedUnit().empty());
        // False saves and true deletes. Because the state came from a record, the save goes to
        // update_item instead of add_item.
        runTask(state.send(false));
        const auto sent = bo->requests("update_item").front();
        QCOMPARE(sent.qfield("cuisine_id"), u"99"_qs);
        QCOMPARE(sent.qfield("used_unit_id"), u"42"_qs);
    }

    void reads_data()
    {
        QTest::addColumn<QString>("failing"); // the read that fails
        // The two counts show how far the chain of reads got: 0 and 0 mean it stopped at the
        // categories, 1 and 0 at the groups, and 1 and 1 that the units were asked for.
        QTest::addColumn<int>("groupReads");
        QTest::addColumn<int>("unitReads");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QStringList>("messages");
        // The alert is for a reply without a usable category; a category read that fails must not
        // raise it.
        QTest::newRow("no categories") << "empty" << 0 << 0 << true << QStringList {};
        QTest::newRow("only combos") << "combos" << 0 << 0 << true << QStringList {};
        QTest::newRow("category read fails") << "get_cuisine_by_restaurant" << 0 << 0 << false << QStringList {};
        QTest::newRow("group read fails")
            << "get_all_variations" << 1 << 0 << false << QStringList {tr_("api_catch_error_msg")};
        QTest::newRow("unit read fails") << "get_all_units" << 1 << 1 << false << QStringList {};
    }
    void reads()
    {
        QFETCH(QString, failing);
        QFETCH(int, groupReads);
        QFETCH(int, unitReads);
        QFETCH(bool, alert);
        QFETCH(QStringList, messages);
        if (failing == u"empty")
            bo->setReply("get_cuisine_by_restaurant", Reply::json(Json::array()));
        else if (failing == u"combos")
            bo->setReply("get_cuisine_by_restaurant",
                Reply::json(Json::array({{{"cuisine_id", 9}, {"cuisine_name", "Combos"}, {"type", "combo"}}})));
        else
            bo->setReply(failing.toStdString(), Reply::raw("down", "text/html", 503));
        ItemScreenState state(std::nullopt);
        // The spy has to be in place before the load, as it misses signals sent earlier.
        QSignalSpy none(&state, &ItemScreenState::noCategories);
        load(state);
        QCOMPARE(none.size(), alert ? 1 : 0);
        QCOMPARE(int(bo->requests("get_all_variations").size()), groupReads);
        QCOMPARE(int(bo->requests("get_all_units").size()), unitReads);
        QCOMPARE(hook->messages, messages);
        QVERIFY(state.units().empty());
        QCOMPARE(hook->progressDepth, 0);
        if (groupReads == 0)
            QVERIFY(state.categories().isEmpty() || failing == u"combos");
    }

    void units()
    {
        ItemScreenState state(std::nullopt);
        load(state);
        // Another type: the used unit follows; the same type leaves it.
        state.choosePurchaseUnit(formUnits().at(2));
        // The new item started on KILOGRAM, so choosing Piece changes the type and moves the used
        // unit from 1 to 5.
        QCOMPARE(state.purchaseUnitId, u"5"_qs);
        QCOMPARE(state.usedUnitId, u"5"_qs);
        // Dozen is of the same type as Piece, so choosing Piece again keeps the used unit at 6.
        state.chooseUsedUnit(formUnits().at(3));
        state.choosePurchaseUnit(formUnits().at(2));
        QCOMPARE(state.usedUnitId, u"6"_qs);
        QStringList offered;
        for (const Json &unit : state.usedUnitChoices())
            offered << JsonText::get(unit, "unit_name");
        QCOMPARE(offered, (QStringList {"Piece", "Dozen"}));
        // From count back to weight: the used unit becomes the chosen GRAM, id 2, and not
        // KILOGRAM, the first of its type.
        state.choosePurchaseUnit(formUnits().at(1));
        QCOMPARE(state.usedUnitId, u"2"_qs);
    }

    void bodies_data()
    {
        QTest::addColumn<QString>("kind");
        // The groups to set in the "each" rows, and in all rows the value expected in
        // modifier_cat_id.
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("lowStock");
        QTest::addColumn<QStringList>("extra"); // the fields after costing_price
        QTest::newRow("each, no groups") << "each"
                                         << ""
                                         << "" << QStringList {};
        QTest::newRow("each, groups 7 then 3") << "each"
                                               << "7,3"
                                               << "" << QStringList {};
        QTest::newRow("weight with groups")
            << "weight"
            << ""
            << "" << QStringList {"purchased_unit_id", "used_unit_id", "default_sale_value"};
        QTest::newRow("tracked") << "tracked"
                                 << ""
                                 << "12" << QStringList {};
        QTest::newRow("untracked after a typed level") << "untracked"
                                                       << ""
                                                       << "" << QStringList {};
        QTest::newRow("remove all") << "removeAll"
                                    << ""
                                    << "" << QStringList {};
    }
    void bodies()
    {
        QFETCH(QString, kind);
        QFETCH(QString, groups);
        QFETCH(QString, lowStock);
        QFETCH(QStringList, extra);
        ItemScreenState state(std::nullopt);
        load(state);
        state.name = u"Rasgulla"_qs;
        state.price = u"60"_qs;
        // Set for every kind, so that an absent default_sale_value or an empty low_stock is the
        // state's doing and not a lack of input.
        state.defaultSaleValue = u"250"_qs;
        state.lowStock = u"12"_qs;
        if (kind == u"each")
            state.setGroupIds(groups.isEmpty() ? QStringList {} : groups.split(u','));
        if (kind == u"weight") {
            // Group 7 is chosen before the switch to weight, yet the request must carry no groups.
            state.setGroupIds({u"7"_qs});
            state.setSoldBy(u"weight"_qs);
        }
        // The level 12 was typed before tracking went on and must still be sent.
        if (kind == u"tracked")
            state.setTrackStock(u"true"_qs);
        // Turning tracking off again must send an empty level in place of the 12.
        if (kind == u"untracked") {
            state.setTrackStock(u"true"_qs);
            state.setTrackStock(u"false"_qs);
        }
        if (kind == u"removeAll") {
            state.setGroupIds({u"7"_qs, u"3"_qs});
            state.removeAllGroups();
        }
        runTask(state.send(false));
        QCOMPARE(bo->requests("add_item").size(), size_t(1));
        const auto sent = bo->requests("add_item").front();
        QCOMPARE(fieldNames(sent), kItemFields + extra);
        QCOMPARE(sent.qfield("item_type"), u"composite_item"_qs);
        // The field is sent but empty: its name is in the list compared above.
        QCOMPARE(sent.qfield("in_stock"), QString());
        QCOMPARE(sent.qfield("modifier_cat_id"), groups);
        QCOMPARE(sent.qfield("low_stock"), lowStock);
        QCOMPARE(sent.qfield("dish_name"), u"Rasgulla"_qs);
        QCOMPARE(sent.qfield("cuisine_id"), u"1"_qs);
        QCOMPARE(sent.qfield("restaurant_id"), u"4"_qs);
        if (kind == u"weight") {
            QCOMPARE(sent.qfield("purchased_unit_id"), u"1"_qs);
            QCOMPARE(sent.qfield("default_sale_value"), u"250"_qs);
        }
    }

    void anUpdateSendsTheIdAfterTheCost()
    {
        ItemScreenState state(weighedRecord());
        load(state);
        runTask(state.send(false));
        const auto sent = bo->requests("update_item").front();
        QStringList expected = kItemFields;
        // The id comes between the shared fields and the unit fields, which are sent because the
        // record is sold by weight.
        expected << "id"
                 << "purchased_unit_id"
                 << "used_unit_id"
                 << "default_sale_value";
        QCOMPARE(fieldNames(sent), expected);
        QCOMPARE(sent.qfield("id"), u"41"_qs);
        // The record has groups 7 and 3, but an item sold by weight sends none.
        QVERIFY(sent.qfield("modifier_cat_id").isEmpty());
        QVERIFY(bo->requests("add_item").empty());
    }

    void aDeleteSendsTheOutletAndTheId()
    {
        // No load here: the delete needs just the record's id, and the one spinner counted below
        // is its own.
        ItemScreenState state(weighedRecord());
        runTask(state.send(true));
        const auto sent = bo->requests("delete_item").front();
        QCOMPARE(fieldNames(sent), (QStringList {"restaurant_id", "rest_unique_id", "id"}));
        QCOMPARE(sent.qfield("id"), u"41"_qs);
        QCOMPARE(hook->progressShown, 1);
    }

    void pricesAreRead_data()
    {
        QTest::addColumn<QString>("text");
        // Tells a price from a cost; it decides whether empty text is a problem and makes no
        // difference to a lone point.
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty price") << "" << true << tr_("empty_price");
        QTest::newRow("empty cost") << "" << false << QString();
        QTest::newRow("lone point price") << "." << true << tr_("invalid_amount");
        QTest::newRow("lone point cost") << "." << false << tr_("invalid_amount");
        QTest::newRow("amount") << "12.5" << true << QString();
        QTest::newRow("trailing point") << "12." << true << QString();
    }
    void pricesAreRead()
    {
        QFETCH(QString, text);
        QFETCH(bool, required);
        QFETCH(QString, problem);
        QCOMPARE(ItemScreenState::priceProblem(text, required).value_or(QString()), problem);
    }

    void theGroupChooserKeepsAWorkingCopy()
    {
        VariationDialogState chooser({u"7"_qs, u"3"_qs}, formGroups());
        QVERIFY(chooser.showsSingle());
        QStringList shown;
        for (const Json &g : chooser.shownGroups())
            shown << JsonText::get(g, "category_name");
        QCOMPARE(shown, QStringList {"Size"});
        chooser.show(false);
        shown.clear();
        for (const Json &g : chooser.shownGroups())
            shown << JsonText::get(g, "category_name");
        QCOMPARE(shown, (QStringList {"Toppings", "Dips"}));
        // Toppings is 7 and already chosen, so the toggle takes it out: 7,3 becomes 3. Dips is 8
        // and joins at the end, giving 3,8. The 3 is Size, on the side not shown, and must stay.
        chooser.toggle(chooser.shownGroups().at(0));
        chooser.toggle(chooser.shownGroups().at(1));
        QCOMPARE(chooser.selection(), (QStringList {"3", "8"}));
    }
};

TAVIKORN_TEST_MAIN(TestItemForm)

#include "tst_itemform.moc"
