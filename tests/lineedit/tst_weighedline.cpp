/*
 * Tests the sums of WeighedLine on their own, with no cart list or dialog around it. A test builds
 * the object from a fixture dish, usually picks a unit, and calls weCal, whose first argument sets
 * the direction: true prices a weight, false turns an amount of money into a weight and settles
 * the unit itself. The results are then read from the getters or from the order line that newLine
 * or fillSaved fills. Grams and kilograms are related by the unit row that addKiloGram puts into
 * the fresh environment.
 */
#include "TestMain.h"
#include "WeighedDishFixture.h"
#include "core/PrintFormat.h"
#include "lineedit/WeighedLine.h"

#include <cmath>

using namespace WeighedDishFixture;

// The weighed line's arithmetic: weight to price, amount to weight and unit, and the line fields.
class TestWeighedLine : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        addKiloGram();
    }
    void cleanup() { env.reset(); }

    void weightInUnit_data()
    {
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("priceWt");
        // dishA costs 400 a kilogram with tax and 380 without, so 250 g gives 0.25 x 400 = 100 and
        // 0.25 x 380 = 95.
        QTest::newRow("250 GRAM") << true << "250" << 100.0 << 95.0;
        QTest::newRow("2 KILOGRAM") << false << "2" << 800.0 << 760.0;
        // A lone point is what a field holds while a decimal is being typed; like empty text it
        // has to count as zero.
        QTest::newRow("lone point") << false << "." << 0.0 << 0.0;
        QTest::newRow("empty") << true << "" << 0.0 << 0.0;
    }
    void weightInUnit()
    {
        QFETCH(bool, used);
        QFETCH(QString, weight);
        QFETCH(double, price);
        QFETCH(double, priceWt);
        WeighedLine w(dishA());
        used ? w.setUsedUnit() : w.setPurchaseUnit();
        w.weCal(true, weight, QString(), QString());
        QCOMPARE(w.price(), price);
        QCOMPARE(w.priceWt(), priceWt);
    }

    void amountGivesWeight_data()
    {
        QTest::addColumn<bool>("dishAUnits");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("weightText");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<double>("price");
        // 50 / 400 = 0.125 kg is under one kilogram and turns into 125.0 grams, while 800 / 400 =
        // 2.0 stays as it is.
        QTest::newRow("50 becomes grams") << true << "50" << "125.0" << "GRAM" << 50.0;
        QTest::newRow("800 stays kilograms") << true << "800" << "2.0" << "KILOGRAM" << 800.0;
        // dishB is sold by the gram at 0.5 each, so 0.25 buys 0.5 g. That is below one unit too,
        // but there is no smaller unit to change to.
        QTest::newRow("one unit: no conversion") << false << "0.25" << "0.5" << "GRAM" << 0.25;
        QTest::newRow("empty amount") << true << "" << "0.0" << "KILOGRAM" << 0.0;
    }
    void amountGivesWeight()
    {
        QFETCH(bool, dishAUnits);
        QFETCH(QString, amount);
        QFETCH(QString, weightText);
        QFETCH(QString, unit);
        QFETCH(double, price);
        WeighedLine w(dishAUnits ? dishA() : dishB());
        // No unit is set beforehand, because in this direction weCal chooses it. The returned text
        // is the weight in the unit that unitName() then reports.
        const QString text = w.weCal(false, QString(), amount, QString());
        QCOMPARE(text, weightText);
        QCOMPARE(w.unitName(), unit);
        QCOMPARE(w.price(), price);
    }

    // No unit row, a formula of 0, or a unit price of 0: nothing infinite reaches the line.
    void noFiniteValue_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("amountMode");
        QTest::newRow("formula 0, grams") << "0" << "400" << false;
        // An amount of 50 at a price of 400 comes to less than a kilogram, so the change to grams
        // needs the formula, which is 0 here.
        QTest::newRow("formula 0, small amount") << "0" << "400" << true;
        // Turning an amount into a weight divides by the unit price, which would give infinity for
        // a price of 0.
        QTest::newRow("price 0, amount") << "1000" << "0" << true;
    }
    void noFiniteValue()
    {
        QFETCH(QString, formula);
        // init() has already added the kilogram with its usual formula, so the environment is
        // replaced to add it with the row's own.
        env = std::make_unique<TestEnv>();
        addKiloGram(formula);
        QFETCH(QString, price);
        QFETCH(bool, amountMode);
        WeighedLine w(dishA(price, price));
        w.setUsedUnit();
        // Weight and amount are both passed in every row; the first argument decides which of them
        // counts.
        w.weCal(!amountMode, QStringLiteral("250"), QStringLiteral("50"), QString());
        QCOMPARE(w.weight(), 0.0);
        QCOMPARE(w.price(), 0.0);
        QVERIFY(std::isfinite(w.priceWt()));
    }

    // The open price of 420 takes the place of the dish's 400. With flag "1" the 5 percent is
    // contained in it, so the price without tax is 420 / 1.05 = 400, and 500 g costs half of 420,
    // which is 210.
    void openPriceIncludesTax()
    {
        DishPojo d = dishA();
        d.allowOpenPrice = QStringLiteral("true");
        d.taxData = {weighedTax(QStringLiteral("5"), QStringLiteral("1"))};
        WeighedLine w(d);
        w.setUsedUnit();
        w.weCal(true, QStringLiteral("500"), QString(), QStringLiteral("420"));
        QCOMPARE(w.unitPrice(), 420.0);
        QCOMPARE(w.unitPriceWt(), 400.0);
        QCOMPARE(w.price(), 210.0);
    }

    // Price and tax on the line are for one piece, not for the quantity: with 2 pieces of 250 g
    // the price is still 100.0 and both tax fields are 100 - 95 = 5.0. priceperdish stays the
    // price of a whole kilogram, and unitname is the unit chosen among the dish's two.
    void newLineFields()
    {
        DishPojo d = dishA();
        d.taxData = {weighedTax(QStringLiteral("5"), QStringLiteral("0"))};
        WeighedLine w(d);
        w.setUsedUnit();
        w.weCal(true, QStringLiteral("250"), QString(), QString());
        const DishOrderPojo line = w.newLine(QStringLiteral("2"), QString(), false);
        QCOMPARE(line.price, QStringLiteral("100.0"));
        QCOMPARE(line.price_without_tax, QStringLiteral("95.0"));
        QCOMPARE(line.tax_amt, QStringLiteral("5.0"));
        QCOMPARE(line.tot_tax, QStringLiteral("5.0"));
        QCOMPARE(line.priceperdish, QStringLiteral("400.0"));
        QCOMPARE(line.weight, QStringLiteral("250"));
        QCOMPARE(line.unitname, QStringLiteral("GRAM"));
        QCOMPARE(line.sort_nm, QStringLiteral("g"));
        QCOMPARE(line.purchase_nm, QStringLiteral("KILOGRAM"));
        QCOMPARE(line.use_nm, QStringLiteral("GRAM"));
        QCOMPARE(line.qty, QStringLiteral("2"));
    }

    void discountCapped_data()
    {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("total");
        // The discount is limited for each piece before it is multiplied by the quantity of 3. At
        // a price of 20, a discount of 10 gives 3 x 10 = 30.00, and 25 is cut to 20 and gives 3 x
        // 20 = 60.00.
        QTest::newRow("below the price") << "10" << "30.00";
        QTest::newRow("capped at the price") << "25" << "60.00";
    }
    void discountCapped()
    {
        QFETCH(QString, discount);
        QFETCH(QString, total);
        DishPojo d = dishA(QStringLiteral("20"), QStringLiteral("20"));
        d.discountAmount = discount;
        WeighedLine w(d);
        w.setPurchaseUnit();
        w.weCal(true, QStringLiteral("1"), QString(), QString());
        QCOMPARE(w.newLine(QStringLiteral("3"), QString(), false).tot_disc, total);
    }

    void editorSave()
    {
        DishPojo d = dishA(QStringLiteral("105"), QStringLiteral("100"));
        WeighedLine w(d);
        w.setPurchaseUnit();
        w.weCal(true, QStringLiteral("0.5"), QString(), QString());
        // The line starts out empty, so the values compared below can only have come from
        // fillSaved.
        DishOrderPojo line;
        w.fillSaved(line);
        QCOMPARE(line.price, QStringLiteral("52.5"));
        QCOMPARE(line.price_without_tax, QStringLiteral("50.0"));
        QCOMPARE(line.tax_amt, QStringLiteral("2.5"));
        QCOMPARE(line.priceperdish, QStringLiteral("105.0"));
        QCOMPARE(line.priceper_without_tax, QStringLiteral("100.0"));
        // Kilograms are written with three decimals, so 0.5 becomes 0.500, whereas grams are
        // written whole, as 250 is in newLineFields.
        QCOMPARE(line.weight, QStringLiteral("0.500"));
        QCOMPARE(line.sort_nm, QStringLiteral("kg"));
    }
};

TAVIKORN_TEST_MAIN(TestWeighedLine)
#include "tst_weighedline.moc"
