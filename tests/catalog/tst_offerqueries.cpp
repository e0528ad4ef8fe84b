/*
 * Checks which stored offers each DBDiscount query returns for a given bill amount or loyalty
 * balance. Tests that use the shared fixture load it through addOffer, which sends JSON through
 * DiscountPojo into the database, then query it and compare the ids in order. Each test creates
 * its TestEnv before touching DBDiscount, and the exact expected lists rely on no offers being
 * there beforehand.
 */
#include "TestMain.h"
#include "catalog/DBDiscount.h"

namespace {

// A failed QVERIFY here returns from this helper alone, so the calling test goes on, though it is
// already marked as failed.
void addOffer(const char *json)
{
    const auto offer = DiscountPojo::fromJson(*JsonText::parse(QByteArray(json)));
    QVERIFY(offer);
    QVERIFY(DBDiscount::addDiscount(*offer) > 0);
}

void addFixture()
{
    addOffer(R"({"id":"a","discount_type":"percentage","bill_amt":"100"})");
    addOffer(R"({"id":"b","discount_type":"free_items","bill_amt":"50","type":"bill_amt_wise"})");
    addOffer(R"({"id":"c","discount_type":"complementary","bill_amt":"50"})");
    // Offers d to g have a threshold that is not a number, is missing or is empty. They belong to
    // no expected list, so none of them may be read as a threshold of 0.
    addOffer(R"({"id":"d","discount_type":"amount","bill_amt":"abc"})");
    addOffer(R"({"id":"e","discount_type":"amount","bill_amt":"12abc"})");
    addOffer(R"({"id":"f","discount_type":"amount"})");
    addOffer(R"({"id":"g","discount_type":"amount","bill_amt":""})");
    // With no discount_type, h must still appear in both the bill and the dine-in lists.
    addOffer(R"({"id":"h","bill_amt":"0"})");
    addOffer(R"({"id":"i","discount_type":"amount","bill_amt":" 30.50 "})");
    addOffer(R"({"id":"l1","discount_type":"amount","type":"loyalty_points_wise","minimum_loyalty_balance":"20"})");
    // The balance is a JSON number here and a string in l1; both must match at 20.
    addOffer(R"({"id":"l2","discount_type":"free_items","type":"loyalty_points_wise","minimum_loyalty_balance":20})");
    addOffer(R"({"id":"l3","discount_type":"amount","type":"loyalty_points_wise"})");
    addOffer(R"({"id":"l4","discount_type":"amount","type":"loyalty_points_wise","minimum_loyalty_balance":"x"})");
    // The threshold of 0 would let r into every bill list, so its absence there shows that the
    // type is checked too.
    addOffer(R"({"id":"r","type":"reelo_offer","bill_amt":"0"})");
    addOffer(R"({"id":"bg","type":"bingage_offer"})");
    addOffer(R"({"id":"v","type":"volm_offer"})");
}

// An offer without an id shows up as "?" instead of vanishing from the comparison.
QStringList ids(const QList<DiscountPojo> &list)
{
    QStringList out;
    for (const DiscountPojo &d : list)
        out << d.id.value_or("?");
    return out;
}

} // namespace

class TestOfferQueries : public QObject
{
    Q_OBJECT
private slots:
    void offersReached_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("equal amount reaches") << "bill" << 100.0 << QStringList {"a", "b", "c", "h", "i"};
        QTest::newRow("just below") << "bill" << 99.99 << QStringList {"b", "c", "h", "i"};
        QTest::newRow("trimmed decimal threshold") << "bill" << 30.5 << QStringList {"h", "i"};
        QTest::newRow("zero reaches only \"0\"") << "bill" << 0.0 << QStringList {"h"};
        QTest::newRow("dine-in drops free and complementary") << "dinein" << 100.0 << QStringList {"a", "h", "i"};
        QTest::newRow("loyalty equal balance") << "loyalty" << 20.0 << QStringList {"l1", "l2"};
        // The empty result also shows that l3, with no balance, and l4, with "x", do not count as
        // needing 0 points.
        QTest::newRow("loyalty below") << "loyalty" << 19.5 << QStringList {};
        // A balance of 1000 covers both thresholds of 20, so l2 is dropped for being free_items,
        // not for its balance.
        QTest::newRow("loyalty dine-in") << "loyaltyDinein" << 1000.0 << QStringList {"l1"};
        QTest::newRow("reelo") << "reelo" << 0.0 << QStringList {"r"};
        QTest::newRow("bingage") << "bingage" << 0.0 << QStringList {"bg"};
        QTest::newRow("volm") << "volm" << 0.0 << QStringList {"v"};
    }
    // The last three queries take no amount, so their rows carry 0.0 as filler. A query name that
    // matches no branch ends up in getVolm.
    void offersReached()
    {
        QFETCH(QString, query);
        QFETCH(double, amount);
        QFETCH(QStringList, expected);
        TestEnv env;
        addFixture();
        QList<DiscountPojo> got;
        if (query == "bill")
            got = DBDiscount::discountList(amount);
        else if (query == "dinein")
            got = DBDiscount::discountListDinIn(amount);
        else if (query == "loyalty")
            got = DBDiscount::getLoyaltyOffers(amount);
        else if (query == "loyaltyDinein")
            got = DBDiscount::getLoyaltyOffers(amount, true);
        else if (query == "reelo")
            got = DBDiscount::getDiscountByType();
        else if (query == "bingage")
            got = DBDiscount::getBingage();
        else
            got = DBDiscount::getVolm();
        QCOMPARE(ids(got), expected);
    }

    void readBackKindAndCap()
    {
        TestEnv env;
        addFixture();
        const QList<DiscountPojo> bill = DBDiscount::discountList(100);
        // The positions follow the order of the expected lists above: at 100, bill[0] is a and
        // bill[1] is b; at 20 points, index 1 is l2.
        QCOMPARE(bill[1].type, OptText("Bill Amount")); // sent as bill_amt_wise
        QVERIFY(!bill[0].maxAmtDiscount);
        QCOMPARE(DBDiscount::getLoyaltyOffers(20)[1].minimumLoyaltyBalance, OptText("20"));
    }

    void bingageExists()
    {
        TestEnv env;
        QVERIFY(!DBDiscount::isBingageExist());
        addOffer(R"({"id":"a","bill_amt":"1"})");
        addOffer(R"({"id":"l1","type":"loyalty_points_wise","minimum_loyalty_balance":"2"})");
        QVERIFY(!DBDiscount::isBingageExist());
        addOffer(R"({"id":"bg","type":"bingage_offer"})");
        QVERIFY(DBDiscount::isBingageExist());
        QVERIFY(DBDiscount::deleteAll());
        QVERIFY(!DBDiscount::isBingageExist());
        // An amount far above the threshold of 1 ensures that the list is empty because of the
        // deletion.
        QVERIFY(DBDiscount::discountList(1e9).isEmpty());
    }
};

TAVIKORN_TEST_MAIN(TestOfferQueries)
#include "tst_offerqueries.moc"
