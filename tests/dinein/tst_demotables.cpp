/*
 * Exercises the calls for dine-in tables and their orders against a demo world that keeps its
 * state in a folder. Before each test a new DemoFloor is built over an empty folder; the tests
 * then run the calls through runTask, and those that change something read the outcome back with
 * further calls. Dropping d and building it again over the same folder stands for a restart, so
 * whatever must last has to be stored by then. One test goes through the table screen instead,
 * from the download of the tables to the order the screen closes with.
 */
#include "DemoWorld.h"
#include "FakeClock.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppObjects.h"
#include "app/RouteGenerator.h"
#include "core/KeyConst.h"
#include "core/PlaceOrderProvider.h"
#include "core/SettingKeys.h"
#include "dinein/ActiveTblRow.h"
#include "dinein/TableScreen.h"
#include "itemmaster/cuisineDishAPI.h"
#include "loyalty/walletAPI.h"
#include "orders/SendOrderPojo.h"
#include "orders/orderAPI.h"
#include "orders/tableAPI.h"
#include "ui/host/Navigator.h"

#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <memory>

namespace {

// Status per line of a service order, in order.
QStringList lineStatuses(const Json &order)
{
    // A reply without order_detail falls back to an empty array, so it gives an empty list instead
    // of an exception.
    QStringList out;
    for (const Json &line : order.value("order_detail", Json::array()))
        out << JsonText::get(line, "status");
    return out;
}

// The bistro, whose tables are held on the service, its cashier signed in.
struct DemoFloor : DemoWorld {
    // The base is built first, so the outlet and waiter saved here are set on top of whatever
    // DemoWorld prepares. Every rebuild of the floor saves them again, which also signs waiter 61
    // back in after a test has switched to another one.
    explicit DemoFloor(const QString &stateDir)
        : DemoWorld(stateDir)
    {
        KeyConst::saveString("rest_uniq_id", "DEMO-BISTRO-6");
        KeyConst::saveString("waiterid", "61");
    }
};

// "table:order" per running table.
QStringList running(const QList<ActiveTablePojo> &list)
{
    // Table 2 with order 9601 gives "2:9601". A row without a table id shows as "-1:" and its
    // order, so it stays visible in a failed comparison.
    QStringList out;
    for (const ActiveTablePojo &t : list)
        out << QString::number(t.tableId.value_or(-1)) + ":" + t.orderId;
    return out;
}

QStringList freeIds(const QList<TablePojo> &list)
{
    // Gives the ids as text, which lets a test ask whether a table is free with contains().
    QStringList out;
    for (const TablePojo &t : list)
        out << t.id;
    return out;
}

// A line sent to the kitchen, as the order screen sends it.
Order sentLine(const QString &dish, const QString &name, const QString &qty, const QString &unitPrice)
{
    // The line total is worked out here from the two texts: quantity "2" at "460.00" gives
    // "920.00", with two decimals. No orderDetailId is set, which makes it a new line; a caller
    // that means an existing line has to add the id itself.
    Order o;
    o.dishid = dish;
    o.dishnm = name;
    o.quantity = qty;
    o.pricePerDish = unitPrice;
    o.price = QString::number(qty.toDouble() * unitPrice.toDouble(), 'f', 2);
    o.dishComment = QStringLiteral("less salt");
    return o;
}

// "dish x quantity" per line of a service order, in order.
QStringList servedLines(const Json &order)
{
    // Dish 11 ordered twice gives "11x2". Keeping the order of the lines lets the tests check that
    // new lines are added at the end.
    QStringList out;
    for (const Json &line : order.value("order_detail", Json::array()))
        out << JsonText::get(line, "dishid") + "x" + JsonText::get(line, "quantity");
    return out;
}

const ActiveTablePojo *runningOn(const QList<ActiveTablePojo> &list, qint64 table)
{
    for (const ActiveTablePojo &t : list)
        if (t.tableId == table)
            return &t;
    return nullptr;
}

} // namespace

// The folder outlives the single tests and d does not. As state is declared before d, the demo
// world is also destroyed before its folder when the object goes.
class TestDemoTables : public QObject
{
    Q_OBJECT
    QTemporaryDir state;
    // Held by pointer so that a test can drop the world and build another one in the middle of its
    // run.
    std::unique_ptr<DemoFloor> d;

private slots:
    void init() { d = std::make_unique<DemoFloor>(state.path()); }
    void cleanup()
    {
        // The world goes first, so that it is no longer there when its files are deleted. The
        // folder is then made again under the same path, because state creates it once and init
        // hands that path to every new world. Without this a test would find the orders of the one
        // before.
        d.reset();
        QDir(state.path()).removeRecursively();
        QDir().mkpath(state.path());
    }

