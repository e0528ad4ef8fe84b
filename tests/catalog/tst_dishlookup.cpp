/*
 * Checks how dishes are read back from the store through DBDishes: paging, category filters, text
 * search, barcode scans, offer rules, packages and the buy-one-get-one match. Each test slot first
 * creates its own TestEnv, writes rows straight into the tables with SQL, then calls a look-up and
 * compares ids or fields. Because rows bypass DBDishes on the way in, a look-up is measured
 * against known stored text. Slots ending in _data supply the table of cases for the slot of the
 * same name. Two kinds of shared state also steer results: settings written through KeyConst and
 * the cart lists held in AppConst.
 */
#include "CategoryFixtures.h"
#include "TestMain.h"
#include "catalog/DBCuisine.h"
#include "catalog/DBDishes.h"
#include "catalog/DishOrderPojo.h"
#include "core/AppConst.h"
#include "core/DbSchema.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"

#include <QSqlQuery>

namespace {

// Text fields start as null strings, which addRow stores as SQL NULL, so a test names only the
// columns it cares about. Designated initializers must follow the declaration order, so reordering
// these fields breaks the calls below.
struct Row {
    QString dishid = {};
    QString cusineid = QStringLiteral("1");
    QString name = {};
    QString barcode = {};
    QString offer = {};
    QString discount = {};
    QString bestSelling = QStringLiteral("false");
    QString itemType = {};
    QString productNo = {};
    QString batch = {};
};

// Rows get their place in stored order from the order of the calls, which several expected lists
// rely on. A failing QVERIFY in here leaves only this helper; the calling test is marked failed
// but runs on.
void addRow(const Row &r)
{
    QSqlQuery q(DBCuisine::database());
    q.prepare(QStringLiteral("INSERT INTO tblDishItemNew (dishid, cusineid, dishnmae, barcode_no, offer, discount, "
                             "best_selling, extra2, prodct_no, batch_no) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The values are bound by position, so this list has to keep the same order as the column list
    // above. Note that itemType goes into extra2. A null string becomes NULL, while an empty but
    // non-null one stays empty text.
    for (const QString &v :
        {r.dishid, r.cusineid, r.name, r.barcode, r.offer, r.discount, r.bestSelling, r.itemType, r.productNo, r.batch})
        q.addBindValue(v.isNull() ? QVariant() : QVariant(v));
    QVERIFY(q.exec());
}

// A dish without an id shows up as "?" instead of being dropped, so the list keeps its length and
// the mismatch is visible in the failure output.
QStringList ids(const QList<DishPojo> &dishes)
{
    QStringList out;
    for (const DishPojo &d : dishes)
        out << d.dishid.value_or("?");
    return out;
}

// Offers are stored as JSON text in the offer column. These differ in type and discount_type, the
// two fields that separate the cases in offerRules_data.
const char *kItemOffer = R"({"type":"item_wise","discount_type":"percentage"})";
const char *kMemberOffer = R"({"type":"membership_card_wise","discount_type":"amount"})";
// Needs three pieces in total of dishes 20 and 21. The blank after the comma is deliberate input:
// dish 21 must still be recognised.
const char *kBogoOffer
    = R"({"id":"9","type":"item_wise","discount_type":"bogo","paid_item_min_qty":"3","paid_item_id":"20, 21"})";

// Builds one cart line. Without a bogoId the field keeps its default, which marks the line as not
// yet claimed by an offer.
DishOrderPojo line(const char *dishid, const char *qty, bool isnew = true, const char *bogoId = nullptr)
{
    DishOrderPojo l;
    l.dishid = QString::fromLatin1(dishid);
    l.qty = QString::fromLatin1(qty);
    l.isnew = isnew;
    if (bogoId)
        l.bogoId = QString::fromLatin1(bogoId);
    return l;
}

} // namespace

class TestDishLookup : public QObject
{
    Q_OBJECT
private slots:
    // Paging must count dishes, not joined rows. Page 2 of 100 out of 250 dishes is 101 to 200,
    // even though category 1 is stored twice.
    void pagesCountDishes()
    {
        TestEnv env;
        CategoryFixtures::addCategory("1", "Mains");
        CategoryFixtures::addCategory("1", "Mains again"); // a repeated id must not repeat dishes
        for (int i = 1; i <= 250; ++i)
            addRow({.dishid = QString::number(i), .cusineid = i % 2 ? "1" : "2", .name = "dish"});
        QStringList expected;
        for (int i = 101; i <= 200; ++i)
            expected << QString::number(i);
        QCOMPARE(ids(DBDishes::getDishes("-1", 100, 2)), expected);
        // Paging needs both the size and the page number; with either one missing, all 250 dishes
        // come back.
        QCOMPARE(DBDishes::getDishes("-1", 100).size(), 250);
        QCOMPARE(DBDishes::getDishes("-1", std::nullopt, 2).size(), 250);

        // Odd ids belong to category 1, which makes 125 dishes. Page 2 of 100 therefore holds the
        // last 25 and starts with the 101st odd number, 2 * 101 - 1 = 201.
        const QList<DishPojo> odd = DBDishes::getDishes("1", 100, 2);
        QCOMPARE(odd.size(), 25);
        QCOMPARE(odd.first().dishid, OptText("201"));
        QCOMPARE(odd.first().cusinenm, OptText("Mains"));
        // Category 2 is not stored: its dishes keep an empty name.
        QCOMPARE(DBDishes::getDishes("2", 10, 1).first().cusinenm, OptText(QString()));
    }

    // A page reads its rows by column position, a single dish by column name: every column of a
    // row, each holding its own text, reads the same both ways.
    void rowsReadByPositionAsByName()
    {
        TestEnv env;
        CategoryFixtures::addCategory("3", "Soups");
        QStringList columns = DbSchema::columns(DbSchema::Dishes);
        // The row id is left for the database to assign; every other column of the schema gets a
        // value, so a newly added column is covered without touching this test.
        columns.removeOne(QStringLiteral("id"));
        for (int dish = 1; dish <= 2; ++dish) {
            QSqlQuery q(DBCuisine::database());
            q.prepare(QStringLiteral("INSERT INTO tblDishItemNew (%1) VALUES (%2)")
                          .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')));
            for (const QString &c : columns) {
                QVariant v = QStringLiteral("%1-%2").arg(c).arg(dish);
                // Most columns hold their own name plus the dish number, such as "batch_no-1", so
                // two swapped positions give different text. The exceptions need a usable value:
                // ids that can be looked up, and JSON where the column is parsed. Dish 2 has a
                // NULL offer to cover that reading as well.
                if (c == u"dishid")
                    v = QString::number(dish);
                else if (c == u"cusineid")
                    v = QStringLiteral("3");
                else if (c == u"tax_data")
                    v = QStringLiteral(R"([{"id":"1","text":"VAT","value":"5","tax_amount":"%1"}])").arg(dish);
                else if (c == u"offer")
                    v = dish == 1 ? QVariant(QString::fromLatin1(kItemOffer)) : QVariant();
                q.addBindValue(v);
            }
            QVERIFY(q.exec());
        }
        const QList<DishPojo> page = DBDishes::getDishes("3", 10, 1);
        QCOMPARE(page.size(), 2);
        for (const DishPojo &read : page) {
            const DishPojo byName = DBDishes::dishInfo(*DBDishes::getItemById(*read.dishid), true);
            // Comparing the JSON dumps covers every field that toJson writes in one step.
            QCOMPARE(JsonText::dump(read.toJson()), JsonText::dump(byName.toJson()));
            QCOMPARE(read.cusinenm, OptText("Soups"));
        }
        // Anchors the comparison to known values, since both ways of reading could agree and still
        // be wrong.
        QCOMPARE(page.first().batchNo, OptText("batch_no-1"));
        QCOMPARE(page.first().taxData.size(), 1);
    }

    // Covers the special category values: "0" and "-1" give all dishes and "-2" the best sellers.
    // The isItemAlpha setting sorts by name for "0" and for a real category, while "-1" keeps the
    // stored order.
    void categoriesAndOrder()
    {
        TestEnv env;
        addRow({.dishid = "1", .name = "cherry"});
        addRow({.dishid = "2", .cusineid = "3", .name = "Banana", .bestSelling = "true"});
        addRow({.dishid = "3", .name = "apple"});
        KeyConst::saveVal("isItemAlpha", true);
        // The name order ignores case: apple, Banana, cherry. A plain byte comparison would put
        // the capital B first and give 2, 3, 1.
        QCOMPARE(ids(DBDishes::getDishes("0")), QStringList({"3", "2", "1"}));
        QCOMPARE(ids(DBDishes::getDishes("-1")), QStringList({"1", "2", "3"}));
        QCOMPARE(ids(DBDishes::getDishes("1")), QStringList({"3", "1"}));
        QCOMPARE(ids(DBDishes::getDishes("-2")), QStringList({"2"}));
        KeyConst::saveVal("isItemAlpha", false);
        QCOMPARE(ids(DBDishes::getDishes("0")), QStringList({"1", "2", "3"}));
        // Blanks around the ids are accepted, and the result follows the stored order, not the
        // order asked for.
        QCOMPARE(ids(DBDishes::getItemList(" 3, 1")), QStringList({"1", "3"}));
        QVERIFY(DBDishes::getItemList("").isEmpty());
    }

    void nameSearchReadsFourColumns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("name, any case") << "FRIES" << QStringList({"1"});
        QTest::newRow("batch") << "B-7" << QStringList({"5"});
        // One text can hit different columns in different dishes: dish 1 by its product number 77,
        // dish 5 by its batch B-77.
        QTest::newRow("product and batch, stored order") << "77" << QStringList({"1", "5"});
        QTest::newRow("barcode") << "0555" << QStringList({"3"});
        // The underscore stands for exactly one character, as in SQL LIKE, so "c_ke" finds cake.
        QTest::newRow("one-letter wildcard") << "c_ke" << QStringList({"4"});
        QTest::newRow("empty text") << "" << QStringList({"1", "2", "3", "4", "5"});
        QTest::newRow("nothing") << "pizza" << QStringList();
    }

    void nameSearchReadsFourColumns()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        TestEnv env;
        CategoryFixtures::addCategory("1", "Mains");
        addRow({.dishid = "1", .name = "O'Brien fries", .barcode = "0123", .productNo = "77"});
        addRow({.dishid = "2", .name = "tea", .barcode = "555"});
        addRow({.dishid = "3", .name = "coffee", .barcode = "0555"});
        addRow({.dishid = "4", .name = "cake"});
        addRow({.dishid = "5", .name = "soup", .batch = "B-77"});
        const QList<DishPojo> dishes = DBDishes::filterItems(text);
        QCOMPARE(ids(dishes), found);
        // Search results must carry the category name too, not just the columns of the dish row.
        for (const DishPojo &d : dishes)
            QCOMPARE(d.cusinenm, OptText("Mains"));
    }

    // The search held in memory answers exactly as the database's own LIKE over the four columns.
    void nameSearchAgreesWithTheDatabase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII folded") << "fRiEs";
        QTest::newRow("accented letters are not folded") << "CAFÉ";
        QTest::newRow("accented, as stored") << "Café";
        // Dish 1 has a name ending in "fries" and the barcode 0123. Searching the columns glued
        // together without a separator would wrongly find it.
        QTest::newRow("across two columns never matches") << "fries0123";
        QTest::newRow("a number in a product number") << "77";
        QTest::newRow("a hit in several columns counts once") << "555";
        QTest::newRow("percent is a pattern") << "%ri";
        QTest::newRow("quote") << "'b";
        QTest::newRow("last dish, last column") << "9999";
        QTest::newRow("nothing") << "zz";
    }
    void nameSearchAgreesWithTheDatabase()
    {
        QFETCH(QString, text);
        TestEnv env;
        addRow({.dishid = "1", .name = "O'Brien fries", .barcode = "0123", .productNo = "77"});
        addRow({.dishid = "2", .name = "Café latte", .barcode = "555", .productNo = "555"});
        // The null name becomes NULL in the table. A NULL column must not stop a hit in another
        // one: "555" still finds this dish by its barcode.
        addRow({.dishid = "3", .name = QString(), .barcode = "0555"});
        addRow({.dishid = "4", .name = "CAFÉ noir", .batch = "B-77"});
        addRow({.dishid = "5", .name = "soup", .productNo = "9999"});
        QSqlQuery q(DBCuisine::database());
        q.prepare(QStringLiteral("SELECT dishid FROM tblDishItemNew WHERE dishnmae LIKE ? OR batch_no LIKE ? "
                                 "OR barcode_no LIKE ? OR prodct_no LIKE ? ORDER BY id"));
        // The same pattern is bound once for each of the four placeholders. Wildcards inside the
        // text stay active, so "%ri" is searched as "%%ri%".
        for (int i = 0; i < 4; ++i)
            q.addBindValue(QLatin1Char('%') + text + QLatin1Char('%'));
        QVERIFY(q.exec());
        QStringList expected;
        while (q.next())
            expected << q.value(0).toString();
        QCOMPARE(ids(DBDishes::filterItems(text)), expected);
    }

