/*
 * Runs the terminal's order calls against a demo back office and reads the replies with the same
 * parsers its screens use. A test drives a coroutine to its end with runTask, then checks the
 * reply, what a later call reports, or the files the demo keeps. The world holding the demo
 * server, the terminal settings and the recorded UI messages is rebuilt for every test and data
 * row, so changes do not leak between them. Tests about restarts build their own world on a
 * temporary directory and build it again on the same one. Order ids and counts come from the
 * demo's sample data and must change along with it.
 */
#include "DemoWorld.h"
#include "OrderFixtures.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "core/KeyConst.h"
#include "history/ReorderLines.h"
#include "online/weraFoodAPI.h"
#include "orders/CustOrderPojo.h"
#include "orders/CustomerPojo.h"
#include "orders/OrderListPojo.h"
#include "orders/Order_DetailPojo.h"
#include "orders/orderAPI.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <httplib.h>
#include <memory>
#include <set>

namespace {

// The cafe, its cashier signed in.
struct Demo : DemoWorld {
    // A later world given the same directory finds the orders, bookings and status changes of the
    // earlier one, which the restart tests rely on.
    explicit Demo(const QString &stateDir = QString())
        : DemoWorld(stateDir)
    {
        // The base class is built first, so these settings are saved once the world is up. They
        // stand for a signed-in cashier.
        KeyConst::saveString("rest_uniq_id", "DEMO-CAFE-4");
        KeyConst::saveString("waiterid", "21");
    }
};

// A missing key gives "-", which differs from a key that is present but empty. An expected empty
// text therefore also proves that the key was sent.
QString textOf(const Json &reply, const char *key)
{
    return JsonText::get(reply, key, QStringLiteral("-"));
}

// A server order as the order detail and delivery screens read it, with its lines.
std::optional<Order_DetailPojo> serverOrder(const Json &reply, QString *why)
{
    // The caller must pass a real string for why: it is written through below when the order
    // parses but has no lines.
    std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(reply, why);
    // A reply can parse and still be useless to the screens, so an absent or empty list of lines
    // counts as a failure with its own reason.
    if (o && (!o->order_details || o->order_details->isEmpty())) {
        *why = QStringLiteral("no lines");
        return std::nullopt;
    }
    return o;
}

using Task = std::function<QCoro::Task<Json>(QObject *)>;

} // namespace

// The current world is kept in d, which init fills and cleanup empties. A test that needs state on
// disk replaces it with a world on its own directory, and cleanup drops that one just the same.
class TestDemoOrders : public QObject
{
    Q_OBJECT
    std::unique_ptr<Demo> d;

    // The data rows hold functions and not started coroutines. The call starts here, once the
    // world exists, with the test object as its context.
    Json run(const Task &task) { return runTask(task(this)); }

private slots:
    // Qt runs init and cleanup around every data row, not once per test, so a row that cancels an
    // order leaves the next row's sample data untouched. The _data functions run before init,
    // which is why they must not use d.
    void init() { d = std::make_unique<Demo>(); }
    void cleanup() { d.reset(); }

    // Each change answers with the value its caller reads as done.
    void changesAnswerDone_data()
    {
        // The value that means done is not the same for all calls, so each row names both the key
        // and the value to expect. The last column lists the messages the user should see, by
        // default none.
        QTest::addColumn<Task>("task");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QStringList>("said");
        const auto row = [](const char *name, Task task, const char *key, const char *done, QStringList said = {}) {
            QTest::newRow(name) << task << QString(key) << QString(done) << said;
        };
        row(
            "updateStatus",
            [](QObject *c) {
                return orderAPI::updateStatus("9201", "5", {{"driver_id", "71"}}, c);
            },
            "success", "1");
        row(
            "changeStatusCustApp", [](QObject *c) { return orderAPI::changeStatusCustApp("9204", "7", {}, c); },
            "success", "1");
        row(
            "updateDeliveryTm", [](QObject *c) { return orderAPI::updateDeliveryTm("9301", "2026-12-16 20:00:00", c); },
            "success", "1");
        row(
            "riderWearMask", [](QObject *c) { return orderAPI::riderWearMask("CAFE-9203", "true", c); }, "success",
            "1");
        row(
            "riderBodyTemp", [](QObject *c) { return orderAPI::riderBodyTemp("CAFE-9203", "98.4", "9820000008", c); },
            "success", "1");
        // Here "0" is the answer for a cancel that worked, where many other calls answer "1". The
        // table cancels and finish_table_order below do the same.
        row(
            "cancelorder", [](QObject *c) { return orderAPI::cancelorder("9105", "Left", "0", "", c); }, "success",
            "0");
        row(
            "updateOrderDetail",
            [](QObject *c) {
                return orderAPI::updateOrderDetail({{"order_id", "9101"}, {"refund_amount", "0"}}, c);
            },
            "success", "1");
        row(
            "updateOrderCustomer",
            [](QObject *c) { return orderAPI::updateOrderCustomer("9102", CustomerPojo("Asha", "9001"), c); },
            "success", "1");
        // updatePayment answers with an optional reply, so this wrapper coroutine turns it into
        // the plain Json that Task requires. It captures nothing, so after a suspension it depends
        // on nothing but its own copy of the parameter.
        row(
            "updatePayment",
            [](QObject *c) -> QCoro::Task<Json> {
                const std::optional<Json> reply
                    = co_await orderAPI::updatePayment("9104", "[]", "2026-12-15 13:20:00", c);
                co_return reply.value_or(Json("none"));
            },
            "success", "1");
        // The order id is enough for these two calls. The lambdas copy the order because this
        // local variable is gone by the time the rows run.
        SendOrderPojo table;
        table.orderId = QStringLiteral("9601");
        // This reply is checked by its "status" of 200 and has a row of its own for that reason.
        row(
            "updateOrder", [table](QObject *c) { return orderAPI::updateOrder(table, c); }, "status", "200");
        row(
            "finish_table_order", [table](QObject *c) { return orderAPI::finish_table_order(table, c); }, "success",
            "0");
        row(
            "update_discount",
            [](QObject *c) {
                return orderAPI::update_discount("9601", orderAPI::discountData("50.00", 10), "", "50.00", "0", c);
            },
            "success", "1");
        row(
            "cancel_table_order", [](QObject *c) { return orderAPI::cancel_table_order("9601", c); }, "success", "0");
        row(
            "cancel_table_dish", [](QObject *c) { return orderAPI::cancel_table_dish("70031", c); }, "success", "0");
        row(
            "orderServed", [](QObject *c) { return orderAPI::orderServed({"70031"}, c); }, "success", "1");
        // The one row that expects a message: its wording is compared as it is, so a change in the
        // text has to be made here too.
        row("sendEmail", [](QObject *c) { return orderAPI::sendEmail("9101", "asha@example.com", c); }, "success", "1",
            {"Email send successfully..."});
    }
    void changesAnswerDone()
    {
        QFETCH(Task, task);
        QFETCH(QString, key);
        QFETCH(QString, done);
        QFETCH(QStringList, said);
        const Json reply = run(task);
        // The temporary byte array behind constData lives until the end of this statement, so the
        // pointer must not be stored and used later.
        QCOMPARE(textOf(reply, key.toLatin1().constData()), done);
        // The whole list of messages is compared, so an unexpected error shown to the user fails a
        // row even when the reply says done.
        QCOMPARE(d->ui.messages, said);
    }