    void sampleFloor()
    {
        // Tables 2 and 5 are the running ones of the sample data. Several tests below build on
        // them: 9601 is the order with a waiting guests' item, 9602 the one without.
        const QList<ActiveTablePojo> list = runTask(tableAPI::getActiveTables());
        QCOMPARE(running(list), (QStringList {"2:9601", "5:9602"}));
        // Guests added an item from their app: it waits, and the order has no token yet.
        QCOMPARE(list[0].pendingCount, qint64(1));
        QCOMPARE(list[0].token, OptText());
        QCOMPARE(list[0].pin, OptText("7838"));
        QCOMPARE(list[0].staffName, OptText("Neha Joshi"));
        // One the guests never added to, without a PIN.
        QCOMPARE(list[1].pendingCount, qint64(0));
        QCOMPARE(list[1].token, OptText("2"));
        QCOMPARE(list[1].pin, OptText());

        const QList<TablePojo> free = runTask(tableAPI::getInActiveTables());
        // The 2 running tables and these 16 free ones make up the 18 tables of the bistro.
        QCOMPARE(free.size(), 16);
        QVERIFY(!freeIds(free).contains("2"));
        QCOMPARE(free[0].id, QString("1"));
        QCOMPARE(free[0].pin, OptText("8919"));
        QCOMPARE(free[0].sectionId, OptText("1"));
        QVERIFY(d->ui.messages.isEmpty());
    }

    void startedAndMovedOrdersShowInTheNextList()
    {
        // The success codes differ from call to call. startOrder gives "1" for a new order, "2"
        // for the one already running and "3" for a refusal, while changetable gives "0" when the
        // move was made and "1" when it was refused.
        Json reply = runTask(tableAPI::startOrder("3", "A-7", "9", "2", "1797240600000"));
        QCOMPARE(JsonText::get(reply, "success"), QString("1"));
        const QString orderId = JsonText::get(reply, "orderid");
        QCOMPARE(JsonText::get(reply, "orderno"), QString("A-7"));
        QCOMPARE(JsonText::get(reply, "token"), QString("9"));
        QVERIFY(running(runTask(tableAPI::getActiveTables())).contains("3:" + orderId));
        QVERIFY(!freeIds(runTask(tableAPI::getInActiveTables())).contains("3"));

        // The same waiter gets the running order back; another is refused.
        reply = runTask(tableAPI::startOrder("3", "A-8", "10", "", "1797240600000"));
        QCOMPARE(JsonText::get(reply, "success"), QString("2"));
        // The number A-8 and token 10 just sent are dropped: the reply carries the id and number
        // of the order that was started first.
        QCOMPARE(JsonText::get(reply, "orderid"), orderId);
        QCOMPARE(JsonText::get(reply, "orderno"), QString("A-7"));
        KeyConst::saveString("waiterid", "23");
        reply = runTask(tableAPI::startOrder("3", "A-9", "11", "", "1797240600000"));
        QVERIFY(reply["success"] == "3");

        // Waiter 23 is still signed in here, so the move succeeds for a waiter other than the one
        // who started the order. The arguments are the order, the new table and the old one.
        reply = runTask(tableAPI::changetable(orderId, "4", "3"));
        QCOMPARE(JsonText::get(reply, "success"), QString("0"));
        QVERIFY(running(runTask(tableAPI::getActiveTables())).contains("4:" + orderId));
        QVERIFY(freeIds(runTask(tableAPI::getInActiveTables())).contains("3"));
        // A taken table is refused with the reason.
        reply = runTask(tableAPI::changetable(orderId, "2", "4"));
        QCOMPARE(JsonText::get(reply, "success"), QString("1"));
        QVERIFY(!JsonText::get(reply, "message", QString()).isEmpty());

        // What was changed survives a restart of the demo.
        d.reset();
        // The second world reads the same folder, so finding the order on table 4 shows that both
        // the start and the move were stored.
        d = std::make_unique<DemoFloor>(state.path());
        QVERIFY(running(runTask(tableAPI::getActiveTables())).contains("4:" + orderId));
    }

