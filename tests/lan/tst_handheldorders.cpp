// A captain's handheld runs table orders on the terminal through its order server: starting an
// order, adding lines, reading it back, cancelling, discounts, payment records, item statuses and
// table moves, each answered to the handheld alone; new lines are in the kitchen store with their
// reply, and the displays hear of them 100 + 500 ms later.
#include "HandheldFixture.h"
#include "KitchenFixtures.h"
#include "TestMain.h"
#include "catalog/DBDishes.h"
#include "catalog/DBUnit.h"
#include "core/AppLocalizations.h"
#include "core/KeyConst.h"

using namespace HandheldFixture;
using namespace TableOrderFixtures;

namespace {

// Replies are compared as text, so the order of the keys and the kind of each value count too: a
// reply with the number 1 where "1" is expected fails.
QString dumped(const Json &j)
{
    return JsonText::dump(j);
}

// Gives each table as "id=status", with ">main" added when it is merged into another: table 15
// merged into 14 reads "15=active>14". The rows come in the order they were stored, so tests can
// pick a table by position, such as at(3) for table 14.
QStringList tableStatuses()
{
    QStringList out;
    for (const QVariantMap &row : CatalogSql::select(QStringLiteral("SELECT table_id, table_status, merge_tbl_id FROM "
                                                                    "tbltable ORDER BY id")))
        out << row.value("table_id").toString() + u'=' + row.value("table_status").toString()
                + (row.value("merge_tbl_id").toString().isEmpty() ? QString()
                                                                  : u'>' + row.value("merge_tbl_id").toString());
    return out;
}

// Kaju Katli, sold by weight at 1200.00 a kilogram (unit 3), used in grams (unit 4).
const Json kKajuKatli {{"dishid", 6}, {"cusineid", "4"}, {"dishname", "Kaju Katli"}, {"price", "1200"},
    {"sold_by", "weight"}, {"purchased_unit_id", "3"}, {"purchased_unit_name", "Kilogram"}, {"used_unit_id", "4"},
    {"used_unit_name", "Gram"}};
// Coffee's offer: each Coffee gives a Tea free, by itself.
const char *const kCoffeeOffer = R"({"id": "601", "name": "Tea with a coffee", "type": "item_wise",
    "discount_type": "bogo", "paid_item_id": "2", "paid_item_min_qty": "1", "free_item_id": "1",
    "free_item_qty": "1", "auto_selection": "true"})";

// The dish row names its units only by id and name. This row holds the factor between them: 1000
// grams to a kilogram, so 500 in unit 4 is 0.5 in unit 3. A QVERIFY failing in here leaves only
// this helper; the calling test runs on, marked as failed.
void storeGramsInAKilogram()
{
    QVERIFY(CatalogSql::insert(DBUnit::TABLE,
                {{"purchase_id", "3"}, {"purchase_name", "Kilogram"}, {"purchase_sortname", "kg"}, {"use_id", "4"},
                    {"use_name", "Gram"}, {"use_sortname", "g"}, {"unit_formula", "1000"}})
        > 0);
}

// Half a kilo of Kaju Katli as a handheld sends it: 600.00.
Json halfAKiloOfKatli()
{
    // line() is given the price of a whole kilogram, 1200. The price of this line is then set to
    // what the weight costs, 1200 x 0.500 = 600, while the weight counts in the unit named by
    // u_id, here 3, the kilogram. A test that changes the weight must keep these three in step.
    Json l = line("6", "Kaju Katli", "1200", QStringLiteral("1001"));
    l["price"] = "600";
    l["price_wt"] = "600";
    l["soldby"] = "weight";
    for (const auto &[key, value] : {std::pair {"weight", "0.500"}, {"uu_id", "4"}, {"uu_nm", "Gram"}, {"pu_id", "3"},
             {"pu_nm", "Kilogram"}, {"u_id", "3"}, {"u_nm", "Kilogram"}, {"sortnm", "kg"}})
        l[key] = value;
    return l;
}

// Gives each stored line of the order as "dish:status", oldest first. A fresh line has status 0
// and a cancelled one 3; cancelled lines stay in the table, so "Tea:3" is expected after a cancel
// and not an empty list.
QStringList lineNames(const QString &orderId)
{
    QStringList out;
    for (const QVariantMap &row : CatalogSql::select(
             QStringLiteral("SELECT dnm, status FROM tblofflineorderdetailInfo WHERE order_id = ? ORDER BY id"),
             {orderId}))
        out << row.value("dnm").toString() + u':' + row.value("status").toString();
    return out;
}

// Counts the orders of all tables and states. The floor brings one, so a test that starts one more
// expects 2, and that order has the id "2" the tests use.
int orderCount()
{
    return CatalogSql::count(DBOfflineOrder::TABLE);
}

} // namespace

// The tests act as the handheld through desk->exchange(), which sends a request and returns what
// the handheld heard back, then read the order and kitchen tables directly. init() and cleanup()
// run around every data row, so no row sees orders of another and the fixed ids "1" and "2" hold
// in each.
class TestHandheldOrders : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desk> desk;
    // The stored tables 11 to 15 and, in mergedOrder, the id of the order running on table 14 with
    // table 15 merged into it. It is filled anew by init().
    Floor floor;

    // Waits out the kitchen step of a request just answered.
    void throughTheKitchenStep()
    {
        // Both waits have to pass before the displays are told. The clock is the fixture's own and
        // moves only when told to, so tests do not sleep. As a helper, this cannot stop its
        // caller: a failed QVERIFY marks the test failed and returns here.
        desk->env.clock->advance(WaiterService::KITCHEN_DELAY_MS + WaiterService::KITCHEN_WAIT_MS);
        QVERIFY(desk->settled());
    }

