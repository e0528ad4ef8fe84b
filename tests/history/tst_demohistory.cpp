// The order history against the demo back-office: an order the terminal sent is listed under its
// day beside the sample's and opens, refunds and changes there; the sample moves to the demo's
// today; a history order's receipt link answers.
#include "DemoWorld.h"
#include "TestMain.h"
#include "orders/OrderListPojo.h"
#include "orders/Order_DetailPojo.h"
#include "orders/orderAPI.h"

#include <QTemporaryDir>
#include <QUrl>
#include <httplib.h>
#include <memory>

namespace {

// Checks the order history calls against a demo back-office, with uploads, lists, details, refunds
// and payments read back through orderAPI. Each test gets its own world from init; those about
// restarts replace it with one on a temporary folder, drop that and build a second on the same
// folder. Uploaded orders carry RUN- or KIOSK- numbers, which tells them from the sample's CAFE-
// ones. HistoryDemo saves the cafe's identity, and numbersIn and idOf boil list replies down to
// comparable text.
struct HistoryDemo : DemoWorld {
    // Saved after the base is built and again for each new world, so a restart inside a test also
    // begins as the cafe.
    explicit HistoryDemo(const QString &stateDir = QString())
        : DemoWorld(stateDir)
    {
        KeyConst::saveString("rest_uniq_id", "DEMO-CAFE-4");
        KeyConst::saveString("waiterid", "21");
    }
};

// The list rows of a request: "order_no status" each.
QStringList numbersIn(const Json &rows)
{
    QStringList out;
    // A reply that is not an array counts as empty. The conditional yields a temporary that the
    // range-for keeps alive for the whole loop.
    for (const Json &row : rows.is_array() ? rows : Json::array()) {
        const std::optional<OrderListPojo> o = OrderListPojo::fromJson(row);
        // Rows that don't parse are skipped; a missing number or status shows as "-", so the gap
        // appears in the comparison.
        if (o)
            out << o->order_no.value_or(u"-"_qs) + u' ' + o->status.value_or(u"-"_qs);
    }
    return out;
}

// Gives the order_id of the first row with that number, or an empty string when none matches; a
// test that goes on to use the id checks for empty first.
QString idOf(const Json &rows, const QString &orderNo)
{
    for (const Json &row : rows.is_array() ? rows : Json::array())
        if (JsonText::get(row, "order_no", QString()) == orderNo)
            return JsonText::get(row, "order_id", QString());
    return QString();
}

} // namespace

class TestDemoHistory : public QObject
{
    Q_OBJECT
    std::unique_ptr<HistoryDemo> d;

private slots:
    void init() { d = std::make_unique<HistoryDemo>(); }
    void cleanup() { d.reset(); }

