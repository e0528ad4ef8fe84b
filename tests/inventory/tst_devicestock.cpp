#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "inventory/Invhelper.h"

namespace {

void storeDish(const QString &id, const QString &soldBy, const QString &type, const QString &stock,
    const QString &track = QStringLiteral("true"), const QString &purchaseUnit = QStringLiteral("2"),
    const QString &usedUnit = QStringLiteral("3"))
{
    const QVariantMap row {{"dishid", id}, {"dishnmae", u"Dish "_qs + id}, {"trackstock", track}, {"sold_by", soldBy},
        {"extra2", type}, {"currrentstock", stock}, {"purchase_unit_id", purchaseUnit}, {"used_unit_id", usedUnit}};
    QVERIFY(CatalogSql::insert("tblDishItemNew", row) > 0);
}

QString stockOf(const QString &id)
{
    return DBDishes::getItemById(id).value_or(QVariantMap()).value("currrentstock").toString();
}

Order stockLine(const QString &dishId, const QString &qty, const QString &weight = {}, const QString &unit = {})
{
    Order line;
    line.dishid = dishId;
    line.quantity = qty;
    if (!weight.isEmpty())
        line.weight = weight;
    if (!unit.isEmpty())
        line.unitId = unit;
    return line;
}

using Lines = QList<Order>;
using Stocks = QMap<QString, QString>;

} // namespace

Q_DECLARE_METATYPE(Lines)

class TestDeviceStock : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        storeDish("10", "each", "composite_item", "10");
        storeDish("11", "each", "composite_item", "2");
        storeDish("12", "each", "normal", "5");
        storeDish("13", "each", "composite_item", "9", "false");
        // A combo of 2 x dish 10 and 1 x dish 11.
        storeDish("20", "each", "combo", "0");
        storeDish("21", "each", "combo", "0", "1");
        for (const auto &[combo, member, qty] : {std::tuple {"20", "10", "2"}, {"20", "11", "1"}, {"21", "10", "2"}})
            QVERIFY(CatalogSql::insert(
                        "tblcombo", {{"dish_id", combo}, {"combo_id", member}, {"combo_qty", qty}, {"combo_name", "m"}})
                > 0);
        // Kilogram (2) bought, gram (3) used: 1000 to one.
        storeDish("30", "weight", "normal", "2500");
        storeDish("31", "weight", "normal", "4", "true", "3", "3");
        QVERIFY(CatalogSql::insert(
                    "tblunit", {{"purchase_id", "2"}, {"use_id", "3"}, {"unit_formula", "1000"}, {"use_name", "Gram"}})
            > 0);
    }
    void cleanup() { env.reset(); }

    void addOrder_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<Stocks>("expected");
        QTest::newRow("composite sold 3 times") << Lines {stockLine("10", "3")} << Stocks {{"10", "7"}};
        QTest::newRow("below zero") << Lines {stockLine("11", "5")} << Stocks {{"11", "-3"}};
        QTest::newRow("same dish on two lines")
            << Lines {stockLine("10", "3"), stockLine("10", "4")} << Stocks {{"10", "3"}};
        QTest::newRow("neither composite nor combo") << Lines {stockLine("12", "3")} << Stocks {{"12", "5"}};
        QTest::newRow("not tracked") << Lines {stockLine("13", "3")} << Stocks {{"13", "9"}};
        QTest::newRow("combo lowers its members") << Lines {stockLine("20", "3")} << Stocks {{"10", "4"}, {"11", "-1"}};
        QTest::newRow("untracked combo") << Lines {stockLine("21", "3")} << Stocks {{"10", "10"}};
        QTest::newRow("weighed in the purchase unit")
            << Lines {stockLine("30", "2", "0.5", "2")} << Stocks {{"30", "1500.0"}};
        QTest::newRow("weighed in the used unit")
            << Lines {stockLine("30", "2", "500", "3")} << Stocks {{"30", "1500.0"}};
        QTest::newRow("weighed with equal units") << Lines {stockLine("31", "2", "1.5", "3")} << Stocks {{"31", "1.0"}};
        QTest::newRow("weighed with unit 0") << Lines {stockLine("30", "2", "0.5", "0")} << Stocks {{"30", "2500"}};
        QTest::newRow("weighed without weight") << Lines {stockLine("30", "2", {}, "2")} << Stocks {{"30", "2500"}};
        QTest::newRow("bad quantity is dropped, the next line applies")
            << Lines {stockLine("10", "x"), stockLine("11", "1")} << Stocks {{"10", "10"}, {"11", "1"}};
        QTest::newRow("unknown dish") << Lines {stockLine("99", "1")} << Stocks {};
    }
    void addOrder()
    {
        QFETCH(Lines, lines);
        QFETCH(Stocks, expected);
        SendOrderPojo order;
        order.order = lines;
        Invhelper().addOrder(order);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(stockOf(it.key()), it.value());
    }

private:
    std::unique_ptr<TestEnv> env;
};

TAVIKORN_TEST_MAIN(TestDeviceStock)
#include "tst_devicestock.moc"