private slots:
    // The order of the steps counts. The floor is stored once the Desk exists and before open()
    // brings the handheld in, and reloads is set to 0 last, so reloads caused by the setup are not
    // taken for the test's own. If a check fails here, Qt skips the test function for this row.
    void init()
    {
        desk = std::make_unique<Desk>();
        floor = storeFloor();
        QVERIFY(!floor.mergedOrder.isEmpty());
        QVERIFY(desk->open());
        desk->reloads = 0;
    }
    // Runs after a failed row too, so the next init() starts without the old Desk and everything
    // it holds.
    void cleanup() { desk.reset(); }

    void startNewOrder_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("sitting"); // the stored label, "NULL" without one
        // The floor as init() leaves it: three free tables, then 14 running with 15 merged into
        // it. A sitting on table 0 takes no table, so its row expects this list unchanged.
        const QStringList free {"11=inactive", "12=inactive", "13=inactive", "14=active", "15=active>14"};
        // The handheld's acceptance took the clock past the pushes of its table lists.
        const auto started = [](const char *table, const char *name, const Json &sitting) {
            // msg goes into the reply as JSON text inside a string, not as a nested object, hence
            // the dump() of its own. A nullptr sitting becomes a JSON null, not the text "NULL"
            // that column() gives for an empty database field.
            const Json msg {{"order_id", "2"}, {"table_id", table}, {"table_nm", name}, {"order_no", "H-1"},
                {"token", "7"}, {"ordertime", "2026-12-15 10:00:02"}, {"user_id", "3"}, {"sitting", sitting},
                {"cust_nm", ""}, {"cust_ph", ""}};
            return dumped(Json {
                {"key", "startNewOrderResult"}, {"success", "1"}, {"msg", msg.dump()}, {"client_ip", "127.0.0.1"}});
        };
        // Only the second entry, table 12, changes against the free floor; 14 and 15 must keep
        // their state.
        QStringList taken = free;
        taken[1] = "12=active";
        QTest::newRow("a free table") << startRequest("12") << started("12", "T12", nullptr) << taken << "NULL";
        QTest::newRow("a sitting on table 0")
            << startRequest("0", QStringLiteral("S2")) << started("0", "", "S2") << free << "S2";
        // A label names a sitting only without a table.
        QTest::newRow("a label with a table")
            << startRequest("12", QStringLiteral("S2")) << started("12", "T12", nullptr) << taken << "NULL";
    }
    // Follows one start all the way: the exact reply, the tables' states, the stored order and the
    // reload of the dine-in screen. The floor's order has id 1, so the one just started is read as
    // "2".
    void startNewOrder()
    {
        QFETCH(QString, request);
        QFETCH(QString, reply);
        QFETCH(QStringList, tables);
        QFETCH(QString, sitting);
        QCOMPARE(desk->exchange(request), QStringList {reply});
        QCOMPARE(tableStatuses(), tables);
        QCOMPARE(column("2", "extra2"), sitting);
        // Two columns are joined to be checked in one go: order_status "1", which is running, and
        // send_status "no".
        QCOMPARE(column("2", "order_status") + column("2", "send_status"), QString("1no"));
        // Again two columns in one text: restaurantid 15 and runiqueid u15. An order stored under
        // other values would later be closed to the handheld, as writesOnlyIntoARunningOrderHere()
        // checks.
        QCOMPARE(column("2", "restaurantid") + column("2", "runiqueid"), QString("15u15"));
        // The number of people is kept only for an order on a table. The row with both a label and
        // a table counts as a table order: its label is dropped, so it expects 2 as well.
        QCOMPARE(column("2", "no_people"), sitting == u"NULL" ? QString("2") : QString("NULL"));
        QCOMPARE(desk->reloads, 1);
    }

    // The table is not to be had: told so with the request's staff id, nothing stored.
    void startIsRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("running") << "14";
        QTest::newRow("merged into another") << "15";
        QTest::newRow("table 0 without a sitting") << "0";
        QTest::newRow("no such table") << "99";
        QTest::newRow("marked free, an order running") << "13";
    }
    // One body serves every reason for a refusal, since the handheld is told the same in each
    // case. What matters is that the count of orders and the state of every table are the same
    // before and after.
    void startIsRefused()
    {
        QFETCH(QString, table);
        // For table 13 an order is put in first, without the handheld. It has to be there before
        // the count and the states below are taken, or it would look like something the refused
        // start had stored.
        if (table == u"13")
            QVERIFY(!open(tableOrder("13", "A-13")).isEmpty());
        const int orders = orderCount();
        const QStringList before = tableStatuses();
        QCOMPARE(desk->exchange(startRequest(table)),
            QStringList {dumped(Json {{"key", "startNewOrderResult"}, {"success", "0"},
                {"msg", JsonText::toStd(tr_("table_already_active"))}, {"user_id", "3"}, {"client_ip", "127.0.0.1"}})});
        // The expected message comes from the same lookup as the reply. If the text were missing,
        // both sides could be empty and the comparison above would still pass; this line rules
        // that out.
        QVERIFY(!tr_("table_already_active").isEmpty());
        QCOMPARE(orderCount(), orders);
        QCOMPARE(tableStatuses(), before);
        // A refused start reloads the dine-in screen too, unlike a request of another outlet,
        // which leaves reloads at 0.
        QCOMPARE(desk->reloads, 1);
    }

    void anotherOutletsStartIsNotAnswered()
    {
        // Table 12 is free and the rest of the request is in order, so the foreign rest_uniq_id is
        // the only thing that can keep it from being answered.
        Json msg = startMsg("12");
        msg["rest_uniq_id"] = "u99";
        QCOMPARE(desk->exchange(request("startNewOrder", {}, msg)), QStringList());
        QCOMPARE(orderCount(), 1);
        QCOMPARE(desk->reloads, 0);
    }

    // Two starts for one table arrive in one write: the first gets the table, the second is told
    // it is taken. A request over three writes is answered once.
    void requestsAreCutFromTheStream_data()
    {
        // Each entry of writes is sent as one write to the connection; successes holds the
        // "success" values of the start replies in the order they arrive; orders includes the one
        // the floor brings, so 2 means a single order was started.
        QTest::addColumn<QByteArrayList>("writes");
        QTest::addColumn<QStringList>("successes");
        QTest::addColumn<int>("orders");
        const QByteArray twelve = startRequest("12").toUtf8();
        QTest::newRow("two starts for one table in one write")
            << QByteArrayList {twelve + twelve} << QStringList {"1", "0"} << 2;
        QTest::newRow("two tables in one write")
            << QByteArrayList {twelve + startRequest("13").toUtf8()} << QStringList {"1", "1"} << 3;
        // The three pieces join without a gap or an overlap: bytes 0 to 19, 20 to 59, and 60 to
        // the end. The cuts fall without regard to the JSON, so the server has to keep the
        // beginning until the rest arrives.
        QTest::newRow("one start over three writes")
            << QByteArrayList {twelve.left(20), twelve.mid(20, 40), twelve.mid(60)} << QStringList {"1"} << 2;
        // A request cut short does not hold up the ones after it.
        QTest::newRow("after a request cut short")
            << QByteArrayList {startRequest("13").toUtf8().chopped(30), twelve} << QStringList {"1"} << 2;
    }
    // Writes raw bytes instead of using exchange(), because here the division into writes is what
    // is tested.
    void requestsAreCutFromTheStream()
    {
        QFETCH(QByteArrayList, writes);
        QFETCH(QStringList, successes);
        QFETCH(int, orders);
        // Messages from the setup are still in the peer's list, so only those after this mark are
        // looked at.
        const qsizetype from = desk->peer.messages().size();
        for (const QByteArray &w : writes)
            desk->peer.write(w);
        QVERIFY(desk->settled());
        // Other messages, such as pushed table lists, may arrive among the replies. Only start
        // replies are collected, in order of arrival.
        QStringList got;
        for (const QString &m : desk->peer.messages().mid(from))
            if (m.contains("startNewOrderResult"))
                got << JsonText::get(decoded(m), "success");
        QCOMPARE(got, successes);
        QCOMPARE(orderCount(), orders);
        // Order 2 is on table 12 in every row. With two tables in one write this shows that the
        // first request was served first, and after the cut request it shows that nothing was
        // stored for table 13.
        QCOMPARE(column("2", "table_id"), QString("12"));
    }

    // The reply goes to the connection that asked, not to another device, even one at the
    // request's address.
    void theReplyReachesTheAskerAlone()
    {
        // A second device on the same machine, accepted under its own device id. Both reach the
        // server over the local address, so the address alone cannot tell them apart.
        LanPeer other;
        QVERIFY(other.connectTo(desk->server.port()));
        QVERIFY(LanDeviceFixture::accept(other, "Bar 2", {.deviceId = QStringLiteral("dev-2")}));
        QVERIFY(desk->settled());
        // Taken after everything has settled, so that the messages of the second device's
        // acceptance lie before the mark.
        const qsizetype otherMark = other.messages().size();
        QCOMPARE(desk->exchange(startRequest("12")).size(), 1);
        // This check is sent after the start was answered, and one connection delivers in order.
        // Once its answer is in, a start reply wrongly sent to this device would stand in the list
        // before it, so the comparison does not rest on waiting long enough for nothing to happen.
        other.send(QStringLiteral("checkConnection"));
        // The check after the start is answered to all, the start's reply is not.
        QTRY_COMPARE(other.messages().mid(otherMark),
            QStringList(
                {LanDeviceFixture::CheckConnectionReply, LanDeviceFixture::CheckConnectionReply, "checkConnection"}));
    }

    void updateOrder_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<bool>("withTableId");
        QTest::addColumn<bool>("replied");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("kitchen");
        // The last argument is the line's oi_time, by which a line sent again is recognised. Two
        // different lines of a request therefore need different values, and std::nullopt leaves it
        // out.
        const Json tea = line("1", "Tea", "20", QStringLiteral("1001"));
        const Json coffee = line("2", "Coffee", "200", QStringLiteral("1002"));
        QTest::newRow("two lines") << dumped(Json::array({tea, coffee})) << false << true
                                   << QStringList {"Tea:0", "Coffee:0"} << QStringList {"Tea", "Coffee"};
        // Nothing is stored of a request with a line that cannot be stored, and nothing answered:
        // the handheld sends it again whole.
        QTest::newRow("the second without oi_time")
            << dumped(Json::array({tea, line("2", "Coffee", "200", std::nullopt)})) << false << false << QStringList {}
            << QStringList {};
        QTest::newRow("the second's price no number")
            << dumped(Json::array({tea, line("2", "Coffee", "two", QStringLiteral("1002"))})) << false << false
            << QStringList {} << QStringList {};
        // A request that also carries table_id is stored and goes to the kitchen like the others
        // but gets no reply, which is why replied and stored are separate columns.
        QTest::newRow("with table_id") << dumped(Json::array({tea})) << true << false << QStringList {"Tea:0"}
                                       << QStringList {"Tea"};
        // Same dish and same oi_time twice in one request: it is stored once, sent to the kitchen
        // once and answered as a success.
        QTest::newRow("one line twice") << dumped(Json::array({tea, tea})) << false << true << QStringList {"Tea:0"}
                                        << QStringList {"Tea"};
    }
    void updateOrder()
    {
        QFETCH(QString, lines);
        QFETCH(bool, withTableId);
        QFETCH(bool, replied);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, kitchen);
        const QString order = floor.mergedOrder;
        // A payment record is put in first, so that the test can see it emptied when lines are
        // added and kept when the request is refused.
        setColumns(order, {"trans_json={\"trans_id\":\"T-1\"}"});
        const QStringList heard
            = desk->exchange(updateRequest(order, Json::parse(JsonText::toStd(lines)), withTableId));
        const QString result = dumped(Json {{"key", "updateOrderResult"}, {"success", "1"},
            {"order_id", JsonText::toStd(order)}, {"client_ip", "127.0.0.1"}});
        QCOMPARE(heard, replied ? QStringList {result} : QStringList {});
        QCOMPARE(lineNames(order), stored);
        // Whether lines were stored decides about the payment record and the reload, not whether a
        // reply came: the row with table_id is unanswered and still does both.
        const bool wrote = !stored.isEmpty();
        QCOMPARE(column(order, "trans_json"), wrote ? QString("") : QString("{\"trans_id\":\"T-1\"}"));
        QCOMPARE(desk->reloads, wrote ? 1 : 0);

        // In the kitchen store with the reply, so no stop of the terminal loses them; the displays
        // hear of them later.
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), kitchen);
        // Stops one millisecond short of the whole wait, 599 of 600. No alert may be heard yet,
        // and the single millisecond added below must bring it, so the two checks pin the moment
        // exactly.
        desk->env.clock->advance(WaiterService::KITCHEN_DELAY_MS + WaiterService::KITCHEN_WAIT_MS - 1);
        QVERIFY(desk->settled());
        QVERIFY(!desk->peer.messages().contains(LanProtocol::KitchenAlert));
        desk->env.clock->advance(1);
        QVERIFY(desk->settled());
        // A refused request must not alert the displays even after the full wait.
        QCOMPARE(desk->peer.messages().contains(LanProtocol::KitchenAlert), !kitchen.isEmpty());
        if (!kitchen.isEmpty()) {
            QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList {order});
            QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_nm"), QStringList {"T14"});
            // Every line made by line() carries this comment; it has to reach the cook along with
            // the dish.
            QCOMPARE(KitchenFixtures::kitchenColumn("dishcmt").first(), QString("no sugar"));
        }
    }

    // A line needs a known dish, a quantity above 0 the keypad takes and a price the catalog
    // allows; a request with one line that has not is refused whole.
    // Each row changes one line of a dish (its fields as the row's JSON gives them) next to a
    // Coffee as the catalog has it; a line the catalog does not allow refuses both.
    void linesTheCatalogAllows_data()
    {
        // dish picks the base line built in the test and fields is laid over it, so a row shows
        // only what differs from a correct line. "{}" leaves the line as it is.
        QTest::addColumn<QString>("dish");
        QTest::addColumn<QString>("fields");
        QTest::addColumn<bool>("stored");
        QTest::newRow("as the catalog") << "tea" << R"({"qty": "2"})" << true;
        QTest::newRow("weighed quantity") << "tea" << R"({"qty": "0.25"})" << true;
        QTest::newRow("negative quantity") << "tea" << R"({"qty": "-3"})" << false;
        QTest::newRow("no quantity") << "tea" << R"({"qty": "0"})" << false;
        QTest::newRow("huge quantity") << "tea" << R"({"qty": "1e20"})" << false;
        QTest::newRow("above the keypad") << "tea" << R"({"qty": "100000"})" << false;
        QTest::newRow("huge price") << "tea" << R"({"priceperdish": "1e308"})" << false;
        QTest::newRow("negative total") << "tea" << R"({"price": "-540"})" << false;
        // priceperdish is checked against the catalog's 20 and price, the unit price, against
        // priceperdish plus modifiers. This row breaks the first rule; the unit price of 25 below
        // breaks the second.
        QTest::newRow("not the catalog's price") << "tea" << R"({"priceperdish": "5"})" << false;
        QTest::newRow("unit price above the dish's") << "tea" << R"({"price": "25"})" << false;
        QTest::newRow("unknown dish") << "tea" << R"({"dish_id": "77"})" << false;
        QTest::newRow("no dish") << "tea" << R"({"dish_id": ""})" << false;
        // Catch has a price of 0 and allow_open_price in the catalog, so the handheld may set the
        // price. Even then priceperdish and price have to agree, and the amount has an upper
        // bound.
        QTest::newRow("open price") << "catch" << R"({"priceperdish": "350.50", "price": "350.50"})" << true;
        QTest::newRow("open price beyond the amount fields")
            << "catch" << R"({"priceperdish": "1000000000", "price": "1000000000"})" << false;
        QTest::newRow("open price, unit price apart") << "catch" << R"({"priceperdish": "350.50", "price": "300"})"
                                                      << false;
        // Chai is 50, ginger 5 and cardamom 10, so a unit is 65. The line's quantity of 2 does not
        // enter into the unit price.
        QTest::newRow("modifiers as the catalog") << "chai" << "{}" << true;
        // 65.004 is 0.004 away from 65 and passes as rounding; 65.01 in the next row is a whole
        // cent away and does not.
        QTest::newRow("modifiers within half a cent") << "chai" << R"({"price": "65.004"})" << true;
        QTest::newRow("unit price a cent off") << "chai" << R"({"price": "65.01"})" << false;
        QTest::newRow("unit price without the modifiers") << "chai" << R"({"price": "50"})" << false;
        // The sum is right in itself, 40 + 5 + 10 = 55, but the dish costs 50 in the catalog.
        // Agreement within the line is not enough.
        QTest::newRow("dish's price under its modifiers") << "chai" << R"({"priceperdish": "40", "price": "55"})"
                                                          << false;
        QTest::newRow("modifier below its price")
            << "chai"
            << R"({"price": "56", "var_array": [{"amount": "1", "amount_wt": "1", "id": "31", "name": "Ginger", "quantity": "2"},
                   {"amount": "10", "amount_wt": "10", "id": "32", "name": "Cardamom", "quantity": "2"}]})"
            << false;
        // The unit price is still the right 65; only amount_wt differs from amount, 4 against 5.
        // The two have to be equal for each modifier.
        QTest::newRow("modifier without tax apart")
            << "chai"
            << R"({"var_array": [{"amount": "5", "amount_wt": "4", "id": "31", "name": "Ginger", "quantity": "2"},
                   {"amount": "10", "amount_wt": "10", "id": "32", "name": "Cardamom", "quantity": "2"}]})"
            << false;
        // Name, amount and total are all those of cardamom; only the id 99 is not among the dish's
        // options. The id decides, not the name.
        QTest::newRow("modifier of no option of the dish")
            << "chai"
            << R"({"pre_id": "31,99", "var_array": [{"amount": "5", "amount_wt": "5", "id": "31", "name": "Ginger", "quantity": "2"},
                   {"amount": "10", "amount_wt": "10", "id": "99", "name": "Cardamom", "quantity": "2"}]})"
            << false;
        // pre_id names three options and var_array prices two. The two lists have to name the same
        // modifiers, or one would go to the kitchen unpaid. The next row is the same case with
        // nothing priced at all.
        QTest::newRow("modifier named but not priced") << "chai" << R"({"pre_id": "31,32,33"})" << false;
        QTest::newRow("only modifier ids") << "chai" << R"({"var_array": [], "price": "50"})" << false;
        // A modifier's quantity counts for the whole line: 4 portions over 2 chai are 2 a unit, so
        // the unit price is 50 + 2 x 5 = 60.
        QTest::newRow("two portions of a modifier a unit")
            << "chai"
            << R"({"pre_id": "31", "price": "60", "var_array": [{"amount": "5", "amount_wt": "5", "id": "31", "name": "Ginger", "quantity": "4"}]})"
            << true;
        // An option of type Single replaces the dish's price instead of adding to it: Veg at 150
        // makes both priceperdish and price 150, not 20 + 150 = 170, and priceperdish may not stay
        // at the dish's 20 either. The two rows after this one try those.
        QTest::newRow("single option instead of the dish's price") << "thali" << "{}" << true;
        QTest::newRow("single option on top of the dish's price")
            << "thali" << R"({"priceperdish": "170", "price": "170"})" << false;
        QTest::newRow("single option at the dish's price") << "thali" << R"({"priceperdish": "20"})" << false;
        // Kaju Katli, 1200.00 a kilogram: half a kilo as the counter's weighed line prices it.
        QTest::newRow("weighed in the purchase unit") << "katli"
                                                      << "{}" << true;
        // 500 grams are 0.5 kilogram by the stored unit, so the price stays 1200 x 0.5 = 600
        // although weight and unit both change.
        QTest::newRow("weighed in the used unit")
            << "katli"
            << R"({"weight": "500", "u_id": "4", "u_nm": "Gram", "sortnm": "g"})" << true;
        QTest::newRow("weighed, the weight's price a unit's") << "katli"
                                                              << R"({"price": "0.50"})" << false;
        QTest::newRow("weighed, half the weight's price") << "katli"
                                                          << R"({"price": "300"})" << false;
        // What comes out when the grams are not converted: 500 x 1200 = 600000.
        QTest::newRow("weighed grams priced as kilograms")
            << "katli"
            << R"({"weight": "500", "u_id": "4", "price": "600000"})" << false;
        // Only the dish's purchase and used units, 3 and 4, can be converted for the price. Unit 9
        // is neither, so the line has no price to be compared with.
        QTest::newRow("weighed in a unit not the dish's") << "katli"
                                                          << R"({"u_id": "9"})" << false;
        QTest::newRow("weighed without a weight") << "katli"
                                                  << R"({"weight": ""})" << false;
        // 600 x 0.5 = 300 adds up within the line, but the catalog's price a kilogram is 1200.
        QTest::newRow("weighed, not the catalog's price a kilogram")
            << "katli"
            << R"({"priceperdish": "600", "price": "300"})" << false;
        // The catalog says how a dish is sold, not the line's soldby. Katli sent as "each" is
        // still priced by its weight: 600 passes, and a whole kilogram's 1200 for half a kilogram
        // does not.
        QTest::newRow("weighed dish sent as each, weighed right") << "katli"
                                                                  << R"({"soldby": "each"})" << true;
        QTest::newRow("weighed dish sent as each at a kilogram's price")
            << "katli"
            << R"({"soldby": "each", "price": "1200"})" << false;
        // The other way round: Tea is sold by the piece, so its weight and unit have no say in the
        // price. It has to cost 20, as in the row that follows, and 0.01 is refused.
        QTest::newRow("each dish sent as weighed at a cent")
            << "tea"
            << R"({"soldby": "weight", "weight": "1", "u_id": "3", "price": "0.01"})" << false;
        QTest::newRow("each dish sent as weighed at its price")
            << "tea"
            << R"({"soldby": "weight", "weight": "1", "u_id": "3"})" << true;
        // Coffee holds offer 601 (one Coffee gives one Tea free, by itself); the request's Coffee
        // qualifies for it.
        const auto freeTea = [](Json fields, const char *offerId = "601") {
            // The offer travels as JSON text inside the line, not as a nested object. fields is a
            // copy, so each row's own JSON stays as written.
            fields["offer"] = Json {{"id", offerId}, {"discount_type", "bogo"}, {"paid_item_id", "2"},
                {"free_item_id",
                    "1"}}.dump();
            return QString::fromStdString(fields.dump());
        };
        // A price of 0 is taken only because the offer exists on Coffee, gives this very dish and
        // is earned by the Coffee in the same request. The rows below take away one of these
        // conditions at a time.
        QTest::newRow("free line of the catalog's offer")
            << "tea" << freeTea({{"price", "0"}, {"priceperdish", "0"}}) << true;
        // The other way to send a free line: the price stays 20 and a discount of 20 takes it all
        // off.
        QTest::newRow("free line at the dish's price, discounted whole")
            << "tea" << freeTea({{"tot_disc", "20"}}) << true;
        // The offer gives one Tea for one Coffee and the request has one Coffee line, so a free
        // quantity of 2 is more than was earned.
        QTest::newRow("free line above what the offer gives")
            << "tea" << freeTea({{"price", "0"}, {"qty", "2"}}) << false;
        QTest::newRow("free line of an offer the catalog does not hold")
            << "tea" << freeTea({{"price", "0"}}, "999") << false;
        // Offer 601 gives dish 1, the Tea. Catch may have any open price, but it cannot be the
        // free dish of this offer.
        QTest::newRow("free line of a dish the offer does not give") << "catch" << freeTea({{"price", "0"}}) << false;
        QTest::newRow("free line without an offer") << "tea"
                                                    << R"({"price": "0"})" << false;
    }
    // Builds the catalog, then a correct line for the chosen dish, lays the row's fields over it
    // and sends it behind a plain Coffee. The outcome is all or nothing: one reply, two lines and
    // two kitchen rows, or none of these.
    void linesTheCatalogAllows()
    {
        QFETCH(QString, dish);
        QFETCH(QString, fields);
        QFETCH(bool, stored);
        // The catalog is replaced whole: the floor's Tea and Coffee stay in it.
        const Json chaiOptions = Json::array(
            {{{"preid", "31"}, {"pretype", "3"}, {"prenm", "Ginger"}, {"preprice", "5"}, {"type", "Multi"}},
                {{"preid", "32"}, {"pretype", "3"}, {"prenm", "Cardamom"}, {"preprice", "10"}, {"type", "Multi"}}});
        // Type Single options take the place of the dish's price of 20, while the chai's Multi
        // options above add to theirs. The thali and chai rows rest on this difference.
        const Json thaliOptions = Json::array(
            {{{"preid", "41"}, {"pretype", "5"}, {"prenm", "Veg"}, {"preprice", "150"}, {"type", "Single"}},
                {{"preid", "42"}, {"pretype", "5"}, {"prenm", "Fish"}, {"preprice", "220"}, {"type", "Single"}}});
        QString error;
        QVERIFY2(
            DBDishes::addDishes(Json::array({{{"dishid", 1}, {"cusineid", "4"}, {"dishname", "Tea"}, {"price", "20"}},
                                    {{"dishid", 2}, {"cusineid", "4"}, {"dishname", "Coffee"}, {"price", "200"},
                                        {"offers", kCoffeeOffer}},
                                    {{"dishid", 3}, {"cusineid", "4"}, {"dishname", "Catch"}, {"price", "0"},
                                        {"allow_open_price", "true"}},
                                    {{"dishid", 4}, {"cusineid", "4"}, {"dishname", "Chai"}, {"price", "50"},
                                        {"preflag", "true"}, {"pre", chaiOptions}},
                                    {{"dishid", 5}, {"cusineid", "4"}, {"dishname", "Thali"}, {"price", "20"},
                                        {"preflag", "true"}, {"pre", thaliOptions}},
                                    kKajuKatli}),
                &error),
            qPrintable(error));
        // Needed for the katli rows that weigh in grams: the dish itself carries no factor between
        // its two units.
        storeGramsInAKilogram();
        Json l = line("1", "Tea", "20", QStringLiteral("1001"));
        if (dish == u"catch") {
            l = line("3", "Catch", "0", QStringLiteral("1001"));
        } else if (dish == u"chai") {
            // Two chai, each with ginger and cardamom: the unit price holds one portion of each.
            l = line("4", "Chai", "65", QStringLiteral("1001"));
            // line() was given the full unit price of 65, so the dish's own share of it, 50, has
            // to be set apart here.
            l["priceperdish"] = "50";
            l["qty"] = "2";
            l["pre_id"] = "31,32";
            l["pre_nm"] = "2 X Ginger,2 X Cardamom";
            // The quantities are for the whole line, 2 chai with one portion each, while the
            // amounts are for one portion.
            l["var_array"] = Json::parse(R"([{"amount": "5", "amount_wt": "5", "id": "31", "name": "Ginger", "quantity": "2"},
                {"amount": "10", "amount_wt": "10", "id": "32", "name": "Cardamom", "quantity": "2"}])");
        } else if (dish == u"thali") {
            l = line("5", "Thali", "150", QStringLiteral("1001"));
            l["pre_id"] = "41";
            l["pre_nm"] = "1 X Veg";
            l["var_array"] = Json::parse(R"([{"amount": "150", "amount_wt": "150", "id": "41", "name": "Veg", "quantity": "1"}])");
        } else if (dish == u"katli") {
            l = halfAKiloOfKatli();
        }
        // update() replaces whole values by key, so a row that changes var_array has to give every
        // modifier it wants to keep.
        l.update(Json::parse(fields.toStdString()));
        // The Coffee comes first on purpose: when the second line is refused, a Coffee left in the
        // store would show that the request was stored in part. It is also what earns the free Tea
        // in the offer rows.
        const Json lines = Json::array({line("2", "Coffee", "200", QStringLiteral("1002")), l});
        QCOMPARE(desk->exchange(updateRequest(floor.mergedOrder, lines)).size(), stored ? 1 : 0);
        throughTheKitchenStep();
        QCOMPARE(lineNames(floor.mergedOrder).size(), stored ? 2 : 0);
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm").size(), stored ? 2 : 0);
    }

    // A line is stored and goes to the kitchen under the dish's catalog name and sold-by, a weighed
    // one with the dish's units, whatever the handheld named them; its comment is cut to the
    // counter's note.
    void linesKeepTheCatalogsFacts()
    {
        // Three lines carry wrong facts next to right prices: a wrong dish name, wrong unit names
        // and a wrong sold-by. All of them are accepted, since the ids and the amounts hold, and
        // what is stored shows whose facts were kept.
        QString error;
        QVERIFY2(DBDishes::addDishes(
                     Json::array({{{"dishid", 1}, {"cusineid", "4"}, {"dishname", "Tea"}, {"price", "20"}},
                         {{"dishid", 2}, {"cusineid", "4"}, {"dishname", "Coffee"}, {"price", "200"}}, kKajuKatli}),
                     &error),
            qPrintable(error));
        storeGramsInAKilogram();
        // The dish id 1 is Tea, and that is the name that must be stored; the markup and quotes
        // sent as its name must not reach the order or the kitchen.
        Json tea = line("1", R"(<b>Bold</b> "Soup")", "20", QStringLiteral("1001"));
        tea["comment"] = std::string(10000, 'x');
        Json katli = halfAKiloOfKatli();
        // 500 in unit 4 still costs 600, so the line is accepted. The sent purchase unit 9,
        // "Tonne", and the name "Grams" contradict the catalog and have to be replaced.
        for (const auto &[key, value] : {std::pair {"dish_name", "Sweets"}, {"soldby", "each"}, {"weight", "500"},
                 {"u_id", "4"}, {"u_nm", "Grams"}, {"pu_id", "9"}, {"pu_nm", "Tonne"}, {"sortnm", "g"}})
            katli[key] = value;
        Json coffee = line("2", "Coffee", "200", QStringLiteral("1002"));
        // Coffee is sold by the piece, so the weight and unit sent here are to be dropped, not
        // stored.
        coffee["soldby"] = "weight";
        coffee["weight"] = "2";
        coffee["u_id"] = "3";
        QCOMPARE(desk->exchange(updateRequest(floor.mergedOrder, Json::array({tea, katli, coffee}))).size(), 1);
        throughTheKitchenStep();
        QStringList stored;
        // Joined with "|" so that one comparison covers every column of a line; an empty field
        // shows as two bars with nothing between them.
        for (const QVariantMap &row : CatalogSql::select(
                 QStringLiteral("SELECT dnm, length(dishcmt) AS cmt, sold_by, weight, unit_id, unit_nm, purchase_id, "
                                "purchase_nm, use_id, use_nm, price FROM tblofflineorderdetailInfo ORDER BY id")))
            stored << QStringList {row.value("dnm").toString(), row.value("cmt").toString(),
                row.value("sold_by").toString(), row.value("weight").toString(), row.value("unit_id").toString(),
                row.value("unit_nm").toString(), row.value("purchase_id").toString(),
                row.value("purchase_nm").toString(), row.value("use_id").toString(), row.value("use_nm").toString(),
                row.value("price").toString()}
                          .join(u'|');
        // Tea's comment of 10000 characters is cut to 200; the 8 of the others is the length of
        // "no sugar". Katli keeps the weight 500 and the unit 4 as sent, but its unit names and
        // purchase unit are the catalog's. Tea and Coffee have the weight and all unit fields
        // empty.
        QCOMPARE(stored,
            (QStringList {"Tea|200|each||||||||20.0", "Kaju Katli|8|weight|500|4|Gram|3|Kilogram|4|Gram|600.0",
                "Coffee|8|each||||||||200.0"}));
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), (QStringList {"Tea", "Kaju Katli", "Coffee"}));
        QCOMPARE(KitchenFixtures::kitchenColumn("length(dishcmt)"), (QStringList {"200", "8", "8"}));
    }

    // Sent again after a lost reply: answered, nothing stored twice, nothing new for the kitchen.
    void linesSentAgainAreStoredOnce()
    {
        // Both requests carry the same oi_time, 1001, and that makes the second a repeat instead
        // of another Tea.
        const Json lines = Json::array({line("1", "Tea", "20", QStringLiteral("1001"))});
        QCOMPARE(desk->exchange(updateRequest(floor.mergedOrder, lines)).size(), 1);
        throughTheKitchenStep();
        // The repeat has to be answered like the first, or the handheld would go on sending it.
        QCOMPARE(desk->exchange(updateRequest(floor.mergedOrder, lines)).size(), 1);
        throughTheKitchenStep();
        QCOMPARE(lineNames(floor.mergedOrder), QStringList {"Tea:0"});
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), QStringList {"Tea"});
    }

    // Handhelds adding lines to two tables in a burst: the dine-in screen reloads for the first
    // at once and once more, for all the rest, when its gap is over; the displays, still waiting
    // to be told of the first kitchen order, hear one alert for both.
    void aBurstReloadsOnceMoreAndAlertsOnce()
    {
        QCOMPARE(desk->exchange(startRequest("11")).size(), 1);
        // Ids are given out from 1 and nothing has been deleted, so the count is also the id of
        // the order just started on table 11.
        const QString second = QString::number(orderCount());
        // The start above began a reload gap and pushed table lists. Both have to run out, or the
        // first update below would fall into that gap and not reload at once.
        desk->env.clock->advance(WaiterService::DINE_IN_RELOAD_GAP_MS + 2 * WaiterService::LIST_GAP_MS);
        QVERIFY(desk->settled());
        desk->reloads = 0;
        const qsizetype from = desk->peer.messages().size();

        // Each Tea gets a value of its own. With the same one, the third request would be taken
        // for a repeat of the first, since both go to the same order, and its line would not be
        // stored.
        int stamp = 1001;
        for (const QString &order : {floor.mergedOrder, second, floor.mergedOrder})
            QCOMPARE(desk->exchange(updateRequest(order,
                                        Json::array({line("1", "Tea", "20", QString::number(stamp++))})))
                         .size(),
                1);
        // Three requests and one reload so far: the first caused it, and the other two fell into
        // its gap.
        QCOMPARE(desk->reloads, 1);
        // One millisecond before the end of the gap nothing more may have happened; the last
        // millisecond brings the one reload for both waiting requests.
        desk->env.clock->advance(WaiterService::DINE_IN_RELOAD_GAP_MS - 1);
        QVERIFY(desk->settled());
        QCOMPARE(desk->reloads, 1);
        desk->env.clock->advance(1);
        QVERIFY(desk->settled());
        QCOMPARE(desk->reloads, 2);

        desk->env.clock->advance(WaiterService::KITCHEN_DELAY_MS + WaiterService::KITCHEN_WAIT_MS);
        QVERIFY(desk->settled());
        // Counted from the mark taken before the burst, and after more than the full kitchen wait,
        // so a second alert would have shown.
        QCOMPARE(desk->peer.messages().mid(from).count(LanProtocol::KitchenAlert), 1);
        // Two kitchen orders for three requests: the third request's Tea joined the card of the
        // first order.
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList({floor.mergedOrder, second}));
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), QStringList({"Tea", "Tea", "Tea"}));
    }

    void getOrderDetailEqualsTheStoredOrder()
    {
        // Tea is sold by the kilogram here, and Lemon is one of its options.
        QString error;
        // The catalog has to know the weight unit and the Lemon option before the update is sent,
        // because a line that does not fit the catalog would be refused with the whole request.
        QVERIFY2(
            DBDishes::addDishes(
                Json::array({{{"dishid", 1}, {"cusineid", "4"}, {"dishname", "Tea"}, {"price", "20"},
                                 {"sold_by", "weight"}, {"purchased_unit_id", "3"}, {"purchased_unit_name", "Kilogram"},
                                 {"used_unit_id", "3"}, {"used_unit_name", "Kilogram"}, {"preflag", "true"},
                                 {"pre",
                                     Json::array({{{"preid", "9"}, {"pretype", "2"}, {"prenm", "Lemon"},
                                         {"preprice", "5"}, {"type", "Multi"}}})}},
                    {{"dishid", 2}, {"cusineid", "4"}, {"dishname", "Coffee"}, {"price", "200"}}}),
                &error),
            qPrintable(error));
        const QString order = floor.mergedOrder;
        QCOMPARE(desk->exchange(updateRequest(order,
                                    Json::array({weighedTea(QStringLiteral("1001")),
                                        line("2", "Coffee", "200", QStringLiteral("1002"))})))
                     .size(),
            1);
        // Coffee is cancelled in the store directly, not by a request, so no reload comes from it
        // and the detail must show a cancelled line beside a live one.
        QVERIFY(DBOfflineOrderDetail::cancelItem("2"));
        setColumns(order,
            {"order_discount={\"discount_per\":\"10\"}", "offerid=4", "billdiscountamt=NULL", "service_charge=5",
                "cust_name=Mira", "cust_phone=NULL", "trans_json={\"trans_id\":\"T-1\"}"});
        // The order is asked for as the JSON number 1, while the staff id is a string; 1 is the
        // floor's order.
        const QStringList heard = desk->exchange(
            request("getOrderDetail", {{"user_ip", "127.0.0.1"}}, Json {{"userid", "3"}, {"orderid", 1}}));
        QCOMPARE(heard.size(), 1);
        // Both sides are parsed and written out again, so the layout of the expected text does not
        // matter, only its content.
        QCOMPARE(dumped(decodedDetail(heard.first())), dumped(Json::parse(kOrderDetailReply)));
        QCOMPARE(desk->reloads, 1); // the update's only
    }

    // Checks one cancelled line in every place it shows: the reply, the order, the payment record,
    // the dine-in screen and the kitchen. The Coffee beside it must stay untouched in all of them.
    void cancelItem()
    {
        const QString order = floor.mergedOrder;
        QCOMPARE(desk->exchange(updateRequest(order,
                                    Json::array({line("1", "Tea", "20", QStringLiteral("1001")),
                                        line("2", "Coffee", "200", QStringLiteral("1002"))})))
                     .size(),
            1);
        // The lines' own kitchen step is finished first, so that what happens below comes from the
        // cancel alone.
        throughTheKitchenStep();
        setColumns(order, {"trans_json={\"trans_id\":\"T-1\"}"});
        desk->reloads = 0;
        // This request has no user_ip, and so client_ip in the reply is null; the key itself is
        // still there.
        QCOMPARE(desk->exchange(request("cancelItem", {{"orderdetail_id", "1"}, {"order_id", JsonText::toStd(order)}})),
            QStringList {R"({"key":"cancelItemResult","orderdetail_id":"1","client_ip":null})"});
        QCOMPARE(lineNames(order), QStringList({"Tea:3", "Coffee:0"}));
        // The payment record was made for the old total, so it is emptied when a line goes, as it
        // is when lines are added.
        QCOMPARE(column(order, "trans_json"), QString(""));
        QCOMPARE(desk->reloads, 1);
        desk->env.clock->advance(WaiterService::KITCHEN_WAIT_MS);
        // The cancelled line keeps its row in the order, as "Tea:3", but is taken out of the
        // kitchen store.
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), QStringList {"Coffee"});
    }

    void cancelOrder_data()
    {
        QTest::addColumn<QString>("order"); // "new": started on table 12 by the handheld
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QString>("sentTable");
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<QString>("status"); // "<none>" once deleted
        const QStringList allFree {"11=inactive", "12=inactive", "13=inactive", "14=inactive", "15=inactive"};
        QStringList fourteen = allFree;
        fourteen[3] = "14=active";
        fourteen[4] = "15=active>14";
        // An order without lines is deleted; one that had a line stays with status 4. In both
        // cases table 12 is freed, while 14 and its merged 15 belong to the floor's order and stay
        // as they were.
        QTest::newRow("without lines") << "new" << false << "12" << fourteen << "<none>";
        QTest::newRow("with a line") << "new" << true << "12" << fourteen << "4";
        // The order's own table and the one merged into it, whatever table the handheld named.
        QStringList twelve = allFree;
        // For the merged rows table 12 runs an order of its own. It must stay active even though
        // the cancel names it, while 14 and 15 are freed and the merge mark of 15 is gone.
        twelve[1] = "12=active";
        QTest::newRow("merged, a stale table sent") << "merged" << true << "12" << twelve << "4";
        QTest::newRow("merged, no table sent") << "merged" << true << "" << twelve << "4";
    }
    // Sends each cancel twice. The first time it checks the reply, the order, the tables and the
    // kitchen; the second time that nothing moves again, even where the order itself has been
    // deleted.
    void cancelOrder()
    {
        QFETCH(QString, order);
        QFETCH(bool, withLine);
        QFETCH(QString, sentTable);
        QFETCH(QStringList, tables);
        QFETCH(QString, status);
        QString id = floor.mergedOrder;
        if (order == u"new") {
            QCOMPARE(desk->exchange(startRequest("12")).size(), 1);
            id = "2";
        } else {
            QCOMPARE(desk->exchange(startRequest("12")).size(), 1); // table 12 runs another order
        }
        if (withLine)
            QCOMPARE(
                desk->exchange(updateRequest(id, Json::array({line("1", "Tea", "20", QStringLiteral("1001"))}))).size(),
                1);
        throughTheKitchenStep();
        // An order without lines never got a kitchen card, so the check at the end that no card is
        // left says something only for the rows with a line.
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), withLine ? QStringList {id} : QStringList());
        // The start and the update before this reload the dine-in screen too; counting has to
        // begin after them for the single reload of the cancel to be seen.
        QVERIFY(desk->reloadsFromHere());
        const QString cancel
            = request("cancelOrder", {{"order_id", JsonText::toStd(id)}, {"table_id", JsonText::toStd(sentTable)}});
        const QString result = dumped(Json {{"key", "cancelOrderResult"}, {"order_id", JsonText::toStd(id)}});
        QCOMPARE(desk->exchange(cancel), QStringList {result});
        QCOMPARE(column(id, "order_status"), status);
        if (withLine)
            QCOMPARE(lineNames(id), QStringList {"Tea:3"});
        QCOMPARE(tableStatuses(), tables);
        QCOMPARE(desk->reloads, 1);
        throughTheKitchenStep();
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList());

        // Asked again, as a handheld that heard nothing does: the same reply, nothing changes.
        QCOMPARE(desk->exchange(cancel), QStringList {result});
        // If the repeat freed tables again, it could take one from an order started there in the
        // meantime.
        QCOMPARE(tableStatuses(), tables);
        QCOMPARE(desk->reloads, 1);
    }

    void cancelOfAFinishedOrderIsRefused()
    {
        // Status 3 is a finished order. Cancelling it would undo a closed sale, so it gets no
        // reply at all, and its table is not touched either.
        setColumns(floor.mergedOrder, {"order_status=3"});
        QCOMPARE(desk->exchange(
                     request("cancelOrder", {{"order_id", JsonText::toStd(floor.mergedOrder)}, {"table_id", "14"}})),
            QStringList());
        QCOMPARE(column(floor.mergedOrder, "order_status"), QString("3"));
        QCOMPARE(tableStatuses().at(3), QString("14=active"));
    }

    // A handheld writes only into a running order of this outlet: any other is not answered and
    // keeps what it held, and nothing reaches the kitchen.
    void writesOnlyIntoARunningOrderHere_data()
    {
        QTest::addColumn<QString>("state"); // a column of the order, or "unknown" for an id of no order
        QTest::addColumn<QString>("kind");
        // Five states by four kinds of request make twenty rows: finished, cancelled, two ways of
        // belonging to another outlet, and an id that no order has.
        for (const char *state : {"order_status=3", "order_status=4", "restaurantid=16", "runiqueid=u16", "unknown"})
            for (const char *kind : {"updateOrder", "cancelItem", "updateDiscountOffer", "updatePaymentTrans"})
                QTest::addRow("%s %s", kind, state) << QString(state) << QString(kind);
    }
    void writesOnlyIntoARunningOrderHere()
    {
        QFETCH(QString, state);
        QFETCH(QString, kind);
        const QString order = floor.mergedOrder;
        // The line is added while the order is still in a good state; it gives the cancelItem rows
        // something real to cancel and the kitchen something to lose.
        QCOMPARE(desk->exchange(updateRequest(order, Json::array({line("1", "Tea", "20", QStringLiteral("1001"))})))
                     .size(),
            1);
        throughTheKitchenStep();
        // The payment record goes in before the order's state is changed, and after the update,
        // which would have emptied it.
        setColumns(order, {"trans_json={\"trans_id\":\"T-1\"}"});
        const bool unknown = state == u"unknown";
        if (!unknown)
            setColumns(order, {state});
        const std::string target = unknown ? "99" : JsonText::toStd(order);
        QString asked;
        // The Coffee here is one the catalog allows, so only the state of the order can keep it
        // out. The cancelItem request names no order at all: the order has to be found from the
        // line before its state can be judged.
        if (kind == u"updateOrder")
            asked = updateRequest(QString::fromStdString(target),
                Json::array({line("2", "Coffee", "200", QStringLiteral("1002"))}));
        else if (kind == u"cancelItem")
            asked = request("cancelItem", {{"orderdetail_id", unknown ? "99" : "1"}});
        else if (kind == u"updateDiscountOffer")
            asked = request("updateDiscountOffer",
                {{"order_id", target}, {"disc_json", "{\"discount_per\":\"10\"}"}, {"offer_id", "4"}});
        else
            asked = request("updatePaymentTrans",
                {{"order_id", target}, {"trans_id", "T-55"}, {"merchant_id", "M-9"}, {"qr_string", "upi://x"}});
        desk->reloads = 0;
        QCOMPARE(desk->exchange(asked), QStringList());
        // Lets the kitchen wait run out as well, so that anything passed on late would be seen by
        // the checks below.
        throughTheKitchenStep();
        QCOMPARE(lineNames(order), QStringList {"Tea:0"});
        // This one column tells on three of the requests: adding or cancelling a line would have
        // emptied it, and a payment record would have replaced it. The discount has its own check
        // below.
        QCOMPARE(column(order, "trans_json"), QString("{\"trans_id\":\"T-1\"}"));
        QCOMPARE(column(order, "order_discount"), QString("NULL"));
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), QStringList {"Tea"});
        QCOMPARE(desk->reloads, 0);
    }

    // A line is cancelled only in the order the handheld names.
    void cancelItemOfAnotherOrderIsRefused()
    {
        QCOMPARE(desk->exchange(updateRequest(
                                    floor.mergedOrder, Json::array({line("1", "Tea", "20", QStringLiteral("1001"))})))
                     .size(),
            1);
        QCOMPARE(desk->exchange(startRequest("12")).size(), 1);
        QCOMPARE(desk->exchange(request("cancelItem", {{"orderdetail_id", "1"}, {"order_id", "2"}})), QStringList());
        QCOMPARE(lineNames(floor.mergedOrder), QStringList {"Tea:0"});
    }

    void updateDiscountOffer()
    {
        const QString id = floor.mergedOrder;
        QCOMPARE(desk->exchange(request("updateDiscountOffer",
                     {{"order_id", JsonText::toStd(id)}, {"disc_json", "{\"discount_per\":\"10\"}"}, {"offer_id", "4"},
                         {"user_ip", "127.0.0.1"}})),
            QStringList {
                dumped(Json {{"key", "updateDiscountOfferResult"}, {"order_id", JsonText::toStd(id)}, {"offer_id", "4"},
                    {"disc_json", "{\"discount_per\":\"10\"}"}, {"service_charge", ""}, {"client_ip", "127.0.0.1"}})});
        // The request gives a discount and an offer id only. The offer's name, the discount amount
        // and the service charge are then stored as empty texts, not as NULL, so nothing of an
        // earlier discount stays behind.
        QCOMPARE(QStringList({column(id, "order_discount"), column(id, "offerid"), column(id, "offername"),
                     column(id, "billdiscountamt"), column(id, "service_charge")}),
            QStringList({"{\"discount_per\":\"10\"}", "4", "", "", ""}));
        QCOMPARE(desk->reloads, 1);
    }

    void updatePaymentTrans()
    {
        const QString id = floor.mergedOrder;
        // These three fields are the whole payment record. The request has them at its top level
        // next to order_id; the reply and the store hold them as one object.
        const Json trans {{"trans_id", "T-55"}, {"merchant_id", "M-9"}, {"qr_string", "upi://pay?pa=cafe@ok"}};
        Json top = trans;
        top["order_id"] = JsonText::toStd(id);
        QCOMPARE(desk->exchange(request("updatePaymentTrans", top)),
            QStringList {dumped(Json {{"key", "updatePaymentTransResult"}, {"success", "1"},
                {"order_id", JsonText::toStd(id)}, {"trans_json", trans}})});
        // What is stored is the text of the three fields alone, without order_id or the request's
        // key.
        QCOMPARE(column(id, "trans_json"), dumped(trans));
        QCOMPARE(desk->reloads, 1);
    }

    // The table-order line and the kitchen's copies of it take the status; no reload.
    void updateItemStatus()
    {
        QCOMPARE(desk->exchange(updateRequest(
                                    floor.mergedOrder, Json::array({line("1", "Tea", "20", QStringLiteral("1001"))})))
                     .size(),
            1);
        throughTheKitchenStep();
        desk->reloads = 0;
        // msg is JSON text inside the request, and the reply has to return the same text
        // unchanged, so it is built once and used for both. The id in it is that of the order's
        // line, not of the kitchen's copy.
        const std::string msg = Json {{"status", "1"}, {"id", "1"}}.dump();
        QCOMPARE(desk->exchange(request("updateItemStatus", {{"msg", msg}, {"user_ip", "127.0.0.1"}})),
            QStringList {dumped(
                Json {{"key", "updateItemStatusResult"}, {"success", "1"}, {"msg", msg}, {"client_ip", "127.0.0.1"}})});
        QCOMPARE(lineNames(floor.mergedOrder), QStringList {"Tea:1"});
        QCOMPARE(KitchenFixtures::kitchenColumn("status"), QStringList {"1"});
        QCOMPARE(desk->reloads, 0);
    }

    void changeTable_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("moved");
        QTest::newRow("to a free table") << "11" << true;
        QTest::newRow("to a running table") << "14" << false;
        QTest::newRow("to no table") << "99" << false;
    }
    void changeTable()
    {
        QFETCH(QString, to);
        QFETCH(bool, moved);
        // The order to be moved is number 2 on table 12, so table 14 of the floor can serve as a
        // target that is taken.
        QCOMPARE(desk->exchange(startRequest("12")).size(), 1);
        QVERIFY(desk->reloadsFromHere());
        const QStringList before = tableStatuses();
        const QStringList heard = desk->exchange(request("changeTable",
            {{"old_table_id", "12"}, {"new_table_id", JsonText::toStd(to)}, {"order_id", "2"}, {"user_id", "3"},
                {"user_ip", "127.0.0.1"}}));
        // A refused move is not answered, and neither table may change: a half-done move would
        // leave the order on one table and the mark on another.
        if (!moved) {
            QCOMPARE(heard, QStringList());
            QCOMPARE(tableStatuses(), before);
            QCOMPARE(column("2", "table_id"), QString("12"));
            QCOMPARE(desk->reloads, 0);
            return;
        }
        QCOMPARE(heard,
            QStringList {dumped(Json {{"key", "changeTableResult"}, {"msg", "Change Table updated successfully..."},
                {"user_id", "3"}, {"client_ip", "127.0.0.1"}})});
        QCOMPARE(column("2", "table_id"), QString("11"));
        // Both ends of the move: the new table is taken and the old one is free again.
        QCOMPARE(tableStatuses().mid(0, 2), QStringList({"11=active", "12=inactive"}));
        QCOMPARE(desk->reloads, 1);
    }

    // The kitchen's card moves with the order, and lines added later join it there.
    void kitchenCardFollowsATableMove()
    {
        QCOMPARE(desk->exchange(startRequest("12")).size(), 1);
        QCOMPARE(
            desk->exchange(updateRequest("2", Json::array({line("1", "Tea", "20", QStringLiteral("1001"))}))).size(),
            1);
        // The card is already known to the displays when the table changes, which is the harder
        // case: it has to be changed in place.
        throughTheKitchenStep();
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_nm"), QStringList {"T12"});
        const QStringList heard = desk->exchange(request("changeTable",
            {{"old_table_id", "12"}, {"new_table_id", "11"}, {"order_id", "2"}, {"user_id", "3"}}));
        QVERIFY(!heard.filter("changeTableResult").isEmpty());
        // Read straight after the reply, with no kitchen wait in between: the card is moved along
        // with the order, not by a later step.
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_nm"), QStringList {"T11"});
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_id"), QStringList {"11"});
        QCOMPARE(
            desk->exchange(updateRequest("2", Json::array({line("2", "Coffee", "200", QStringLiteral("1002"))}))).size(),
            1);
        // Still one entry, so the Coffee did not open a second card for the same order.
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_nm"), QStringList {"T11"});
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), QStringList({"Tea", "Coffee"}));
        throughTheKitchenStep();
    }

    // The tables' running orders join the main table's order; the lists are pushed to all.
    void addMergeTables()
    {
        // Only table 12 gets an order; 13 joins while free. The merge has to cope with both kinds
        // in one sel_tbl list.
        QCOMPARE(desk->exchange(startRequest("12")).size(), 1);
        QCOMPARE(
            desk->exchange(updateRequest("2", Json::array({line("1", "Tea", "20", QStringLiteral("1001"))}))).size(),
            1);
        QVERIFY(desk->reloadsFromHere());
        const Json main {{"table_id", "14"}, {"order_id", JsonText::toStd(floor.mergedOrder)}};
        const QStringList heard
            = desk->exchange(request("addmergeTbl", {{"sel_tbl", "12,13"}, {"main_tbl", main.dump()}}));
        // The merge has no reply of its own. The one message heard is the list of active tables.
        QCOMPARE(heard.size(), 1);
        QVERIFY(heard.first().startsWith(R"({"key":"getActiveTableResult")"));
        QCOMPARE(
            tableStatuses(), QStringList({"11=inactive", "12=active>14", "13=active>14", "14=active", "15=active>14"}));
        // The Tea was sent to order 2 and now stands under the floor's order; order 2 itself is
        // deleted, not left empty.
        QCOMPARE(lineNames(floor.mergedOrder), QStringList {"Tea:0"});
        QCOMPARE(column("2", "id"), QString("<none>"));
        QCOMPARE(desk->reloads, 1);
    }

    // A merge takes the merged order's kitchen card into the main order's, under its table (the
    // card itself becomes the main order's when that has none): no card of an order gone stays on
    // the boards, and the main order's finish takes every line off them.
    void kitchenCardsFollowAMerge_data()
    {
        QTest::addColumn<bool>("mainCard");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("into the main order's card") << true << QStringList {"Tea", "Coffee"};
        QTest::newRow("the main order without a card") << false << QStringList {"Tea"};
    }
    // Merges table 12's order into the floor's after both are in the kitchen, then finishes the
    // main order. If the merged lines still hung on order 2, the finish would not reach them and
    // they would stay on the boards.
    void kitchenCardsFollowAMerge()
    {
        QFETCH(bool, mainCard);
        QFETCH(QStringList, lines);
        QCOMPARE(desk->exchange(startRequest("12")).size(), 1);
        QCOMPARE(
            desk->exchange(updateRequest("2", Json::array({line("1", "Tea", "20", QStringLiteral("1001"))}))).size(),
            1);
        if (mainCard)
            QCOMPARE(desk->exchange(updateRequest(floor.mergedOrder,
                                        Json::array({line("2", "Coffee", "200", QStringLiteral("1002"))})))
                         .size(),
                1);
        // The cards are complete and the alerts sent before the merge, so it has to rework cards
        // that are already on the boards.
        throughTheKitchenStep();
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id").size(), mainCard ? 2 : 1);
        const Json main {{"table_id", "14"}, {"order_id", JsonText::toStd(floor.mergedOrder)}};
        desk->exchange(request("addmergeTbl", {{"sel_tbl", "12"}, {"main_tbl", main.dump()}}));
        QCOMPARE(column("2", "id"), QString("<none>"));
        // In both rows one card is left, and its order id, number and table all have to be the
        // main order's, also where the card started out as order 2's.
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList {floor.mergedOrder});
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_no"), QStringList {"A-14"});
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_id"), QStringList {"14"});
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("table_nm"), QStringList {"T14"});
        QStringList dishes = KitchenFixtures::kitchenColumn("dnm");
        // Sorted on both sides, because the order of the lines within the joined card is not part
        // of the check.
        dishes.sort();
        lines.sort();
        QCOMPARE(dishes, lines);
        throughTheKitchenStep();

        QVERIFY(!desk->exchange(finishRequest(floor.mergedOrder, "14", "yes")).filter("finishOrderResult").isEmpty());
        // Nothing may be left after the finish, neither the card nor a line without one.
        QCOMPARE(KitchenFixtures::kitchenOrderColumn("order_id"), QStringList {});
        QCOMPARE(KitchenFixtures::kitchenColumn("dnm"), QStringList {});
        throughTheKitchenStep();
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the code moc generates for it has to be
// included after the class; without it the test does not link.
TAVIKORN_TEST_MAIN(TestHandheldOrders)
#include "tst_handheldorders.moc"
