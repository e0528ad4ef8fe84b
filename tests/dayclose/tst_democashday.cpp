// A cash day on the demo back-office, opened, sold in and closed through the terminal's requests:
// its figures are the run's (the orders that came in while it was open, its cash moves and
// deposits), its expected cash adds up, each cashier's share is theirs, and the closed day is
// still there after a restart on the same state folder.
#include "DemoWorld.h"
#include "TestMain.h"
#include "core/api_service.h"
#include "orders/BalancePojo.h"
#include "orders/orderAPI.h"
#include "signin/adminAPI.h"
#include "signin/waiterAPI.h"

#include <QTemporaryDir>
#include <memory>

namespace {

struct CashDayDemo : DemoWorld {
    explicit CashDayDemo(const QString &stateDir)
        : DemoWorld(stateDir)
    {
        KeyConst::saveString("rest_uniq_id", "DEMO-CAFE-4");
        KeyConst::saveString("waiterid", "21");
    }
};

// The order id the history gives the order of that number today.
QString cashDayOrderId(const QString &orderNo)
{
    const Json rows = runTask(orderAPI::getTodaysOrder(nullptr, u"today"_qs));
    for (const Json &row : rows.is_array() ? rows : Json::array())
        if (JsonText::get(row, "order_no", QString()) == orderNo)
            return JsonText::get(row, "order_id", QString());
    return QString();
}

// "type sales" of each pay-mode row.
QStringList cashDayModes(const Json &rows)
{
    QStringList out;
    for (const Json &row : rows.is_array() ? rows : Json::array())
        out << JsonText::get(row, "type", QString()) + u' ' + JsonText::get(row, "sales", QString());
    return out;
}

} // namespace

class TestDemoCashDay : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> state;
    std::unique_ptr<CashDayDemo> d;
    QString balanceId;

