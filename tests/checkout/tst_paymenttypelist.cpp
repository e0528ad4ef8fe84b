/*
 * Checks the payment type list as read back from the catalog table: empty without rows, narrowed
 * to wallet types at a food court, and with the wallet flag put into one form. Rows are inserted
 * straight into the table, so a test decides exactly which columns hold what. Every test creates
 * its TestEnv first, then writes settings and rows, and reads the list last.
 */
#include "TestMain.h"
#include "catalog/CatalogSql.h"
#include "catalog/DBPaymentType.h"
#include "core/KeyConst.h"

#include <QStringList>

namespace {

// An invalid wallet leaves the column out of the insert altogether, which is how a row with no
// flag is made. A failing QVERIFY returns from this helper only; the calling test is marked failed
// but runs on.
void addPaymentType(const QString &id, const QString &name, const QVariant &wallet)
{
    QVariantMap row {{QStringLiteral("payment_type_id"), id}, {QStringLiteral("type"), name},
        {QStringLiteral("is_rounding"), QStringLiteral("0")}, {QStringLiteral("charge_per"), QStringLiteral("0")}};
    if (wallet.isValid())
        row.insert(QStringLiteral("foodcout_wallet"), wallet);
    QVERIFY(CatalogSql::insert(DBPaymentType::TABLE, row) > 0);
}

QStringList paymentTypeIds(const QList<PaymentMode> &modes)
{
    QStringList ids;
    for (const PaymentMode &m : modes)
        ids.append(m.id.value_or(QStringLiteral("<none>")));
    return ids;
}

} // namespace

class TestPaymentTypeList : public QObject
{
    Q_OBJECT

private slots:
    void emptyTableGivesNoTypes()
    {
        TestEnv env;
        QVERIFY(DBPaymentType::getPaymenttype().isEmpty());
    }

    // A food-court outlet offers only its wallet types unless the other modes are allowed.
    void foodCourtWallets_data()
    {
        QTest::addColumn<QString>("outletType");
        QTest::addColumn<bool>("allowOther");
        QTest::addColumn<QStringList>("ids");
        // Insertion order of the rows in the test below; only 1 and 2 carry the "yes" flag, so the
        // filtered list is 1, 2.
        const QStringList all {"3", "1", "7", "2"};
        QTest::newRow("food court") << "5" << false << QStringList {"1", "2"};
        QTest::newRow("food court, other modes allowed") << "5" << true << all;
        QTest::newRow("restaurant") << "1" << false << all;
        QTest::newRow("outlet type unset") << "" << false << all;
    }
    void foodCourtWallets()
    {
        QFETCH(QString, outletType);
        QFETCH(bool, allowOther);
        QFETCH(QStringList, ids);
        TestEnv env;
        // For the empty case the setting is not written at all, so the row tests an absent outlet
        // type, not a stored empty one.
        if (!outletType.isEmpty())
            QVERIFY(KeyConst::saveString("outlet_type", outletType));
        QVERIFY(KeyConst::saveVal("allow_other_payment_mode", allowOther));
        // Stored out of id order: the list keeps the table's order.
        addPaymentType("3", "Cash", "no");
        addPaymentType("1", "Campus wallet", "yes");
        addPaymentType("7", "Card", QVariant());
        addPaymentType("2", "Staff wallet", "yes");
        QCOMPARE(paymentTypeIds(DBPaymentType::getPaymenttype()), ids);
    }

    // A row's wallet flag reads as "no" when it is missing or empty; the rest as stored.
    void rowFields_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("wallet");
        QTest::newRow("yes") << QVariant("yes") << "yes";
        QTest::newRow("no") << QVariant("no") << "no";
        QTest::newRow("empty") << QVariant("") << "no";
        // Unlike in addPaymentType, the column stays in the inserted map here, with an invalid
        // value.
        QTest::newRow("null") << QVariant() << "no";
    }
    void rowFields()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, wallet);
        TestEnv env;
        QVERIFY(CatalogSql::insert(DBPaymentType::TABLE,
                    {{"payment_type_id", "4"}, {"type", "UPI"}, {"is_rounding", "1"}, {"charge_per", "2.5"},
                        {"foodcout_wallet", stored}})
            > 0);
        const QList<PaymentMode> modes = DBPaymentType::getPaymenttype();
        // Must come before the indexing below: a failed QCOMPARE leaves the test, so modes[0] is
        // not touched on an empty list.
        QCOMPARE(modes.size(), 1);
        QCOMPARE(modes[0].id, OptText("4"));
        QCOMPARE(modes[0].type, OptText("UPI"));
        QCOMPARE(modes[0].is_rounding, OptText("1"));
        QCOMPARE(modes[0].charge_per, OptText("2.5"));
        QCOMPARE(modes[0].foodcout_wallet, OptText(wallet));
    }
};

TAVIKORN_TEST_MAIN(TestPaymentTypeList)
#include "tst_paymenttypelist.moc"
