/*
 * Runs WeightHelper's lists through data-driven rows: the weights offered for a unit, the amount
 * chips left by the amount due, and the whole amount list. The amount tests write the row's
 * `stored` text to the setting `weight_amount` first, since the helper takes it from there and not
 * as an argument. Log lines are counted by a message handler swapped in for the one call. That
 * handler and the decimal source live outside TestEnv, so the tests put both back themselves.
 */
#include "TestMain.h"
#include "core/KeyConst.h"
#include "core/PrintFormat.h"
#include "lineedit/WeightHelper.h"

// The chip lists of the weight dialog and the cash screens, over the setting `weight_amount`.
class TestWeightHelper : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;

    // Adds ".00" as plain text instead of asking PrintFormat, so the expected values do not lean
    // on the formatting under test. It fits only while two decimals are in force.
    static QStringList formatted(const QList<int> &values)
    {
        QStringList out;
        for (int v : values)
            out << QString::number(v) + QStringLiteral(".00");
        return out;
    }

    // Static, because a Qt message handler is a plain function pointer and cannot reach a test
    // object.
    static inline int s_skipLines = 0;
    static inline QtMessageHandler s_previous = nullptr;
    // Counted warnings are swallowed; anything else goes on to the handler that was there before.
    static void countSkips(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
    {
        if (type == QtWarningMsg && msg.startsWith(QStringLiteral("weight_amount")))
            ++s_skipLines;
        else if (s_previous)
            s_previous(type, ctx, msg);
    }

private slots:
    // Qt Test calls init and cleanup around each data row, so a row starts on its own TestEnv.
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup()
    {
        // Done here and not in the test, because a failed QCOMPARE returns early and would leave
        // the source set for the next one.
        PrintFormat::setDecimalSource({});
        env.reset();
    }

    void unitValues_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("values");
        const QStringList small {
            "100", "125", "150", "200", "250", "300", "400", "500", "600", "700", "800", "900", "1000"};
        const QStringList whole {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        QTest::newRow("GRAM") << "GRAM" << small;
        QTest::newRow("MILLILITRE") << "MILLILITRE" << small;
        QTest::newRow("KILOGRAM") << "KILOGRAM" << whole;
        QTest::newRow("PIECES") << "PIECES" << whole;
        QTest::newRow("LONG_TON") << "LONG_TON" << whole;
        // The unit is matched exactly: no folding of case, no trimming, and no default list for a
        // name that does not match.
        QTest::newRow("lower case is another name") << "gram" << QStringList();
        QTest::newRow("padded is another name") << "GRAM " << QStringList();
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("unknown") << "BUSHEL" << QStringList();
    }
    void unitValues()
    {
        QFETCH(QString, unit);
        QFETCH(QStringList, values);
        QCOMPARE(WeightHelper().wList(unit), values);
    }

    void amountChips_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("due");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<int>("skipped"); // log lines for pieces that are not numbers
        const QList<int> defaults = WeightHelper::defaultAmounts();
        QTest::newRow("defaults, nothing due") << "" << 0.0 << formatted(defaults) << 0;
        // An amount equal to the due one stays: 2000 is offered for 2000.00, and 2000.01 leaves
        // nothing.
        QTest::newRow("defaults, the largest due") << "" << 2000.0 << QStringList {"2000.00"} << 0;
        QTest::newRow("defaults, above the largest") << "" << 2000.01 << QStringList() << 0;
        QTest::newRow("defaults, 95 due") << "" << 95.0 << formatted({100, 150, 200, 250, 300, 500, 2000}) << 0;
        // 50 is under 75 and drops out; 100 stays ahead of 80, so stored amounts are neither
        // sorted nor given decimals.
        QTest::newRow("stored, unformatted and in order") << "50,100,80" << 75.0 << QStringList {"100", "80"} << 0;
        QTest::newRow("stored, equal to the amount due") << "75,74.99" << 75.0 << QStringList {"75"} << 0;
        QTest::newRow("stored, kept as written") << " 20,100.50" << 20.0 << QStringList {" 20", "100.50"} << 0;
        // The commas give "50", "", ".", "100" and "". Three are not numbers and are logged; 50 is
        // merely under 60 and goes without a log line.
        QTest::newRow("stored, empty and lone-point pieces skipped")
            << "50,,.,100," << 60.0 << QStringList {"100"} << 3;
        QTest::newRow("stored, words skipped") << "abc,300" << 0.0 << QStringList {"300"} << 1;
        // Two empty pieces, two log lines, and no falling back to the defaults.
        QTest::newRow("stored, nothing usable") << "," << 0.0 << QStringList() << 2;
    }
    void amountChips()
    {
        QFETCH(QString, stored);
        QFETCH(double, due);
        QFETCH(QStringList, chips);
        QFETCH(int, skipped);
        QVERIFY(KeyConst::saveString("weight_amount", stored));
        s_skipLines = 0;
        s_previous = qInstallMessageHandler(countSkips);
        const QStringList got = WeightHelper().amountchip(due);
        // Restored before the comparisons, because a failing QCOMPARE leaves the function and
        // would keep the counter installed.
        qInstallMessageHandler(s_previous);
        QCOMPARE(got, chips);
        QCOMPARE(s_skipLines, skipped);
    }

    void amountChipsFollowTheDecimalPlaces()
    {
        PrintFormat::setDecimalSource([] { return QStringLiteral("3"); });
        QCOMPARE(WeightHelper().amountchip(300), (QStringList {"300.000", "500.000", "2000.000"}));
        PrintFormat::setDecimalSource([] { return QStringLiteral("0"); });
        QCOMPARE(WeightHelper().amountchip(1000), QStringList {"2000"});
    }

    void amountList_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("stored") << "5,10" << QStringList {"5", "10"};
        // Unlike amountchip, aList hands on what lies between the commas, numbers or not.
        QTest::newRow("stored pieces are not checked") << "50,,." << QStringList {"50", "", "."};
        QTest::newRow("defaults") << ""
                                  << formatted(WeightHelper::defaultAmounts() + QList<int> {1, 2, 3, 4, 5, 6, 7, 8, 9});
    }
    void amountList()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, list);
        QVERIFY(KeyConst::saveString("weight_amount", stored));
        const QStringList got = WeightHelper().aList();
        QCOMPARE(got, list);
        if (stored.isEmpty()) {
            // `list` is built from defaultAmounts() and would follow a change there; the fixed 25
            // and 16 pin the sixteen defaults with 1 to 9 after them.
            QCOMPARE(got.size(), 25);
            QCOMPARE(got.mid(16), formatted({1, 2, 3, 4, 5, 6, 7, 8, 9}));
        }
    }
};

TAVIKORN_TEST_MAIN(TestWeightHelper)
#include "tst_weighthelper.moc"
