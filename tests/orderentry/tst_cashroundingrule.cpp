/*
 * Checks how a bill amount is rounded for rule tags and steps stored as JSON numbers. Each data
 * row makes its own TestEnv, saves the rule under the RoundingInfo setting and only then lets a
 * new RoundHelper format the amount. The row then compares the text, the rule read back and the
 * static id and step that the helper publishes. A second test switches the formatter to three
 * decimal places, where the rule no longer changes the amount.
 */
#include "TestMain.h"
#include "catalog/RoundHelper.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

class TestCashRoundingRule : public QObject
{
    Q_OBJECT

private slots:
    void applyRoundFormat_data()
    {
        // The rule is an int so it can be compared with helper.rule(). The step stays a text
        // because it is both pasted into the JSON and compared with lastValInterval.
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("step");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("rounded");
        QTest::newRow("no fraction") << 1 << "1" << 12.0 << "12.00";
        QTest::newRow("1: 12.5 up") << 1 << "1" << 12.5 << "13.00";
        QTest::newRow("2: 12.5 down") << 2 << "1" << 12.5 << "12.00";
        QTest::newRow("3: 12.01 up") << 3 << "1" << 12.01 << "13.00";
        QTest::newRow("4: 12.01 down") << 4 << "1" << 12.01 << "12.00";
        QTest::newRow("half 1: 12.24") << 1 << "0.5" << 12.24 << "12.00";
        QTest::newRow("half 1: 12.25") << 1 << "0.5" << 12.25 << "12.50";
        QTest::newRow("half 1: 12.75") << 1 << "0.5" << 12.75 << "13.00";
        QTest::newRow("half 2: 12.25") << 2 << "0.5" << 12.25 << "12.00";
        QTest::newRow("half 2: 12.26") << 2 << "0.5" << 12.26 << "12.50";
        QTest::newRow("half 2: 12.76") << 2 << "0.5" << 12.76 << "13.00";
        QTest::newRow("half 3: 12.5") << 3 << "0.5" << 12.5 << "12.50";
        QTest::newRow("half 3: 12.51") << 3 << "0.5" << 12.51 << "13.00";
        QTest::newRow("half 4: 12.49") << 4 << "0.5" << 12.49 << "12.00";
        QTest::newRow("half 4: 12.5") << 4 << "0.5" << 12.5 << "12.50";
        QTest::newRow("0.05 1: 12.32") << 1 << "0.05" << 12.32 << "12.30";
        QTest::newRow("0.05 1: 12.33") << 1 << "0.05" << 12.33 << "12.35";
        QTest::newRow("0.05 1: 12.37") << 1 << "0.05" << 12.37 << "12.35";
        QTest::newRow("0.05 1: 12.38") << 1 << "0.05" << 12.38 << "12.40";
        // An amount already on a multiple of 0.05 must stay, although neither 12.35 nor 12.3 has
        // an exact binary form.
        QTest::newRow("0.05 1: 12.35 stays") << 1 << "0.05" << 12.35 << "12.35";
        QTest::newRow("0.05 1: 12.3 stays") << 1 << "0.05" << 12.3 << "12.30";
        QTest::newRow("0.05 3: 12.31") << 3 << "0.05" << 12.31 << "12.35";
        QTest::newRow("0.05 3: 12.36") << 3 << "0.05" << 12.36 << "12.40";
        QTest::newRow("0.05 4: 12.34") << 4 << "0.05" << 12.34 << "12.30";
        QTest::newRow("0.05 4: 12.36") << 4 << "0.05" << 12.36 << "12.35";
        QTest::newRow("step 0.1 unchanged") << 1 << "0.1" << 12.37 << "12.37";
        QTest::newRow("step 5 unchanged") << 1 << "5" << 12.37 << "12.37";
        // The amount is left alone, but helper.rule() must still report 9.
        QTest::newRow("unknown rule") << 9 << "1" << 12.37 << "12.37";
        QTest::newRow("negative only formatted") << 1 << "1" << -12.5 << "-12.50";
    }
    void applyRoundFormat()
    {
        QFETCH(int, rule);
        QFETCH(QString, step);
        QFETCH(double, amount);
        TestEnv env;
        // %2 stands without quotes, so the step is stored as a number: rule 2 and step 0.5 give
        // "val_interval":0.5.
        const QString info
            = QStringLiteral("{\"rule_tag\":\"%1\",\"val_interval\":%2,\"rounding_id\":4}").arg(rule).arg(step);
        QVERIFY(KeyConst::saveString(SettingKey::RoundingInfo, info));
        RoundHelper helper;
        // QTEST fetches the expected text from the "rounded" column itself, which is why there is
        // no QFETCH for it.
        QTEST(helper.applyRoundFormat(amount), "rounded");
        QCOMPARE(helper.rule(), rule);
        QCOMPARE(RoundHelper::lastRoundingId, QString("4"));
        QCOMPARE(RoundHelper::lastValInterval, step);
    }

    void threeDecimalPlacesNeverRound()
    {
        TestEnv env;
        QVERIFY(KeyConst::saveString(SettingKey::RoundingInfo, "{\"rule_tag\":1,\"val_interval\":1}"));
        // The places come from the formatter's source, as the app points it at the order screen's.
        PrintFormat::setDecimalSource([] { return QStringLiteral("3"); });
        RoundHelper helper;
        QCOMPARE(helper.applyRoundFormat(12.5), QString("12.500"));
        // The source is static and this class has no cleanup(), so it is cleared here. The rows of
        // applyRoundFormat() expect two places without setting a source.
        PrintFormat::setDecimalSource({});
    }
};

TAVIKORN_TEST_MAIN(TestCashRoundingRule)
#include "tst_cashroundingrule.moc"