    // What is searched follows every change of the stored dishes, a rolled-back one too.
    void nameSearchFollowsTheCatalog()
    {
        TestEnv env;
        addRow({.dishid = "1", .name = "tea"});
        QCOMPARE(ids(DBDishes::filterItems("tea")), QStringList({"1"}));
        addRow({.dishid = "2", .name = "green tea"});
        QCOMPARE(ids(DBDishes::filterItems("tea")), QStringList({"1", "2"}));
        {
            // The transaction is never committed, so leaving this block rolls it back. Dish 3 must
            // be found while it is open and be gone afterwards, which a search copy refreshed only
            // on inserts would miss.
            DbTransaction tx;
            addRow({.dishid = "3", .name = "iced tea"});
            QCOMPARE(ids(DBDishes::filterItems("tea")), QStringList({"1", "2", "3"}));
        }
        QCOMPARE(ids(DBDishes::filterItems("tea")), QStringList({"1", "2"}));
        // addDishes replaces the stored dishes: afterwards only 7 is found, and dishes 1 and 2 are
        // gone.
        QVERIFY(DBDishes::addDishes(Json::array({{{"dishid", "7"}, {"dishname", "masala tea"}}})));
        QCOMPARE(ids(DBDishes::filterItems("tea")), QStringList({"7"}));
        QVERIFY(DBDishes::deleteAll());
        QCOMPARE(ids(DBDishes::filterItems("tea")), QStringList());
    }

