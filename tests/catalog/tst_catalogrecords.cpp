/*
 * Checks how the catalogue record types move between three shapes: service JSON, the object's
 * optional text members, and the column map used for storage. The tests build a record with
 * fromJson, then inspect toJson for key order and toMap for stored columns, and most go back
 * through fromMap to see which members survive. The two directions are not symmetrical: some
 * defaults appear only on one side, and some members never reach the map. Malformed field types
 * must make fromJson return nothing.
 */
#include "TestMain.h"
#include "catalog/CuisineGroupPojo.h"
#include "catalog/CuisinePojo.h"
#include "catalog/DiscountPojo.h"
#include "catalog/ItemCmtPojo.h"
#include "catalog/PaymentMode.h"
#include "catalog/UnitPojo.h"

namespace {
Json parse(const char *text)
{
    return *JsonText::parse(QByteArray(text));
}
// Lists keys in iteration order, so comparing with a QStringList checks the order of the output as
// well as its content. The expected lists are not alphabetical, so the Json type has to keep
// insertion order.
QStringList keysOf(const Json &obj)
{
    QStringList keys;
    for (auto it = obj.begin(); it != obj.end(); ++it)
        keys << JsonText::fromStd(it.key());
    return keys;
}
} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row.
class TestCatalogRecords : public QObject
{
    Q_OBJECT
private slots:
    void categoryReadsTheServiceForm()
    {
        TestEnv env;
        const auto c = CuisinePojo::fromJson(parse(R"({"cuisine_id": 12, "cuisine_name": "Soups", "tax_id": null})"));
        QVERIFY(c);
        // The numeric id 12 becomes the text "12", and the absent item count becomes "0". An
        // explicit null, as in tax_id, leaves the member unset.
        QCOMPARE(c->cuisineId, OptText(QStringLiteral("12")));
        QCOMPARE(c->itemCount, OptText(QStringLiteral("0")));
        QVERIFY(!c->cuisineImage && !c->taxId);
        // Unset members still get a key, so all six appear although the input had only three.
        QCOMPARE(keysOf(c->toJson()),
            QStringList({"cuisine_id", "cuisine_name", "cuisine_image", "item_pricing", "tax_id", "item_count"}));
        const CuisinePojo back = CuisinePojo::fromMap(c->toMap());
        QCOMPARE(back.cuisineName, OptText(QStringLiteral("Soups")));
        // The "0" default belongs to fromJson. The map does not carry the count, so a record
        // rebuilt from it has none.
        QVERIFY(!back.itemCount && !back.itemPricing);
        QCOMPARE(c->toMap().size(), 3);

        QString why;
        // Numbers are accepted for the id but not for the name, and a rejection must also fill in
        // the reason.
        QVERIFY(!CuisinePojo::fromJson(parse(R"({"cuisine_id": 1, "cuisine_name": 5})"), &why));
        QVERIFY(!why.isEmpty());
    }

    void groupsUnitsAndCommentsRoundTrip()
    {
        TestEnv env;
        const auto g = CuisineGroupPojo::fromJson(parse(R"({"id": 4, "name": "Drinks", "category_id": "1,2"})"));
        QVERIFY(g);
        QCOMPARE(CuisineGroupPojo::fromMap(g->toMap()).catIds, OptText(QStringLiteral("1,2")));
        QCOMPARE(JsonText::dump(g->toJson()), QStringLiteral(R"({"id":"4","name":"Drinks","category_id":"1,2"})"));

        const auto u = UnitPojo::fromJson(parse(R"({"purchased_unit_id": 7, "purchased_unit_name": "Kilogram",
            "purchased_unit_display_name": "kg", "used_unit_id": 9, "used_unit_name": "Gram",
            "used_unit_display_name": "g", "used_unit": "1000"})"));
        QVERIFY(u);
        // Comparing the two JSON forms covers the whole unit at once: a field lost in the map
        // would show up as a difference.
        const UnitPojo ub = UnitPojo::fromMap(u->toMap());
        QCOMPARE(ub.toJson(), u->toJson());

        const auto c = ItemCmtPojo::fromJson(parse(R"({"id": 3, "comment": "no onion", "sort_by": 1, "status": "1"})"));
        QVERIFY(c);
        QCOMPARE(keysOf(c->toJson()), QStringList({"id", "comment", "sort_by", "status"}));
        const ItemCmtPojo cb = ItemCmtPojo::fromMap(c->toMap());
        QCOMPARE(cb.id, OptText(QStringLiteral("3")));
        // Sort order and status are in the JSON but do not come back from the map, so storing a
        // comment drops them.
        QVERIFY(!cb.sortBy && !cb.status && !cb.selected);
    }

