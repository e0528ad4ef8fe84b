// The cash rounding read back from an order's rounding JSON.
#include "TestMain.h"
#include "catalog/RoundHelper.h"
#include "core/PrintFormat.h"

class TestRoundHelper : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every row, so a decimal source left by a test that stopped early cannot change
    // the two decimals the rows expect.
    void init() { PrintFormat::setDecimalSource({}); }

    void extractRoundJSON_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("rounding");
        QTest::newRow("a rounding") << "{\"cash_rounding\":\"0.3\",\"original_total\":\"482.7\"}"
                                    << "0.30";
        QTest::newRow("a negative rounding") << "{\"cash_rounding\":\"-0.3\"}"
                                             << "-0.30";
        // The value may be a JSON number as well as a text; both come back as text with the
        // outlet's decimals.
        QTest::newRow("a number") << "{\"cash_rounding\":0.25}"
                                  << "0.25";
        QTest::newRow("0") << "{\"cash_rounding\":\"0\"}"
                           << "";
        QTest::newRow("0.00") << "{\"cash_rounding\":\"0.00\"}"
                              << "";
        // Zero is judged after rounding to the printed decimals: 0.001 at two places is 0.00, so
        // the result is empty, as it is for a plain 0.
        QTest::newRow("rounds to 0") << "{\"cash_rounding\":\"0.001\"}"
                                     << "";
        QTest::newRow("empty value") << "{\"cash_rounding\":\"\"}"
                                     << "";
        QTest::newRow("null value") << "{\"cash_rounding\":null}"
                                    << "";
        QTest::newRow("no value") << "{\"rounding_id\":\"3\"}"
                                  << "";
        QTest::newRow("not a number") << "{\"cash_rounding\":\"abc\"}"
                                      << "";
        QTest::newRow("empty text") << ""
                                    << "";
        QTest::newRow("not JSON") << "cash_rounding"
                                  << "";
        // Valid JSON that is not an object has no rounding to read and gives the same empty text
        // as broken JSON.
        QTest::newRow("a list") << "[0.3]"
                                << "";
    }

    void extractRoundJSON()
    {
        QFETCH(QString, json);
        QFETCH(QString, rounding);
        QCOMPARE(RoundHelper::extractRoundJSON(json), rounding);
    }

    void theOutletsDecimalPlaces()
    {
        // With three places 0.3 becomes "0.300". The source is read through a callback, so the
        // setting takes effect without any reload.
        PrintFormat::setDecimalSource([] { return QStringLiteral("3"); });
        QCOMPARE(RoundHelper::extractRoundJSON(QStringLiteral("{\"cash_rounding\":\"0.3\"}")), QStringLiteral("0.300"));
        PrintFormat::setDecimalSource({});
    }
};

TAVIKORN_TEST_MAIN(TestRoundHelper)
#include "tst_roundhelper.moc"
