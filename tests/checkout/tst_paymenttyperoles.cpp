/*
 * Follows a payment type from the service's JSON entry through parsing and storing to the values
 * its readers get: name, rounding, charge and wallet flag. The fixture helper parses and stores in
 * one step, and the tests then query the table through DBPaymentType. The role test alone needs no
 * storage, as it sets the type name on a bare object.
 */
#include "LogCapture.h"
#include "TestMain.h"
#include "catalog/DBPaymentType.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"

namespace {

// Parses the entry, turns it into a PaymentMode and stores it. The result is the parsed object,
// not a row read back, so a test of the stored form has to query DBPaymentType itself. It returns
// a value, which rules out QVERIFY; qFatal ends the whole test program instead.
PaymentMode storedType(const char *entry)
{
    const std::optional<Json> json = JsonText::parse(QString::fromUtf8(entry));
    // Text that does not parse and JSON that gives no payment mode both end as nullopt, so the
    // single check below covers both.
    const std::optional<PaymentMode> mode = json ? PaymentMode::fromJson(*json) : std::nullopt;
    if (!mode || DBPaymentType::addType(*mode) <= 0)
        qFatal("the payment type fixture did not store");
    return *mode;
}

} // namespace

class TestPaymentTypeRoles : public QObject
{
    Q_OBJECT

private slots:
    void roles_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<bool>("foc");
        QTest::newRow("Cash") << "Cash" << true << false;
        QTest::newRow("CASH") << "CASH" << true << false;
        // The whole name has to match: containing "cash" is not enough.
        QTest::newRow("cash card") << "cash card" << false << false;
        QTest::newRow("foc") << "foc" << false << true;
        // Case matters here, unlike for cash: "CASH" counts as cash, but "FOC" does not count as
        // foc.
        QTest::newRow("FOC") << "FOC" << false << false;
    }
    void roles()
    {
        QFETCH(QString, type);
        PaymentMode m;
        m.type = type;
        // QTEST compares with the named column of the current data row, so these columns need no
        // QFETCH.
        QTEST(m.isCash(), "cash");
        QTEST(m.isFoc(), "foc");
    }

    // What the service sends is stored and read back as every reader compares it.
    void storedForms_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("rounding");
        QTest::addColumn<double>("charge");
        QTest::addColumn<bool>("wallet");
        // The id arrives as the JSON number 12 and is looked up as the text "12" below. The absent
        // flags must read as rounding off, charge 0.0 and no wallet.
        QTest::newRow("number id, no flags")
            << QByteArray(R"({"id":12,"type":"Card"})") << "Card" << false << 0.0 << false;
        QTest::newRow("rounding on, charge")
            << QByteArray(R"({"id":12,"type":"Card","is_rounding_on":"on","per_charge":1.5})") << "Card" << true << 1.5
            << false;
        QTest::newRow("food-court wallet")
            << QByteArray(R"({"id":12,"type":"Campus","fc_wallet_type":"yes"})") << "Campus" << false << 0.0 << true;
        // A decimal comma makes the charge unreadable: "2,5" gives 0.0, neither 2.5 nor 2.
        QTest::newRow("charge not a number")
            << QByteArray(R"({"id":12,"type":"Card","per_charge":"2,5"})") << "Card" << false << 0.0 << false;
    }
    void storedForms()
    {
        QFETCH(QByteArray, entry);
        TestEnv env;
        storedType(entry.constData());
        QTEST(DBPaymentType::getName("12"), "name");
        const QList<PaymentMode> modes = DBPaymentType::getPaymenttype();
        QCOMPARE(modes.size(), 1);
        QTEST(modes[0].isRoundingOn(), "rounding");
        QTEST(modes[0].chargePercent(), "charge");
        QTEST(modes[0].isFoodCourtWallet(), "wallet");
    }

    // A JSON null is kept as the four-letter text "null" in the rounding field, so the reader must
    // treat that text as off and not merely test for a value.
    void storedNullRoundingIsOff()
    {
        TestEnv env;
        storedType(R"({"id":3,"type":"UPI","is_rounding_on":null})");
        const QList<PaymentMode> modes = DBPaymentType::getPaymenttype();
        QCOMPARE(modes[0].is_rounding, OptText("null"));
        QVERIFY(!modes[0].isRoundingOn());
    }

    void unreadableChargeIsKeptAsZero()
    {
        TestEnv env;
        // Has to exist before the entry is parsed, or the message about the charge would be
        // missed.
        LogCapture log;
        const PaymentMode m = storedType(R"({"id":4,"type":"Card","per_charge":"abc"})");
        // The zero is already in the parsed object, so "abc" is replaced during parsing and not
        // when the table is read. Exactly one logged line may mention the field.
        QCOMPARE(m.charge_per, OptText("0"));
        QCOMPARE(log.captured().filter(QStringLiteral("per_charge")).size(), 1);
    }

    // Asks once with an empty table and once with another type stored, so a lookup that fell back
    // to some existing row would fail. QCOMPARE holds null and empty strings equal, so either
    // passes.
    void unknownIdHasNoName()
    {
        TestEnv env;
        QCOMPARE(DBPaymentType::getName("12"), QString());
        storedType(R"({"id":12,"type":"Card"})");
        QCOMPARE(DBPaymentType::getName("13"), QString());
    }

    // The food-court filter against other outlets.
    void foodCourtList_data()
    {
        QTest::addColumn<QString>("outletType");
        QTest::addColumn<bool>("allowOther");
        QTest::addColumn<int>("count");
        // Of the two stored types only Campus has the wallet flag, which leaves 1; the other rows
        // expect both.
        QTest::newRow("food court") << "5" << false << 1;
        QTest::newRow("food court, others allowed") << "5" << true << 2;
        QTest::newRow("restaurant") << "2" << false << 2;
    }
    void foodCourtList()
    {
        QFETCH(QString, outletType);
        QFETCH(bool, allowOther);
        TestEnv env;
        QVERIFY(KeyConst::saveString(SettingKey::OutletType, outletType));
        QVERIFY(KeyConst::saveVal(SettingKey::AllowOtherPaymentMode, allowOther));
        storedType(R"({"id":1,"type":"Cash"})");
        storedType(R"({"id":2,"type":"Campus","fc_wallet_type":"yes"})");
        // QTEST needs the same type as the column, and size() is wider than int on 64-bit
        // platforms, hence the cast.
        QTEST(int(DBPaymentType::getPaymenttype().size()), "count");
    }
};

TAVIKORN_TEST_MAIN(TestPaymentTypeRoles)
#include "tst_paymenttyperoles.moc"
