// The transfer records and lines without a window: the item rows as the service sends them, the
// merge of chosen lines, the line objects of the post and the line dialog's form.
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "inventory/ItemPojo.h"
#include "inventory/TransferState.h"
#include "inventory/TransferStockDialogModel.h"

namespace {

// A rejected row turns into an empty ItemPojo instead of a bad dereference, so a broken fixture
// shows up as a failed compare.
ItemPojo item(const Json &row)
{
    return ItemPojo::fromJson(row).value_or(ItemPojo());
}

// The weighed item: purchased in unit 1 (kg), used in unit 2 (g), with its batch module on. Its
// ids are JSON numbers, while those of eggs() are text, so both forms pass through fromJson.
ItemPojo butter()
{
    return item({{"item_id", 101}, {"item_name", "Butter"}, {"sold_by", "weight"}, {"purchased_unit_id", 1},
        {"used_unit_id", 2}, {"purchased_unit_name", "kg"}, {"used_unit_name", "g"}, {"stock_expiry_module", "On"},
        {"barcode_no", "8901"}});
}

// The piece item: both units are the same and the batch module is absent, so batches do not apply
// whatever the settings say.
ItemPojo eggs()
{
    return item({{"item_id", "104"}, {"item_name", "Eggs"}, {"sold_by", "each"}, {"purchased_unit_id", "5"},
        {"used_unit_id", "5"}, {"purchased_unit_name", "pc"}, {"used_unit_name", "pc"}});
}

// A line of the dialog: the quantity, the unit (weight items) and the batch.
ItemPojo line(const ItemPojo &of, const QString &qty, const QString &unit = {}, const OptText &batch = {})
{
    TransferStockDialogModel m(of, false);
    m.quantity = qty;
    // Without a unit the model keeps its own choice, which for butter is the purchased unit "1".
    if (!unit.isEmpty())
        m.unitId = unit;
    ItemPojo l = m.line();
    // The model was given no batch list, so the batch is written onto the finished line directly.
    l.batchId = batch;
    return l;
}

QStringList quantities(const TransferState &s)
{
    QStringList out;
    // Each line becomes "id:quantity:unit:batch". A "-" marks an absent value, while an empty unit
    // leaves nothing between its colons, as in "104:5.0::-".
    for (const ItemPojo &l : s.lines())
        out << l.itemId + u':' + l.transferStock.value_or(u"-"_qs) + u':' + l.unitId + u':'
                + l.batchId.value_or(u"-"_qs);
    return out;
}

// One id is a number and the other text, so matching a line's batch has to work on the text form
// of both.
Json batches()
{
    return Json::array(
        {{{"id", 7}, {"batch_no", "B12"}, {"quantity", "40"}}, {{"id", "8"}, {"batch_no", "B13"}, {"quantity", "5"}}});
}

} // namespace