    // The online order tabs page on until a page comes back empty; every order reads as the
    // delivery screens read it, and so does its detail.
    void onlineOrdersInPages_data()
    {
        // Pages hold four orders. The current tab has 4 + 4 + 4 + 4 + 1 = 17 and the history tab
        // 3, so the unfiltered list has 20, which fills five pages. The final 0 is the empty page
        // that ends the paging.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QList<int>>("pageSizes");
        QTest::addColumn<QStringList>("statuses");
        QTest::newRow("current") << "0" << QList<int> {4, 4, 4, 4, 1, 0} << QStringList {"1", "5", "6", "7"};
        QTest::newRow("history") << "3" << QList<int> {3, 0} << QStringList {"3", "4"};
        QTest::newRow("any other tab") << "" << QList<int> {4, 4, 4, 4, 4, 0}
                                       << QStringList {"1", "3", "4", "5", "6", "7"};
    }
    void onlineOrdersInPages()
    {
        QFETCH(QString, status);
        QFETCH(QList<int>, pageSizes);
        QFETCH(QStringList, statuses);
        QList<int> got;
        QSet<QString> seen;
        // Pages count from 1. The loop asks for as many pages as the row expects, including the
        // empty one at the end.
        for (int page = 1; page <= pageSizes.size(); ++page) {
            const Json reply = runTask(orderAPI::OrderList(status, QString::number(page)));
            QVERIFY(reply.is_array());
            got << int(reply.size());
            for (const Json &row : reply) {
                QString why;
                const std::optional<Order_DetailPojo> o = serverOrder(row, &why);
                QVERIFY2(o, qPrintable(why));
                seen << o->status.value_or("-");
                // The detail is fetched with the id from the list and must name the same order
                // number, so list and detail cannot drift apart.
                const Json detail = runTask(orderAPI::orderDeliveryDetail(*o->order_id));
                QVERIFY2(serverOrder(detail, &why), qPrintable(why));
                QCOMPARE(textOf(detail, "order_no"), o->order_no.value_or("-"));
            }
        }
        QCOMPARE(got, pageSizes);
        // A set has no fixed order, so the statuses are sorted before they are compared with the
        // sorted list in the data row.
        QStringList kinds = seen.values();
        kinds.sort();
        QCOMPARE(kinds, statuses);
    }

    // Date-wise (a day given) the advance orders for that day only.
    void advanceOrders_data()
    {
        // An empty day asks for the advance orders of any day. A day that has none answers with an
        // empty list, not with an error.
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("any day") << "" << QStringList {"9301", "9302"};
        QTest::newRow("today") << "2026-12-16" << QStringList {"9301"};
        QTest::newRow("two days on") << "2026-12-18" << QStringList {"9302"};
        QTest::newRow("a day without") << "2026-12-17" << QStringList {};
    }
    void advanceOrders()
    {
        QFETCH(QString, day);
        QFETCH(QStringList, ids);
        const Json first = runTask(orderAPI::advanceOrderList(day, "1"));
        QVERIFY(first.is_array());
        QStringList got;
        for (const Json &row : first) {
            QString why;
            const std::optional<Order_DetailPojo> o = serverOrder(row, &why);
            QVERIFY2(o, qPrintable(why));
            got << o->order_id.value_or("-");
            // Besides being on this list, the order must carry the flag itself and a delivery or
            // pickup time.
            QCOMPARE(o->is_advance_order, OptText("yes"));
            QVERIFY(!o->delivery_pickup_datetime->isEmpty());
            QVERIFY(serverOrder(runTask(orderAPI::orderDeliveryDetail(*o->order_id)), &why));
        }
        QCOMPARE(got, ids);
        // Both sample orders fit on the first page, so page 2 is empty whatever the day.
        QCOMPARE(runTask(orderAPI::advanceOrderList(day, "2")), Json::array());
    }

