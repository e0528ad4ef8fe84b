/*
 * Checks how CashTender::of turns the text typed for cash and the amount due into an answer:
 * refused or taken, the message, the cash as text and the change. One table covers amounts too
 * low, empty or unreadable under different numbers of decimal places, the other the upper limit.
 * Each row gets a fresh TestEnv with the English texts loaded, because the expected messages are
 * looked up through the same tr_ that the answer is compared with.
 */
#include "TestMain.h"
#include "checkout/CashTender.h"
#include "core/AppLocalizations.h"
#include "core/PrintFormat.h"

// The one rule for the cash handed over at the counter, the table and the door.
class TestCashTender : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        AppLocalizations::load(QStringLiteral("en"));
    }
    void cleanup()
    {
        // The decimal source is set on PrintFormat itself, not on this object, so a row's places
        // would carry over into the next row without this.
        PrintFormat::setDecimalSource({});
        env.reset();
    }

    void handedOver_data()
    {
        QTest::addColumn<QString>("places");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("due");
        QTest::addColumn<QString>("refusal"); // "" taken; else the message key or text
        QTest::addColumn<QString>("cash");
        QTest::addColumn<double>("change");
        QTest::newRow("short") << "2"
                               << "400" << 482.3 << "cash_below_due"
                               << "" << 0.0;
        // 482.29 against 482.30 is one hundredth short, the smallest shortfall two places can
        // show, and it is still refused.
        QTest::newRow("a coin short") << "2"
                                      << "482.29" << 482.3 << "cash_below_due"
                                      << "" << 0.0;
        QTest::newRow("empty: the exact amount") << "2"
                                                 << "" << 482.3 << ""
                                                 << "482.30" << 0.0;
        QTest::newRow("a point alone: the exact amount") << "2"
                                                         << "." << 482.3 << ""
                                                         << "482.30" << 0.0;
        QTest::newRow("exact against a binary remainder") << "2"
                                                          << "482.30" << 482.30000000000001 << ""
                                                          << "482.30" << 0.0;
        QTest::newRow("change in whole coins") << "2"
                                               << "500" << 482.3 << ""
                                               << "500.00" << 17.7;
        // The cash text is padded to the outlet's places, 482.5 to 482.500, and the change is
        // 482.5 - 482.3 = 0.2.
        QTest::newRow("typed with fewer places than the outlet's") << "3"
                                                                   << "482.5" << 482.3 << ""
                                                                   << "482.500" << 0.2;
        QTest::newRow("no places") << "0"
                                   << "500" << 482.0 << ""
                                   << "500" << 18.0;
        QTest::newRow("nothing due") << "2"
                                     << "" << 0.0 << ""
                                     << "0.00" << 0.0;
        // A plain conversion to double would read 4e2 as 400 and give change on 100; exponent
        // notation has to be refused instead.
        QTest::newRow("no number") << "2"
                                   << "4e2" << 100.0 << "amount_not_a_number"
                                   << "" << 0.0;
    }
    void handedOver()
    {
        QFETCH(QString, places);
        QFETCH(QString, typed);
        QFETCH(double, due);
        QFETCH(QString, refusal);
        // Captured by value, because PrintFormat keeps the source after this function and its
        // locals are gone, until cleanup replaces it.
        PrintFormat::setDecimalSource([places] { return places; });
        const CashTender t = CashTender::of(typed, due);
        QCOMPARE(t.refused, !refusal.isEmpty());
        QCOMPARE(t.message, refusal.isEmpty() ? QString() : tr_(qPrintable(refusal)));
        // Were the text for a key empty, the comparison above would still pass; a refusal must
        // tell the cashier something.
        QVERIFY(!t.refused || !t.message.isEmpty());
        // QTEST compares with the data column of that name, which is why cash and change are not
        // fetched above.
        QTEST(t.cash, "cash");
        QTEST(t.change, "change");
    }

    // Far more than anyone hands over for the bill is a mistyped amount: refused, saying the most
    // that is taken. A big note for a small bill stays taken.
    void farAboveTheDue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("due");
        QTest::addColumn<QString>("most"); // "" taken
        QTest::newRow("nine digits for 150") << "999999999" << 150.0 << "15000.00";
        QTest::newRow("a hundred times the bill") << "15000" << 150.0 << "";
        QTest::newRow("a coin above a hundred times") << "15000.01" << 150.0 << "15000.00";
        QTest::newRow("the largest note for a small bill") << "2000" << 10.0 << "";
        // The limit for a small bill is the bill plus 2000: 10 + 2000 = 2010, since a hundred
        // times 10 is only 1000. For 150 the hundredfold, 15000, is the larger.
        QTest::newRow("above the note for a small bill") << "2100" << 10.0 << "2010.00";
    }
    void farAboveTheDue()
    {
        QFETCH(QString, typed);
        QFETCH(double, due);
        QFETCH(QString, most);
        const CashTender t = CashTender::of(typed, due);
        QCOMPARE(t.refused, !most.isEmpty());
        QCOMPARE(t.message, most.isEmpty() ? QString() : tr_("cash_far_above_due").arg(most));
        // A taken amount comes back in the money format; a refused one leaves no cash text.
        QCOMPARE(t.cash, most.isEmpty() ? PrintFormat::money(typed.toDouble()) : QString());
    }
};

TAVIKORN_TEST_MAIN(TestCashTender)
#include "tst_cashtender.moc"