    // Today's order of the run and yesterday's each stand under their own day, beside the sample.
    void aReceivedOrderIsListedUnderItsDay_data()
    {
        QTest::addColumn<QString>("payMode"); // empty: get_all_orders
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("listed"); // the run's orders among the rows
        // RUN-1 is dated 2026-12-15, the demo's today, and RUN-0 the day before; 3 is the status
        // both are listed with.
        QTest::newRow("today") << ""
                               << "today"
                               << "" << QStringList {"RUN-1 3"};
        QTest::newRow("yesterday") << ""
                                   << "yesterday"
                                   << "" << QStringList {"RUN-0 3"};
        // 14 and 15 December 2026 are a Monday and a Tuesday, so both lie in one week. The lists
        // are compared in order, RUN-0 first.
        QTest::newRow("this week") << ""
                                   << "this_week"
                                   << "" << QStringList {"RUN-0 3", "RUN-1 3"};
        QTest::newRow("its day") << ""
                                 << ""
                                 << "2026-12-15" << QStringList {"RUN-1 3"};
        QTest::newRow("a day without") << ""
                                       << ""
                                       << "2026-12-13" << QStringList {};
        QTest::newRow("cash today") << "1"
                                    << "today"
                                    << "" << QStringList {"RUN-1 3"};
        QTest::newRow("card today") << "2"
                                    << "today"
                                    << "" << QStringList {};
        QTest::newRow("card yesterday") << "2"
                                        << "yesterday"
                                        << "" << QStringList {"RUN-0 3"};
    }
    void aReceivedOrderIsListedUnderItsDay()
    {
        QFETCH(QString, payMode);
        QFETCH(QString, duration);
        QFETCH(QString, day);
        QFETCH(QStringList, listed);
        // The third argument gives RUN-0 pay mode 2; RUN-1 keeps the builder's own, which is found
        // under mode 1.
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"RUN-0"_qs, u"2026-12-14 20:30:00"_qs, u"2"_qs)));
        QVERIFY(DemoWorld::upload(DemoWorld::cafeOrder(u"RUN-1"_qs, u"2026-12-15 10:00:00"_qs)));
        Json rows;
        // A pay mode takes precedence over a day, and a day over a duration; the day call passes
        // no duration.
        if (!payMode.isEmpty())
            rows = runTask(orderAPI::orderByPaymentMode(payMode, duration, this));
        else if (!day.isEmpty())
            rows = runTask(orderAPI::getTodaysOrder(this, std::nullopt, day));
        else
            rows = runTask(orderAPI::getTodaysOrder(this, duration));
        QStringList run;
        for (const QString &row : numbersIn(rows))
            if (row.startsWith(u"RUN-"))
                run << row;
        QCOMPARE(run, listed);
        // The sample's orders of the day stay listed beside the run's.
        if (duration == u"today" && payMode.isEmpty())
            QVERIFY(numbersIn(rows).contains(u"CAFE-9101 3"_qs));
    }

    // The order opens with its lines and total, refunds, and keeps its service id over a second
    // post of its number and a restart.
    void aReceivedOrderOpensAndRefunds()
    {
        QTemporaryDir state;
        // The running world is dropped first, because the assignment would otherwise build the new
        // one while the old still runs.
        d.reset();
        d = std::make_unique<HistoryDemo>(state.path());
        const SendOrderPojo order = DemoWorld::cafeOrder(u"RUN-7"_qs, u"2026-12-15 10:00:00"_qs);
        QVERIFY(DemoWorld::upload(order));
        const QString id = idOf(runTask(orderAPI::getTodaysOrder(this, u"today"_qs)), u"RUN-7"_qs);
        QVERIFY(!id.isEmpty());
        QString why;
        const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(runTask(orderAPI::orderDetail(id)), &why);
        QVERIFY2(o, qPrintable(why));
        QCOMPARE(o->order_no, OptText(u"RUN-7"_qs));
        QCOMPARE(o->grand_total, OptText(u"2100.00"_qs));
        QCOMPARE(o->payment_mode, OptText(u"Cash"_qs));
        QVERIFY(o->order_details);
        QCOMPARE(o->order_details->size(), 2);
        QCOMPARE(o->order_details->at(1).dishname, OptText(u"Dish 1"_qs));
        QCOMPARE(o->order_details->at(1).quantity, OptText(u"2"_qs));
        QCOMPARE(o->order_details->at(1).pref, OptText(u"1 X Milk,1 X Sugar"_qs));

        QVERIFY(DemoWorld::upload(order));
        QCOMPARE(idOf(runTask(orderAPI::getTodaysOrder(this, u"today"_qs)), u"RUN-7"_qs), id);
        const Json refunded = runTask(orderAPI::cancelorder(id, u"Left"_qs, u"2100.00"_qs, u"1"_qs, this));
        // A cancel answers with success 0 here, where the update and payment tests expect 1; the
        // status read back below shows that it took effect.
        QCOMPARE(JsonText::get(refunded, "success", QString()), u"0"_qs);

        d.reset();
        // A new world on the same folder, so the order and its refund must have been saved there
        // to be found again.
        d = std::make_unique<HistoryDemo>(state.path());
        const Json rows = runTask(orderAPI::getTodaysOrder(this, u"today"_qs));
        QCOMPARE(idOf(rows, u"RUN-7"_qs), id);
        QVERIFY(numbersIn(rows).contains(u"RUN-7 4"_qs));
        const std::optional<Order_DetailPojo> cancelled
            = Order_DetailPojo::fromJson(runTask(orderAPI::orderDetail(id)));
        QVERIFY(cancelled);
        QCOMPARE(cancelled->status, OptText(u"4"_qs));
        // What went back and how, for the detail to say.
        QCOMPARE(cancelled->refund_amount, OptText(u"2100.00"_qs));
        QCOMPARE(cancelled->refund_amt_pay_mode, OptText(u"1"_qs));
    }

    // Aarav's history holds the sample's orders and the run's, each row as its detail stands after
    // an update, over a restart.
    void aCustomersHistoryFollowsTheRun()
    {
        QTemporaryDir state;
        d.reset();
        d = std::make_unique<HistoryDemo>(state.path());
        // Reads the history afresh on each call, so the same check serves before the update, after
        // it and after the restart.
        const auto rows = [] {
            QStringList out;
            for (const Json &row : runTask(orderAPI::customerorderHistory(u"101"_qs)))
                out << JsonText::get(row, "order_no", QString()) + u' ' + JsonText::get(row, "grand_total", QString());
            return out;
        };
        QCOMPARE(rows(), (QStringList {u"CAFE-9001 560.00"_qs, u"CAFE-9102 415.00"_qs}));
        // Carries the name and phone number of customer 101; RUN-6 below has another number and
        // must stay out of this history.
        SendOrderPojo mine = DemoWorld::cafeOrder(u"RUN-5"_qs, u"2026-12-15 10:00:00"_qs);
        mine.custName = u"Aarav Shah"_qs;
        mine.custPhone = u"9820000001"_qs;
        QVERIFY(DemoWorld::upload(mine));
        SendOrderPojo theirs = DemoWorld::cafeOrder(u"RUN-6"_qs, u"2026-12-15 10:05:00"_qs);
        theirs.custPhone = u"9820000002"_qs;
        QVERIFY(DemoWorld::upload(theirs));
        // 415.00 less the 135.00 refund is 280.00, the grand total that row and detail must both
        // show.
        const Json update {{"refund_amount", "135.00"}, {"order_detail_ids", ""}, {"total_amt", "266.67"},
            {"grand_total", "280.00"}, {"order_id", "9102"}, {"rest_unique_id", "DEMO-CAFE-4"}, {"restaurant_id", "4"},
            {"cancellation_reason", "Left"}, {"refund_amt_pay_mode", "1"}};
        QCOMPARE(JsonText::get(runTask(orderAPI::updateOrderDetail(update, this)), "success", QString()), u"1"_qs);
        const QStringList expected {u"CAFE-9001 560.00"_qs, u"CAFE-9102 280.00"_qs, u"RUN-5 2100.00"_qs};
        QCOMPARE(rows(), expected);
        QCOMPARE(JsonText::get(runTask(orderAPI::orderDetail(u"9102"_qs)), "grand_total", QString()), u"280.00"_qs);

        d.reset();
        d = std::make_unique<HistoryDemo>(state.path());
        QCOMPARE(rows(), expected);
    }

    // The kiosk's lists hold the kiosk's orders, not the cafe's sample.
    // A part payment that covers the order: the list names the modes it was paid by, the order
    // stays one of parts (its detail lists them); one that does not, still "Partial Payment".
    void aPartPaidOrderPaidInFullNamesItsModes_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("payMode");
        QTest::addColumn<QString>("flag");
        // The 200.00 in cash already taken plus 560.00 makes 760.00, which covers the order, so
        // the flag turns to no.
        QTest::newRow("the rest by card") << "560.00"
                                          << "Cash, Card"
                                          << "no";
        // 200.00 plus 100.00 is 300.00, short of the order, so label and flag stay as for a part
        // payment.
        QTest::newRow("some more by card") << "100.00"
                                           << "Partial Payment"
                                           << "yes";
    }
    void aPartPaidOrderPaidInFullNamesItsModes()
    {
        QFETCH(QString, amount);
        // Returns a copy, since the list it loops over is gone after the return; a null Json means
        // 9104 was not listed.
        const auto rowOf9104 = [this] {
            for (const Json &row : runTask(orderAPI::getTodaysOrder(this, u"today"_qs)))
                if (JsonText::get(row, "order_id", QString()) == u"9104")
                    return row;
            return Json();
        };
        QCOMPARE(JsonText::get(rowOf9104(), "payment_mode", QString()), u"Partial Payment"_qs);
        // The update sends the full payment list, the earlier cash part included, and not just the
        // new part.
        Json parts = Json::parse(
            R"([{"payment_mode":"1","payment_mode_text":"Cash","amount":"200.00","paid_at":"2026-12-15 13:20:00"}])");
        parts.push_back({{"payment_mode", "2"}, {"payment_mode_text", "Card"}, {"amount", JsonText::toStd(amount)},
            {"paid_at", "2026-12-15 14:00:00"}});
        const std::optional<Json> taken
            = runTask(orderAPI::updatePayment(u"9104"_qs, JsonText::dump(parts), u"2026-12-15 14:00:00"_qs, this));
        QVERIFY(taken);
        QCOMPARE(JsonText::get(*taken, "success", QString()), u"1"_qs);
        const Json row = rowOf9104();
        QTEST(JsonText::get(row, "payment_mode", QString()), "payMode");
        // Stays -2 in both cases: the text names the modes, while this code still marks an order
        // of parts.
        QCOMPARE(JsonText::get(row, "pay_mode", QString()), u"-2"_qs);
        const Json detail = runTask(orderAPI::orderDetail(u"9104"_qs));
        QTEST(JsonText::get(detail, "part_payment_flag", QString()), "flag");
        QTEST(JsonText::get(detail, "payment_mode", QString()), "payMode");
    }

    void anotherOutletListsItsOwnOrders()
    {
        // From here the requests speak for the kiosk. Both lists start empty, though the cafe has
        // orders today and customer 101 a history.
        KeyConst::saveString("rest_uniq_id", "DEMO-KIOSK-5");
        KeyConst::saveString("rest_id", "5");
        QCOMPARE(numbersIn(runTask(orderAPI::getTodaysOrder(this, u"today"_qs))), QStringList {});
        QCOMPARE(runTask(orderAPI::customerorderHistory(u"101"_qs)), Json::array());
        SendOrderPojo order = DemoWorld::cafeOrder(u"KIOSK-7"_qs, u"2026-12-15 10:00:00"_qs);
        // The builder makes a cafe order, so both outlet ids are replaced to put it under the
        // kiosk.
        order.restUniqueId = u"DEMO-KIOSK-5"_qs;
        order.restaurantId = u"5"_qs;
        QVERIFY(DemoWorld::upload(order));
        QCOMPARE(numbersIn(runTask(orderAPI::getTodaysOrder(this, u"today"_qs))), QStringList {u"KIOSK-7 3"_qs});
        QCOMPARE(numbersIn(runTask(orderAPI::orderByPaymentMode(u"1"_qs, u"today"_qs, this))),
            QStringList {u"KIOSK-7 3"_qs});
    }

    // On another day the sample stands on it: today's sample orders are that day's, the earlier
    // ones keep their distance, and the cancelled kitchen tickets are that day's.
    void theSampleMovesToTheDemosToday()
    {
        d->demo.setToday("2027-01-10");
        const Json today = runTask(orderAPI::getTodaysOrder(this, u"today"_qs));
        QVERIFY(numbersIn(today).contains(u"CAFE-9101 3"_qs));
        for (const Json &row : today)
            QVERIFY(JsonText::get(row, "start_time", QString()).startsWith(u"2027-01-10 "_qs));
        // Five days before the new today, where CAFE-9001 keeps its place relative to it.
        QCOMPARE(numbersIn(runTask(orderAPI::getTodaysOrder(this, std::nullopt, u"2027-01-05"_qs))),
            QStringList {u"CAFE-9001 3"_qs});
        QVERIFY(JsonText::get(runTask(orderAPI::orderDetail(u"9101"_qs)), "order_time", QString())
                    .startsWith(u"2027-01-10 "_qs));
        // The tickets move along and leave no copy behind: three on the new day, none on the old.
        QCOMPARE(runTask(orderAPI::getCancelKot(u"2027-01-10"_qs, u"2027-01-10"_qs)).size(), size_t(3));
        QCOMPARE(runTask(orderAPI::getCancelKot(u"2026-12-15"_qs, u"2026-12-15"_qs)).size(), size_t(0));
    }

    // The receipt link of an order of the history leads to its receipt.
    void aHistoryOrdersReceiptAnswers()
    {
        const Json detail = runTask(orderAPI::orderDetail(u"9101"_qs));
        // The receipt is looked up by the order's timestamp and not by its id.
        const std::string stamp = JsonText::get(detail, "order_timestamp", QString()).toStdString();
        QVERIFY(!stamp.empty());
        httplib::Client http("127.0.0.1", d->demo.port());
        const auto page = http.Get("/receipt/" + stamp);
        // The result is false when no answer came, so it is tested before status and body are
        // read.
        QVERIFY(page);
        QCOMPARE(page->status, 200);
        QVERIFY(page->body.find("CAFE-9101") != std::string::npos);
        QVERIFY(page->body.find("Masala Chai") != std::string::npos);
        // A number that belongs to no order must give 404, so the 200 above means that this order
        // was found.
        const auto unknown = http.Get("/receipt/1");
        QVERIFY(unknown);
        QCOMPARE(unknown->status, 404);
    }
};

TAVIKORN_TEST_MAIN(TestDemoHistory)
#include "tst_demohistory.moc"
