/*
 * Checks the texts of a cart row: the stock left, the saving, the name and the price. CartRowText
 * works them out from the line, and for the stock also from the dish and unit tables. These are
 * filled anew before each data row and dropped after it. The expected money texts go through
 * PrintFormat, so the tests hold whatever number of decimals it writes.
 */
#include "StockFixture.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "catalog/DBUnit.h"
#include "catalog/UnitPojo.h"
#include "core/PrintFormat.h"
#include "orderentry/CartRowText.h"

#include <QTest>
#include <memory>

// What a new cart line's row says about the line and its dish's stock.
class TestCartRowText : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // The line's units are kg and g with ids 1 and 2, whatever dish it names. Salt and Flour carry
    // other ids in the catalog, and the stock test relies on that difference.
    static DishOrderPojo line(const QString &dishId, const QString &soldBy = u"each"_qs)
    {
        DishOrderPojo l;
        l.dishid = dishId;
        l.dishname = u"Dish"_qs;
        l.sold_by = soldBy;
        l.purchase_id = u"1"_qs;
        l.purchase_nm = u"kg"_qs;
        l.use_id = u"2"_qs;
        l.use_nm = u"g"_qs;
        return l;
    }

private slots:
    // Qt Test calls this before each data row, so every row starts from a fresh environment with
    // the catalog and the units stored again.
    void init()
    {
        env = std::make_unique<TestEnv>();
        QString error;
        QVERIFY2(DBDishes::addDishes(stockCatalog(), &error), qPrintable(error));
        for (const Json &unit : stockUnits())
            QVERIFY(DBUnit::addUnit(*UnitPojo::fromJson(unit)) > 0);
    }
    void cleanup() { env.reset(); }

    void stockText_data()
    {
        // sameUnits gives the line one id for both its units, which turns the conversion off.
        QTest::addColumn<QString>("dishId");
        QTest::addColumn<QString>("soldBy");
        QTest::addColumn<bool>("sameUnits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tracked") << "1"
                                 << "each" << false << "7";
        // Rice has 9 in stock, but its tracking is off, so nothing is shown.
        QTest::newRow("not tracked") << "2"
                                     << "each" << false << "";
        // No dish has the id 99. A line can outlast its dish, and its row then shows no stock.
        QTest::newRow("gone from the catalog") << "99"
                                               << "each" << false << "";
        // 2500 g at 1000 g to the kg is 2.5 kg.
        QTest::newRow("weighed, purchase units") << "3"
                                                 << "weight" << false << "2.5 kg";
        // Purchase and use unit are the same, so the stored 2500 is shown undivided.
        QTest::newRow("weighed, same units") << "3"
                                             << "weight" << true << "2500 g";
        // A formula of 0 would divide by zero: the stock stays in used units.
        QTest::newRow("weighed, formula 0") << "4"
                                            << "weight" << false << "500 g";
        // Flour's unit pair 5/6 has no row, so there is no factor to divide by. The line's own
        // pair 1/2 would have given 0.8 kg: the factor is looked up by the dish's ids, while the
        // unit name comes from the line.
        QTest::newRow("weighed, no unit row") << "5"
                                              << "weight" << false << "800 g";
    }
    void stockText()
    {
        QFETCH(QString, dishId);
        QFETCH(QString, soldBy);
        QFETCH(bool, sameUnits);
        QFETCH(QString, expected);
        DishOrderPojo l = line(dishId, soldBy);
        // Only the id changes; the names stay kg and g. The expected "2500 g" therefore shows that
        // the use unit's name is the one printed.
        if (sameUnits)
            l.use_id = l.purchase_id;
        QCOMPARE(CartRowText::getStock(l), expected);
    }

    void savingText_data()
    {
        // The discount is optional, so that a missing value and an empty text are tried as
        // separate cases.
        QTest::addColumn<OptText>("discount");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a discount") << OptText(u"5"_qs) << "" << true;
        QTest::newRow("zero") << OptText(u"0"_qs) << "" << false;
        QTest::newRow("zero with decimals") << OptText(u"0.00"_qs) << "" << false;
        QTest::newRow("empty") << OptText(u""_qs) << "" << false;
        QTest::newRow("missing") << OptText() << "" << false;
        // A discount that comes from a membership card offer is not shown as a saving, although
        // the amount is above zero.
        QTest::newRow("membership card") << OptText(u"5"_qs) << "membership_card_wise,12" << false;
    }
    void savingText()
    {
        QFETCH(OptText, discount);
        QFETCH(QString, offer);
        QFETCH(bool, shown);
        DishOrderPojo l = line(u"1"_qs);
        l.tot_disc = discount;
        l.offer = offer;
        // 5 is the one amount used in the rows that show a saving, so it can stand here as a
        // constant. Hidden savings give an empty text without the currency sign.
        QCOMPARE(CartRowText::saving(l, u"₹ "_qs), shown ? u"₹ "_qs + PrintFormat::setFormat(u"5"_qs) : QString());
    }

    void nameText_data()
    {
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << ""
                               << ""
                               << ""
                               << "Dish";
        QTest::newRow("changed name") << "Big"
                                      << ""
                                      << ""
                                      << "Dish (Big)";
        QTest::newRow("weighed") << ""
                                 << "0.5"
                                 << "kg"
                                 << "Dish X 0.5 kg";
        // A weight is printed only along with its unit; without one the name stands alone.
        QTest::newRow("weight without unit") << ""
                                             << "0.5"
                                             << ""
                                             << "Dish";
        // Fixes the order: the changed name in brackets comes before the weight.
        QTest::newRow("both") << "Big"
                              << "2"
                              << "g"
                              << "Dish (Big) X 2 g";
    }
    void nameText()
    {
        QFETCH(QString, changed);
        QFETCH(QString, weight);
        QFETCH(QString, unit);
        QFETCH(QString, expected);
        DishOrderPojo l = line(u"1"_qs);
        l.changename = changed;
        l.weight = weight;
        l.sort_nm = unit;
        QCOMPARE(CartRowText::name(l), expected);
    }

    // The price without tax is used only when it is asked for and known. In the last row it is
    // empty, so the row falls back to the full price of 10 and does not show a blank.
    void priceText_data()
    {
        QTest::addColumn<bool>("showPriceWt");
        QTest::addColumn<QString>("withoutTax");
        QTest::addColumn<QString>("expected");
        QTest::newRow("price") << false << "9.52"
                               << "10";
        QTest::newRow("without tax") << true << "9.52"
                                     << "9.52";
        QTest::newRow("without tax unknown") << true << ""
                                             << "10";
    }
    void priceText()
    {
        QFETCH(bool, showPriceWt);
        QFETCH(QString, withoutTax);
        QFETCH(QString, expected);
        DishOrderPojo l = line(u"1"_qs);
        l.price = u"10"_qs;
        l.price_without_tax = withoutTax;
        QCOMPARE(CartRowText::price(l, u"₹ "_qs, showPriceWt), u"₹ "_qs + PrintFormat::setFormat(expected));
    }
};

TAVIKORN_TEST_MAIN(TestCartRowText)
#include "tst_cartrowtext.moc"
