// A bill amount under the outlet's cash-rounding rule.
#include "LogCapture.h"
#include "TestMain.h"
#include "catalog/RoundHelper.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "core/SettingKeys.h"

#include <memory>

namespace {

void storeRule(const Json &rule, const Json &step, const Json &id = "2")
{
    const Json info {{"val_interval", step}, {"rule_tag", rule}, {"rounding_id", id}};
    QVERIFY(KeyConst::saveString(SettingKey::RoundingInfo, JsonText::dump(info)));
}

} // namespace

class TestCashRounding : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    // Runs before each data row as well as each plain test, so no rule stored by one row reaches
    // the next. Two decimal places are the precondition for every rounded result below.
    void init()
    {
        env = std::make_unique<TestEnv>();
        PrintFormat::setDecimalSource([] { return QStringLiteral("2"); });
    }
    // The decimal source is static and would outlive the test. Clearing it here, which also
    // happens after a failed check, spares threeDecimalPlacesOnlyFormat() from undoing its own
    // source.
    void cleanup()
    {
        PrintFormat::setDecimalSource({});
        env.reset();
    }

    void roundsByRuleAndStep_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("step");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("rounded");
        // 12.0 is a multiple of all three steps, so none of the four rules may move it.
        for (const char *step : {"1", "0.5", "0.05"})
            for (const char *rule : {"1", "2", "3", "4"})
                QTest::addRow("12.0, step %s rule %s", step, rule) << rule << step << 12.0 << "12.00";

        // The row name is built from the amount, step and rule, so a failure shows its whole
        // input.
        const auto row = [](const char *rule, const char *step, double amount, const char *rounded) {
            QTest::addRow("%s, step %s rule %s", qPrintable(JsonText::number(amount)), step, rule)
                << rule << step << amount << rounded;
        };
        // Rules 1 and 2 go to the nearer multiple and differ in the exact middle: 12.5 becomes
        // 13.00 under rule 1 and 12.00 under rule 2. Rule 3 goes up from 12.01, and rule 4 goes
        // down even from 12.99.
        row("1", "1", 12.5, "13.00");
        row("2", "1", 12.5, "12.00");
        row("1", "1", 12.49, "12.00");
        row("2", "1", 12.51, "13.00");
        row("3", "1", 12.01, "13.00");
        row("4", "1", 12.01, "12.00");
        row("4", "1", 12.99, "12.00");

        // The middles are now 12.25 and 12.75. Rule 1 sends them up and rule 2 sends them down.
        row("1", "0.5", 12.24, "12.00");
        row("1", "0.5", 12.25, "12.50");
        row("1", "0.5", 12.74, "12.50");
        row("1", "0.5", 12.75, "13.00");
        row("2", "0.5", 12.25, "12.00");
        row("2", "0.5", 12.26, "12.50");
        row("2", "0.5", 12.75, "12.50");
        row("2", "0.5", 12.76, "13.00");
        row("3", "0.5", 12.01, "12.50");
        row("3", "0.5", 12.5, "12.50");
        row("3", "0.5", 12.51, "13.00");
        row("4", "0.5", 12.49, "12.00");
        row("4", "0.5", 12.5, "12.50");
        row("4", "0.5", 12.99, "12.50");
        // Between two bands: the lower band's result.
        row("1", "0.5", 12.245, "12.00");
        // 12.255 is already past the middle, but the bands are counted in hundredths: 12.25 still
        // goes down and 12.26 is the first to go up.
        row("2", "0.5", 12.255, "12.00");

        // Whole hundredths never hit a middle here: 12.32 is 0.02 above 12.30 and 12.33 is 0.02
        // below 12.35, so rules 1 and 2 agree.
        row("1", "0.05", 12.32, "12.30");
        row("1", "0.05", 12.33, "12.35");
        row("1", "0.05", 12.37, "12.35");
        row("1", "0.05", 12.38, "12.40");
        row("2", "0.05", 12.33, "12.35");
        row("2", "0.05", 12.38, "12.40");
        row("1", "0.05", 12.35, "12.35");
        row("1", "0.05", 12.3, "12.30");
        row("3", "0.05", 12.31, "12.35");
        row("3", "0.05", 12.36, "12.40");
        row("4", "0.05", 12.34, "12.30");
        row("4", "0.05", 12.36, "12.35");
        row("1", "0.05", 12.075, "12.05");
        row("2", "0.05", 12.375, "12.35");

        // Sums whose binary noise would otherwise choose the band.
        row("4", "0.05", 3 * 4.1, "12.30");
        // In binary this sum is slightly more than 3.3. Taken literally, rule 3 would push it up
        // to 3.35.
        row("3", "0.05", 1.1 + 2.2, "3.30");
        row("2", "0.5", 3 * 5.42, "16.50");
        row("1", "0.5", 3 * 5.58, "16.50");

        // What no rule covers.
        row("1", "0.1", 12.37, "12.37");
        row("1", "5", 12.37, "12.37");
        row("5", "1", 12.37, "12.37");
        row("nearest", "1", 12.37, "12.37");
        row("1", "", 12.37, "12.37");
        row("1", "0.05", -12.37, "-12.37");
        // A negative amount is only formatted, even with a valid rule and step.
        row("3", "1", -0.5, "-0.50");
    }

    void roundsByRuleAndStep()
    {
        QFETCH(QString, rule);
        QFETCH(QString, step);
        QFETCH(double, amount);
        QFETCH(QString, rounded);
        storeRule(JsonText::toStd(rule), JsonText::toStd(step));
        RoundHelper helper;
        QCOMPARE(helper.applyRoundFormat(amount), rounded);
    }

    void readsNumbersAsWellAsTexts()
    {
        storeRule(1, 0.5, 7);
        RoundHelper helper;
        QCOMPARE(helper.applyRoundFormat(12.8), u"13.00"_qs);
        QCOMPARE(helper.rule(), 1);
        QCOMPARE(helper.step(), 0.5);
        QCOMPARE(RoundHelper::lastRoundingId, u"7"_qs);
        QCOMPARE(RoundHelper::lastValInterval, u"0.5"_qs);
    }

    void publishesTheRuleAsStored()
    {
        // The published step keeps its stored spelling "0.50", while the rounding treats it as
        // 0.5: 20.1 goes up to 20.50.
        storeRule("3", "0.50", "12");
        RoundHelper helper;
        QCOMPARE(helper.applyRoundFormat(20.1), u"20.50"_qs);
        QCOMPARE(RoundHelper::lastRoundingId, u"12"_qs);
        QCOMPARE(RoundHelper::lastValInterval, u"0.50"_qs);
    }

    void threeDecimalPlacesOnlyFormat()
    {
        // Replaces the two places set by init(). Rule 3 with step 1 would otherwise turn 12.37
        // into 13.00, yet the rule's id is still published.
        PrintFormat::setDecimalSource([] { return QStringLiteral("3"); });
        storeRule("3", "1");
        RoundHelper helper;
        QCOMPARE(helper.applyRoundFormat(12.37), u"12.370"_qs);
        QCOMPARE(RoundHelper::lastRoundingId, u"2"_qs);
    }

    void noRuleStoredOnlyFormats_data()
    {
        QTest::addColumn<QString>("info");
        QTest::newRow("nothing stored") << "";
        QTest::newRow("not JSON") << "nearest";
        QTest::newRow("a list") << "[1, 0.5]";
    }

    void noRuleStoredOnlyFormats()
    {
        QFETCH(QString, info);
        // The static texts are filled as if an earlier rule had been read, so the checks below
        // show that the helper empties them and does not leave an old id behind.
        RoundHelper::lastRoundingId = u"2"_qs;
        RoundHelper::lastValInterval = u"0.5"_qs;
        QVERIFY(KeyConst::saveString(SettingKey::RoundingInfo, info));
        LogCapture log;
        RoundHelper helper;
        QCOMPARE(helper.applyRoundFormat(12.37), u"12.37"_qs);
        QVERIFY(RoundHelper::lastRoundingId.isEmpty());
        QVERIFY(RoundHelper::lastValInterval.isEmpty());
        QVERIFY(log.contains(u"roundinfo"_qs));
    }
};

TAVIKORN_TEST_MAIN(TestCashRounding)
#include "tst_cashrounding.moc"
