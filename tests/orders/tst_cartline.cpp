/*
 * Checks how a cart line is written out and read back in its different forms: cart JSON,
 * table-order row, update map for that row, and the held-cart queue. The helpers build a small
 * line, turn values into comparable text and send a line through one of the two stores; the tests
 * then compare texts, so a change in number format counts as a difference. The held-cart path
 * works through the global cart and offer list, which it overwrites. Tests that call toMap create
 * a TestEnv first and keep it alive until they end.
 */
#include "FakeClock.h"
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBDishes.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "orderentry/DBQueue.h"
#include "orderentry/HeldCart.h"
#include "orderentry/OfferHelper.h"
#include "orders/DBOfflineOrderDetail.h"

// A text column of the current data row, read where it is compared.
#define DATA_TEXT(name) (*static_cast<QString *>(QTest::qData(#name, ::qMetaTypeId<QString>())))

namespace {

// The parse result is dereferenced unchecked, so the text must be valid JSON; it is meant for
// literals written in the tests.
Json obj(const char *text)
{
    return *JsonText::parse(QString::fromUtf8(text));
}

// A missing key gives "-" and a present empty value gives "", so a test can tell a key left out
// from a key written empty.
QString at(const Json &j, const char *key)
{
    return j.contains(key) ? JsonText::text(j.at(key)) : QStringLiteral("-");
}

// Fields not named here keep their defaults. The price is optional so that a test can pass a line
// that has none.
DishOrderPojo line(const QString &qty, const OptText &price, const QString &withoutTax)
{
    return DishOrderPojo {.dishid = QStringLiteral("12"), .qty = qty, .price = price, .price_without_tax = withoutTax};
}

// Three dishes: options and two taxes, one tax only, neither.
Json storedDishes()
{
    // The two taxes differ on purpose: one value is the text "5", the other the number 2.5. The
    // dish ids below mix numbers and text in the same way, so the catalog has to accept both.
    const Json vat = {{"id", "1"}, {"text", "VAT"}, {"value", "5"}, {"tax_amount", "1"}};
    const Json service = {{"id", "2"}, {"text", "Service"}, {"value", 2.5}, {"tax_amount", "0"}};
    return Json::array(
        {{{"dishid", 1}, {"cusineid", "4"}, {"dishname", "Pizza"}, {"price", "110"}, {"price_without_tax", "100"},
             {"tax_amt", "10"}, {"preflag", "true"}, {"tax_data", Json::array({vat, service})},
             {"pre",
                 Json::array({{{"preid", 7}, {"pretype", "10"}, {"prenm", "Cheese"}, {"preprice", "20"}},
                     {{"preid", 8}, {"pretype", "10"}, {"prenm", "Olives"}, {"preprice", "5"}, {"type", "Single"}}})},
             {"modifier_cat", Json::array({{{"cat_id", 10}, {"cat_name", "Toppings"}}})}},
            {{"dishid", "2"}, {"cusineid", "4"}, {"dishname", "Tea"}, {"price", "21"}, {"price_without_tax", "20"},
                {"tax_amt", "1"}, {"tax_data", Json::array({vat})}},
            {{"dishid", "3"}, {"cusineid", "5"}, {"dishname", "Water"}, {"price", "10"}}});
}

// An absent list and an empty one give different texts, "<absent>" and "[]", so a comparison also
// catches a list that was dropped instead of emptied.
template <typename T> QString texts(const std::optional<QList<T>> &items)
{
    return items ? JsonText::dump(JsonText::array(*items)) : QStringLiteral("<absent>");
}

// Taxes are dumped through toLocalJson, the counterpart of the TaxData::fromLocalJson that the
// tests read them with.
QString taxTexts(const std::optional<QList<TaxData>> &taxes)
{
    return taxes ? JsonText::dump(JsonText::array(*taxes, [](const TaxData &t) { return t.toLocalJson(); }))
                 : QStringLiteral("<absent>");
}

// The line read back from a store: a table-order row, or the held-cart queue.
std::optional<DishOrderPojo> throughStore(const DishOrderPojo &l, bool tableOrder)
{
    // The queue stores the global cart, not a line passed to it, so the line is first made the
    // whole cart and the offers are emptied.
    if (!tableOrder) {
        AppConst::dishorederlist = {l};
        OfferHelper::offerItemList = {};
        if (HeldCart::park() < 0)
            return std::nullopt;
        // The cart is emptied between parking and restoring; otherwise a restore that did nothing
        // would still leave the line there and look like a success.
        AppConst::dishorederlist = {};
        // value(0) gives a default entry when the queue is empty, instead of reading out of
        // bounds. Exactly one restored line is accepted, so a duplicate counts as a failure too.
        if (!HeldCart::restore(DBQueue::getOrders().value(0)) || AppConst::dishorederlist.size() != 1)
            return std::nullopt;
        return AppConst::dishorederlist[0];
    }
    // The order id "5" is arbitrary. A line whose price is not a number has no row, and the absent
    // result is passed on to the caller.
    const std::optional<Json> row = l.toMap(QStringLiteral("5"));
    if (!row)
        return std::nullopt;
    // The row is fetched by the id the insert returned, so rows already in the table cannot be
    // taken for this one.
    const qint64 id = CatalogSql::insert(DBOfflineOrderDetail::TABLE, JsonText::toVariant(*row).toMap());
    const QList<QVariantMap> rows
        = CatalogSql::select(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(DBOfflineOrderDetail::TABLE), {id});
    // This goes through the overload that takes a database row, with columns as variants, and not
    // through a parsed JSON object.
    return rows.isEmpty() ? std::nullopt : DishOrderPojo::fromLocalJson(rows[0]);
}

} // namespace