    // Today's orders read as the order list reads its rows; each opens as an order with lines, and
    // the pay-mode lists hold only their mode's orders.
    void todaysOrdersAndTheirDetails()
    {
        const Json today = runTask(orderAPI::getTodaysOrder(this, QStringLiteral("today")));
        QVERIFY(today.is_array());
        // A lower bound rather than an exact count; the exact ids are compared in
        // ordersByPeriodAndDay.
        QVERIFY(today.size() >= 5);
        std::set<QString> modes;
        for (const Json &row : today) {
            QString why;
            const std::optional<OrderListPojo> o = OrderListPojo::fromJson(row, &why);
            QVERIFY2(o, qPrintable(why));
            // The pay modes are collected from the orders themselves, so the loop below asks for
            // modes that must have at least one order.
            modes.insert(*o->pay_mode);
            QVERIFY2(serverOrder(runTask(orderAPI::orderDetail(*o->order_id)), &why), qPrintable(why));
        }
        // The sample data must include a partly paid order, whose pay mode is "-2"; without this
        // check its loss would go unnoticed here.
        QVERIFY(modes.count("-2"));
        for (const QString &mode : modes) {
            const Json rows = runTask(orderAPI::orderByPaymentMode(mode, "today", this));
            QVERIFY(rows.is_array() && !rows.empty());
            for (const Json &row : rows)
                QCOMPARE(OrderListPojo::fromJson(row)->pay_mode, OptText(mode));
        }
        // No order of today has pay mode "5", and the answer is an empty list rather than a
        // failure.
        QCOMPARE(runTask(orderAPI::orderByPaymentMode("5", "today", this)), Json::array());
        QCOMPARE(d->ui.messages, QStringList {});
        // A depth of zero means that the progress displays opened during these calls were closed
        // again.
        QCOMPARE(d->ui.progressDepth, 0);
        // An order id the demo does not know is answered with success "0", not with an empty
        // order.
        QCOMPARE(textOf(runTask(orderAPI::orderDetail("1")), "success"), QStringLiteral("0"));
    }