private slots:
    // One day of the cafe: an order sent before the day opened, then four sold (cash by two
    // cashiers, card, and cash with UPI split) and one cancelled with its refund; 200 put in, 45.50
    // paid out in cash and 30 by UPI, 100 taken to the bank.
    void init()
    {
        d.reset(); // a failed init leaves the last one
        state = std::make_unique<QTemporaryDir>();
        d = std::make_unique<CashDayDemo>(state->path());
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"DAY-0"_qs, d->day() + u" 09:00:00"_qs)));
        const Json opened = runTask(waiterAPI::updateBalance(u"opening"_qs, u"500"_qs, QString()));
        balanceId = JsonText::get(opened, "daily_balance_id", QString());
        QVERIFY2(!balanceId.isEmpty(), opened.dump().c_str());

        const QString at = d->day() + u" 10:00:00"_qs;
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"DAY-1"_qs, at)));
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"DAY-2"_qs, at, u"1"_qs, u"Cash"_qs, u"24"_qs)));
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"DAY-3"_qs, at, u"2"_qs, u"Card"_qs)));
        SendOrderPojo split = DemoWorld::cafeOrder(u"DAY-4"_qs, at, u"0"_qs, u"Split"_qs);
        split.isSplit = u"yes"_qs;
        split.totalSplit = u"2"_qs;
        split.splitData = QList<SplitPojo> {{.paymentMode = u"1"_qs, .splitAmount = u"1000.00"_qs},
            {.paymentMode = u"3"_qs, .splitAmount = u"1100.00"_qs}};
        QVERIFY(DemoWorld::upload(split));
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"DAY-5"_qs, at)));
        const QString cancelled = cashDayOrderId(u"DAY-5"_qs);
        QVERIFY(!cancelled.isEmpty());
        runTask(orderAPI::cancelorder(cancelled, u"Left"_qs, u"2100.00"_qs, u"1"_qs, nullptr));
        QCOMPARE(JsonText::get(runTask(orderAPI::orderDetail(cancelled)), "status", QString()), u"4"_qs);

        const QList<QStringList> moves {
            {u"cr"_qs, u"200"_qs, u"1"_qs}, {u"dr"_qs, u"45.5"_qs, u"1"_qs}, {u"dr"_qs, u"30"_qs, u"3"_qs}};
        for (const QStringList &m : moves)
            QVERIFY(api_service::isAccepted(
                runTask(waiterAPI::addcashFlow(m[0], m[1], u"Float"_qs, m[2], u"0"_qs, nullptr))));
        QVERIFY(api_service::isAccepted(runTask(waiterAPI::bankTransfer(u"100"_qs, u"Noon"_qs, nullptr))));
    }
    void cleanup()
    {
        d.reset();
        state.reset();
    }

    void theOpenDayAddsUp()
    {
        const Json reply = runTask(waiterAPI::balanceInfo());
        const std::optional<BalancePojo> day = BalancePojo::fromJson(reply);
        QVERIFY2(day, reply.dump().c_str());
        QCOMPARE(day->openingBalance, u"500"_qs);
        QVERIFY(day->opTime.value_or(QString()).startsWith(d->day() + u' '));
        QCOMPARE(JsonText::get(reply, "total_order", QString()), u"4"_qs);
        QCOMPARE(JsonText::get(reply, "total_sales", QString()), u"8400.00"_qs);
        QCOMPARE(cashDayModes(reply["pay_mode_sales"]),
            (QStringList {u"Cash 5200.00"_qs, u"Card 2100.00"_qs, u"UPI 1100.00"_qs}));
        QCOMPARE(JsonText::get(reply, "total_refund", QString()), u"2100.00"_qs);
        QCOMPARE(JsonText::get(reply, "cash_in", QString()), u"200.00"_qs);
        // The UPI payment never left the till; the bank deposit did.
        QCOMPARE(JsonText::get(reply, "cash_out", QString()), u"145.50"_qs);
        // 500 + 5200 + 200 - 145.50
        QCOMPARE(JsonText::get(reply, "expected_amount", QString()), u"5754.50"_qs);
    }

    void eachCashierHasTheirShare()
    {
        const Json reply = runTask(waiterAPI::cashierbalanceInfo());
        QCOMPARE(JsonText::get(reply, "opening_balance", QString()), u"500"_qs);
        const Json rows = reply.value("cashier_wise_summary", Json::array());
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(JsonText::get(rows[0], "full_name", QString()), u"Asha Patil"_qs);
        QCOMPARE(JsonText::get(rows[0], "total_sales", QString()), u"6300.00"_qs);
        QCOMPARE(cashDayModes(rows[0]["pay_mode_sales"]),
            (QStringList {u"Cash 3100.00"_qs, u"Card 2100.00"_qs, u"UPI 1100.00"_qs}));
        QCOMPARE(JsonText::get(rows[0], "cash_in", QString()), u"200.00"_qs);
        // Hers is the day's: 45.50 in cash and the deposit, not the UPI payment.
        QCOMPARE(JsonText::get(rows[0], "cash_out", QString()), u"145.50"_qs);
        QCOMPARE(rows[0]["pay_mode_cash_out"].size(), size_t(2));
        QCOMPARE(JsonText::get(rows[1], "user_name", QString()), u"sam"_qs);
        QCOMPARE(JsonText::get(rows[1], "full_name", QString()), QString());
        QCOMPARE(JsonText::get(rows[1], "total_sales", QString()), u"2100.00"_qs);
        QCOMPARE(cashDayModes(rows[1]["pay_mode_sales"]), QStringList {u"Cash 2100.00"_qs});
    }

    // One rule for every cash-out figure: a payment out that is not cash leaves the till as it
    // was, and a deposit takes cash out of it. The day, the cashiers' shares and the report
    // slips (sales and summary) each grow by what left the till.
    void oneCashOutOnEveryFigure_data()
    {
        QTest::addColumn<QString>("kind"); // "cash", "upi" or "deposit"
        QTest::addColumn<QString>("leaves");
        QTest::newRow("paid out in cash") << "cash"
                                          << "12.25";
        QTest::newRow("paid out by UPI") << "upi"
                                         << "0.00";
        QTest::newRow("taken to the bank") << "deposit"
                                           << "12.25";
    }
    void oneCashOutOnEveryFigure()
    {
        QFETCH(QString, kind);
        const auto figures = [this] {
            const double day = JsonText::get(runTask(waiterAPI::balanceInfo()), "cash_out", QString()).toDouble();
            double cashiers = 0;
            for (const Json &row :
                runTask(waiterAPI::cashierbalanceInfo()).value("cashier_wise_summary", Json::array()))
                cashiers += JsonText::get(row, "cash_out", QString()).toDouble();
            const double sales = JsonText::get(
                runTask(adminAPI::statistics(d->day(), d->day(), u"date_param"_qs)), "cash_out", QString())
                                     .toDouble();
            const double summary
                = JsonText::get(runTask(adminAPI::masterReport(d->day(), d->day())), "total_cash_out_amt", QString())
                      .toDouble();
            return QList<double> {day, cashiers, sales, summary};
        };
        const QList<double> before = figures();
        // Before the move the cashiers' shares add up to the day's.
        QCOMPARE(before.at(1), before.at(0));
        if (kind == u"deposit")
            QVERIFY(api_service::isAccepted(runTask(waiterAPI::bankTransfer(u"12.25"_qs, QString(), nullptr))));
        else
            QVERIFY(api_service::isAccepted(runTask(waiterAPI::addcashFlow(
                u"dr"_qs, u"12.25"_qs, u"Ice"_qs, kind == u"cash" ? u"1"_qs : u"3"_qs, u"0"_qs, nullptr))));
        const QList<double> after = figures();
        const QStringList names {u"day"_qs, u"cashiers"_qs, u"sales slip"_qs, u"summary slip"_qs};
        QFETCH(QString, leaves);
        for (qsizetype i = 0; i < after.size(); ++i) {
            const QString grew = QString::number(after.at(i) - before.at(i), 'f', 2);
            QVERIFY2(grew == leaves, qPrintable(names.at(i) + u" grew by "_qs + grew));
        }
        QCOMPARE(after.at(1), after.at(0));
    }

    // A change of the opening balance is kept with its reason, and the day's figures follow it.
    void anOpeningChangeKeepsItsReason()
    {
        QVERIFY(
            api_service::isAccepted(runTask(waiterAPI::changeOpeningBal(nullptr, u"650"_qs, u"float topped up"_qs))));
        QCOMPARE(JsonText::get(runTask(waiterAPI::balanceInfo()), "opening_balance", QString()), u"650"_qs);
        const Json report = runTask(adminAPI::balanceReport(d->day(), d->day()));
        Json kept;
        for (const Json &row : report.is_array() ? report : Json::array())
            if (JsonText::get(row, "id", QString()) == balanceId)
                kept = row.value("opening_changes", Json::array());
        QCOMPARE(kept.size(), size_t(1));
        QCOMPARE(JsonText::get(kept[0], "from", QString()), u"500"_qs);
        QCOMPARE(JsonText::get(kept[0], "balance", QString()), u"650"_qs);
        QCOMPARE(JsonText::get(kept[0], "reason", QString()), u"float topped up"_qs);
        QCOMPARE(JsonText::get(kept[0], "user_id", QString()), u"21"_qs);
    }

    // The closed day's item list is what its orders sold: neither the order sent before it opened,
    // nor the cancelled one, nor one sent after the close; its total is theirs.
    void theClosedDaysItemsAreWhatItSold()
    {
        QVERIFY(api_service::isAccepted(runTask(waiterAPI::updateBalance(u"closing"_qs, u"5754.50"_qs, balanceId))));
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"DAY-6"_qs, d->day() + u" 22:00:00"_qs)));
        const Json summary = runTask(waiterAPI::balanceSummary(balanceId));
        const Json items = runTask(waiterAPI::getItems(
            JsonText::get(summary, "op_time", QString()), JsonText::get(summary, "current_time", QString())));
        QStringList rows;
        for (const Json &row : items.value("item_data", Json::array()))
            rows << JsonText::get(row, "dish_name", QString()) + u' ' + JsonText::get(row, "quantity", QString()) + u' '
                    + JsonText::get(row, "total_amount", QString());
        // DAY-1 to DAY-4, two of each dish at 40.00 a line.
        QCOMPARE(rows, (QStringList {u"Dish 0 8 160.00"_qs, u"Dish 1 8 160.00"_qs}));
        QCOMPARE(JsonText::get(items, "total", QString()), u"320.00"_qs);
    }

    // Closed, the day is summarised with its figures and listed in the balance report, also once
    // the back-office starts again on the same state folder; an order sent after the close is no
    // longer the day's.
    void theClosedDayOutlivesARestart()
    {
        const Json closed = runTask(waiterAPI::updateBalance(u"closing"_qs, u"5754.50"_qs, balanceId));
        QCOMPARE(JsonText::get(closed, "success", QString()), u"1"_qs);
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"DAY-6"_qs, d->day() + u" 22:00:00"_qs)));
        d.reset();
        d = std::make_unique<CashDayDemo>(state->path());

        const Json summary = runTask(waiterAPI::balanceSummary(balanceId));
        QCOMPARE(JsonText::get(summary, "opening_balance", QString()), u"500"_qs);
        QCOMPARE(JsonText::get(summary, "closing_balance", QString()), u"5754.50"_qs);
        QCOMPARE(JsonText::get(summary, "expected_amount", QString()), u"5754.50"_qs);
        QCOMPARE(JsonText::get(summary, "total_sales", QString()), u"8400.00"_qs);

        const Json report = runTask(adminAPI::balanceReport(d->day(), d->day()));
        bool listed = false;
        for (const Json &row : report.is_array() ? report : Json::array())
            if (JsonText::get(row, "id", QString()) == balanceId) {
                listed = true;
                QCOMPARE(JsonText::get(row, "opening_bal", QString()), u"500"_qs);
                QCOMPARE(JsonText::get(row, "closing_bal", QString()), u"5754.50"_qs);
            }
        QVERIFY2(listed, report.dump().c_str());
    }
};

TAVIKORN_TEST_MAIN(TestDemoCashDay)
#include "tst_democashday.moc"
