/*
 * Checks how an order's lines change the dish stock kept in the device's own catalogue tables.
 * Each test starts from a new environment filled with dishes, combo members and unit pairs, and
 * reads the stock column back as text after calling Invhelper. The main test is driven by a table:
 * an order is sold with addOrder, then the same order is cancelled with cancelOrder, and both the
 * stocks and the number of logged refusals are compared after each pass. The order of the two
 * passes matters, because the cancel works on the stock the sale left behind.
 */
#include "LogCapture.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "inventory/Invhelper.h"

namespace {

// The defaults give a tracked dish with purchase unit 2 and used unit 3, the pair that init stores
// with factor 1000. Stock is passed as text so that a row can also hold something that is no
// number. A failed QVERIFY in a helper leaves only the helper; the calling function runs on with
// the failure recorded.
void storeDish(const QString &id, const QString &soldBy, const QString &type, const QString &stock,
    const QString &track = QStringLiteral("true"), const QString &purchaseUnit = QStringLiteral("2"),
    const QString &usedUnit = QStringLiteral("3"))
{
    const QVariantMap row {{"dishid", id}, {"dishnmae", u"Dish "_qs + id}, {"trackstock", track}, {"sold_by", soldBy},
        {"extra2", type}, {"currrentstock", stock}, {"purchase_unit_id", purchaseUnit}, {"used_unit_id", usedUnit}};
    QVERIFY(CatalogSql::insert("tblDishItemNew", row) > 0);
}

// One row per member: qty is how many of the member go into one combo.
void storeMember(const QString &combo, const QString &member, const QString &qty)
{
    QVERIFY(CatalogSql::insert(
                "tblcombo", {{"dish_id", combo}, {"combo_id", member}, {"combo_qty", qty}, {"combo_name", "m"}})
        > 0);
}

// The factor is how many used units make one purchase unit, as in 1000 for units 2 and 3.
void storeUnitPair(const QString &purchase, const QString &used, const QString &factor)
{
    QVERIFY(CatalogSql::insert(
                "tblunit", {{"purchase_id", purchase}, {"use_id", used}, {"unit_formula", factor}, {"use_name", "g"}})
        > 0);
}

// An unknown dish gives an empty string, not "0". Comparing text also keeps "2500" and "2500.0"
// apart, which tells an untouched stock from one that was written back.
QString stockOf(const QString &id)
{
    return DBDishes::getItemById(id).value_or(QVariantMap()).value("currrentstock").toString();
}

Order stockLine(const QString &dishId, const QString &qty, const QString &weight = {}, const QString &unit = {})
{
    Order line;
    line.dishid = dishId;
    line.quantity = qty;
    // An empty argument leaves the field as a new Order has it, which is what the rows without
    // weight or without unit need.
    if (!weight.isEmpty())
        line.weight = weight;
    if (!unit.isEmpty())
        line.unitId = unit;
    return line;
}

// A line put on the order and cancelled before the bill.
Order cancelledLine(const QString &dishId, const QString &qty)
{
    Order line = stockLine(dishId, qty);
    line.status = QStringLiteral("3");
    return line;
}

// Counts the refusals by a fixed piece of the log message, so a change to that wording in the code
// under test makes these counts come out as 0.
qsizetype droppedLines(const LogCapture &log)
{
    qsizetype n = 0;
    for (const QString &line : log.captured())
        n += line.contains(u"not changed:"_qs);
    return n;
}

using Lines = QList<Order>;
using Stocks = QMap<QString, QString>;

} // namespace

// Lets a list of orders be a QTest column, whose values pass through Qt's meta-type system. It has
// to stand outside the anonymous namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Lines)

