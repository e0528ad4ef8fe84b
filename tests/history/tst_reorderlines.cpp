// The lines of a server order rebuilt as new cart lines against the terminal's catalog, and the
// map a re-order closes with.
#include "ReorderFixtures.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "history/ReorderLines.h"

#include <functional>

namespace {

using Change = std::function<void(Json &)>;
using Fields = QMap<QString, QString>;

// A line that does not read ends the run through qFatal with the reader's reason. Without that, a
// broken fixture could pass in lineLeftOut as a line rightly refused.
OrderDetailPojo orderLine(const Json &j)
{
    QString why;
    std::optional<OrderDetailPojo> l = OrderDetailPojo::fromJson(j, &why);
    if (!l)
        qFatal("order line does not read: %s", qPrintable(why));
    return *l;
}

// The base is taken by value, so a change touches only its own case. Unchanged it is dish 11,
// quantity 2, 100 for the line and so 50 for one, under a name that differs from the catalog's.
Json changed(const Change &change, Json base = ReorderFixtures::line("11", "Chai (old name)", "2", "100"))
{
    change(base);
    return base;
}

// The values are text, as in the other order fields, so a case can pass "" or "n/a" for a number.
Json modifier(const char *id, const char *name, const char *amount, const char *amountWt, const char *qty)
{
    return {{"id", id}, {"name", name}, {"amount", amount}, {"amount_wt", amountWt}, {"quantity", qty}};
}

} // namespace

