// The records of the cash in and out list and of the item-wise sales, read from replies and
// written back.
#include "TestMain.h"
#include "orders/CashIOReportPojo.h"
#include "orders/RItemSalePojo.h"

class TestReportLineRecords : public QObject
{
    Q_OBJECT

private slots:
    void cashReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<QString>("written");
        QTest::newRow("no entry list") << R"({"total_cr_amt":"100","total_dr_amt":"0"})" << false
                                       << R"({"total_cr_amt":"100","total_dr_amt":"0"})";
        QTest::newRow("a null entry list, null and missing totals")
            << R"({"cash_flow_data":null,"total_cr_amt":null})" << false << R"({"total_cr_amt":"","total_dr_amt":""})";
        QTest::newRow("an empty list, numeric totals")
            << R"({"cash_flow_data":[],"total_cr_amt":12.5,"total_dr_amt":0})" << true
            << R"({"cash_flow_data":[],"total_cr_amt":"12.5","total_dr_amt":"0"})";
        QTest::newRow("numeric ids, a number where text is read, nulls")
            << R"({"cash_flow_data":[{"id":7,"date_time":null,"cash_amount":12.5,"type":"dr","username":"Asha",)"
               R"("description":"","pay_mode":1,"payment_mode":null,"cat_id":3,"category_name":"Rent"}],)"
               R"("total_cr_amt":"0","total_dr_amt":"12.5"})"
            << true
            << R"({"cash_flow_data":[{"id":"7","cash_amount":"12.5","type":"dr","username":"Asha","description":"",)"
               R"("pay_mode":"1","cat_id":"3","category_name":"Rent"}],"total_cr_amt":"0","total_dr_amt":"12.5"})";
        QTest::newRow("an entry with nothing but its id")
            << R"({"cash_flow_data":[{"id":"8"}],"total_cr_amt":"0","total_dr_amt":"0"})" << true
            << R"({"cash_flow_data":[{"id":"8","pay_mode":"","cat_id":""}],"total_cr_amt":"0","total_dr_amt":"0"})";
    }
    void cashReplies()
    {
        QFETCH(QString, reply);
        QFETCH(bool, hasList);
        QFETCH(QString, written);
        QString why;
        const std::optional<CashIOReportPojo> report = CashIOReportPojo::fromJson(*JsonText::parse(reply), &why);
        QVERIFY2(report, qPrintable(why));
        QCOMPARE(bool(report->cashFlowData), hasList);
        QCOMPARE(JsonText::dump(report->toJson()), written);
        // What it writes reads back to the same record.
        const std::optional<CashIOReportPojo> again = CashIOReportPojo::fromJson(report->toJson());
        QVERIFY(again);
        QCOMPARE(JsonText::dump(again->toJson()), written);
    }

    void aCashEntrysFields()
    {
        const std::optional<CashFlowData> entry = CashFlowData::fromJson(*JsonText::parse(
            QStringLiteral(R"({"id":12,"date_time":"2026-12-15 10:00:00","cash_amount":"250","type":"cr",)"
                           R"("description":null,"pay_mode":"2","payment_mode":"Card","cat_id":null})")));
        QVERIFY(entry);
        QCOMPARE(entry->id, u"12"_qs);
        QCOMPARE(entry->dateTime, OptText(u"2026-12-15 10:00:00"_qs));
        QCOMPARE(entry->type, OptText(u"cr"_qs));
        QCOMPARE(entry->description, std::nullopt);
        QCOMPARE(entry->username, std::nullopt);
        QCOMPARE(entry->payMode, u"2"_qs);
        QCOMPARE(entry->paymentMode, OptText(u"Card"_qs));
        QCOMPARE(entry->catId, QString());
        QCOMPARE(entry->categoryName, std::nullopt);
    }

    void unreadableCashReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("a list") << "[]";
        QTest::newRow("an entry list that is a number") << R"({"cash_flow_data":5})";
        QTest::newRow("an entry that is no map") << R"({"cash_flow_data":[{"id":1},2]})";
    }
    void unreadableCashReplies()
    {
        QFETCH(QString, reply);
        QString why;
        QVERIFY(!CashIOReportPojo::fromJson(*JsonText::parse(reply), &why));
        QVERIFY(!why.isEmpty());
    }

    void itemSales_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("prodctNo"); // "<none>": absent
        QTest::addColumn<QString>("written");
        QTest::newRow("every field, numbers as text")
            << R"({"order_no":1001,"dish_name":"Tea","pay_mode":"Cash","quantity":2,"price":12.5,"prodct_no":"P1","dishid":"9"})"
            << "P1"
            << R"({"order_no":"1001","dish_name":"Tea","pay_mode":"Cash","quantity":"2","price":"12.5","prodct_no":"P1"})";
        QTest::newRow("no product number") << R"({"order_no":"7","dish_name":"Tea","quantity":"1","price":"10"})"
                                           << "<none>"
                                           << R"({"order_no":"7","dish_name":"Tea","quantity":"1","price":"10"})";
        QTest::newRow("an empty product number, sent")
            << R"({"dish_name":"Tea","quantity":"1","price":"10","prodct_no":""})"
            << ""
            << R"({"dish_name":"Tea","quantity":"1","price":"10","prodct_no":""})";
        QTest::newRow("a null product number, as not sent")
            << R"({"dish_name":"Tea","quantity":"1","price":"10","prodct_no":null})"
            << "<none>"
            << R"({"dish_name":"Tea","quantity":"1","price":"10"})";
    }
    void itemSales()
    {
        QFETCH(QString, line);
        QFETCH(QString, prodctNo);
        QFETCH(QString, written);
        const std::optional<RItemSalePojo> sale = RItemSalePojo::fromJson(*JsonText::parse(line));
        QVERIFY(sale);
        QCOMPARE(sale->prodctNo.value_or(u"<none>"_qs), prodctNo);
        // The dish id is the device summary's own; no reply fills it.
        QCOMPARE(sale->dishId, QString());
        QCOMPARE(JsonText::dump(sale->toJson()), written);
    }
};

TAVIKORN_TEST_MAIN(TestReportLineRecords)
#include "tst_reportlinerecords.moc"
