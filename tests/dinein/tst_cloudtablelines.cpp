/*
 * Feeds JSON order lines through OrderDetailPojo::fromJson and TableScreenState::toCartLine and
 * checks the cart line that results. The tests start from the same complete base line and
 * overwrite or add just the keys they are about, so a differing result comes from those keys.
 * Covered are the plain fields, the discount percentage, the modifiers, the summed taxes, and the
 * tax amount that an offer line takes from the dish catalog. Amounts are compared as text, so "0"
 * and "0.0" count as different results.
 */
#include "TestEnv.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "dinein/TableScreenState.h"

#include <QTest>

// A line of an order held on the service, as the cart takes it over when the order is opened.
class TestCloudTableLines : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // A line that can't be read gives a default cart line and a warning with the parser's error,
    // so the empty optional is never dereferenced and the log tells why the comparison failed.
    static DishOrderPojo convert(const Json &line)
    {
        QString error;
        const std::optional<OrderDetailPojo> read = OrderDetailPojo::fromJson(line, &error);
        if (!read)
            qWarning("%s", qPrintable(error));
        return read ? TableScreenState::toCartLine(*read) : DishOrderPojo();
    }

    // Returned by value, so a test may change its copy freely. The amounts agree with each other
    // (2 x 100.00 = 200.00). There are no taxes_data, preferences_json or pre keys; the tests that
    // need them add them.
    static Json baseLine()
    {
        return {{"orderdetailid", 70041}, {"cusineid", "3"}, {"dishid", 22}, {"dishname", "Caesar Salad"},
            {"quantity", "2"}, {"priceperdish", "100.00"}, {"price", "200.00"}, {"status", "-1"},
            {"comment", "no onion"}, {"unit_id", "4"}, {"unit_name", "plate"}, {"sold_by", "each"},
            {"display_name", "Caesar"}, {"price_per_dish_without_tax", "95.0"}, {"price_without_tax", "190.0"},
            {"discount", "0"}, {"discount_amount", "0"}, {"offers", ""}};
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so every row
    // starts with its own environment.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() { env.reset(); }

    void keysAreCarriedOver()
    {
        const DishOrderPojo d = convert(baseLine());
        QCOMPARE(d.isnew, std::optional<bool>(false));
        QCOMPARE(d.qty, OptText("2"));
        // The one quantity of the service line fills both qty and tempQty.
        QCOMPARE(d.tempQty, OptText("2"));
        QCOMPARE(d.dish_comment, OptText("no onion"));
        QCOMPARE(d.unitid, OptText("4"));
        QCOMPARE(d.unitname, OptText("plate"));
        // The sort name comes from display_name, not from the longer dishname "Caesar Salad".
        QCOMPARE(d.sort_nm, OptText("Caesar"));
        QCOMPARE(d.priceper_without_tax, OptText("95.0"));
        // The id arrives as a JSON number and is held as text in the cart.
        QCOMPARE(d.orderdetailid, OptText("70041"));
        QCOMPARE(d.status, OptText("-1"));
        QCOMPARE(d.sold_by, OptText("each"));
        // Without taxes_data both sums are the plain "0"; summed taxes come out with a decimal,
        // such as "5.0".
        QCOMPARE(d.tot_tax, OptText("0"));
        QCOMPARE(d.tax_amt, OptText("0"));
        // A discount of "0" leaves the percentage unset instead of storing a zero.
        QVERIFY(!d.discper);
    }

    void discountPercent_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("offers");
        QTest::addColumn<OptText>("discper");
        // 20 off a price of 200.00 is 20 / 200 x 100 = 10.0 percent.
        QTest::newRow("discounted") << "200.00"
                                    << "20"
                                    << "" << OptText("10.0");
        // The same amounts as above, but a line with an offer gets no percentage.
        QTest::newRow("offer line") << "200.00"
                                    << "20"
                                    << "{\"id\":\"4\"}" << OptText();
        QTest::newRow("no discount") << "200.00"
                                     << "0"
                                     << "" << OptText();
        // A price of 0 can't be divided by; the percentage is then set to "0.0", which differs
        // from the unset value of the two rows before.
        QTest::newRow("priced 0") << "0"
                                  << "20"
                                  << "" << OptText("0.0");
        QTest::newRow("price no number") << ""
                                         << "20"
                                         << "" << OptText("0.0");
    }
    void discountPercent()
    {
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, offers);
        QFETCH(OptText, discper);
        Json line = baseLine();
        line["price"] = price.toStdString();
        line["discount"] = discount.toStdString();
        line["offers"] = offers.toStdString();
        QCOMPARE(convert(line).discper, discper);
    }

    void modifiers_data()
    {
        QTest::addColumn<Json>("preferences");
        QTest::addColumn<Json>("pre");
        QTest::addColumn<QString>("prefid");
        QTest::addColumn<QString>("prenm");
        // The options use the keys preid and prenm, while the chosen modifiers use id and name and
        // also carry a quantity.
        const Json options = Json::array({{{"preid", "3"}, {"prenm", "Spicy"}}, {{"preid", "5"}, {"prenm", "Mild"}}});
        const Json chosen = Json::array({{{"id", "7"}, {"name", "Cheese"}, {"amount", "10"}, {"quantity", "2"}},
            {{"id", "8"}, {"name", "Olives"}, {"amount", "5"}, {"quantity", "1"}}});
        // Ids are joined with commas, and each name gets its quantity in front: quantity 2 of
        // Cheese becomes "2XCheese". The options are ignored here, though present.
        QTest::newRow("chosen modifiers win") << chosen << options << "7,8"
                                              << "2XCheese,1XOlives";
        QTest::newRow("options only") << Json::array() << options << "3,5"
                                      << "Spicy,Mild";
        QTest::newRow("neither") << Json::array() << Json::array() << ""
                                 << "";
    }
    void modifiers()
    {
        QFETCH(Json, preferences);
        QFETCH(Json, pre);
        QFETCH(QString, prefid);
        QFETCH(QString, prenm);
        Json line = baseLine();
        line["preferences_json"] = preferences;
        line["pre"] = pre;
        const DishOrderPojo d = convert(line);
        // value_or makes an unset field and an empty one equal, so the "neither" row accepts both.
        QCOMPARE(d.prefid.value_or(QString()), prefid);
        QCOMPARE(d.prenm.value_or(QString()), prenm);
    }

    void taxesAreSummed()
    {
        Json line = baseLine();
        line["taxes_data"]
            = Json::array({{{"tax_id", "1"}, {"tax_name", "CGST"}, {"tax_per", "2.5"}, {"tax_value", "5"}},
                {{"tax_id", "2"}, {"tax_name", "SGST"}, {"tax_per", "2.5"}, {"tax_value", "5.5"}}});
        const DishOrderPojo d = convert(line);
        // The rates add up to 2.5 + 2.5 = 5.0 and the amounts to 5 + 5.5 = 10.5.
        QCOMPARE(d.tot_tax, OptText("5.0"));
        QCOMPARE(d.tax_amt, OptText("10.5"));
        QVERIFY(d.taxlist);
        QCOMPARE(d.taxlist->size(), 2);
        QCOMPARE(d.taxlist->at(1).id, QStringLiteral("2"));
        // The names change on the way: tax_name becomes text, tax_per becomes value and tax_value
        // becomes taxAmount. The field called taxValue isn't filled from the line and stays "0".
        QCOMPARE(d.taxlist->at(1).text, QStringLiteral("SGST"));
        QCOMPARE(d.taxlist->at(1).value, QStringLiteral("2.5"));
        QCOMPARE(d.taxlist->at(1).taxAmount, QStringLiteral("5.5"));
        QCOMPARE(d.taxlist->at(1).taxValue, QStringLiteral("0"));
    }

    void anOfferLineTakesTheCatalogTaxAmount()
    {
        QString error;
        QVERIFY2(DBDishes::addDishes(Json::array({{{"dishid", 22}, {"cusineid", "3"}, {"dishname", "Caesar Salad"},
                                         {"price", "100"}, {"tax_amt", "9.0"}}}),
                     &error),
            qPrintable(error));
        // The expected amount is read back from the catalog, so the comparison doesn't depend on
        // how the catalog writes 9.0.
        const std::optional<DishPojo> dish = DBDishes::getDishData(QStringLiteral("22"));
        QVERIFY(dish);
        Json line = baseLine();
        line["offers"] = "{\"id\":\"4\"}";
        line["taxes_data"]
            = Json::array({{{"tax_id", "1"}, {"tax_name", "VAT"}, {"tax_per", "5"}, {"tax_value", "10"}}});
        QCOMPARE(convert(line).tax_amt, dish->taxAmt);
        // If the catalog amount equalled the line's own sum of 10.0, the comparison above couldn't
        // tell which of the two was taken.
        QVERIFY(dish->taxAmt != OptText("10.0"));
        line["dishid"] = 99; // not in the catalog: the line's own sum stays
        QCOMPARE(convert(line).tax_amt, OptText("10.0"));
        // The dish is in the catalog again but the offer is gone, so the line keeps its own sum:
        // both conditions are needed for the catalog amount.
        line["offers"] = "";
        line["dishid"] = 22;
        QCOMPARE(convert(line).tax_amt, OptText("10.0"));
    }
};

TAVIKORN_TEST_MAIN(TestCloudTableLines)
#include "tst_cloudtablelines.moc"