// Qt pairs a test with its data function by name, as in cartJsonReadBack and
// cartJsonReadBack_data, so the two must be renamed together. A test with a data function runs
// once for each row.
class TestCartLine : public QObject
{
    Q_OBJECT
private slots:
    // The row's price is quantity times unit price: 2 x 50 gives "100.0" and 2 x 45.5 gives
    // "91.0". The update map's price stays the unit price, "50.0". Numbers are written as the
    // shortest text that reads back to the same double, with ".0" on whole ones.
    void rowPricesAreLineTotalsInShortestForm_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("withoutTax");
        QTest::addColumn<QString>("rowPrice");
        QTest::addColumn<QString>("rowWithoutTax");
        QTest::addColumn<QString>("updatePrice");
        QTest::newRow("whole") << "2"
                               << "50"
                               << "45.5"
                               << "100.0"
                               << "91.0"
                               << "50.0";
        // 3 x 10.10 in doubles is 30.299999999999997, and that is the text expected: nothing is
        // rounded to two decimals. For the same reason the unit price 10.10 becomes "10.1".
        QTest::newRow("outlet decimals ignored") << "3"
                                                 << "10.10"
                                                 << "9.00"
                                                 << "30.299999999999997"
                                                 << "27.0"
                                                 << "10.1";
        // A fractional quantity multiplies like a whole one: 0.5 x 25 is "12.5" and 0.5 x 20 is
        // "10.0".
        QTest::newRow("half") << "0.5"
                              << "25"
                              << "20"
                              << "12.5"
                              << "10.0"
                              << "25.0";
    }
    void rowPricesAreLineTotalsInShortestForm()
    {
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(QString, withoutTax);
        TestEnv env;
        const auto row = line(qty, price, withoutTax).toMap(QStringLiteral("7"));
        QVERIFY(row);
        QCOMPARE(at(*row, "price"), DATA_TEXT(rowPrice));
        QCOMPARE(at(*row, "price_without_tax"), DATA_TEXT(rowWithoutTax));
        // The same key has two meanings: "price" is the line total in toMap and the price of one
        // dish in toUpdateMap.
        QCOMPARE(at(*line(qty, price, withoutTax).toUpdateMap(), "price"), DATA_TEXT(updatePrice));
    }

    // QString() is null while "" is empty but not null. The test uses that difference to tell an
    // absent price from an empty one.
    void rowWithoutNumbersIsNotWritten_data()
    {
        QTest::addColumn<QString>("price");
        QTest::newRow("absent") << QString();
        QTest::newRow("text") << "abc";
        QTest::newRow("empty") << "";
    }
    void rowWithoutNumbersIsNotWritten()
    {
        QFETCH(QString, price);
        TestEnv env;
        // A null text from the data row becomes an absent price; an empty text stays a price that
        // is present but holds no number.
        const DishOrderPojo l = line("2", price.isNull() ? OptText() : OptText(price), "45.5");
        QString error;
        // Such a line gives no row at all, not a row with a zero price, and toMap fills in the
        // reason. toUpdateMap refuses the line as well.
        QVERIFY(!l.toMap(QStringLiteral("7"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!l.toUpdateMap());
    }

    void rowKeysAndFixedValues()
    {
        TestEnv env;
        DishOrderPojo l = line("1", QStringLiteral("10"), "9");
        // The status "2" set here must not reach the row, which is written with "0" below.
        l.status = QStringLiteral("2");
        // This sets changename to a null string. The row then shows the text "null" under dnm,
        // while the cart JSON leaves changename out.
        l.changename = QString();
        const auto row = l.toMap(QStringLiteral("7"));
        const QStringList expected {"order_id", "dish_id", "dnm", "qty", "priceperdish", "price", "price_without_tax",
            "priceper_without_tax", "status", "prefid", "prenm", "discount", "dishcmt", "description", "sold_by",
            "tot_tax", "tax_amt", "purchase_id", "purchase_nm", "use_id", "use_nm", "sort_nm", "unit_id", "unit_nm",
            "weight", "offer", "disamount", "add_time"};
        // The keys are compared as a list in the order they were written, so a key that is moved
        // fails the test just like one that is added or missing.
        QStringList keys;
        for (auto it = row->begin(); it != row->end(); ++it)
            keys << JsonText::fromStd(it.key());
        QCOMPARE(keys, expected);
        QCOMPARE(at(*row, "status"), QStringLiteral("0"));
        QCOMPARE(at(*row, "dnm"), QStringLiteral("null"));
        // The row is stamped with the test clock's time in milliseconds since the epoch, so the
        // exact value can be expected.
        QCOMPARE(at(*row, "add_time"), QString::number(env.clock->now().toMSecsSinceEpoch()));
    }

    // The two forms treat an empty discount differently: the cart JSON keeps it empty, the row
    // writes "0". An absent discount is "0" in both, and a set one keeps its text, so "4.00" does
    // not become "4.0".
    void discountTotalDefaults_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("totDisc");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("row");
        QTest::newRow("absent") << false << ""
                                << "0"
                                << "0";
        QTest::newRow("empty") << true << ""
                               << ""
                               << "0";
        QTest::newRow("set") << true << "4.00"
                             << "4.00"
                             << "4.00";
    }
    void discountTotalDefaults()
    {
        QFETCH(bool, present);
        QFETCH(QString, totDisc);
        TestEnv env;
        DishOrderPojo l = line("1", QStringLiteral("10"), "9");
        if (present)
            l.tot_disc = totDisc;
        QCOMPARE(at(l.toJson(), "tot_discount"), DATA_TEXT(json));
        QCOMPARE(at(*l.toMap("1"), "disamount"), DATA_TEXT(row));
        QCOMPARE(at(*l.toUpdateMap(), "disamount"), DATA_TEXT(row));
    }

    void cartJsonOfAPlainLine()
    {
        DishOrderPojo l = line("1", QStringLiteral("10"), "9");
        // The line says false, yet the cart JSON must say true: toJson does not pass this flag on
        // as it stands.
        l.isnew = false;
        l.changename = QString();
        const Json j = l.toJson();
        // The expected value is empty, not the "-" of a missing key, so max_qty has to be written
        // even though the line has none.
        QCOMPARE(at(j, "max_qty"), QString());
        QCOMPARE(j.at("isnew"), Json(true));
        for (const char *key : {"changename", "mrp", "saving_amt", "pre_array", "pre", "taxdata"})
            QVERIFY2(!j.contains(key), key);
        // The count catches keys that the checks above do not name. Adding a key to a plain line's
        // cart JSON means changing this number.
        QCOMPARE(j.size(), size_t(36));
    }

    // Reading is strict about types: a number as price, a text as isnew or an object as taxdata
    // makes the whole line fail. In the first row a null dish_comment leaves that field absent
    // although "comment" holds a text.
    void cartJsonReadBack_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("comment then null") << R"({"comment":"hot","dish_comment":null,"isnew":false})" << true;
        QTest::newRow("price number") << R"({"price":10})" << false;
        QTest::newRow("isnew text") << R"({"isnew":"true"})" << false;
        QTest::newRow("taxes not a list") << R"({"taxdata":{"id":"1"}})" << false;
    }
    void cartJsonReadBack()
    {
        QFETCH(QString, json);
        QFETCH(bool, ok);
        const auto l = DishOrderPojo::fromJson(*JsonText::parse(json));
        QCOMPARE(bool(l), ok);
        if (ok) {
            QVERIFY(!l->dish_comment);
            QCOMPARE(l->isnew, std::optional<bool>(false));
            // The JSON of this row has no taxdata, and the result is a list that is present and
            // empty, not an absent one.
            QVERIFY(l->taxlist && l->taxlist->isEmpty());
        }
    }

    void cartJsonRoundTrip()
    {
        DishOrderPojo l = line("2", QStringLiteral("60"), "55");
        l.mrp = QStringLiteral("70");
        l.bogoId = QStringLiteral("3_12");
        l.varPojoList = QList<VarPojo> {
            *VarPojo::fromJson(obj(R"({"amount":"10","amount_wt":"9","id":"5","name":"Milk","quantity":"2"})"))};
        l.taxlist = QList<TaxData> {
            *TaxData::fromLocalJson(obj(R"({"id":"1","txt":"VAT","val":"5","tax_amount":"1","tax_value":"2.86"})"))};
        l.pre = QList<Pre> {
            *Pre::fromJson(obj(R"({"preid":"5","pretype":"1","prenm":"Milk","preprice":"10","type":"add"})"))};
        const auto back = DishOrderPojo::fromJson(l.toJson());
        QVERIFY(back);
        QCOMPARE(JsonText::dump(back->toJson()), JsonText::dump(l.toJson()));
        // Comparing the two dumps cannot show a field that toJson leaves out, since it would be
        // missing from both; bogoId is therefore checked on the line itself.
        QCOMPARE(*back->bogoId, QStringLiteral("3_12"));
    }

    // The percentage comes from the stored total: 10 off 200.0 is 10 / 200 x 100, so "5.0". A line
    // with an offer or a zero discount gets none, and a price of 0 gives "0.0" where a plain
    // division would not give a number.
    void storedRowReadBack_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("discper"); // "-" when none
        QTest::newRow("percent") << R"({"id":17,"price":"200.0","disamount":"10","offer":""})"
                                 << "5.0";
        QTest::newRow("offer line") << R"({"id":17,"price":"200.0","disamount":"10","offer":"bogo"})"
                                    << "-";
        QTest::newRow("no discount") << R"({"id":17,"price":"200.0","disamount":"0","offer":null})"
                                     << "-";
        QTest::newRow("free line") << R"({"id":17,"price":"0","disamount":"10"})"
                                   << "0.0";
    }
    void storedRowReadBack()
    {
        QFETCH(QString, row);
        const auto l = DishOrderPojo::fromLocalJson(*JsonText::parse(row));
        QVERIFY(l);
        QCOMPARE(l->discper.value_or(QStringLiteral("-")), DATA_TEXT(discper));
        QCOMPARE(*l->orderdetailid, QStringLiteral("17"));
        // A line read from a row has isnew false, while its cart JSON still says true, as for a
        // plain line.
        QCOMPARE(l->isnew, std::optional<bool>(false));
        QCOMPARE(JsonText::dump(l->toJson().at("isnew")), QStringLiteral("true"));
    }

    // The row keeps its lists as JSON text inside a column. Text that does not parse fails, and so
    // does "{}", which parses but is not a list.
    void storedRowWithBadPriceOrListsFails_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("price text") << R"({"id":1,"price":"n/a","disamount":"10"})";
        QTest::newRow("modifiers not json") << R"({"id":1,"price":"1","var_array":"not json"})";
        QTest::newRow("taxes not a list") << R"({"id":1,"price":"1","taxdata":"{}"})";
    }
    void storedRowWithBadPriceOrListsFails()
    {
        QFETCH(QString, row);
        QString error;
        QVERIFY(!DishOrderPojo::fromLocalJson(*JsonText::parse(row), &error));
        QVERIFY(!error.isEmpty());
    }

    // Lines read one after another, as an order's are: each has its own stored lists whether the
    // line before stored the same texts, others, or texts that failed.
    void storedRowsInTurnKeepTheirOwnLists()
    {
        const QString vat = QStringLiteral(R"([{"id":"1","txt":"VAT","val":"5","tax_amount":"1","tax_value":"2"}])");
        const QString gst = QStringLiteral(R"([{"id":"2","txt":"GST","val":"9","tax_amount":"1","tax_value":"3"}])");
        const QString milk
            = QStringLiteral(R"([{"amount":"10","amount_wt":"9","id":"5","name":"Milk","quantity":"2"}])");
        const QString soy
            = QStringLiteral(R"([{"amount":"12","amount_wt":"11","id":"6","name":"Soy","quantity":"1"}])");
        struct Stored {
            QVariant taxes, vars;
        };
        // The order of these pairs matters. They repeat both texts, change one list at a time,
        // fail on the taxes and then on the modifiers, return to a good pair, and end with empty
        // and null columns. A result carried over from the line before would show up at one of
        // these steps.
        const QList<Stored> order {{vat, milk}, {vat, milk}, {gst, milk}, {gst, soy}, {QStringLiteral("{}"), milk},
            {vat, QStringLiteral("not json")}, {vat, milk}, {QStringLiteral("[]"), QStringLiteral("[]")},
            {vat, QVariant()}, {QVariant(), soy}, {gst, soy}};
        for (qsizetype i = 0; i < order.size(); ++i) {
            const Stored &s = order[i];
            QVariantMap row {{"id", i}, {"price", "1"}, {"taxdata", s.taxes}, {"var_array", s.vars}};
            // The expected list is parsed afresh from this row's own text, so it does not depend
            // on the rows read before. A null column stands for an empty list, not for a failure.
            const auto expectTaxes = s.taxes.isNull()
                ? std::optional<QList<TaxData>>(QList<TaxData>())
                : JsonText::readListText<TaxData>(s.taxes.toString(), TaxData::fromLocalJson, nullptr);
            const auto expectVars = s.vars.isNull()
                ? std::optional<QList<VarPojo>>(QList<VarPojo>())
                : JsonText::readListText<VarPojo>(s.vars.toString(), VarPojo::fromJson, nullptr);
            QString error;
            const auto l = DishOrderPojo::fromLocalJson(row, &error);
            // One unreadable list is enough to fail the whole line, even when the other list is
            // good.
            QCOMPARE(bool(l), expectTaxes && expectVars);
            if (!l) {
                QVERIFY(!error.isEmpty());
                continue;
            }
            QCOMPARE(taxTexts(l->taxlist), taxTexts(expectTaxes));
            QCOMPARE(texts(l->varPojoList), texts(expectVars));
        }
    }

    void multipliedModifiersSurviveTheRow()
    {
        TestEnv env;
        DishOrderPojo l = line("1", QStringLiteral("30"), "28");
        l.varPojoList = QList<VarPojo> {
            *VarPojo::fromJson(obj(R"({"amount":"10","amount_wt":"9.5","id":"5","name":"Milk","quantity":"2"})"))};
        l.taxlist = QList<TaxData> {
            *TaxData::fromLocalJson(obj(R"({"id":"1","txt":"VAT","val":"5","tax_amount":"1","tax_value":"1.43"})"))};
        const auto row = l.toMap(QStringLiteral("7"));
        // Amounts are stored multiplied by the modifier's quantity: 10 x 2 is "20.0" and 9.5 x 2
        // is "19.0". The quantity stays "2" beside them, so after reading back the amount is the
        // total and no longer the price of one.
        QCOMPARE(at(*row, "var_array"),
            QStringLiteral(R"([{"amount":"20.0","amount_wt":"19.0","id":"5","name":"Milk","quantity":"2"}])"));
        Json stored = *row;
        // toMap writes no id, so one is added here to make the map look like a row the database
        // has stored.
        stored["id"] = 3;
        const auto back = DishOrderPojo::fromLocalJson(stored);
        QVERIFY(back);
        QCOMPARE(*back->varPojoList->at(0).amount, QStringLiteral("20.0"));
        QCOMPARE(JsonText::dump(back->taxlist->at(0).toLocalJson()), JsonText::dump(l.taxlist->at(0).toLocalJson()));
    }

    void updateClearsEmptiedModifiersAndTaxes()
    {
        DishOrderPojo l = line("1", QStringLiteral("100"), "95");
        // An empty list has to be written as "[]"; leaving the key out of the update would keep
        // the old modifiers in the row. The taxes, not set on this line, are written the same way.
        l.varPojoList = QList<VarPojo> {};
        const auto upd = l.toUpdateMap();
        QVERIFY(upd);
        QCOMPARE(at(*upd, "var_array"), QStringLiteral("[]"));
        QCOMPARE(at(*upd, "taxdata"), QStringLiteral("[]"));
        QCOMPARE(at(*upd, "price"), QStringLiteral("100.0"));
    }

    // A line made from a dish as the catalog stores it holds the dish's own records; its chosen
    // variant (two of the first option), the options and the taxes survive the store.
    void lineFromAStoredDishKeepsItsRecords_data()
    {
        QTest::addColumn<int>("dishId");
        QTest::addColumn<bool>("tableOrder"); // else the held-cart queue
        QTest::addColumn<QString>("variant"); // the chosen modifiers read back; "[]" when none
        QTest::addColumn<bool>("optionsKept"); // the table-order row has no options: the loader reads them again
        const QString two = R"([{"amount":"20","amount_wt":"20","id":"7","name":"Cheese","quantity":"2"}])";
        // The table-order row multiplies, so 20 with quantity 2 is read back as "40.0". The
        // held-cart queue returns the amounts and their texts unchanged.
        const QString twoStored = R"([{"amount":"40.0","amount_wt":"40.0","id":"7","name":"Cheese","quantity":"2"}])";
        const QString none = QStringLiteral("[]");
        QTest::newRow("options and taxes, held cart") << 1 << false << two << true;
        QTest::newRow("options and taxes, table order") << 1 << true << twoStored << false;
        QTest::newRow("one tax, held cart") << 2 << false << none << true;
        QTest::newRow("one tax, table order") << 2 << true << none << false;
        QTest::newRow("plain, table order") << 3 << true << none << false;
    }
    void lineFromAStoredDishKeepsItsRecords()
    {
        QFETCH(int, dishId);
        QFETCH(bool, tableOrder);
        QFETCH(QString, variant);
        QFETCH(bool, optionsKept);
        TestEnv env;
        QString error;
        QVERIFY2(DBDishes::addDishes(storedDishes(), &error), qPrintable(error));
        const std::optional<DishPojo> dish = DBDishes::getDishData(QString::number(dishId));
        QVERIFY(dish);

        DishOrderPojo l = DishOrderPojo::setData(*dish);
        // A new line starts with the dish's options and taxes, compared here before either store
        // is involved.
        QCOMPARE(texts(l.pre), texts(std::optional(dish->pre)));
        QCOMPARE(taxTexts(l.taxlist), taxTexts(std::optional(dish->taxData)));
        QCOMPARE(l.taxlist->size(), dish->taxData.size());
        // The list is set even for a dish without options: the append below needs a list to exist,
        // and the expected text is "[]" rather than "<absent>".
        l.varPojoList = QList<VarPojo> {};
        if (!dish->pre.isEmpty()) {
            const Pre &first = dish->pre.first();
            // The amount is the price of one option, with the quantity kept apart, so the expected
            // texts show which store multiplies.
            l.varPojoList->append(VarPojo {.id = first.preid,
                .name = first.prenm,
                .amount = first.preprice,
                .amountWt = first.preprice,
                .quantity = QStringLiteral("2")});
            l.prefid = first.preid;
            l.prenm = QStringLiteral("2 X ") + *first.prenm;
        }

        const std::optional<DishOrderPojo> back = throughStore(l, tableOrder);
        QVERIFY(back);
        QCOMPARE(texts(back->varPojoList), variant);
        QCOMPARE(taxTexts(back->taxlist), taxTexts(l.taxlist));
        // The table-order row does not carry the options, so an empty list is expected from it.
        QCOMPARE(texts(back->pre), optionsKept ? texts(l.pre) : QStringLiteral("[]"));
        QCOMPARE(back->prefid, l.prefid);
        QCOMPARE(back->prenm, l.prenm);
        QCOMPARE(back->dishid, dish->dishid);
    }

    void copyOwnsItsLists()
    {
        DishOrderPojo src = line("2", QStringLiteral("10"), "9");
        src.taxlist = QList<TaxData> {*TaxData::fromLocalJson(obj(R"({"id":"1"})"))};
        src.org_price = QMap<QString, QString> {{"price", "10"}};
        src.bogoId = QStringLiteral("b");
        // The copy's lists, price map and quantity are changed next, and the source must keep its
        // own values. If the two shared a list, the source would show two taxes.
        DishOrderPojo copy = DishOrderPojo::setData(src);
        copy.taxlist->append(*TaxData::fromLocalJson(obj(R"({"id":"2"})")));
        (*copy.org_price)["price"] = QStringLiteral("9");
        copy.qty = QStringLiteral("1");
        QCOMPARE(src.taxlist->size(), 1);
        QCOMPARE(src.org_price->value("price"), QStringLiteral("10"));
        QCOMPARE(*src.qty, QStringLiteral("2"));
        QCOMPARE(*copy.bogoId, QStringLiteral("b"));
        QCOMPARE(copy.taxlist->size(), 2);
    }
};

TAVIKORN_TEST_MAIN(TestCartLine)
#include "tst_cartline.moc"