    void searchAndScans()
    {
        TestEnv env;
        addRow({.dishid = "1", .name = "O'Brien fries", .barcode = "0123", .productNo = "77"});
        addRow({.dishid = "2", .name = "tea", .barcode = "555"});
        addRow({.dishid = "3", .name = "coffee", .barcode = "0555"});
        addRow({.dishid = "4", .name = "cake", .barcode = "9O'Brien"});
        // filterItems1 does not find dish 4, whose only hit is in the barcode, whereas filterItems
        // does.
        QCOMPARE(ids(DBDishes::filterItems1("'Brien")), QStringList({"1"}));
        QCOMPARE(ids(DBDishes::filterItems("'Brien")), QStringList({"1", "4"}));
        // The quote and the SQL words are matched as ordinary text, so nothing is found. Were they
        // run as part of the statement, the condition would hold for every dish.
        QCOMPARE(ids(DBDishes::filterItems("%' OR 1=1 --")), QStringList());
        // A scan without a direct match is tried again with a leading zero: 123 finds the stored
        // 0123.
        QCOMPARE(DBDishes::getItemByBarcode("123")->dishid, OptText("1"));
        QCOMPARE(DBDishes::getItemByBarcode("555")->dishid, OptText("2")); // direct match is not retried
        QVERIFY(!DBDishes::getItemByBarcode("999"));
        QCOMPARE(DBDishes::getItemByProductNo("77")->dishid, OptText("1"));
        QVERIFY(!DBDishes::getItemByProductNo("78"));

        const auto raw = DBDishes::getItemById("2");
        QVERIFY(raw);
        QCOMPARE(raw->value("barcode_no").toString(), QStringLiteral("555"));
        // The raw row has a key for a NULL column such as offer, but must not expose the helper
        // column cat_name_lookup.
        QVERIFY(raw->contains("offer") && !raw->contains("cat_name_lookup"));
        QVERIFY(!DBDishes::getItemById("9"));
        QCOMPARE(DBDishes::getCuisineId("3"), QStringLiteral("1"));
        QCOMPARE(DBDishes::getCuisineId("9"), QString());
        QCOMPARE(DBDishes::getDisheName("2"), QStringLiteral("tea"));
        QCOMPARE(DBDishes::getDisheName("9"), QString());
    }

