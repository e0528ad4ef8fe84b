// The amount rule of the cash screens, the exact sums of the date-wise deposit and its check,
// and the cash report records.
#include "FakeBackOffice.h"
#include "TestEnv.h"
#include "TestMain.h"
#include "core/KeyConst.h"
#include "dayclose/AdvBankTransferState.h"
#include "dayclose/CashAmount.h"
#include "orders/CashIOReportPojo.h"

using Reply = FakeBackOffice::Reply;

// Qt Test calls each `_data` slot once, then runs the slot of the same name once per row, so a new
// case is just a new row. The first two pairs of slots call the amount rule and the exact
// arithmetic directly. The deposit check goes through a state that has loaded its days from the
// fake back-office, and the last slot takes the report records from JSON and back.
class TestCashAmounts : public QObject
{
    Q_OBJECT

private slots:
    void amountRule_data()
    {
        QTest::addColumn<QString>("typed");
        // An empty refusal means the amount is accepted; otherwise this is the text key the screen
        // would show.
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << ""
                               << "empty_amount"
                               << "";
        // `toSend` does not judge its input: a lone point comes back as it was. The rule therefore
        // has two halves, and a caller has to ask `refusal` before it sends anything.
        QTest::newRow("lone point") << "."
                                    << "invalid_amount"
                                    << ".";
        QTest::newRow("trailing point") << "12."
                                        << ""
                                        << "12.0";
        QTest::newRow("leading point") << ".5"
                                       << ""
                                       << "0.5";
        QTest::newRow("whole") << "250"
                               << ""
                               << "250";
        // The amount travels as text and is not turned into a number on the way, so leading zeros
        // and the last decimal survive. Only a point with no digit on one side gets a 0 added, as
        // in the two point rows above.
        QTest::newRow("decimals as typed") << "007.50"
                                           << ""
                                           << "007.50";
    }
    void amountRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, sent);
        // An absent refusal is folded into the empty string so that both outcomes fit one column.
        QCOMPARE(CashAmount::refusal(typed).value_or(QString()), refusal);
        QCOMPARE(CashAmount::toSend(typed), sent);
    }

    void exactAmounts_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("difference"); // a - b; "<none>" when a does not read
        // Neither amount has an exact binary form, so a sum in doubles could leave a tail. The
        // exact one has to print -200, with no tail and no trailing zeros.
        QTest::newRow("no float remainder") << "200.35"
                                            << "400.35"
                                            << "-200";
        QTest::newRow("tenths") << "0.3"
                                << "0.1"
                                << "0.2";
        // Rounding to two decimals would turn this into -200.00 and lose the part that decides the
        // deposit limit further down.
        QTest::newRow("thousandths kept") << "1200"
                                          << "1400.004"
                                          << "-200.004";
        QTest::newRow("exponent form") << "1e+3"
                                       << "0.5"
                                       << "999.5";
        QTest::newRow("negative") << "-5"
                                  << "5"
                                  << "-10";
        // Unlike the text that is sent, a parsed amount is printed in its shortest form: 000.050
        // becomes 0.05.
        QTest::newRow("leading zeros") << "000.050"
                                       << "0"
                                       << "0.05";
        QTest::newRow("lone point") << "."
                                    << "0"
                                    << "<none>";
        QTest::newRow("text") << "null"
                              << "0"
                              << "<none>";
        QTest::newRow("two points") << "1.2.3"
                                    << "0"
                                    << "<none>";
        // A value with more decimals than the type holds is refused, not rounded to 0.
        QTest::newRow("too many decimals") << "0.0000000000000000001"
                                           << "0"
                                           << "<none>";
        // Too large a value gives no amount at all, so a caller never goes on with an overflowed
        // number.
        QTest::newRow("too large") << "1e30"
                                   << "0"
                                   << "<none>";
    }
    void exactAmounts()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, difference);
        const std::optional<ExactAmount> x = ExactAmount::parse(a);
        const std::optional<ExactAmount> y = ExactAmount::parse(b);
        // The second operand must read in every row, because it is dereferenced below without a
        // further check.
        QVERIFY(y);
        // The subtraction runs only when the first operand has read; otherwise the marker stands
        // in for the result.
        QCOMPARE(x ? (*x - *y).text() : QStringLiteral("<none>"), difference);
    }

    // The days' cash against the deposit: 200 either way passes, exactly.
    void depositCheck_data()
    {
        QTest::addColumn<QString>("days"); // the reply
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("deposit");
        QTest::addColumn<QString>("refusal");
        // Available cash minus deposit: positive when too little is paid in, negative when too
        // much. It is compared only in accepted rows; in refused ones it just shows how far off
        // the deposit is.
        QTest::addColumn<double>("difference");
        // The first day gives 1000 - 200 = 800 and the second 500 - 100 = 400, so 1200 is
        // available. One day has its amounts as text and the other as numbers, and both forms have
        // to count.
        const QString two = R"([{"date_param":"2026-12-16","cash_sale":"1000","cash_expense":"200"},)"
                            R"({"date_param":"2026-12-17","cash_sale":500,"cash_expense":100}])";
        QTest::newRow("200 under") << two << "1200"
                                   << "1000"
                                   << "" << 200.0;
        QTest::newRow("200 over") << two << "1200"
                                  << "1400"
                                  << "" << -200.0;
        QTest::newRow("just under") << two << "1200"
                                    << "999.99"
                                    << "deposit_difference_limit" << 200.01;
        QTest::newRow("just over") << two << "1200"
                                   << "1400.01"
                                   << "deposit_difference_limit" << -200.01;
        // 1200 - 1400.004 = -200.004, which is past the limit by less than a cent. Rounding before
        // the comparison would let it through.
        QTest::newRow("thousandth over") << two << "1200"
                                         << "1400.004"
                                         << "deposit_difference_limit" << -200.004;
        const QString cents = R"([{"date_param":"2026-12-17","cash_sale":200.35,"cash_expense":0}])";
        QTest::newRow("cents, exactly 200") << cents << "200.35"
                                            << "400.35"
                                            << "" << -200.0;
        // With no days the available cash is 0, and the same margin of 200 still applies to the
        // deposit.
        QTest::newRow("no days, 200") << "[]"
                                      << "0"
                                      << "200"
                                      << "" << -200.0;
        QTest::newRow("no days, 0") << "[]"
                                    << "0"
                                    << "0"
                                    << "" << 0.0;
        QTest::newRow("no days, 201") << "[]"
                                      << "0"
                                      << "201"
                                      << "deposit_difference_limit" << -201.0;
        // The unreadable sale drops its whole day, expense included: taking only the sale as 0
        // would leave 0 - 1 + 50 = 49. The second day has no date and still counts its 50.
        QTest::newRow("a day that does not read counts 0")
            << R"([{"date_param":"x","cash_sale":"lots","cash_expense":"1"},{"cash_sale":"50","cash_expense":"0"}])"
            << "50"
            << "100"
            << "" << -50.0;
        // An empty deposit has its own key here, not the `empty_amount` of the amount rule.
        QTest::newRow("empty") << "[]"
                               << "0"
                               << ""
                               << "empty_value" << 0.0;
        QTest::newRow("lone point") << "[]"
                                    << "0"
                                    << "."
                                    << "invalid_amount" << 0.0;
        QTest::newRow("a map answer has no days") << R"({"success":0})"
                                                  << "0"
                                                  << "150"
                                                  << "" << -150.0;
    }
    void depositCheck()
    {
        QFETCH(QString, days);
        QFETCH(QString, available);
        QFETCH(QString, deposit);
        QFETCH(QString, refusal);
        QFETCH(double, difference);
        TestEnv env;
        FakeBackOffice bo;
        bo.start();
        env.writeInstallation({"backoffice/base_url=" + bo.baseUrl()});
        KeyConst::saveString("rest_id", "4");
        KeyConst::saveString("waiterid", "21");
        bo.setReply(
            "get_date_wise_data_for_bank_deposit", Reply::json(FakeBackOffice::Json::parse(days.toStdString())));
        AdvBankTransferState state;
        // The load is run to its end here, so the state can be read straight away.
        runTask(state.getData());
        // The table is shown for every reply in the rows, the empty list and the map included.
        QCOMPARE(state.body(), AdvBankTransferState::Body::Table);
        QCOMPARE(state.cashAvailable().text(), available);
        QCOMPARE(state.depositRefusal(deposit).value_or(QString()), refusal);
        // The request body is built only for a deposit that was accepted. This `body` overload
        // makes the JSON to send, while the one without arguments tells which part of the screen
        // is shown.
        if (refusal.isEmpty()) {
            const Json body = state.body(deposit, QStringLiteral("n"));
            // The difference has to go out as a JSON number, not as text. The comparison of
            // doubles that follows is a fuzzy one in Qt Test, so the exactness is proved by the
            // available text and by the rows just past the limit.
            QVERIFY(body["difference_amt"].is_number());
            QCOMPARE(body["difference_amt"].get<double>(), difference);
        }
    }

    // Numbers come back as text; missing and null values stay absent; no list, no entries.
    void cashReport()
    {
        // The reply mixes forms on purpose: a numeric id and amount, a total as text and one as a
        // number, a null description, and no `pay_mode` or `cat_id` key.
        const Json reply = Json::parse(R"({"cash_flow_data":[{"id":7,"date_time":"2026-12-17 10:00:00",)"
                                       R"("cash_amount":12.5,"type":"dr","description":null,"category_name":"Rent"}],)"
                                       R"("total_cr_amt":"0","total_dr_amt":12.5})");
        const std::optional<CashIOReportPojo> report = CashIOReportPojo::fromJson(reply);
        QVERIFY(report && report->cashFlowData);
        QCOMPARE(report->cashFlowData->size(), 1);
        const CashFlowData &entry = report->cashFlowData->first();
        QCOMPARE(entry.id, QStringLiteral("7"));
        QCOMPARE(entry.cashAmount.value_or("<none>"), QStringLiteral("12.5"));
        // The description is optional and a null leaves it unset, whereas the payment mode is a
        // plain string and a missing key leaves it empty. The JSON below shows the same split.
        QVERIFY(!entry.description);
        QVERIFY(entry.payMode.isEmpty());
        QCOMPARE(report->totalDrAmt, QStringLiteral("12.5"));
        // Comparing the dumped text fixes the key order as well as the values. The unset
        // description is left out, the empty `pay_mode` and `cat_id` are written as "", and
        // numbers come out quoted.
        QCOMPARE(QString::fromStdString(report->toJson().dump()),
            QStringLiteral(R"({"cash_flow_data":[{"id":"7","date_time":"2026-12-17 10:00:00","cash_amount":"12.5",)"
                           R"("type":"dr","pay_mode":"","cat_id":"","category_name":"Rent"}],"total_cr_amt":"0",)"
                           R"("total_dr_amt":"12.5"})"));

        // A map without the list is still a report, with its list unset. An entry that is not a
        // map, or a reply that is a list, gives no report at all.
        const std::optional<CashIOReportPojo> none = CashIOReportPojo::fromJson(Json::parse(R"({"success":102})"));
        QVERIFY(none && !none->cashFlowData);
        QVERIFY(!CashIOReportPojo::fromJson(Json::parse(R"({"cash_flow_data":[1]})")));
        QVERIFY(!CashIOReportPojo::fromJson(Json::parse("[]")));
    }
};

TAVIKORN_TEST_MAIN(TestCashAmounts)
#include "tst_cashamounts.moc"
