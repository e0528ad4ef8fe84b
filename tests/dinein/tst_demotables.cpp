#include "DemoWorld.h"
#include "FakeClock.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "UiTestHelpers.h"
#include "app/AppScope.h"
#include "app/Navigator.h"
#include "app/RouteGenerator.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "dinein/ActiveTblRow.h"
#include "dinein/TableScreen.h"
#include "dinein/tableAPI.h"
#include "itemmaster/cuisineDishAPI.h"
#include "orderentry/PlaceOrderProvider.h"
#include "orders/orderAPI.h"

#include <QDir>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <memory>

namespace {

// Status per line of a service order, in order.
QStringList lineStatuses(const Json &order)
{
    QStringList out;
    for (const Json &line : order.value("order_detail", Json::array()))
        out << JsonText::get(line, "status");
    return out;
}

// The bistro, whose tables are held on the service, its cashier signed in.
struct DemoFloor : DemoWorld {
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
    QStringList out;
    for (const ActiveTablePojo &t : list)
        out << QString::number(t.tableId.value_or(-1)) + ":" + t.orderId;
    return out;
}

QStringList freeIds(const QList<TablePojo> &list)
{
    QStringList out;
    for (const TablePojo &t : list)
        out << t.id;
    return out;
}

} // namespace

class TestDemoTables : public QObject
{
    Q_OBJECT
    QTemporaryDir state;
    std::unique_ptr<DemoFloor> d;

private slots:
    void init() { d = std::make_unique<DemoFloor>(state.path()); }
    void cleanup()
    {
        d.reset();
        QDir(state.path()).removeRecursively();
        QDir().mkpath(state.path());
    }

    void sampleFloor()
    {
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
        QCOMPARE(free.size(), 16);
        QVERIFY(!freeIds(free).contains("2"));
        QCOMPARE(free[0].id, QString("1"));
        QCOMPARE(free[0].pin, OptText("8919"));
        QCOMPARE(free[0].sectionId, OptText("1"));
        QVERIFY(d->ui.messages.isEmpty());
    }

    void startedAndMovedOrdersShowInTheNextList()
    {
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
        QCOMPARE(JsonText::get(reply, "orderid"), orderId);
        QCOMPARE(JsonText::get(reply, "orderno"), QString("A-7"));
        KeyConst::saveString("waiterid", "23");
        reply = runTask(tableAPI::startOrder("3", "A-9", "11", "", "1797240600000"));
        QVERIFY(reply["success"] == "3");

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
        d = std::make_unique<DemoFloor>(state.path());
        QVERIFY(running(runTask(tableAPI::getActiveTables())).contains("4:" + orderId));
    }

    void acceptingTakesOverTheGuestsItems_data()
    {
        QTest::addColumn<bool>("withLines");
        QTest::newRow("whole order") << false;
        QTest::newRow("the listed lines") << true;
    }
    void acceptingTakesOverTheGuestsItems()
    {
        QFETCH(bool, withLines);
        const std::optional<QString> lines = withLines ? std::optional<QString>("70041") : std::nullopt;
        const Json reply = runTask(tableAPI::acceptPelmo("9601", "CAFE-9601", "15", lines));
        QCOMPARE(JsonText::get(reply, "success"), QString("1"));
        const ActiveTablePojo t = runTask(tableAPI::getActiveTables())[0];
        QCOMPARE(t.pendingCount, qint64(0));
        QCOMPARE(t.token, OptText("15"));
        QCOMPARE(JsonText::get(runTask(tableAPI::acceptPelmo("1", "X", "1")), "success"), QString("0"));
    }

    void theBistroServesItsTablesAndRunningOrders()
    {
        const Json tables = runTask(cuisineDishAPI::getAllTables());
        QVERIFY(tables.is_array());
        QCOMPARE(tables.size(), std::size_t(18));
        QCOMPARE(JsonText::get(tables[1], "status"), QString("active"));
        QCOMPARE(JsonText::get(tables[1], "pin"), QString("7838"));

        // The guests' item of 9601 waits until a terminal takes the order over.
        QCOMPARE(lineStatuses(runTask(orderAPI::getOrderDetail("9601", nullptr))), (QStringList {"1", "-1"}));
        QCOMPARE(JsonText::get(runTask(tableAPI::acceptPelmo("9601", "B-1", "15")), "success"), QString("1"));
        QCOMPARE(lineStatuses(runTask(orderAPI::getOrderDetail("9601", nullptr))), (QStringList {"1", "0"}));
        QCOMPARE(lineStatuses(runTask(orderAPI::getOrderDetail("9602", nullptr))), (QStringList {"1", "1"}));

        // An order started here has no lines on the service yet; an unknown one is refused.
        const Json started = runTask(tableAPI::startOrder("3", "A-7", "9", "2", "1797240600000"));
        const Json order = runTask(orderAPI::getOrderDetail(JsonText::get(started, "orderid"), nullptr));
        QVERIFY(!order.contains("success"));
        QVERIFY(order["order_detail"].empty());
        QVERIFY(runTask(orderAPI::getOrderDetail("424242", nullptr)).contains("success"));
    }

    // A cashier of the bistro opens the floor, downloads its tables and takes over the guests' order.
    void aCashierTakesOverTheGuestsOrder()
    {
        KeyConst::saveString(SettingKey::BusinessType, BusinessType::TableService);
        KeyConst::saveVal(SettingKey::DineinView, true);
        TableOrderFixtures::storePayType("1", "Cash");
        AppScope scope;
        scope.placeOrderProvider().getConfig();
        QStackedWidget window;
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
        d->env.clock->advance(20);
        QTRY_COMPARE(screen->cards().size(), 2);
        QCOMPARE(DBTable::getDataCounts(), 18);
        QVERIFY(screen->cards()[0]->cell("accept_pending_items"));
        QVERIFY(!screen->cards()[1]->cell("accept_pending_items"));
        const QString shots = qEnvironmentVariable("TAVIKORN_SHOTS");
        if (!shots.isEmpty())
            window.grab().save(shots + QStringLiteral("/TableScreen-bistro.png"));
        tapThroughWindow(screen->cards()[0], QPoint(20, 20));
        QTRY_VERIFY(closed.isReady());
        const CloudTableOrder order = runTask(std::move(closed)).value<CloudTableOrder>();
        QCOMPARE(order.detail.id, OptText("9601"));
        QVERIFY(JsonText::filled(order.detail.token_number));
        QCOMPARE(order.itemList.size(), 2);
        QCOMPARE(order.itemList[1].dishname, OptText("Penne Arrabbiata"));
        window.hide();
        settle();
    }
};

TAVIKORN_TEST_MAIN(TestDemoTables)
#include "tst_demotables.moc"