    void offerRules_data()
    {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<bool>("allow");
        QTest::addColumn<bool>("offerKept");
        QTest::addColumn<bool>("memberOfferKept"); // through getMembershipOffer
        // The setting decides only over item offers in ordinary reads. Membership offers come out
        // solely through getMembershipOffer, which ignores the setting, and a bogo offer is
        // withheld on both routes.
        QTest::newRow("item offer, setting on") << kItemOffer << true << true << true;
        QTest::newRow("item offer, setting off") << kItemOffer << false << false << true;
        QTest::newRow("bogo, setting on") << kBogoOffer << true << false << false;
        QTest::newRow("membership, setting on") << kMemberOffer << true << false << true;
        QTest::newRow("membership, setting off") << kMemberOffer << false << false << true;
    }
    void offerRules()
    {
        QFETCH(QString, offer);
        QFETCH(bool, allow);
        QFETCH(bool, offerKept);
        QFETCH(bool, memberOfferKept);
        TestEnv env;
        KeyConst::saveVal("allow_item_offer", allow);
        addRow({.dishid = "1", .name = "x", .barcode = "1", .offer = offer, .discount = "5"});
        // The same dish is read by five routes that must apply the same offer rule. Its name,
        // barcode and id are chosen so that each route finds it.
        const QList<std::optional<DishPojo>> reads {DBDishes::getDishes("0").value(0),
            DBDishes::getItemList("1").value(0), DBDishes::filterItems("x").value(0), DBDishes::getItemByBarcode("1"),
            DBDishes::getDishData("1")};
        for (const auto &dish : reads) {
            QVERIFY(dish);
            QCOMPARE(dish->offers.value_or(QString()), offerKept ? offer : QString());
        }
        // With the setting off, the stored discount of 5 must disappear together with the offer.
        if (!allow)
            QCOMPARE(reads[0]->discountAmount.value_or(QString()), QString());
        QCOMPARE(DBDishes::getMembershipOffer("1").offers.value_or(QString()), memberOfferKept ? offer : QString());
    }

