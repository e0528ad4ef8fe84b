/*
 * Pins how stock records are read from JSON and how the lines made from them are written back. The
 * reading tests pass a built or parsed object to a fromJson function and compare the fields, which
 * hold text even where the JSON held a number. The writing tests fill a line, call one of its JSON
 * methods and compare the whole key list as well as single values, so an added, lost or moved key
 * fails too. A slot ending in _data supplies the rows for the slot of the same name without that
 * ending, which Qt Test runs once per row.
 */
#include "TestMain.h"
#include "core/Json.h"
#include "inventory/CatInventoryPojo.h"
#include "inventory/ReceipeStockPojo.h"
#include "inventory/StockItemPojo.h"

namespace {

// Gathers the keys in iteration order. The expected lists are not alphabetical ("stock_item_id"
// stands before "stock"), so the comparisons hold only while Json iterates in insertion order.
QStringList keysOf(const Json &o)
{
    QStringList keys;
    for (auto it = o.begin(); it != o.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

// Yields the marker text for a missing key and for a value that is not a string. A price sent as
// the number 0 therefore fails against "0", which keeps the written values text.
QString at(const Json &o, const char *key)
{
    return o.contains(key) && o.at(key).is_string() ? QString::fromStdString(o.at(key).get<std::string>())
                                                    : QStringLiteral("<not a text>");
}

// Quantity and total go in as raw text, so a row can pass "" or "." just as it might be typed.
// unitId stays unset here; the unit test sets it itself.
StockItemPojo stockLine(const QString &quantity, const QString &total)
{
    StockItemPojo line;
    line.stockItemId = QStringLiteral("7");
    line.addStock = quantity;
    line.totalPrice = total;
    line.stockDate = QStringLiteral("2026-12-16");
    line.comment = QStringLiteral("fresh");
    return line;
}

} // namespace

// Stock records as the service lists them, and the line objects of each stock write.
class TestInventoryLines : public QObject
{
    Q_OBJECT

private slots:
    // The price per piece is the total divided by the quantity: 250 / 4 gives "62.5", and 100 / 4
    // gives "25.0" with its decimal kept. Where the division has no usable result, "0" is
    // expected.
    void addedLinePricesPerEach_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("perEach");
        QTest::addColumn<QString>("sentTotal");
        QTest::newRow("250 on 4") << "4"
                                  << "250"
                                  << "62.5"
                                  << "250";
        QTest::newRow("100 on 4: a whole number keeps .0") << "4"
                                                           << "100"
                                                           << "25.0"
                                                           << "100";
        QTest::newRow("90 on 4") << "4"
                                 << "90"
                                 << "22.5"
                                 << "90";
        // An empty total is sent as "0", not as empty text.
        QTest::newRow("no total") << "4"
                                  << ""
                                  << "0"
                                  << "0";
        // Dividing 90 by 0 in floating point would give infinity. Only the price per piece falls
        // back to "0"; the total still goes out as "90".
        QTest::newRow("quantity 0: no inf") << "0"
                                            << "90"
                                            << "0"
                                            << "90";
        // A lone point is no number, so the price per piece is "0". The total is passed on as
        // typed, unlike the empty total above, which turns into "0".
        QTest::newRow("a lone point: no nan") << "4"
                                              << "."
                                              << "0"
                                              << ".";
        // The empty quantity is itself expected unchanged under "stock"; only the price per piece
        // becomes "0".
        QTest::newRow("no quantity") << ""
                                     << "90"
                                     << "0"
                                     << "90";
    }
    void addedLinePricesPerEach()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, total);
        QFETCH(QString, perEach);
        QFETCH(QString, sentTotal);
        const Json o = stockLine(quantity, total).addStockJson();
        // mfg_date, exp_date and batch_no are expected although stockLine sets nothing for them.
        // The comment travels as "stock_comment" here, while the other stock item writes use
        // "comment".
        QCOMPARE(keysOf(o),
            QStringList({"stock_item_id", "stock", "purchase_price_per_each", "purchase_price_total", "stock_comment",
                "purchase_date", "mfg_date", "exp_date", "batch_no"}));
        QCOMPARE(at(o, "purchase_price_per_each"), perEach);
        QCOMPARE(at(o, "purchase_price_total"), sentTotal);
        QCOMPARE(at(o, "stock"), quantity);
        QCOMPARE(at(o, "purchase_date"), u"2026-12-16"_qs);
        QCOMPARE(at(o, "stock_comment"), u"fresh"_qs);
    }

    void requestLineSendsNoPrice()
    {
        // The total of 90 is there to be ignored: if a request used it, 90 / 3 would show up as a
        // price of 30 per piece instead of "0".
        StockItemPojo line = stockLine(QStringLiteral("3"), QStringLiteral("90"));
        // An empty comment must still be sent as a key with empty text, not left out.
        line.comment.clear();
        const Json o = line.requestStockJson();
        QCOMPARE(keysOf(o),
            QStringList({"stock_item_id", "stock", "purchase_price_per_each", "purchase_price_total", "comment"}));
        QCOMPARE(at(o, "purchase_price_per_each"), u"0"_qs);
        QCOMPARE(at(o, "purchase_price_total"), u"0"_qs);
        QCOMPARE(at(o, "comment"), u""_qs);
    }

    void consumedAndReconciledLinesCarryTheirUnit_data()
    {
        // The optional has three states that must stay apart: a value is sent as it is, an empty
        // text is sent as "", and no value drops the key from the object.
        QTest::addColumn<OptText>("unit");
        QTest::addColumn<QString>("sent"); // "-" when the key is left out
        QTest::newRow("weight line: the chosen unit") << OptText(u"3"_qs) << "3";
        QTest::newRow("piece line: empty unit") << OptText(u""_qs) << "";
        QTest::newRow("no unit value at all") << OptText() << "-";
    }
    void consumedAndReconciledLinesCarryTheirUnit()
    {
        QFETCH(OptText, unit);
        QFETCH(QString, sent);
        // The total can stay empty because neither of the two objects carries a price.
        StockItemPojo line = stockLine(QStringLiteral("2"), QString());
        line.unitId = unit;
        const Json minus = line.minusStockJson();
        const Json counted = line.reconcileStockJson();
        QStringList minusKeys {"stock_item_id", "minus_stock", "unit_id", "damage_date", "comment"};
        QStringList countedKeys {"stock_item_id", "stock", "unit_id", "comment"};
        // Without a unit both key lists lose "unit_id" and the other keys keep their order. The
        // values are compared only in the other branch, since at() would return its marker for the
        // absent key.
        if (sent == u"-") {
            minusKeys.removeAll(u"unit_id"_qs);
            countedKeys.removeAll(u"unit_id"_qs);
        } else {
            QCOMPARE(at(minus, "unit_id"), sent);
            QCOMPARE(at(counted, "unit_id"), sent);
        }
        QCOMPARE(keysOf(minus), minusKeys);
        QCOMPARE(keysOf(counted), countedKeys);
        // The same addStock field is written as "minus_stock" here and as "stock" when adding, and
        // stockDate becomes "damage_date" instead of "purchase_date".
        QCOMPARE(at(minus, "minus_stock"), u"2"_qs);
        QCOMPARE(at(minus, "damage_date"), u"2026-12-16"_qs);
    }

    void recipeLines()
    {
        ReceipeStockPojo line;
        line.recipeItemId = QStringLiteral("31");
        line.addStock = QStringLiteral("5");
        line.stockDate = QStringLiteral("2026-12-16");
        line.unitId = QStringLiteral("2");
        line.comment = QStringLiteral("spilt");
        // The unit is set on the line, yet an added recipe line does not send it; the minus and
        // reconcile objects below do.
        const Json add = line.addRecipeJson();
        QCOMPARE(keysOf(add), QStringList({"recipe_item_id", "quantity", "purchase_date", "price", "stock_comment"}));
        QCOMPARE(at(add, "price"), u"0"_qs); // an empty price
        line.price = QStringLiteral("12.5");
        QCOMPARE(at(line.addRecipeJson(), "price"), u"12.5"_qs);
        QCOMPARE(keysOf(line.minusRecipeJson()),
            QStringList({"recipe_item_id", "minus_stock", "unit_id", "damage_date", "comment"}));
        // Reconciling names the id "stock_item_id", although its value is the recipe item id "31";
        // the add and minus objects call it "recipe_item_id".
        const Json counted = line.reconcileRecipeJson();
        QCOMPARE(keysOf(counted), QStringList({"stock_item_id", "stock", "unit_id", "comment"}));
        QCOMPARE(at(counted, "stock_item_id"), u"31"_qs);
    }

    void readsStockItemsWithNumbersAsText()
    {
        // Numbers and texts are mixed on purpose: the ids 12 and 1 and the amount 2.5 must come
        // out as "12", "1" and "2.5".
        const Json obj = {{"stock_item_id", 12}, {"stock_item_name", "Milk"}, {"barcode_no", "890"},
            {"prodct_no", "P1"}, {"sold_by", "weight"}, {"stock_expiry_module", "On"}, {"purchased_unit_id", 1},
            {"purchased_unit_name", "kg"}, {"used_unit_id", "2"}, {"used_unit_name", "g"}, {"actual_stock", 2.5},
            {"expiry_days", "3"}, {"in_stock", "9"}};
        const std::optional<StockItemPojo> s = StockItemPojo::fromJson(obj);
        QVERIFY(s);
        QCOMPARE(s->stockItemId, u"12"_qs);
        QCOMPARE(s->purchasedUnitId, u"1"_qs);
        QCOMPARE(s->actualStock, u"2.5"_qs);
        QVERIFY(s->isWeight());
        // The purchased and used unit ids of the record do not fill unitId, the optional that
        // decides whether a line sends "unit_id".
        QVERIFY(!s->unitId);
        // A line keeps the names and units of its item but not the amount in stock: "2.5" becomes
        // empty text.
        const StockItemPojo line = s->asLine();
        QCOMPARE(line.stockItemName, u"Milk"_qs);
        QCOMPARE(line.usedUnitName, u"g"_qs);
        QCOMPARE(line.actualStock, u""_qs);
    }

    void categoriesWithoutItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("items");
        // A missing list and a null one both give a category with no items, not a failed read. The
        // category id is also absent from the null row, and that record must still be read.
        QTest::newRow("missing") << R"({"cuisine_name":"Dairy","cuisine_id":"3"})" << 0;
        QTest::newRow("null") << R"({"cuisine_name":"Dairy","inventory_item_data":null})" << 0;
        QTest::newRow("two items")
            << R"({"cuisine_name":"Dairy","inventory_item_data":[{"stock_item_id":"1"},{"stock_item_id":2}]})" << 2;
    }
    void categoriesWithoutItems()
    {
        QFETCH(QString, text);
        QFETCH(int, items);
        const std::optional<Json> obj = JsonText::parse(text);
        // QVERIFY leaves the slot on failure, so the optional is not dereferenced when the text
        // did not parse.
        QVERIFY(obj);
        const std::optional<CatInventoryPojo> c = CatInventoryPojo::fromJson(*obj);
        QVERIFY(c);
        QCOMPARE(c->cuisineName, u"Dairy"_qs);
        QCOMPARE(c->inventoryItemData.size(), items);
        // Index 1 exists only in the row with two items. Its id is the number 2 in the JSON and
        // must read as "2".
        if (items == 2)
            QCOMPARE(c->inventoryItemData.at(1).stockItemId, u"2"_qs);
    }

    void readsRawMaterialsInTextForm()
    {
        // Even a name may arrive as a number: used_unit_name 3 has to read as "3".
        const Json obj = {{"recipe_item_id", 5}, {"recipe_item_name", "Flour"}, {"purchased_unit_id", 1},
            {"purchased_unit_name", "kg"}, {"used_unit_id", 2}, {"used_unit_name", 3}, {"in_stock", 4},
            {"actual_stock", "4000"}, {"price", 40.5}, {"unit", "kg"}, {"product_no", "X"}};
        const std::optional<ReceipeStockPojo> m = ReceipeStockPojo::fromJson(obj);
        QVERIFY(m);
        QCOMPARE(m->recipeItemId, u"5"_qs);
        QCOMPARE(m->usedUnitName, u"3"_qs);
        QCOMPARE(m->price, u"40.5"_qs);
        QCOMPARE(m->addStock, u""_qs); // a material from the list is no line yet
        // asLine drops the price of the listed material, so the "40.5" read above does not end up
        // in a new line.
        QCOMPARE(m->asLine().price, u""_qs);
    }
};

// The generated moc code included below refers to the test class, so that include has to stay
// after the class definition.
TAVIKORN_TEST_MAIN(TestInventoryLines)
#include "tst_inventorylines.moc"