    void offerKindAndOptionalColumns_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("storedKind");
        QTest::addColumn<bool>("hasMax");
        QTest::addColumn<bool>("hasMinBalance");
        // The service kind "bill_amt_wise" is stored as "Bill Amount", and the next row shows that
        // a missing kind is stored the same way. Other kinds, such as the loyalty one, keep their
        // text.
        QTest::newRow("bill amount kind") << R"({"id":1,"bill_amt":"100","type":"bill_amt_wise"})"
                                          << "Bill Amount" << false << false;
        QTest::newRow("no kind") << R"({"id":1,"bill_amt":"100","max_amt_discount":"50"})"
                                 << "Bill Amount" << true << false;
        // An empty balance counts as no balance, so its column is left out of the map rather than
        // written as an empty string.
        QTest::newRow("loyalty, empty balance")
            << R"({"id":2,"type":"loyalty_points_wise","minimum_loyalty_balance":""})"
            << "loyalty_points_wise" << false << false;
        QTest::newRow("loyalty with balance") << R"({"id":2,"type":"loyalty_points_wise","minimum_loyalty_balance":10})"
                                              << "loyalty_points_wise" << false << true;
    }
    void offerKindAndOptionalColumns()
    {
        QFETCH(QString, json);
        QFETCH(QString, storedKind);
        QFETCH(bool, hasMax);
        QFETCH(bool, hasMinBalance);
        TestEnv env;
        const auto d = DiscountPojo::fromJson(*JsonText::parse(json));
        QVERIFY(d);
        const QVariantMap row = d->toMap();
        QCOMPARE(row.value("offer_type").toString(), storedKind);
        QCOMPARE(row.contains("max_amount"), hasMax);
        QCOMPARE(row.contains("min_loyalty_bal"), hasMinBalance);
        // A row read back from a table lacking the column keeps the member unset (no cap).
        QVariantMap stored = row;
        // For a missing key value() yields an invalid QVariant, so this line adds the column with
        // a null value; a cap such as "50" is written back unchanged. fromMap must read that null
        // as unset, not as an empty text.
        stored.insert("max_amount", stored.value("max_amount")); // NULL when not written
        const DiscountPojo back = DiscountPojo::fromMap(stored);
        // The rebuilt type is the stored text, so "bill_amt_wise" comes back as "Bill Amount".
        QCOMPARE(back.type, OptText(storedKind));
        QCOMPARE(bool(back.maxAmtDiscount), hasMax);
    }

    void offerJsonOrderAndStrictStrings()
    {
        TestEnv env;
        const auto d = DiscountPojo::fromJson(parse(R"({"id":5,"name":"Ten off","discount_type":"amount",
            "discount_amt":"10","bill_amt":"200"})"));
        QVERIFY(d);
        QCOMPARE(keysOf(d->toJson()),
            QStringList({"id", "name", "discount_type", "discount_percentage", "discount_amt", "bill_amt", "item_id",
                "max_amt_discount", "type", "minimum_loyalty_balance"}));
        // The "Bill Amount" fallback applies to the map only; in JSON an offer without a kind
        // keeps a null type.
        QVERIFY(d->toJson()["type"].is_null());
        // A numeric bill amount rejects the whole offer, unlike the numeric loyalty balance 10
        // accepted above.
        QVERIFY(!DiscountPojo::fromJson(parse(R"({"id":5,"bill_amt":200})")));
    }

    void paymentModeDefaults_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("rounding");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QString>("wallet");
        // Without a rounding flag the column holds the four-letter text "null". A real null would
        // turn into an empty string in the comparison and fail.
        QTest::newRow("bare, numeric id") << R"({"id":12,"type":"Cash"})"
                                          << "12"
                                          << "null"
                                          << "0"
                                          << "no";
        QTest::newRow("empty wallet") << R"({"id":"3","type":"Card","is_rounding_on":"on","fc_wallet_type":""})"
                                      << "3"
                                      << "on"
                                      << "0"
                                      << "no";
        // A numeric charge is stored as text, here "2.5". A null wallet type ends up as "no", just
        // like an empty or absent one.
        QTest::newRow("null wallet, charge") << R"({"id":"4","type":"UPI","per_charge":2.5,"fc_wallet_type":null})"
                                             << "4"
                                             << "null"
                                             << "2.5"
                                             << "no";
        QTest::newRow("wallet") << R"({"id":"5","type":"FC","is_rounding_on":"off","fc_wallet_type":"yes"})"
                                << "5"
                                << "off"
                                << "0"
                                << "yes";
    }
    void paymentModeDefaults()
    {
        QFETCH(QString, json);
        QFETCH(QString, id);
        QFETCH(QString, rounding);
        QFETCH(QString, charge);
        QFETCH(QString, wallet);
        TestEnv env;
        const auto p = PaymentMode::fromJson(*JsonText::parse(json));
        QVERIFY(p);
        const QVariantMap row = p->toMap();
        QCOMPARE(row.value("payment_type_id").toString(), id);
        QCOMPARE(row.value("is_rounding").toString(), rounding);
        QCOMPARE(row.value("charge_per").toString(), charge);
        QCOMPARE(row.value("foodcout_wallet").toString(), wallet);
        // The id is stored under payment_type_id, so a plain "id" key must not appear in the row.
        QVERIFY(!row.contains("id"));
        // Although null is accepted for the wallet type, a number there rejects the record.
        QVERIFY(!PaymentMode::fromJson(parse(R"({"id":1,"type":"x","fc_wallet_type":1})")));
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a source
// file, not a header.
TAVIKORN_TEST_MAIN(TestCatalogRecords)
#include "tst_catalogrecords.moc"