// The rebuild looks dishes up by id in the stored catalog: 11 is Masala Chai with two taxes and
// two options, 12 is Kaju Katli with two taxes, 13 is Plain Water without taxes, and 99 is not
// there.
class TestReorderLines : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Qt Test calls this before each data row, but after the _data function. The rows therefore
    // carry only a change to apply, and the order line is built in the test body, when the catalog
    // is there.
    void init()
    {
        env = std::make_unique<TestEnv>();
        ReorderFixtures::storeCatalog();
    }
    // Without this reset, the assignment in init() would construct the next environment while the
    // old one still exists.
    void cleanup() { env.reset(); }

    // The cart line's fields, by the keys of its cart JSON ("null" where it has none).
    void lineRebuilt_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<double>("billPercent");
        QTest::addColumn<Fields>("expected");
        const Change same = [](Json &) {};
        // The bill's share of the line is 10 % of 100 = 10. It comes off the line's discount, so
        // 15 - 10 = 5.00 stays with the line. The price is for one: 100 / 2 = 50.0.
        QTest::newRow("2 at 100, 10 % bill discount, line discount 15")
            << Change([](Json &l) { l["discount"] = "15"; }) << 10.0
            << Fields {{"qty", "2"}, {"price", "50.0"}, {"tot_discount", "5.00"}, {"discper", "5.00"},
                   {"discount", "0"}, {"isnew", "true"}};
        // The bill's share of 10 is more than the discount of 5. The rest stops at 0.00 instead of
        // going to -5, and no discper is set.
        QTest::newRow("a discount all of the bill's share keeps none") << Change(
            [](Json &l) { l["discount"] = "5"; }) << 10.0 << Fields {{"tot_discount", "0.00"}, {"discper", "null"}};
        QTest::newRow("the catalog's name, category, prices and options")
            << same << 0.0
            << Fields {{"dishid", "11"}, {"dishname", "Masala Chai"}, {"cusineid", "5"}, {"cusinenm", "Beverages"},
                   {"mrp", "60"}, {"saving_amt", "10"}, {"allow_open_price", "false"}, {"priceperdish", "100"},
                   {"hsn_no", "996331"}, {"status", "2"}, {"tot_discount", "0"}};
        // With no price without tax on the order, p_wt falls back to the price for one, while
        // per_wt stays unset.
        QTest::newRow("no taxes, no price without tax")
            << same << 0.0 << Fields {{"tax_amt", "0"}, {"tot_tax", "0"}, {"p_wt", "50.0"}, {"per_wt", "null"}};
        // The two tax values add up to 5.0 for the line, and 5.0 / 2 = 2.5 is the tax for one.
        // p_wt is worked out as 95 / 2 = 47.5.
        QTest::newRow("the order's taxes") << Change([](Json &l) {
            l["taxes_data"]
                = Json::array({{{"tax_per", "2.5"}, {"tax_value", "2.5"}}, {{"tax_per", "2.5"}, {"tax_value", "2.5"}}});
            l["price_without_tax"] = "95";
            l["price_per_dish_without_tax"] = "47.5";
        }) << 0.0 << Fields {{"tax_amt", "2.5"}, {"tot_tax", "5.0"}, {"p_wt", "47.5"}, {"per_wt", "47.5"}};
        // No tax amounts on the order, so the tax is the difference 105 - 100 = 5.0, or 2.5 for
        // one. per_wt keeps the order's text "50", whereas the calculated p_wt reads "50.0".
        QTest::newRow("tax from the price without tax, the catalog's rates")
            << Change([](Json &l) {
                   l["price"] = "105";
                   l["price_without_tax"] = "100";
                   l["price_per_dish_without_tax"] = "50";
               })
            << 0.0
            << Fields {{"price", "52.5"}, {"tax_amt", "2.5"}, {"tot_tax", "5.0"}, {"p_wt", "50.0"}, {"per_wt", "50"}};
        // The prices differ by 10, yet no tax is made of it because dish 13 has no taxes in the
        // catalog. p_wt still follows the order: 90 / 2 = 45.0.
        QTest::newRow("tax from the price without tax, a dish without taxes") << Change([](Json &l) {
            l["dishid"] = "13";
            l["price_without_tax"] = "90";
        }) << 0.0 << Fields {{"tax_amt", "0"}, {"tot_tax", "0"}, {"p_wt", "45.0"}, {"allow_open_price", "true"}};
        // "100.00" and "100" differ as text but not as amounts, so there is no tax to derive.
        QTest::newRow("a price without tax equal to the price")
            << Change([](Json &l) { l["price_without_tax"] = "100.00"; }) << 0.0
            << Fields {{"tax_amt", "0"}, {"tot_tax", "0"}, {"p_wt", "50.0"}};
        // The shared quantity stands once, before the joined names, and the ids keep the order of
        // the names.
        QTest::newRow("two modifiers of quantity 2") << Change([](Json &l) {
            l["preflag"] = "true";
            l["preferences_json"]
                = Json::array({modifier("a", "Ginger", "40", "38", "2"), modifier("b", "Cardamom", "10", "9", "2")});
        }) << 0.0
                                                     << Fields {{"prenm", "2 X Ginger,Cardamom"}, {"prefid", "a,b"},
                                                            {"preflag", "true"},
                                                            {"pre_array", ReorderFixtures::halvedModifiers()}};
        QTest::newRow("a modifier without quantity counts 1")
            << Change([](Json &l) { l["preferences_json"] = Json::array({modifier("a", "Ginger", "40", "38", "")}); })
            << 0.0 << Fields {{"prenm", "1 X Ginger"}, {"prefid", "a"}};
        // Options under "pre" give names and ids but no "N X" prefix and no pre_array, which the
        // rows with preferences_json do get.
        QTest::newRow("options of the order, none chosen") << Change([](Json &l) {
            l["pre"] = Json::array({{{"preid", "31"}, {"prenm", "Ginger"}}, {{"preid", "32"}, {"prenm", "Mint"}}});
        }) << 0.0 << Fields {{"prenm", "Ginger,Mint"}, {"prefid", "31,32"}, {"pre_array", "null"}};
        QTest::newRow("no modifiers") << same << 0.0 << Fields {{"prenm", ""}, {"prefid", "0"}};
        QTest::newRow("each loses its weight")
            << Change([](Json &l) { l["weight"] = "0.500"; }) << 0.0
            << Fields {{"weight", ""}, {"sold_by", "each"}, {"p_id", "null"}, {"u_id", "null"}};
        // unit_id, unit_nm and sort_name carry the order's own unit values; the p_ and u_ pairs
        // are the catalog's two units.
        QTest::newRow("weight keeps it and gets the catalog's units")
            << Change([](Json &l) {
                   l["dishid"] = "12";
                   l["sold_by"] = "weight";
                   l["weight"] = "0.500";
                   l["unit_id"] = "1";
                   l["unit_name"] = "KILOGRAM";
                   l["display_name"] = "kg";
               })
            << 0.0
            << Fields {{"weight", "0.500"}, {"p_id", "1"}, {"p_nm", "KILOGRAM"}, {"u_id", "2"}, {"u_nm", "GRAM"},
                   {"unit_id", "1"}, {"unit_nm", "KILOGRAM"}, {"sort_name", "kg"}, {"dishname", "Kaju Katli"}};
        QTest::newRow("empty sold_by and preflag") << Change([](Json &l) {
            l["sold_by"] = "";
            l["preflag"] = "";
        }) << 0.0 << Fields {{"sold_by", "each"}, {"preflag", "false"}};
        // With a bill percentage of 0 the discount passes through as the text "10", not "10.00",
        // and the offer itself is dropped.
        QTest::newRow("an offer that is not buy-one-get-one") << Change([](Json &l) {
            l["discount"] = "10";
            l["offers"] = ReorderFixtures::offer("percentage");
        }) << 0.0 << Fields {{"offer", ""}, {"discper", "null"}, {"tot_discount", "10"}};
        QTest::newRow("no priceperdish: the catalog's price")
            << Change([](Json &l) { l["priceperdish"] = ""; }) << 0.0 << Fields {{"priceperdish", "50"}};
    }
    void lineRebuilt()
    {
        QFETCH(Change, change);
        QFETCH(double, billPercent);
        QFETCH(Fields, expected);
        QString why;
        const std::optional<DishOrderPojo> c = ReorderLines::line(orderLine(changed(change)), billPercent, &why);
        QVERIFY2(c, qPrintable(why));
        const Json j = c->toJson();
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // An array is compared by its dumped text, so the order of its entries and the
            // spelling of its values count. A key missing from the JSON reads as "null".
            const QString got = j.contains(JsonText::toStd(it.key())) ? (j.at(JsonText::toStd(it.key())).is_array()
                                        ? QString::fromStdString(j.at(JsonText::toStd(it.key())).dump())
                                        : JsonText::get(j, JsonText::toStd(it.key()).c_str()))
                                                                      : QStringLiteral("null");
            QVERIFY2(got == it.value(), qPrintable(it.key() + u": "_qs + got));
        }
        // The catalog's taxes and options go with the line.
        QCOMPARE(c->taxlist->size(), c->dishid == u"13" ? 0 : 2);
        // The catalog's two options are expected whether the order chose modifiers or not.
        if (c->dishid == u"11")
            QCOMPARE(c->pre->size(), 2);
    }

    // Lines that are not taken again; only the ones that do not read say why (the rebuild logs it).
    void lineLeftOut_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("logged");
        QTest::newRow("cancelled on the old order") << Change([](Json &l) { l["status"] = "3"; }) << false;
        // The discount equals the line's price of 100, which together with the bogo offer marks
        // the free item. The paid one has no such discount.
        QTest::newRow("free item of buy-one-get-one") << Change([](Json &l) {
            l["discount"] = "100";
            l["offers"] = ReorderFixtures::offer("bogo");
        }) << false;
        QTest::newRow("dish not in the catalog") << Change([](Json &l) { l["dishid"] = "99"; }) << true;
        // Only a whole number above zero is taken as a quantity. The lambda copies the pointer q,
        // which stays valid after the loop because it points to a string literal.
        for (const char *q : {"0", "1.5", "-2", "two", ""})
            QTest::addRow("quantity '%s'", q) << Change([q](Json &l) { l["quantity"] = q; }) << true;
        QTest::newRow("price not a number") << Change([](Json &l) { l["price"] = "n/a"; }) << true;
        QTest::newRow("discount not a number") << Change([](Json &l) { l["discount"] = "n/a"; }) << true;
        QTest::newRow("price without tax not a number")
            << Change([](Json &l) { l["price_without_tax"] = "n/a"; }) << true;
        QTest::newRow("tax amount not a number") << Change([](Json &l) {
            l["taxes_data"] = Json::array({{{"tax_per", "5"}, {"tax_value", "n/a"}}});
        }) << true;
        QTest::newRow("modifier amount not a number")
            << Change([](Json &l) { l["preferences_json"] = Json::array({modifier("a", "Ginger", "n/a", "38", "1")}); })
            << true;
        // Unlike an empty quantity, which counts as 1, a modifier quantity of 0 makes the whole
        // line drop out.
        QTest::newRow("modifier quantity 0")
            << Change([](Json &l) { l["preferences_json"] = Json::array({modifier("a", "Ginger", "40", "38", "0")}); })
            << true;
        QTest::newRow("dish id not a number") << Change([](Json &l) { l["dishid"] = "tea"; }) << true;
    }
    void lineLeftOut()
    {
        QFETCH(Change, change);
        QFETCH(bool, logged);
        // Starting from a non-empty text shows that line() must itself empty the reason when it
        // leaves a line out silently; a reason left untouched would count as logged.
        QString why = u"unset"_qs;
        QVERIFY(!ReorderLines::line(orderLine(changed(change)), 0, &why));
        QCOMPARE(!why.isEmpty(), logged);
    }

    // Line order kept, ids beside their lines; a free item's paid partner stays.
    void orderRebuilt()
    {
        Json paid = ReorderFixtures::line("12", "Kaju Katli", "1", "600");
        Json free = ReorderFixtures::line("12", "Kaju Katli", "1", "600");
        free["discount"] = "600";
        free["offers"] = ReorderFixtures::offer("bogo");
        // Three of the six go: the free item, whose discount of 600 equals its price, dish 99 that
        // the catalog lacks, and the first line of dish 11 with status 3. That leaves 13, 12 and
        // 11 in this order.
        const QList<OrderDetailPojo> lines {orderLine(ReorderFixtures::line("13", "Water", "3", "60")), orderLine(paid),
            orderLine(free), orderLine(ReorderFixtures::line("99", "Mango Kulfi", "2", "180")),
            orderLine(ReorderFixtures::line("11", "Chai", "1", "50", "3")),
            orderLine(ReorderFixtures::line("11", "Chai", "2", "100"))};
        const ReorderLines::Result r = ReorderLines::rebuild(lines, 0);
        QCOMPARE(r.ids, (QList<int> {13, 12, 11}));
        QCOMPARE(r.items.size(), 3);
        QCOMPARE(r.items.at(0).dishname, OptText(u"Plain Water"_qs));
        QCOMPARE(r.items.at(1).price, OptText(u"600.0"_qs));
        QCOMPARE(r.items.at(2).qty, OptText(u"2"_qs));

        const ReorderLines::Result none = ReorderLines::rebuild({}, 10);
        QVERIFY(none.items.isEmpty() && none.ids.isEmpty());
    }

    // Taking off the bill's share (15 - 10 = 5) may change only the cart line. If it reached the
    // order's line, a second rebuild would subtract the share again.
    void lineOfTheDetailStaysAsItWas()
    {
        Json j = ReorderFixtures::line("11", "Chai", "2", "100");
        j["discount"] = "15";
        const QList<OrderDetailPojo> lines {orderLine(j)};
        ReorderLines::rebuild(lines, 10);
        QCOMPARE(lines.first().discount, OptText(u"15"_qs));
    }

    // The map a detail closes with, and what the drawer reads back of it.
    void mapRoundTrip()
    {
        const ReorderLines::Result r
            = ReorderLines::rebuild({orderLine(ReorderFixtures::line("11", "Chai", "2", "100")),
                                        orderLine(ReorderFixtures::line("13", "Water", "1", "20"))},
                0);
        const QVariantMap map = ReorderLines::toMap(r);
        QCOMPARE(map.value(u"action"_qs).toString(), u"reorder"_qs);
        QCOMPARE(map.value(u"ids"_qs).toList(), (QVariantList {11, 13}));
        QCOMPARE(map.value(u"items"_qs).toList().size(), 2);
        const std::optional<ReorderLines::Result> back = ReorderLines::fromMap(map);
        QVERIFY(back);
        QCOMPARE(back->ids, r.ids);
        QCOMPARE(back->items.at(1).dishname, OptText(u"Plain Water"_qs));

        // What a closing screen hands back may be nothing, or something other than a map. Both
        // must read as no re-order, and so must a map with another action.
        QVERIFY(!ReorderLines::fromMap(QVariant()));
        QVERIFY(!ReorderLines::fromMap(u"reorder"_qs));
        QVariantMap other = map;
        other.insert(u"action"_qs, u"cancel"_qs);
        QVERIFY(!ReorderLines::fromMap(other));
        QVariantMap uneven = map;
        // Two items with one id can't be paired, so the map is refused as a whole rather than cut
        // to the shorter list.
        uneven.insert(u"ids"_qs, QVariantList {11});
        QVERIFY(!ReorderLines::fromMap(uneven));
        // A re-order with no lines left is still a re-order: it reads back as an empty result, not
        // as nullopt.
        QVariantMap empty = ReorderLines::toMap({});
        QVERIFY(ReorderLines::fromMap(empty) && ReorderLines::fromMap(empty)->items.isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestReorderLines)
#include "tst_reorderlines.moc"