    // A cancel marks the order cancelled and an update its returned lines, with the new totals,
    // in its detail and in the list.
    void cancelAndUpdateReachTheOrder()
    {
        QCOMPARE(textOf(runTask(orderAPI::cancelorder("9105", "Left", "0", "1", this)), "success"), u"0"_qs);
        // The cancel is read back through a separate call, so its own answer is not the proof.
        // Status "4" marks a cancelled order.
        QCOMPARE(textOf(runTask(orderAPI::orderDetail("9105")), "status"), u"4"_qs);
        // The body names one line, 70002, and gives the order's new totals. That line is the
        // second one of order 9101, so below it turns to status "3" while the first keeps "2".
        const Json body {{"order_detail_ids", "70002"}, {"total_amt", "152.38"}, {"grand_total", "160.00"},
            {"order_id", "9101"}, {"rest_unique_id", "DEMO-CAFE-4"}, {"restaurant_id", "4"}};
        QCOMPARE(textOf(runTask(orderAPI::updateOrderDetail(body, this)), "success"), u"1"_qs);
        QString why;
        const std::optional<Order_DetailPojo> o = serverOrder(runTask(orderAPI::orderDetail("9101")), &why);
        QVERIFY2(o, qPrintable(why));
        QCOMPARE(o->grand_total, OptText("160.00"));
        QCOMPARE(o->order_details->at(0).status, OptText("2"));
        QCOMPARE(o->order_details->at(1).status, OptText("3"));
        // The list is asked for separately because a change could reach the detail and still be
        // missing from the rows of the list.
        const Json rows = runTask(orderAPI::getTodaysOrder(this, u"lifetime"_qs));
        QStringList shown;
        for (const Json &row : rows) {
            const std::optional<OrderListPojo> r = OrderListPojo::fromJson(row);
            if (r->order_id == u"9101" || r->order_id == u"9105")
                shown << *r->order_id + u' ' + r->grand_total.value_or("-") + u' ' + r->status.value_or("-");
        }
        // After sorting, the text for 9101 comes first and the one for 9105 second, which the two
        // checks by position below depend on.
        shown.sort();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(0).startsWith(u"9101 160.00"_qs), qPrintable(shown.join(u'|')));
        // The text ends with the order's status, so " 4" shows the cancel in the list too.
        QVERIFY2(shown.at(1).endsWith(u" 4"_qs), qPrintable(shown.join(u'|')));
    }

    // A completed part payment, a new pay mode and a new customer reach the order's detail, also
    // after a restart; a part payment list that does not read changes nothing.
    void paymentsAndCustomerReachTheOrder()
    {
        QTemporaryDir state;
        // The old world is dropped before the new one is built. Assigning the new one directly
        // would construct it while the old one was still alive.
        d.reset();
        d = std::make_unique<Demo>(state.path());
        // Two payments, 200.00 in cash and 560.00 by UPI, complete the order's 760.00. The exact
        // text matters, as it is compared again after the restart.
        const QString parts = uR"([{"payment_mode":"1","payment_mode_text":"Cash","amount":"200.00"},)"
                              uR"({"payment_mode":"3","payment_mode_text":"UPI","amount":"560.00"}])"_qs;
        // An absent reply becomes a null value, so the checks have a single type to work with.
        const auto post = [&](QString list) {
            return runTask(orderAPI::updatePayment("9104", list, "2026-12-15 15:00:00", this)).value_or(Json());
        };
        // The unreadable list is posted first, while the order is still partly paid, so the flag
        // read next shows that the refused post left it alone.
        QCOMPARE(textOf(post("not a list"), "success"), u"0"_qs);
        QCOMPARE(textOf(runTask(orderAPI::orderDetail("9104")), "part_payment_flag"), u"yes"_qs);
        QCOMPARE(textOf(post(parts), "success"), u"1"_qs);
        const std::optional<Json> mode = runTask(orderAPI::updateOrderPayment("9101", "3", this));
        QCOMPARE(textOf(mode.value_or(Json()), "success"), u"1"_qs);
        CustomerPojo c;
        c.name = u"Mira Rao"_qs;
        c.phone_no = u"9820000077"_qs;
        c.email = u"mira@example.com"_qs;
        QCOMPARE(textOf(runTask(orderAPI::updateOrderCustomer("9102", c, this)), "success"), u"1"_qs);

        // The changes are read after the restart, so one set of checks covers both that they
        // reached the order and that they were kept.
        d.reset();
        d = std::make_unique<Demo>(state.path());
        const Json paid = runTask(orderAPI::orderDetail("9104"));
        // The list of payments comes back as the very text that was posted, not as a newly written
        // one.
        QCOMPARE(textOf(paid, "part_payment_amt"), parts);
        QCOMPARE(textOf(paid, "part_payment_flag"), u"no"_qs);
        QCOMPARE(textOf(paid, "status"), u"2"_qs);
        const Json changed = runTask(orderAPI::orderDetail("9101"));
        QCOMPARE(textOf(changed, "pay_mode"), u"3"_qs);
        // The update sent just the number "3"; the matching name is filled in on the service's
        // side.
        QCOMPARE(textOf(changed, "payment_mode"), u"UPI"_qs);
        const Json customer = runTask(orderAPI::orderDetail("9102"));
        QCOMPARE(textOf(customer, "cust_name"), u"Mira Rao"_qs);
        QCOMPARE(textOf(customer, "cust_phone"), u"9820000077"_qs);
        QCOMPARE(textOf(customer, "cust_email"), u"mira@example.com"_qs);
        // The customer was posted without a tax id. The key must still be there, holding an empty
        // text.
        QCOMPARE(textOf(customer, "cust_tax_id"), u""_qs);
    }

    // The order list's periods count from the demo's today (the tests' clock starts on it); a day
    // is matched as it is; the pay-mode list keeps its mode within the period.
    void ordersByPeriodAndDay_data()
    {
        // The first three columns choose the call: a pay mode if there is one, otherwise a day,
        // otherwise a period, and with all three empty the list call without arguments.
        QTest::addColumn<QString>("payMode"); // empty: get_all_orders
        QTest::addColumn<QString>("duration");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QStringList>("ids");
        // The thirteen orders of the demo's today. The wider periods are built by adding older ids
        // in front, and the comparison respects that order.
        const QStringList today {
            "9101", "9102", "9103", "9104", "9105", "9106", "9107", "9108", "9109", "9110", "9111", "9112", "9113"};
        QTest::newRow("today") << ""
                               << "today"
                               << "" << today;
        QTest::newRow("nothing named: today") << ""
                                              << ""
                                              << "" << today;
        QTest::newRow("yesterday") << ""
                                   << "yesterday"
                                   << "" << QStringList {"9002"};
        QTest::newRow("this week") << ""
                                   << "this_week"
                                   << "" << QStringList {"9002"} + today;
        // Periods nest: the week adds 9002 to today's orders and the month adds 9001 as well,
        // while 9003 belongs to the month before and appears in this list under last month and
        // lifetime.
        QTest::newRow("this month") << ""
                                    << "this_month"
                                    << "" << QStringList {"9001", "9002"} + today;
        QTest::newRow("last month") << ""
                                    << "last_month"
                                    << "" << QStringList {"9003"};
        QTest::newRow("lifetime") << ""
                                  << "lifetime"
                                  << "" << QStringList {"9001", "9002", "9003"} + today;
        // An unknown period gives an empty list. It does not fall back to today, as an empty
        // period does.
        QTest::newRow("a period it does not know") << ""
                                                   << "last_year"
                                                   << "" << QStringList {};
        QTest::newRow("a day") << ""
                               << ""
                               << "2026-12-10" << QStringList {"9001"};
        QTest::newRow("a day without orders") << ""
                                              << ""
                                              << "2026-12-16" << QStringList {};
        QTest::newRow("partly paid today") << "-2"
                                           << "today"
                                           << "" << QStringList {"9104", "9110"};
        // Both filters apply together: of the month's orders, 9001 and 9102 have pay mode "2",
        // while 9003 has it too but falls into the month before.
        QTest::newRow("card this month") << "2"
                                         << "this_month"
                                         << "" << QStringList {"9001", "9102"};
        QTest::newRow("card last month") << "2"
                                         << "last_month"
                                         << "" << QStringList {"9003"};
        QTest::newRow("wallet today") << "-6"
                                      << "today"
                                      << "" << QStringList {"9112"};
    }
    void ordersByPeriodAndDay()
    {
        QFETCH(QString, payMode);
        QFETCH(QString, duration);
        QFETCH(QString, day);
        Json rows;
        // The order of these branches matters for the day rows, which leave the period empty: the
        // day has to be looked at before the last branch is reached.
        if (!payMode.isEmpty())
            rows = runTask(orderAPI::orderByPaymentMode(payMode, duration, this));
        else if (!day.isEmpty())
            rows = runTask(orderAPI::getTodaysOrder(this, std::nullopt, day));
        else if (!duration.isEmpty())
            rows = runTask(orderAPI::getTodaysOrder(this, duration));
        else
            rows = runTask(orderAPI::getTodaysOrder(this));
        QVERIFY(rows.is_array());
        QStringList ids;
        for (const Json &row : rows)
            ids << OrderListPojo::fromJson(row)->order_id.value_or("-");
        // QTEST compares with the data column directly, so the expected ids need no QFETCH.
        QTEST(ids, "ids");
    }

    // Today's orders hold every kind the order detail shows.
    void todaysOrdersOfEveryKind()
    {
        const Json today = runTask(orderAPI::getTodaysOrder(this, QStringLiteral("today")));
        // Kinds are collected over all of today's orders, so it does not matter which order
        // supplies which kind.
        std::set<QString> kinds;
        for (const Json &row : today) {
            const Json reply = runTask(orderAPI::orderDetail(*OrderListPojo::fromJson(row)->order_id));
            const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(reply);
            QVERIFY(o && o->order_details);
            // Adds the name when the condition holds. One order can add several names, and a name
            // added twice still counts once.
            const auto has = [&kinds](bool yes, const char *kind) {
                if (yes)
                    kinds.insert(QString::fromLatin1(kind));
            };
            has(!o->sitting->isEmpty() && o->table_name->isEmpty(), "sitting");
            has(*o->order_type == u"urban_piper" && !o->channel_order_id.value_or("").isEmpty(), "platform");
            has(*o->order_type == u"appointment" && !o->appointment_start_time->isEmpty(), "appointment");
            // An order without part payments, or with a text that does not parse, gives a null
            // value here. It then counts neither as paid once nor as paid twice.
            const Json parts = JsonText::parse(o->part_payment_amt.value_or("")).value_or(Json());
            has(parts.is_array() && parts.size() == 1, "paid once");
            has(parts.is_array() && parts.size() == 2, "paid twice");
            has(*o->is_split == u"yes" && o->split_data->size() == 2, "split");
            has(*o->pay_mode == u"-6", "wallet");
            has(*o->payment_mode == u"foc", "foc");
            has(*o->status == u"4", "cancelled");
            has(o->discount.value_or("0") != u"0", "bill discount");
            for (const Tax &t : *o->taxes_data)
                has(!t.taxId, "tax without id");
            for (const OrderDetailPojo &l : *o->order_details) {
                // Status "3" on a line is a cancelled line. The order itself must not be
                // cancelled, so that the two kinds are proven by different orders.
                has(*l.status == u"3" && *o->status != u"4", "cancelled line");
                has(l.preferences_json && !l.preferences_json->isEmpty(), "modifiers");
                has(!l.weight->isEmpty() && !l.display_name->isEmpty(), "weighed line");
            }
        }
        // No other name can enter the set, so a failure means that a kind is missing from the
        // sample orders. A new kind has to be added both above and in this list.
        QCOMPARE(kinds,
            (std::set<QString> {"appointment", "bill discount", "cancelled", "cancelled line", "foc", "modifiers",
                "paid once", "paid twice", "platform", "sitting", "split", "tax without id", "wallet",
                "weighed line"}));
    }

    // The sample orders name dishes of the demo menu: a re-order takes every billed line again,
    // but for the dessert the cafe no longer sells on last month's CAFE-9003.
    void reorderAgainstTheDemoMenu()
    {
        // The demo's own menu file is loaded into the terminal's catalog, because that is where
        // the dishes of the billed lines are looked up.
        QFile menu(QString::fromStdString(DemoBackOffice::defaultDataDir()) + u"/get_all_dish_modifier_new.json"_qs);
        QVERIFY(menu.open(QIODevice::ReadOnly));
        QString error;
        QVERIFY2(DBDishes::addDishes(JsonText::parse(menu.readAll()).value_or(Json()), &error), qPrintable(error));
        const Json today = runTask(orderAPI::getTodaysOrder(this, QStringLiteral("today")));
        QStringList ids;
        for (const Json &row : today)
            ids << *OrderListPojo::fromJson(row)->order_id;
        // The order from last month is not in today's list, so it is added by hand. It supplies
        // the dish that is no longer sold.
        ids << u"9003"_qs;
        int retired = 0;
        for (const QString &id : ids) {
            const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromJson(runTask(orderAPI::orderDetail(id)));
            QVERIFY(o && o->order_details);
            QList<int> billed;
            for (const OrderDetailPojo &l : *o->order_details) {
                // Cancelled lines were not billed, so a re-order must leave them out.
                if (*l.status == u"3")
                    continue;
                // A dish that the catalog does not know is counted as retired instead of being
                // expected in the re-order.
                if (DBDishes::getDishData(*l.dishid))
                    billed << l.dishid->toInt();
                else
                    ++retired;
            }
            // The ids are compared as a list, so the re-order must keep the order of the billed
            // lines and any repeated dish.
            QCOMPARE(ReorderLines::rebuild(*o->order_details, 0).ids, billed);
        }
        // Exactly one line over all the orders may be missing from the menu. A higher count means
        // that a sample order names a dish the menu lacks.
        QCOMPARE(retired, 1);
        QVERIFY(!DBDishes::getDishData(u"901"_qs));
    }

    void customerHistory()
    {
        // Customer "101" has two sample orders, and both must carry the same customer's name.
        const Json rows = runTask(orderAPI::customerorderHistory("101"));
        QVERIFY(rows.is_array());
        QCOMPARE(rows.size(), size_t(2));
        for (const Json &row : rows) {
            QString why;
            const std::optional<CustOrderPojo> o = CustOrderPojo::fromJson(row, &why);
            QVERIFY2(o, qPrintable(why));
            QCOMPARE(o->name, OptText("Aarav Shah"));
        }
        // An unknown customer gets an empty list and no error, so the history screen has nothing
        // special to handle.
        QCOMPARE(runTask(orderAPI::customerorderHistory("999")), Json::array());
    }

    void focOrders()
    {
        const Json rows = runTask(orderAPI::getFOCList());
        QVERIFY(rows.is_array());
        QCOMPARE(rows.size(), size_t(2));
        for (const Json &row : rows) {
            QString why;
            const std::optional<OrderListPojo> o = OrderListPojo::fromJson(row, &why);
            QVERIFY2(o, qPrintable(why));
            // The status must be present on a listed order; its value is not checked.
            QVERIFY(o->foc_order_status);
            // These orders are opened with their own detail call, and the reply must still read as
            // an ordinary order with lines.
            QVERIFY2(serverOrder(runTask(orderAPI::getfocOrderDetail(*o->order_id)), &why), qPrintable(why));
        }
    }

    // The sample day's cancelled kitchen lines, for a range that holds the day only.
    void cancelledKotsByRange_data()
    {
        // Both ends of the range belong to it: the same day as start and end still finds its three
        // lines. A reversed range and empty dates answer with an empty list.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("rows");
        QTest::newRow("the day") << "2026-12-15" << "2026-12-15" << 3;
        QTest::newRow("the month") << "2026-12-01" << "2026-12-31" << 3;
        QTest::newRow("the day after") << "2026-12-16" << "2026-12-16" << 0;
        QTest::newRow("reversed") << "2026-12-31" << "2026-12-01" << 0;
        QTest::newRow("no dates") << "" << "" << 0;
    }
    void cancelledKotsByRange()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, rows);
        const Json list = runTask(orderAPI::getCancelKot(start, end));
        QVERIFY(list.is_array());
        QCOMPARE(int(list.size()), rows);
        for (const Json &e : list)
            QVERIFY(e.contains("quantity") && e.contains("dish_name") && e.contains("order_no"));
    }

    // The service's kitchen screen: orders still cooking, and served ones.
    void kitchenOrders()
    {
        // Gathers the statuses of the lines over all orders. If an order does not read, the reason
        // is returned as the only entry, so the failed comparison prints it.
        const auto lineStatuses = [](const Json &orders) {
            std::set<QString> statuses;
            for (const Json &row : orders) {
                QString why;
                const std::optional<Order_DetailPojo> o = serverOrder(row, &why);
                if (!o)
                    return std::set<QString> {why};
                for (const OrderDetailPojo &line : *o->order_details)
                    statuses.insert(line.status.value_or("-"));
            }
            return statuses;
        };
        const Json cooking = runTask(orderAPI::getKitchenOrder());
        QVERIFY(cooking.is_array() && cooking.size() >= 2);
        // The sets must match exactly: cooking orders need lines in both "0" and "1", and a served
        // line among them would fail the test.
        QCOMPARE(lineStatuses(cooking), (std::set<QString> {"0", "1"}));
        const Json served = runTask(orderAPI::orderHistory());
        QVERIFY(served.is_array() && !served.empty());
        // Served orders may hold nothing but lines with status "2".
        QCOMPARE(lineStatuses(served), (std::set<QString> {"2"}));
    }

    // A table order run on the service, as the cloud table screen reads it.
    void tableOrderOnTheService()
    {
        const Json reply = runTask(orderAPI::getOrderDetail("9601", this));
        // A found order comes back as the order itself, without a success key; that key appears in
        // the answer for an unknown id, checked at the end.
        QVERIFY(!reply.contains("success"));
        QString why;
        // This reply is read with fromOrderJson, unlike the other details in these tests, which go
        // through fromJson.
        const std::optional<Order_DetailPojo> o = Order_DetailPojo::fromOrderJson(reply, &why);
        QVERIFY2(o, qPrintable(why));
        QVERIFY(o->order_details && !o->order_details->isEmpty());
        QCOMPARE(textOf(runTask(orderAPI::getOrderDetail("1", this)), "success"), QStringLiteral("0"));
    }

    void cancelledKots()
    {
        const Json rows = runTask(orderAPI::getCancelKot("2026-12-15", "2026-12-15"));
        QVERIFY(rows.is_array() && !rows.empty());
        // Goes further than the range test: the three fields must be texts, not just present, so a
        // number sent as quantity would fail.
        for (const Json &row : rows)
            for (const char *key : {"quantity", "dish_name", "order_no"})
                QVERIFY2(row.contains(key) && row[key].is_string(), key);
    }

    // The invoice link leads to a PDF under the uploads, for a stored order and for a record.
    void invoiceLinkIsAPdf_data()
    {
        QTest::addColumn<Task>("ask");
        // The lambda is wrapped in Task explicitly, since the type given to a data row has to
        // match the type of its column.
        QTest::newRow("by order id") << Task([](QObject *ctx) { return orderAPI::generateInvoice("9101", ctx); });
        QTest::newRow("by order record") << Task([](QObject *ctx) {
            return orderAPI::generateInvoiceByJson(OrderFixtures::paidOrder(1, "4", "ORD-1"), ctx);
        });
    }
    void invoiceLinkIsAPdf()
    {
        QFETCH(Task, ask);
        const Json reply = run(ask);
        const QUrl url(textOf(reply, "file_url"));
        // The address is checked before it is fetched: it must be valid and lie under the uploads
        // path.
        QVERIFY2(url.isValid() && url.path().startsWith("/tavkuploads/uploads/"), qPrintable(url.toString()));
        // The port must be the running demo's own, so the link leads back to this server and not
        // to a fixed address.
        QCOMPARE(url.port(), d->demo.port());
        // The file is fetched with a plain HTTP client, without the terminal's own calls, as a
        // viewer opening the link would do.
        httplib::Client http(url.host().toStdString(), url.port());
        const auto pdf = http.Get(url.path().toStdString());
        QVERIFY(pdf);
        QCOMPARE(pdf->status, 200);
        QCOMPARE(pdf->get_header_value("Content-Type"), std::string("application/pdf"));
        QVERIFY(pdf->body.starts_with("%PDF-"));
        // A PDF starts with "%PDF-" and has "%%EOF" near its end, so finding both shows that the
        // document was not cut short.
        QVERIFY(pdf->body.find("%%EOF") != std::string::npos);
    }

    void counterOrderEmail()
    {
        // The email is asked for with a full order record, not with the id of an order the service
        // already holds.
        const Json reply = run(
            [](QObject *ctx) { return orderAPI::sendEmailTakeAway(OrderFixtures::paidOrder(1, "4", "ORD-1"), ctx); });
        QCOMPARE(textOf(reply, "success"), QStringLiteral("1"));
    }

    // A delivery order reaches the kept orders with its customer and charges, and its update
    // replaces it there; both answer with the order id the terminal reads.
    void deliveryOrdersAreKept()
    {
        QTemporaryDir state;
        d = std::make_unique<Demo>(state.path());
        // Reads the demo's file anew at each call, so it shows what is on disk at that moment. A
        // missing or unreadable file gives a null value, in which no order is found.
        const auto kept = [&state] {
            QFile file(state.filePath("orders.json"));
            return file.open(QIODevice::ReadOnly) ? JsonText::parse(file.readAll()).value_or(Json()) : Json();
        };
        // The reference "DLV-1" is the key under which the kept file stores the order, as the
        // lookups below show.
        SendOrderPojo order = OrderFixtures::paidOrder(1, "4", "DLV-1");
        order.orderType = QStringLiteral("Delivery");
        order.deliveryType = QStringLiteral("delivery");
        order.custName = QStringLiteral("Meera Joshi");
        order.custPhone = QStringLiteral("9820000008");
        order.custAddress = QStringLiteral("12 Lane, Pune");
        order.packagingCharge = QStringLiteral("20");

        // The order is copied into the lambda, so the later change of address cannot alter what
        // this call sends.
        const Json added = run([order](QObject *c) { return orderAPI::sendDeliveryOrder(order, c); });
        QCOMPARE(textOf(added, "success"), QStringLiteral("1"));
        QVERIFY(!textOf(added.value("order", Json::object()), "order_id").isEmpty());
        Json all = kept();
        QVERIFY(all.contains("DLV-1"));
        // The first entry names the pair type and the others take it over. The values are those
        // set on the order above, now read from the file.
        for (const auto &[key, value] : {std::pair {"cust_name", "Meera Joshi"}, {"cust_phone", "9820000008"},
                 {"cust_address", "12 Lane, Pune"}, {"delivery_type", "delivery"}, {"packaging_charge", "20"}})
            QCOMPARE(textOf(all["DLV-1"], key), QString(value));

        // The reference stays the same and just the address changes, so the kept entry can be
        // recognised as the updated one.
        order.custAddress = QStringLiteral("14 Lane, Pune");
        const Json updated = run([order](QObject *c) { return orderAPI::updateDeliveryOrder(order, c); });
        QCOMPARE(textOf(updated, "success"), QStringLiteral("1"));
        all = kept();
        // A count of one proves that the update replaced the entry. Stored under another key, it
        // would make two.
        QCOMPARE(all.size(), size_t(1));
        QCOMPARE(textOf(all["DLV-1"], "cust_address"), QStringLiteral("14 Lane, Pune"));
        QCOMPARE(d->ui.messages, QStringList {});
    }

    // Restarted on the same state, the demo still holds the orders and bookings it took, and
    // adds the next ones beside them.
    void keptAcrossARestart()
    {
        QTemporaryDir state;
        d = std::make_unique<Demo>(state.path());
        const SendOrderPojo first = OrderFixtures::paidOrder(1, "4", "CNT-1");
        QCOMPARE(textOf(run([first](QObject *c) { return orderAPI::sendDeliveryOrder(first, c); }), "success"), "1");
        SendOrderPojo feast = OrderFixtures::paidOrder(1, "4", "PKG-1");
        // A package order answers with a status of 200 and is counted as a booking, not as an
        // order, which gives one of each below.
        QCOMPARE(textOf(run([feast](QObject *c) { return orderAPI::sendPackOrder(feast, c); }), "status"), "200");
        QCOMPARE(d->demo.orderCount(), size_t(1));
        QCOMPARE(d->demo.bookingCount(), size_t(1));

        d.reset();
        d = std::make_unique<Demo>(state.path());
        // The counts are read before anything new is sent, so they can come from nowhere but the
        // kept state.
        QCOMPARE(d->demo.orderCount(), size_t(1));
        QCOMPARE(d->demo.bookingCount(), size_t(1));
        const SendOrderPojo second = OrderFixtures::paidOrder(1, "4", "CNT-2");
        // The reply is not looked at here; the file read next shows whether the order was added.
        run([second](QObject *c) { return orderAPI::sendDeliveryOrder(second, c); });
        QFile file(state.filePath("orders.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json all = JsonText::parse(file.readAll()).value_or(Json());
        // Both references must be present: a restarted demo that wrote only its new orders would
        // lose "CNT-1".
        QVERIFY(all.contains("CNT-1") && all.contains("CNT-2"));
        QFile bookings(state.filePath("bookings.json"));
        QVERIFY(bookings.open(QIODevice::ReadOnly));
        QVERIFY(JsonText::parse(bookings.readAll()).value_or(Json()).contains("PKG-1"));
    }

    // A status post changes the order on the service: its detail and its tab show the new status
    // and the numbers posted with it; a finished order moves to the history tab.
    void statusPostsReachTheOrder_data()
    {
        QTest::addColumn<Task>("post");
        QTest::addColumn<QString>("orderId");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("orderNo");
        QTest::addColumn<QString>("tab");
        // Accepting the order replaces its number with the posted "N-1" and leaves it in the
        // current tab, "0".
        QTest::newRow("customer app accepted with new numbers") << Task([](QObject *c) {
            return orderAPI::changeStatusCustApp("9205", "1", {{"order_no", "N-1"}, {"token", "21"}}, c);
        }) << "9205"
                                                                << "1"
                                                                << "N-1"
                                                                << "0";
        // Completing sets status "3" and moves the order to the history tab, also named "3". No
        // number is posted, so the order keeps its own.
        QTest::newRow("own delivery completed") << Task([](QObject *c) {
            return orderAPI::updateStatus("9201", "3", {{"pay_mode", "1"}}, c);
        }) << "9201"
                                                << "3"
                                                << "CAFE-9201"
                                                << "3";
        // This post goes through weraFoodAPI, yet it must end up on the same order. Cancelled,
        // status "4", belongs to the history tab as well.
        QTest::newRow("werafood cancelled")
            << Task([](QObject *c) { return weraFoodAPI::changeStatusOrderApp("9202", "4", {}, c); }) << "9202"
            << "4"
            << "CAFE-9202"
            << "3";
    }
    void statusPostsReachTheOrder()
    {
        QFETCH(Task, post);
        QFETCH(QString, orderId);
        QFETCH(QString, status);
        QFETCH(QString, orderNo);
        QFETCH(QString, tab);
        QCOMPARE(textOf(run(post), "success"), QStringLiteral("1"));
        const Json detail = runTask(orderAPI::orderDeliveryDetail(orderId));
        QCOMPARE(textOf(detail, "status"), status);
        QCOMPARE(textOf(detail, "order_no"), orderNo);
        // Looks through a tab page by page. The loop has no upper limit of its own and ends at the
        // order or at the first empty page; a reply that is not a list also ends it.
        const auto tabOf = [&orderId](const QString &tabStatus) {
            for (int page = 1;; ++page) {
                const Json rows = runTask(orderAPI::OrderList(tabStatus, QString::number(page)));
                if (!rows.is_array() || rows.empty())
                    return false;
                for (const Json &row : rows)
                    if (textOf(row, "order_id") == orderId)
                        return true;
            }
        };
        // Both tabs are checked, so an order that shows up in the new tab without leaving the old
        // one fails.
        QCOMPARE(tabOf(u"0"_qs), tab == u"0");
        QCOMPARE(tabOf(u"3"_qs), tab == u"3");
        // A post for an unknown order must answer "0", otherwise the "1" expected above would
        // prove little.
        QCOMPARE(textOf(runTask(orderAPI::updateStatus("1", "3", {}, this)), "success"), QStringLiteral("0"));
    }

    // Restarted on the same state, the demo still shows the statuses posted.
    void statusKeptAcrossARestart()
    {
        QTemporaryDir state;
        // One terminal world at a time: the next one's settings must not meet the last one's.
        d.reset();
        d = std::make_unique<Demo>(state.path());
        QCOMPARE(textOf(run([](QObject *c) { return orderAPI::changeStatusCustApp("9204", "7", {}, c); }), "success"),
            QStringLiteral("1"));
        d.reset();
        d = std::make_unique<Demo>(state.path());
        // The status comes from the second world, which posted nothing itself, so it must have
        // been read from the kept state.
        QCOMPARE(textOf(runTask(orderAPI::orderDeliveryDetail("9204")), "status"), QStringLiteral("7"));
    }

    void ridersTaxesAndPictures()
    {
        // This call answers with riders already parsed, not with raw JSON, so the fields are
        // checked directly.
        const QList<Waiter> riders = runTask(orderAPI::getDriverList(this));
        QCOMPARE(riders.size(), 2);
        for (const Waiter &w : riders)
            QVERIFY(w.id && !w.fullName.isEmpty());

        // The four fields must be texts. A tax value sent as a number would fail here.
        const Json taxes = runTask(orderAPI::getAllPrefernces(this, false));
        QVERIFY(taxes.is_array() && !taxes.empty());
        for (const Json &tax : taxes)
            for (const char *key : {"id", "text", "value", "tax_amount"})
                QVERIFY2(tax.contains(key) && tax[key].is_string(), key);

        // Only the shape of the answer is checked: a list, which may be empty.
        QVERIFY(runTask(orderAPI::get_rest_logo_footer()).is_array());
        QCOMPARE(d->ui.messages, QStringList {});
    }
};

TAVIKORN_TEST_MAIN(TestDemoOrders)
#include "tst_demoorders.moc"