    // The two look-ups report an unknown id differently: getMembershipOffer returns a dish with no
    // id and empty lists, getDishData returns no value at all.
    void missingDishes()
    {
        TestEnv env;
        const DishPojo empty = DBDishes::getMembershipOffer("5");
        QVERIFY(!empty.dishid && empty.pre.isEmpty() && empty.comboItem.isEmpty());
        QVERIFY(!DBDishes::getDishData("5"));
    }

    // The two tblcombo rows point to dish 8 by dish_id and fill both comboItem and packageItem.
    // The flags are the texts "true" and "false", not booleans.
    void packageReadsItsMembers()
    {
        TestEnv env;
        addRow({.dishid = "8", .name = "box", .itemType = "package"});
        addRow({.dishid = "9", .name = "plain"});
        QSqlQuery q(DBCuisine::database());
        QVERIFY(q.exec("INSERT INTO tblcombo (combo_id, combo_name, combo_qty, dish_id) VALUES ('1','a','1','8'),"
                       "('2','b','1','8')"));
        const auto box = DBDishes::getDishData("8");
        QVERIFY(box);
        QCOMPARE(box->comboItem.size(), 2);
        QCOMPARE(box->packageItem.size(), 2);
        QCOMPARE(box->comboFlag, OptText("true"));
        QCOMPARE(box->packageFlag, OptText("true"));
        QCOMPARE(box->preflag, OptText("false"));
        const auto plain = DBDishes::getDishData("9");
        QCOMPARE(plain->comboFlag, OptText("false"));
        QCOMPARE(plain->packageFlag, OptText("false"));
        // Other look-ups never read the related rows.
        QVERIFY(DBDishes::getItemList("8").first().comboItem.isEmpty());
    }