class TestTransferLines : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Qt Test runs this before each data row as well as each test function, so a row that needs
    // settings must save them itself.
    void init() { env = std::make_unique<TestEnv>(); }
    // Dropping the environment here keeps two from overlapping: the assignment in init() would
    // build the new one before destroying the old.
    void cleanup() { env.reset(); }

    // Ids in their text form ("null" when missing); a number under a text key is its text, a null
    // one is absent.
    void itemRowsAsTheServiceSendsThem()
    {
        const ItemPojo i = item({{"item_id", 12}, {"item_name", 42}, {"sold_by", nullptr}, {"purchased_unit_id", "0"},
            {"unit_name", nullptr}, {"transfer_stock", 2.5}, {"inventory_item_count", 3}});
        QCOMPARE(i.itemId, u"12"_qs);
        QCOMPARE(i.itemName, OptText(u"42"_qs));
        QCOMPARE(i.soldBy, OptText());
        QCOMPARE(i.purchasedUnitId, u"0"_qs);
        // A missing id becomes the word "null", which stays distinct from the "0" the service sent
        // for the purchased unit.
        QCOMPARE(i.usedUnitId, u"null"_qs);
        QCOMPARE(i.unitId, u"null"_qs);
        QCOMPARE(i.unitName, OptText());
        QCOMPARE(i.transferStock, OptText(u"2.5"_qs));
        QCOMPARE(i.barcodeNo, OptText());
        // Anything but an object gives no item at all, not an item with empty fields.
        QVERIFY(!ItemPojo::fromJson(Json::array()));
        QVERIFY(!ItemPojo::fromJson("row"));
    }

    void lineObjects_data()
    {
        QTest::addColumn<ItemPojo>("line");
        QTest::addColumn<Json>("sent");
        // The egg line has an empty unit id, which goes out as "0", while the absent batch leaves
        // its key out altogether.
        QTest::newRow("piece, no batch: unit 0, no batch_id")
            << line(eggs(), u"3"_qs) << Json {{"stock_item_id", "104"}, {"stock", "3"}, {"unit_id", "0"}};
        // The quantity is sent as typed, 500 together with unit 2; nothing is converted to kg.
        QTest::newRow("weight in g with a batch") << line(butter(), u"500"_qs, u"2"_qs,
            u"7"_qs) << Json {{"stock_item_id", "101"}, {"stock", "500"}, {"unit_id", "2"}, {"batch_id", "7"}};
        QTest::newRow("quantity 0 is sent")
            << line(eggs(), u"0"_qs) << Json {{"stock_item_id", "104"}, {"stock", "0"}, {"unit_id", "0"}};
        // An absent quantity is sent as "0", the same as a typed zero, and an empty batch id is
        // dropped just like an absent one.
        ItemPojo bare;
        bare.itemId = u"9"_qs;
        bare.batchId = u""_qs;
        QTest::newRow("no quantity, no unit, an empty batch")
            << bare << Json {{"stock_item_id", "9"}, {"stock", "0"}, {"unit_id", "0"}};
    }
    void lineObjects()
    {
        QFETCH(ItemPojo, line);
        QFETCH(Json, sent);
        // Comparing the dumps also checks the value types: "3" and 3 print differently, and the
        // post must carry text.
        QCOMPARE(line.transferJson().dump(), sent.dump());
    }

    // Lines merge when item, unit and batch all agree. The sum takes the place of the earlier
    // line, so the order of punching decides the order of the list.
    void punch_data()
    {
        QTest::addColumn<QList<ItemPojo>>("punched");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        QTest::newRow("nothing") << QList<ItemPojo>() << QStringList() << u"0.0"_qs;
        // A sum is written with a decimal, 2 + 3 = "5.0", while a line that was never merged keeps
        // its text as typed.
        QTest::newRow("one item twice, no batch: 2 and 3 give 5.0") << QList<ItemPojo> {line(eggs(), u"2"_qs),
            line(eggs(), u"3"_qs)} << QStringList {u"104:5.0::-"_qs} << u"5.0"_qs;
        // The third line joins the first, 2 + 1 = 3.0, past the batch 8 line between them. The
        // total is 2 + 3 + 1 = 6.0.
        QTest::newRow("two batches of one item stay apart")
            << QList<ItemPojo> {line(eggs(), u"2"_qs, {}, u"7"_qs), line(eggs(), u"3"_qs, {}, u"8"_qs),
                   line(eggs(), u"1"_qs, {}, u"7"_qs)}
            << QStringList {u"104:3.0::7"_qs, u"104:3::8"_qs} << u"6.0"_qs;
        // The total adds the bare figures whatever their unit: 3.0 in kg and 500 in g show as
        // 503.0.
        QTest::newRow("a weight item in two units gives two lines")
            << QList<ItemPojo> {line(butter(), u"2"_qs, u"1"_qs), line(butter(), u"500"_qs, u"2"_qs),
                   line(butter(), u"1"_qs, u"1"_qs)}
            << QStringList {u"101:3.0:1:-"_qs, u"101:500:2:-"_qs} << u"503.0"_qs;
        QTest::newRow("a batch and none stay apart")
            << QList<ItemPojo> {line(eggs(), u"2"_qs, {}, u"7"_qs), line(eggs(), u"3"_qs)}
            << QStringList {u"104:2::7"_qs, u"104:3::-"_qs} << u"5.0"_qs;
        // Butter was given no unit here, so its line carries the purchased unit 1, while the egg
        // line has none.
        QTest::newRow("other items") << QList<ItemPojo> {line(eggs(), u"2"_qs), line(butter(), u"3"_qs)}
                                     << QStringList {u"104:2::-"_qs, u"101:3:1:-"_qs} << u"5.0"_qs;
    }
    void punch()
    {
        QFETCH(QList<ItemPojo>, punched);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        TransferState s(TransferState::Kind::Item);
        for (const ItemPojo &l : punched)
            s.punchStockItem(l);
        QCOMPARE(quantities(s), lines);
        QCOMPARE(s.totalText(), total);
    }

    void searchByNameInAnyCase()
    {
        TransferState s(TransferState::Kind::Recipe);
        // With no search text even an item without a name is shown; once a text is set, the same
        // item matches nothing.
        QVERIFY(s.isShown(ItemPojo()));
        s.setSearch(u"BUT"_qs);
        QVERIFY(s.isShown(butter()));
        QVERIFY(!s.isShown(eggs()));
        QVERIFY(!s.isShown(ItemPojo()));
        QVERIFY(!s.takesScans());
        QCOMPARE(s.confirmTitleKey(), u"transfer_item_stock"_qs);
        QCOMPARE(TransferState(TransferState::Kind::Item).confirmTitleKey(), u"transfer_stock"_qs);
    }

    void quantityCheck_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("problem");
        QTest::newRow("0 is valid") << u"0"_qs << QString();
        QTest::newRow("12") << u"12"_qs << QString();
        QTest::newRow("empty") << QString() << u"empty_qty"_qs;
        // A point alone holds no number, so it gets the same problem as an empty field.
        QTest::newRow("a lone point") << u"."_qs << u"empty_qty"_qs;
    }
    void quantityCheck()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, problem);
        TransferStockDialogModel m(eggs(), false);
        m.quantity = quantity;
        // quantityProblem() returns a message key, and an empty string means the quantity is
        // accepted.
        QCOMPARE(m.quantityProblem(), problem);
    }

    // Batches apply only when the outlet setting, the brand setting and the item's own module all
    // say "on" in any case. An absent value counts as off.
    void batchRule_data()
    {
        QTest::addColumn<QString>("stockExpiry");
        QTest::addColumn<QString>("brandExpiry");
        QTest::addColumn<OptText>("module");
        QTest::addColumn<bool>("batches");
        QTest::newRow("all on, in capitals") << u"ON"_qs << u"On"_qs << OptText(u"oN"_qs) << true;
        QTest::newRow("module off") << u"ON"_qs << u"ON"_qs << OptText(u"off"_qs) << false;
        QTest::newRow("module absent") << u"ON"_qs << u"ON"_qs << OptText() << false;
        QTest::newRow("outlet setting off") << u"off"_qs << u"on"_qs << OptText(u"on"_qs) << false;
        QTest::newRow("brand setting missing") << u"on"_qs << QString() << OptText(u"on"_qs) << false;
    }
    void batchRule()
    {
        QFETCH(QString, stockExpiry);
        QFETCH(QString, brandExpiry);
        QFETCH(OptText, module);
        QFETCH(bool, batches);
        // Both settings are saved before the model is built, so the rule finds them whether it is
        // read then or later.
        KeyConst::saveString(SettingKey::StockExpiry, stockExpiry);
        KeyConst::saveString(SettingKey::BrandStockExpiry, brandExpiry);
        ItemPojo i = eggs();
        i.stockExpiryModule = module;
        TransferStockDialogModel m(i, false);
        QCOMPARE(m.batchesApply(), batches);
        // The leading :: is needed because the fetched bool of the same name hides the helper
        // function. The list is handed over even when batches do not apply, to show that the model
        // then ignores it.
        m.setBatches(::batches());
        QCOMPARE(m.showsBatch(), batches);
        m.quantity = u"1"_qs;
        // With batches in force and nothing picked, the line takes the first one, whose number id
        // 7 becomes the text "7".
        QCOMPARE(m.line().batchId, batches ? OptText(u"7"_qs) : OptText());
    }

    void chosenBatch_data()
    {
        QTest::addColumn<OptText>("lineBatch");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the edited line's batch") << OptText(u"8"_qs) << u"B13-5kg"_qs;
        QTest::newRow("a number id matches its text") << OptText(u"7"_qs) << u"B12-40kg"_qs;
        // Falling back to the first batch means an edited line can change batch without a tap,
        // once its old one is gone from the list.
        QTest::newRow("a vanished batch gives the first") << OptText(u"99"_qs) << u"B12-40kg"_qs;
        QTest::newRow("a line without a batch gives the first") << OptText() << u"B12-40kg"_qs;
    }
    void chosenBatch()
    {
        QFETCH(OptText, lineBatch);
        QFETCH(QString, chosen);
        KeyConst::saveString(SettingKey::StockExpiry, u"on"_qs);
        KeyConst::saveString(SettingKey::BrandStockExpiry, u"on"_qs);
        ItemPojo edited = line(butter(), u"4"_qs, u"2"_qs, lineBatch);
        // Passing true opens the model on an existing line, so quantity and unit come from that
        // line and not from the defaults.
        TransferStockDialogModel m(edited, true);
        QCOMPARE(m.quantity, u"4"_qs);
        QCOMPARE(m.unitId, u"2"_qs);
        // The list arrives after the model is built, so the line's batch can be matched only at
        // this call.
        m.setBatches(batches());
        // The line is in g, yet the batch text says kg, because batch stock is counted in the
        // purchased unit.
        QCOMPARE(m.chosenBatchText(), chosen);
        // A reply that is no list leaves none.
        m.setBatches(Json {{"success", 102}});
        QVERIFY(!m.showsBatch());
        QVERIFY(!m.chosenBatch());
    }

    void batchTexts()
    {
        const Json b12 = {{"id", 7}, {"batch_no", "B12"}, {"quantity", "40"}};
        QCOMPARE(TransferStockDialogModel::batchText(b12, u"kg"_qs), u"B12-40kg"_qs);
        // With no unit the text ends at the quantity.
        QCOMPARE(TransferStockDialogModel::batchText(b12, QString()), u"B12-40"_qs);
        QCOMPARE(TransferStockDialogModel(eggs(), false).batchSuffix(), QString());
        // A batch of a weighed item counts in its purchased unit (kg), not the used one (g).
        QCOMPARE(TransferStockDialogModel(butter(), false).batchSuffix(), u"kg"_qs);
    }

    void units()
    {
        TransferStockDialogModel weighed(butter(), false);
        QVERIFY(weighed.showsUnits());
        QCOMPARE(weighed.units().size(), 2);
        QCOMPARE(weighed.unitId, u"1"_qs);
        // Setting the id is enough: line() finds the matching name "g" itself.
        weighed.unitId = u"2"_qs;
        weighed.quantity = u"250"_qs;
        QCOMPARE(weighed.line().unitName, OptText(u"g"_qs));
        ItemPojo oneUnit = butter();
        // When both units share an id they are offered once, and the line still carries that unit.
        oneUnit.usedUnitId = oneUnit.purchasedUnitId;
        TransferStockDialogModel single(oneUnit, false);
        QCOMPARE(single.units().size(), 1);
        single.quantity = u"2"_qs;
        QCOMPARE(single.line().unitId, u"1"_qs);
        // A piece item carries no unit, so it shows no choice; nor does a weight item without one.
        QVERIFY(!TransferStockDialogModel(eggs(), false).showsUnits());
        ItemPojo noUnit = butter();
        // A unit id of "0" counts as no unit, so a weighed item then has nothing to choose from.
        noUnit.purchasedUnitId = u"0"_qs;
        QVERIFY(!TransferStockDialogModel(noUnit, false).showsUnits());
        // A missing unit name shows empty.
        ItemPojo unnamed = butter();
        unnamed.purchasedUnitName.reset();
        // The title is the name, a space and the unit name, so a missing unit leaves the space at
        // the end.
        QCOMPARE(TransferStockDialogModel(unnamed, false).title(), u"Butter "_qs);
        QCOMPARE(TransferStockDialogModel(unnamed, false).units().first().name, QString());
    }
};

TAVIKORN_TEST_MAIN(TestTransferLines)
#include "tst_transferlines.moc"
