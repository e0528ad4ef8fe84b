// The day's figures and the sales records the slips print from, read from replies.
#include "TestMain.h"
#include "orders/BalancePojo.h"
#include "orders/RItemSalePojo.h"

// Reads a day's balance and an item sale from literal replies, checking that numbers become text,
// that missing and null values are kept apart, and that an unreadable day is refused with a
// reason.
class TestDayRecords : public QObject
{
    Q_OBJECT
private slots:
    void aClosedDay()
    {
        // Amounts come both bare and quoted, as 500 and "1800.5", and closing_balance is left out
        // on purpose.
        const Json reply = Json::parse("{\"opening_balance\":500,\"op_time\":\"2026-03-05 09:00:00\","
                                       "\"current_time\":null,\"total_sales\":\"1800.5\",\"cash_in\":100,"
                                       "\"cash_out\":\"50\",\"pay_mode_sales\":[{\"type\":\"Cash\",\"sales\":1200}]}");
        QString why;
        const std::optional<BalancePojo> day = BalancePojo::fromJson(reply, &why);
        QVERIFY2(day, qPrintable(why));
        QCOMPARE(day->openingBalance, QStringLiteral("500"));
        QCOMPARE(day->opTime, QStringLiteral("2026-03-05 09:00:00"));
        // A null time reads as an empty text, while a key that is not there at all, like the
        // closing balance, stays nullopt.
        QCOMPARE(day->currentTime, QString());
        QCOMPARE(day->closingBalance, std::nullopt);
        QCOMPARE(day->cashIn, QStringLiteral("100"));
        QCOMPARE(day->payModeSales->size(), 1);
        QCOMPARE(day->payModeSales->first().sales, QStringLiteral("1200"));

        // Written and read again, the missing closing balance stays missing.
        const std::optional<BalancePojo> again = BalancePojo::fromJson(day->toJson());
        QVERIFY(again);
        QCOMPARE(again->closingBalance, std::nullopt);
        QCOMPARE(again->totalSales, QStringLiteral("1800.5"));
        QCOMPARE(again->payModeSales->first().type, QStringLiteral("Cash"));
    }

    void unreadableDays_data()
    {
        QTest::addColumn<QString>("json");
        // An amount may come as a number, but a time may not: 9 is refused here although
        // opening_balance takes 500.
        QTest::newRow("a time that is no text") << "{\"op_time\":9}";
        QTest::newRow("pay-mode sales that are no list") << "{\"pay_mode_sales\":\"Cash\"}";
        QTest::newRow("not a map") << "[]";
    }

    void unreadableDays()
    {
        QFETCH(QString, json);
        QString why;
        // Each text is valid JSON, so the refusal comes from the record's own checks and not from
        // the parser.
        QVERIFY(!BalancePojo::fromJson(Json::parse(json.toStdString()), &why));
        QVERIFY(!why.isEmpty());
    }

    void anItemSale()
    {
        // Quantity and price arrive as numbers and are kept as written: 60.5 does not become
        // 60.50.
        const std::optional<RItemSalePojo> sale = RItemSalePojo::fromJson(
            Json::parse("{\"dish_name\":\"Tea\",\"quantity\":3,\"price\":60.5,\"order_no\":\"9\"}"));
        QVERIFY(sale);
        QCOMPARE(sale->dishName, QStringLiteral("Tea"));
        QCOMPARE(sale->quantity, QStringLiteral("3"));
        QCOMPARE(sale->price, QStringLiteral("60.5"));
    }
};

TAVIKORN_TEST_MAIN(TestDayRecords)
#include "tst_dayrecords.moc"