    void buyOneGetOne_data()
    {
        QTest::addColumn<QList<DishOrderPojo>>("cart");
        QTest::addColumn<QList<int>>("selIds");
        QTest::addColumn<int>("qty"); // -1: no offer
        QTest::addColumn<QString>("positions");
        // The offer belongs to dish 10 and asks for dishes 20 and 21, so the usual cart holds all
        // three ids.
        const QList<int> sel {10, 20, 21};
        QTest::newRow("exactly the minimum")
            << QList<DishOrderPojo> {line("10", "1"), line("20", "2"), line("21", "1")} << sel << 3 << "1,2";
        QTest::newRow("one short") << QList<DishOrderPojo> {line("20", "2")} << sel << -1 << "";
        QTest::newRow("sent lines do not count")
            << QList<DishOrderPojo> {line("20", "2"), line("21", "5", false)} << sel << -1 << "";
        QTest::newRow("claimed lines do not count")
            << QList<DishOrderPojo> {line("20", "2"), line("21", "5", true, "9_20")} << sel << -1 << "";
        // The quantity reported is the whole amount found, 4, not the minimum of 3.
        QTest::newRow("above the minimum") << QList<DishOrderPojo> {line("21", "4")} << sel << 4 << "0";
        QTest::newRow("dish not in the cart ids")
            << QList<DishOrderPojo> {line("21", "4")} << QList<int> {21} << -1 << "";
        // Each line is cut to whole pieces before adding: 2.5 and 0.9 count as 2 + 0 = 2. Adding
        // first would give 3.4 and wrongly grant the offer.
        QTest::newRow("weighed line counts whole pieces")
            << QList<DishOrderPojo> {line("20", "2.5"), line("21", "0.9")} << sel << -1 << "";
    }
    void buyOneGetOne()
    {
        QFETCH(QList<DishOrderPojo>, cart);
        QFETCH(QList<int>, selIds);
        QFETCH(int, qty);
        QFETCH(QString, positions);
        TestEnv env;
        addRow({.dishid = "10", .name = "pizza", .offer = kBogoOffer});
        // A second dish with an identical offer; the result must still name dish 10, the one asked
        // about.
        addRow({.dishid = "11", .name = "other", .offer = kBogoOffer});
        AppConst::dishorederlist = cart;
        AppConst::selidlist = selIds;
        const auto offer = DBDishes::bogoOffersByItem(line("10", "1"));
        // The cart lists are shared state, so they are emptied before any check: a failing check
        // returns at once and would leave this cart behind for the next case.
        AppConst::dishorederlist.clear();
        AppConst::selidlist.clear();
        if (qty < 0) {
            QVERIFY(!offer);
            return;
        }
        QVERIFY(offer);
        // In the result, paid_item_id is the dish asked about instead of the stored "20, 21"; the
        // untouched offer text remains available under origin.
        QCOMPARE(JsonText::get(*offer, "paid_item_id"), QStringLiteral("10"));
        QVERIFY((*offer)["cart_paid_item_qty"].is_number());
        QCOMPARE((*offer)["cart_paid_item_qty"].get<int>(), qty);
        QCOMPARE(JsonText::get(*offer, "cart_paid_item_pos"), positions);
        QCOMPARE(JsonText::get(*offer, "origin"), QString::fromLatin1(kBogoOffer));
        QCOMPARE(JsonText::get(*offer, "id"), QStringLiteral("9"));
    }
};

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// here, after the class.
TAVIKORN_TEST_MAIN(TestDishLookup)
#include "tst_dishlookup.moc"