class TestDeviceStock : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // QTest runs init before each data row, so no row sees the stock another one changed.
        env = std::make_unique<TestEnv>();
        storeDish("10", "each", "composite_item", "10");
        storeDish("11", "each", "composite_item", "2");
        storeDish("12", "each", "normal", "5");
        storeDish("13", "each", "composite_item", "9", "false");
        storeDish("14", "each", "composite_item", "lots");
        // A combo of 2 x dish 10 and 1 x dish 11, and the same untracked.
        storeDish("20", "each", "combo", "0");
        // Tracking is "1" here, not "true", and the "untracked combo" row expects the members to
        // be left alone.
        storeDish("21", "each", "combo", "0", "1");
        storeMember("20", "10", "2");
        storeMember("20", "11", "1");
        storeMember("21", "10", "2");
        // A combo that lists itself; two that list each other.
        storeDish("22", "each", "combo", "0");
        storeMember("22", "22", "1");
        storeMember("22", "10", "1");
        storeDish("23", "each", "combo", "0");
        storeDish("24", "each", "combo", "0");
        storeMember("23", "24", "1");
        storeMember("23", "11", "1");
        storeMember("24", "23", "1");
        storeMember("24", "10", "1");
        // Combo 20 reached twice: directly and through combo 27.
        storeDish("26", "each", "combo", "0");
        storeDish("27", "each", "combo", "0");
        storeMember("26", "20", "1");
        storeMember("26", "27", "1");
        storeMember("27", "20", "1");
        // A member quantity that is no number.
        storeDish("28", "each", "combo", "0");
        storeMember("28", "10", "two");
        storeMember("28", "11", "1");
        // Kilogram (2) bought, gram (3) used: 1000 to one.
        storeDish("30", "weight", "normal", "2500");
        // Bought and used in the same unit, 3, for which no unit pair is stored: equal units must
        // not need one.
        storeDish("31", "weight", "normal", "4", "true", "3", "3");
        storeUnitPair("2", "3", "1000");
        // Has a pair, but its factor is the text "x".
        storeDish("32", "weight", "normal", "2500", "true", "6", "7");
        storeUnitPair("6", "7", "x");
        // Qt's text-to-number conversion accepts "nan", so a check for a failed conversion alone
        // would let this stock through.
        storeDish("33", "weight", "normal", "nan", "true", "3", "3");
        // Units 8 and 9 have no row in tblunit at all.
        storeDish("34", "weight", "normal", "2500", "true", "8", "9");
    }
    void cleanup() { env.reset(); }

    // Each order is sold, then cancelled with its stock returned.
    void saleAndCancel_data()
    {
        // The two stock maps name only the dishes worth checking in that row; an empty map checks
        // nothing but the log count.
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<Stocks>("sold");
        QTest::addColumn<Stocks>("cancelled");
        QTest::addColumn<int>("dropped"); // log lines of each pass
        QTest::newRow("composite sold 3 times")
            << Lines {stockLine("10", "3")} << Stocks {{"10", "7"}} << Stocks {{"10", "10"}} << 0;
        // 2 - 5 = -3: the sale is not held at zero, and so the cancel can come back to exactly 2.
        QTest::newRow("below zero") << Lines {stockLine("11", "5")} << Stocks {{"11", "-3"}} << Stocks {{"11", "2"}}
                                    << 0;
        // 10 - 3 - 4 = 3. The second line has to start from the 7 the first one left; both
        // starting from 10 would give 6 or 7.
        QTest::newRow("same dish on two lines")
            << Lines {stockLine("10", "3"), stockLine("10", "4")} << Stocks {{"10", "3"}} << Stocks {{"10", "10"}} << 0;
        QTest::newRow("neither composite nor combo")
            << Lines {stockLine("12", "3")} << Stocks {{"12", "5"}} << Stocks {{"12", "5"}} << 0;
        QTest::newRow("not tracked") << Lines {stockLine("13", "3")} << Stocks {{"13", "9"}} << Stocks {{"13", "9"}}
                                     << 0;
        // Three combos take 3 x 2 = 6 of dish 10 and 3 x 1 = 3 of dish 11, so 10 becomes 4 and 2
        // becomes -1.
        QTest::newRow("combo changes its members") << Lines {stockLine("20", "3")} << Stocks {{"10", "4"}, {"11", "-1"}}
                                                   << Stocks {{"10", "10"}, {"11", "2"}} << 0;
        QTest::newRow("untracked combo") << Lines {stockLine("21", "3")} << Stocks {{"10", "10"}}
                                         << Stocks {{"10", "10"}} << 0;
        // Dish 10 loses 3 + 2 x 2 + 1 = 8 and keeps 2; dish 11 loses 2 and keeps 0.
        QTest::newRow("dish on two lines and inside a combo")
            << Lines {stockLine("10", "3"), stockLine("20", "2"), stockLine("10", "1")}
            << Stocks {{"10", "2"}, {"11", "0"}} << Stocks {{"10", "10"}, {"11", "2"}} << 0;
        // Combo 20 counts once directly and once through 27, so dish 10 loses 4 and dish 11 loses
        // 2. Meeting a combo again on another path is not a loop; refusing each combo already seen
        // would give 8 and 1.
        QTest::newRow("combo reached by two paths counts twice")
            << Lines {stockLine("26", "1")} << Stocks {{"10", "6"}, {"11", "0"}} << Stocks {{"10", "10"}, {"11", "2"}}
            << 0;
        // The combo's entry for itself is refused and logged once, while its other member still
        // loses 2 and the next line still applies.
        QTest::newRow("combo listing itself")
            << Lines {stockLine("22", "2"), stockLine("11", "1")} << Stocks {{"10", "8"}, {"11", "1"}}
            << Stocks {{"10", "10"}, {"11", "2"}} << 1;
        // From 23 the path goes to 24 and back to 23, where it stops with one log line. Dish 10
        // loses 1 through 24 and 1 on its own line, giving 8; dish 11 loses 1 through 23.
        QTest::newRow("combos listing each other")
            << Lines {stockLine("23", "1"), stockLine("10", "1")} << Stocks {{"10", "8"}, {"11", "1"}}
            << Stocks {{"10", "10"}, {"11", "2"}} << 1;
        // 2 x 0.5 in the purchase unit x 1000 = 1000 used units, so 2500 becomes 1500.0. A weighed
        // stock is written back with a decimal.
        QTest::newRow("weighed in the purchase unit")
            << Lines {stockLine("30", "2", "0.5", "2")} << Stocks {{"30", "1500.0"}} << Stocks {{"30", "2500.0"}} << 0;
        // 2 x 500 is already in the used unit, so the factor must not be applied; the result
        // equals the row above.
        QTest::newRow("weighed in the used unit")
            << Lines {stockLine("30", "2", "500", "3")} << Stocks {{"30", "1500.0"}} << Stocks {{"30", "2500.0"}} << 0;
        // 2 x 1.5 = 3, and 4 - 3 = 1.0, with no factor looked up.
        QTest::newRow("weighed with equal units")
            << Lines {stockLine("31", "2", "1.5", "3")} << Stocks {{"31", "1.0"}} << Stocks {{"31", "4.0"}} << 0;
        // Unit 0, like a missing weight or unit in the next rows, skips the line without a log
        // entry. The stock keeps its text "2500", so it was not even rewritten.
        QTest::newRow("weighed with unit 0")
            << Lines {stockLine("30", "2", "0.5", "0")} << Stocks {{"30", "2500"}} << Stocks {{"30", "2500"}} << 0;
        QTest::newRow("weighed without weight")
            << Lines {stockLine("30", "2", {}, "2")} << Stocks {{"30", "2500"}} << Stocks {{"30", "2500"}} << 0;
        QTest::newRow("weighed without unit")
            << Lines {stockLine("30", "2", "0.5")} << Stocks {{"30", "2500"}} << Stocks {{"30", "2500"}} << 0;
        QTest::newRow("unknown dish") << Lines {stockLine("99", "1")} << Stocks {} << Stocks {} << 0;
        // Two placed and cancelled, one placed again and sold: one goes and one comes back.
        QTest::newRow("a cancelled line") << Lines {cancelledLine("10", "2"), stockLine("10", "1")}
                                          << Stocks {{"10", "9"}} << Stocks {{"10", "10"}} << 0;
        // Neither pass touches the cancelled combo's members: dish 10 stays at 10 throughout, and
        // dish 11 moves only by its own line.
        QTest::newRow("a cancelled combo")
            << Lines {cancelledLine("20", "1"), stockLine("11", "1")} << Stocks {{"10", "10"}, {"11", "1"}}
            << Stocks {{"10", "10"}, {"11", "2"}} << 0;
        // What is no number drops its own line only; the line after it applies.
        QTest::newRow("quantity no number")
            << Lines {stockLine("10", "x"), stockLine("11", "1")} << Stocks {{"10", "10"}, {"11", "1"}}
            << Stocks {{"10", "10"}, {"11", "2"}} << 1;
        QTest::newRow("composite stock no number")
            << Lines {stockLine("14", "1"), stockLine("11", "1")} << Stocks {{"14", "lots"}, {"11", "1"}}
            << Stocks {{"14", "lots"}, {"11", "2"}} << 1;
        // Only the member with the bad quantity is left out: dish 10 stays at 10, while dish 11 in
        // the same combo goes from 2 to 1.
        QTest::newRow("member quantity no number") << Lines {stockLine("28", "1")} << Stocks {{"10", "10"}, {"11", "1"}}
                                                   << Stocks {{"10", "10"}, {"11", "2"}} << 1;
        QTest::newRow("weighed stock nan")
            << Lines {stockLine("33", "1", "1", "3"), stockLine("11", "1")} << Stocks {{"33", "nan"}, {"11", "1"}}
            << Stocks {{"33", "nan"}, {"11", "2"}} << 1;
        QTest::newRow("unit factor no number")
            << Lines {stockLine("32", "1", "1", "6"), stockLine("11", "1")} << Stocks {{"32", "2500"}, {"11", "1"}}
            << Stocks {{"32", "2500"}, {"11", "2"}} << 1;
        // Without a pair there is no factor to convert by, so the line is dropped and logged
        // rather than counted as one to one.
        QTest::newRow("no unit pair") << Lines {stockLine("34", "1", "1", "8"), stockLine("11", "1")}
                                      << Stocks {{"34", "2500"}, {"11", "1"}} << Stocks {{"34", "2500"}, {"11", "2"}}
                                      << 1;
        QTest::newRow("weight no number")
            << Lines {stockLine("30", "1", "heavy", "2"), stockLine("11", "1")} << Stocks {{"30", "2500"}, {"11", "1"}}
            << Stocks {{"30", "2500"}, {"11", "2"}} << 1;
    }
    void saleAndCancel()
    {
        QFETCH(Lines, lines);
        QFETCH(Stocks, sold);
        QFETCH(Stocks, cancelled);
        QFETCH(int, dropped);
        SendOrderPojo order;
        order.order = lines;
        {
            // The block ends the capture before the next pass, so each count covers one call only.
            // The capture has to exist before the call whose messages it collects.
            LogCapture log;
            Invhelper().addOrder(order);
            QCOMPARE(droppedLines(log), dropped);
        }
        for (auto it = sold.cbegin(); it != sold.cend(); ++it)
            QCOMPARE(stockOf(it.key()), it.value());
        {
            LogCapture log;
            // Takes the very order that was sold, so bad lines are refused again and must give the
            // same count as before.
            Invhelper().cancelOrder(order);
            QCOMPARE(droppedLines(log), dropped);
        }
        for (auto it = cancelled.cbegin(); it != cancelled.cend(); ++it)
            QCOMPARE(stockOf(it.key()), it.value());
    }

    // One line on its own, as the two adjustments are called for a single dish.
    void singleAdjustments()
    {
        // One combo 20 takes 2 of dish 10 and 1 of dish 11: 10 becomes 8 and 2 becomes 1.
        Invhelper().minusInv("20", "1");
        QCOMPARE(stockOf("10"), QString("8"));
        QCOMPARE(stockOf("11"), QString("1"));
        // Arguments are dish, quantity, weight and unit: 2 x 0.5 x 1000 = 1000 is added to 2500.
        Invhelper().addInv("30", "2", "0.5", "2");
        QCOMPARE(stockOf("30"), QString("3500.0"));
    }

private:
    std::unique_ptr<TestEnv> env;
};

TAVIKORN_TEST_MAIN(TestDeviceStock)
#include "tst_devicestock.moc"