    void acceptingTakesOverTheGuestsItems_data()
    {
        // The sample order has a single waiting item, so naming its line and naming no lines must
        // lead to the same result: nothing pending and the token set.
        QTest::addColumn<bool>("withLines");
        QTest::newRow("whole order") << false;
        QTest::newRow("the listed lines") << true;
    }
    void acceptingTakesOverTheGuestsItems()
    {
        QFETCH(bool, withLines);
        // An empty optional stands for the whole order, which is different from passing an empty
        // text.
        const std::optional<QString> lines = withLines ? std::optional<QString>("70041") : std::nullopt;
        const Json reply = runTask(tableAPI::acceptPelmo("9601", "CAFE-9601", "15", lines));
        QCOMPARE(JsonText::get(reply, "success"), QString("1"));
        const ActiveTablePojo t = runTask(tableAPI::getActiveTables())[0];
        QCOMPARE(t.pendingCount, qint64(0));
        QCOMPARE(t.token, OptText("15"));
        // No running order has the id 1, so the call is refused. Here "1" means accepted and "0"
        // refused, the reverse of changetable.
        QCOMPARE(JsonText::get(runTask(tableAPI::acceptPelmo("1", "X", "1")), "success"), QString("0"));
    }

    // What a table is sent stays on its order: it is there when the table is opened again, the
    // running card's amount follows it, and the finished order leaves the table free.
    void aTableKeepsItsLinesUntilItIsFinished_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<double>("beforeAmount");
        // An order started here has no lines and no amount, while sample order 9602 on table 5
        // already has two lines worth 380. The second row shows that sent lines are added to the
        // existing ones and do not replace them.
        QTest::newRow("started here") << true << QStringList() << 0.0;
        QTest::newRow("sample order") << false << QStringList {"114x1", "134x2"} << 380.0;
    }
    void aTableKeepsItsLinesUntilItIsFinished()
    {
        QFETCH(bool, started);
        QFETCH(QStringList, before);
        QFETCH(double, beforeAmount);
        QString orderId = QStringLiteral("9602");
        qint64 table = 5;
        if (started) {
            const Json reply = runTask(tableAPI::startOrder("3", "A-7", "9", "2", "1797240600000"));
            orderId = JsonText::get(reply, "orderid");
            table = 3;
        }
        SendOrderPojo send;
        send.orderId = orderId;
        // The lines come to 2 x 460 = 920 and 1 x 140, so 1060 is added to the order by this call.
        send.order = QList<Order> {sentLine("11", "Margherita", "2", "460.00"), sentLine("1", "Soup", "1", "140.00")};
        QCOMPARE(JsonText::get(runTask(orderAPI::updateOrder(send, nullptr)), "status"), QString("200"));

        Json order = runTask(orderAPI::getOrderDetail(orderId, nullptr));
        QCOMPARE(servedLines(order), (before + QStringList {"11x2", "1x1"}));
        // The new lines follow the old ones, so the first of them sits at index before.size(): 0
        // for the order started here, 2 for the sample order.
        const Json &pizza = order["order_detail"][before.size()];
        // A line sent from the terminal starts with status "0". It does not wait at "-1" as an
        // item added by the guests does.
        QCOMPARE(JsonText::get(pizza, "status"), QString("0"));
        QCOMPARE(JsonText::get(pizza, "comment"), QString("less salt"));
        QCOMPARE(JsonText::get(pizza, "price"), QString("920.00"));
        // The id is copied into a text of its own, because pizza refers into order, which is
        // assigned again further down. It is needed to name this line in the next update.
        const QString pizzaLine = JsonText::get(pizza, "orderdetailid");
        QVERIFY(pizzaLine != JsonText::get(order["order_detail"][before.size() + 1], "orderdetailid"));
        const ActiveTablePojo *card = runningOn(runTask(tableAPI::getActiveTables()), table);
        QVERIFY(card);
        QCOMPARE(card->amount.toDouble(), beforeAmount + 1060.0);

        // More for the same table: one more pizza on its line and a new dish; a restart keeps it.
        d.reset();
        d = std::make_unique<DemoFloor>(state.path());
        // With the id of an existing line, the quantity is the new total and not an addition: 3
        // replaces 2, giving "11x3" and 3 x 460 = 1380.
        Order more = sentLine("11", "Margherita", "3", "460.00");
        more.orderDetailId = pizzaLine;
        // Both lists are set anew before send is used again, so the two lines of the first call do
        // not go out a second time.
        send.order = QList<Order> {sentLine("134", "Cafe Latte", "1", "110.00")};
        send.updateOrder = QList<Order> {more};
        QCOMPARE(JsonText::get(runTask(orderAPI::updateOrder(send, nullptr)), "status"), QString("200"));
        order = runTask(orderAPI::getOrderDetail(orderId, nullptr));
        QCOMPARE(servedLines(order), (before + QStringList {"11x3", "1x1", "134x1"}));
        card = runningOn(runTask(tableAPI::getActiveTables()), table);
        QVERIFY(card);
        QCOMPARE(card->amount.toDouble(), beforeAmount + 1380.0 + 140.0 + 110.0);

        SendOrderPojo finish;
        finish.orderId = orderId;
        finish.tableId = QString::number(table);
        QCOMPARE(JsonText::get(runTask(orderAPI::finish_table_order(finish, nullptr)), "success"), QString("0"));
        QVERIFY(!runningOn(runTask(tableAPI::getActiveTables()), table));
        QVERIFY(freeIds(runTask(tableAPI::getInActiveTables())).contains(QString::number(table)));
        // The stored file is read directly, as the order has left the list of running tables. It
        // is keyed by order number and not by order id.
        QFile kept(state.filePath("orders.json"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const Json orders = JsonText::parse(kept.readAll()).value_or(Json());
        const std::string orderNo = started ? "A-7" : "CAFE-9602";
        // Checked before the lookup below, since reading a missing key from a constant Json object
        // is not allowed. A file that fails to parse becomes a null value and stops the test here
        // too.
        QVERIFY(orders.contains(orderNo));
        QCOMPARE(servedLines(orders[orderNo]), (before + QStringList {"11x3", "1x1", "134x1"}));
        // A finished order cannot be finished twice; the next guests start a new one.
        QVERIFY(JsonText::get(runTask(orderAPI::finish_table_order(finish, nullptr)), "message") != "");
        const Json next = runTask(tableAPI::startOrder(QString::number(table), "A-8", "10", "4", "1797240600000"));
        QCOMPARE(JsonText::get(next, "success"), QString("1"));
        QVERIFY(JsonText::get(next, "orderid") != orderId);
        // The new order on the same table starts empty, so nothing of the finished order carries
        // over to the next guests.
        QVERIFY(runTask(orderAPI::getOrderDetail(JsonText::get(next, "orderid"), nullptr))["order_detail"].empty());
    }

    void theBistroServesItsTablesAndRunningOrders()
    {
        const Json tables = runTask(cuisineDishAPI::getAllTables());
        QVERIFY(tables.is_array());
        // This list holds running and free tables together, 2 + 16. Index 1 is table 2, with the
        // PIN that the running list gives for it.
        QCOMPARE(tables.size(), std::size_t(18));
        QCOMPARE(JsonText::get(tables[1], "status"), QString("active"));
        QCOMPARE(JsonText::get(tables[1], "pin"), QString("7838"));

        // The guests' item of 9601 waits until a terminal takes the order over.
        QCOMPARE(lineStatuses(runTask(orderAPI::getOrderDetail("9601", nullptr))), (QStringList {"1", "-1"}));
        // Taking the order over moves the waiting line from "-1" to "0" and leaves the line that
        // was already at "1" alone.
        QCOMPARE(JsonText::get(runTask(tableAPI::acceptPelmo("9601", "B-1", "15")), "success"), QString("1"));
        QCOMPARE(lineStatuses(runTask(orderAPI::getOrderDetail("9601", nullptr))), (QStringList {"1", "0"}));
        QCOMPARE(lineStatuses(runTask(orderAPI::getOrderDetail("9602", nullptr))), (QStringList {"1", "1"}));

        // An order started here has no lines on the service yet; an unknown one is refused.
        const Json started = runTask(tableAPI::startOrder("3", "A-7", "9", "2", "1797240600000"));
        const Json order = runTask(orderAPI::getOrderDetail(JsonText::get(started, "orderid"), nullptr));
        // An order is answered without a "success" key and a refusal with one, so the key's
        // presence tells the two apart. An order without lines is still a valid answer.
        QVERIFY(!order.contains("success"));
        QVERIFY(order["order_detail"].empty());
        QVERIFY(runTask(orderAPI::getOrderDetail("424242", nullptr)).contains("success"));
    }

    // A cashier of the bistro opens the floor, downloads its tables and takes over the guests' order.
    void aCashierTakesOverTheGuestsOrder()
    {
        // The business type, the table view setting and a payment type are stored before the
        // provider's configuration is loaded and the screen is built.
        KeyConst::saveString(SettingKey::BusinessType, BusinessType::TableService);
        KeyConst::saveVal(SettingKey::DineinView, true);
        TableOrderFixtures::storePayType("1", "Cash");
        AppObjects scope;
        scope.placeOrderProvider().getConfig();
        QStackedWidget window;
        // The route function holds scope by reference. As scope is declared first, it outlives
        // both the window and the navigator that keeps the function.
        Navigator nav(&window, [&scope](const QString &name, const QVariant &argument) {
            return RouteGenerator::generateRoute({name, argument}, scope);
        });
        scope.setNavigator(&nav);
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto under = nav.push(new QWidget);
        auto closed = nav.pushNamed(QStringLiteral("DineInOnline"), QVariant::fromValue(TableScreenArgs {}));
        auto *screen = qobject_cast<TableScreen *>(nav.currentPage());
        QVERIFY(screen);
        // Time comes from a fake clock that moves when told to, so the test advances it and then
        // waits for the two cards to appear.
        d->env.clock->advance(20);
        QTRY_COMPARE(screen->cards().size(), 2);
        QCOMPARE(DBTable::getDataCounts(), 18);
        // The accept button depends on the waiting item: the card of 9601 has it, the card of 9602
        // does not.
        QVERIFY(screen->cards()[0]->cell("accept_pending_items"));
        QVERIFY(!screen->cards()[1]->cell("accept_pending_items"));
        // A picture is saved when this variable names a folder; otherwise the step is skipped and
        // the test runs the same.
        const QString shots = qEnvironmentVariable("TAVIKORN_SHOTS");
        if (!shots.isEmpty())
            window.grab().save(shots + QStringLiteral("/TableScreen-bistro.png"));
        // Tapping the card of an order with waiting items takes it over and closes the screen with
        // the whole order, so no separate tap on the accept button is needed.
        tapThroughWindow(screen->cards()[0], QPoint(20, 20));
        QTRY_VERIFY(closed.isReady());
        const CloudTableOrder order = runTask(std::move(closed)).value<CloudTableOrder>();
        QCOMPARE(order.detail.id, OptText("9601"));
        // Order 9601 had no token in the sample data, so a filled one shows that the takeover has
        // given it one.
        QVERIFY(JsonText::filled(order.detail.token_number));
        QCOMPARE(order.itemList.size(), 2);
        QCOMPARE(order.itemList[1].dishname, OptText("Penne Arrabbiata"));
        window.hide();
        settle();
    }

    // A table held on the service and finished by wallet takes its bill off the card once.
    void aTableFinishedByWalletLowersTheCard()
    {
        const Json started = runTask(tableAPI::startOrder("3", "W-1", "9", "2", "1797240600000"));
        SendOrderPojo finish;
        finish.orderId = JsonText::get(started, "orderid");
        finish.tableId = u"3"_qs;
        finish.payMode = u"-6"_qs;
        finish.payModeTxt = u"Wallet"_qs;
        // The order was just started and has no lines, so the 60 taken off the card comes from
        // this total and not from a sum of dishes.
        finish.grandTotal = u"60.00"_qs;
        finish.customerMembershipId = u"501"_qs;
        // Asks the service anew on each call. The value is returned as a copy, so it stays valid
        // after the reply it was read from is gone.
        const auto balance = [] { return runTask(walletAPI::checkBalance("101", "501"))["current_balance"]; };
        const Json before = balance();
        QCOMPARE(JsonText::get(runTask(orderAPI::finish_table_order(finish, nullptr)), "success"), QString("0"));
        const double paid = std::stod(before.get<std::string>()) - std::stod(balance().get<std::string>());
        // QCOMPARE allows for rounding between doubles, so the subtraction need not come out at
        // exactly 60.
        QCOMPARE(paid, 60.0);
        // Finished again, it is refused and the card stays.
        runTask(orderAPI::finish_table_order(finish, nullptr));
        // Measured from the first balance again: a second charge would make the difference 120.
        QCOMPARE(std::stod(before.get<std::string>()) - std::stod(balance().get<std::string>()), 60.0);
    }
};

// The test class is defined in this source file, so the code that moc makes for it has to be
// included after it.
TAVIKORN_TEST_MAIN(TestDemoTables)
#include "tst_demotables.moc"
