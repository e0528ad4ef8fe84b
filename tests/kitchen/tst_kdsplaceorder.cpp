// The server terminal's kitchen display without its window: the lists of each view and tab, the
// line and order actions on both stores and the open cart, serve everything, the view menu, the
// category choice, and its order server: pushes after an action, a reload on a remote request.
#include "../lan/HandheldFixture.h"
#include "CategoryFixtures.h"
#include "KitchenFixtures.h"
#include "TableOrderFixtures.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "core/DbTransaction.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/DBMultiKitchenOrder.h"
#include "kitchen/DBMultiKitchenOrderDetail.h"
#include "kitchen/KDSCard.h"
#include "kitchen/KDSPlaceOrderState.h"
#include "orders/DBOfflineOrderDetail.h"

#include <QSignalSpy>

using KitchenFixtures::BoardOrder;
using KitchenFixtures::kitchenColumn;
using KitchenFixtures::kitchenOrderColumn;
using KitchenFixtures::storeBoardOrder;

namespace {

// The load the last call started, read and shown.
[[nodiscard]] bool loaded(const KDSPlaceOrderState &state)
{
    return QTest::qWaitFor([&state] { return !state.loading(); });
}

QStringList tableLineStatuses()
{
    QStringList out;
    for (const QVariantMap &row :
        CatalogSql::select(QStringLiteral("SELECT status FROM %1 ORDER BY id").arg(DBOfflineOrderDetail::TABLE)))
        out << row.value("status").toString();
    return out;
}

// The line statuses of each order of a list, one text an order ("0,1").
QStringList listStatuses(const Json &list)
{
    QStringList out;
    for (const Json &order : list) {
        QStringList statuses;
        for (const Json &l : order.at("items"))
            statuses << JsonText::get(l, "status");
        out << statuses.join(u',');
    }
    return out;
}

struct CartStandIn {
    std::optional<QString> dineInOrder;
    QStringList told;

    void install()
    {
        WaiterService::setOpenCart({.dineInOrderId = [this] { return dineInOrder; },
            .setStatus =
                [this](const QString &status, bool allMode, const QString &ids) {
                    told << QStringLiteral("%1 %2 [%3]").arg(status, allMode ? "all" : "one", ids);
                }});
    }
};

void outlet15()
{
    KeyConst::saveString(SettingKey::RestId, QStringLiteral("15"));
    KeyConst::saveString(SettingKey::RestUniqId, QStringLiteral("u15"));
}

} // namespace

class TestKdsPlaceOrder : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestEnv> env;
    CartStandIn cart;

    const QStringList kitchenListKeys {
        "k_getOrders_res", "k_getProcessOrders_res", "k_getHistoryOrders_res", "k_getPendingOrders_res"};

    // The kitchen lists the display heard since `from`, once three list gaps have passed.
    QStringList kitchenKeysHeard(HandheldFixture::Desk &desk, qsizetype from)
    {
        for (int i = 0; i < 3; ++i)
            desk.env.clock->advance(WaiterService::LIST_GAP_MS);
        if (!desk.settled())
            return {QStringLiteral("<not settled>")};
        QStringList out;
        for (const QString &m : desk.peer.messages().mid(from)) {
            const std::optional<Json> j = JsonText::parse(m);
            const QString key = j && j->is_object() ? JsonText::get(*j, "key", QString()) : QString();
            if (kitchenListKeys.contains(key))
                out << key;
        }
        return out;
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        outlet15();
        cart = CartStandIn {};
        cart.install();
    }
    void cleanup() { env.reset(); }

    void serveViewOpensOnPendingWithNewAndPreparingLines()
    {
        KeyConst::saveString(SettingKey::MultiKitchenView, QStringLiteral("mkserveview"));
        QVERIFY(!storeBoardOrder({.statuses = {"0", "4", "1", "2"}}).isEmpty());
        QVERIFY(!storeBoardOrder({.orderId = "102", .statuses = {"4"}}).isEmpty());
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        QCOMPARE(state.viewMode, QStringLiteral("mkserveview"));
        QCOMPARE(state.tab, QStringLiteral("pending"));
        QCOMPARE(listStatuses(state.boardList()), QStringList {"0,1"});
        QVERIFY(state.boardActs());
        QCOMPARE(state.tabs().size(), 2);
        state.setTab(QStringLiteral("history"));
        QVERIFY(loaded(state));
        QCOMPARE(listStatuses(state.boardList()), QStringList {"2"}); // only orders with a served line
        QVERIFY(!state.boardActs());
    }

    void theSameViewAgainNeitherSavesNorReloads_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("item");
        QTest::newRow("only serve") << "mkserveview"
                                    << "view_only_serve";
        QTest::newRow("status wise") << "mkstatusview"
                                     << "view_status_wise";
    }
    void theSameViewAgainNeitherSavesNorReloads()
    {
        QFETCH(QString, view);
        QFETCH(QString, item);
        KeyConst::saveString(SettingKey::MultiKitchenView, view);
        QVERIFY(!storeBoardOrder({}).isEmpty());
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        state.setTab(view == u"mkserveview"_qs ? u"history"_qs : u"in_process"_qs);
        QVERIFY(loaded(state));
        QVERIFY(!storeBoardOrder({.orderId = "102"}).isEmpty());
        QSignalSpy redraws(&state, &KDSPlaceOrderState::changed);
        state.menuChosen(item);
        QVERIFY(!state.loading());
        QCOMPARE(redraws.count(), 0);
        QCOMPARE(state.tab, view == u"mkserveview"_qs ? u"history"_qs : u"in_process"_qs);
        QCOMPARE(KeyConst::retriveString(SettingKey::MultiKitchenView), view);
    }

    void changingTheViewSavesItAndStartsOnPending()
    {
        QVERIFY(!storeBoardOrder({.statuses = {"0", "4"}}).isEmpty());
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        state.setTab(QStringLiteral("in_process"));
        QVERIFY(loaded(state));
        state.menuChosen(QStringLiteral("view_only_serve"));
        QVERIFY(loaded(state));
        QCOMPARE(KeyConst::retriveString(SettingKey::MultiKitchenView), QStringLiteral("mkserveview"));
        QCOMPARE(state.tab, QStringLiteral("pending"));
        QCOMPARE(listStatuses(state.boardList()), QStringList {"0"});
        QCOMPARE(state.menu(true).size(), 3);
        QCOMPARE(state.menu(false).size(), 2);
    }

    // Only the serving order action (and serve everything) sets the order's served flag.
    void servedFlagByOrderButtonNotByLineButtons_data()
    {
        QTest::addColumn<bool>("orderButton");
        QTest::addColumn<QString>("flag");
        QTest::newRow("order button") << true << "yes";
        QTest::newRow("line buttons one by one") << false << "no";
    }
    void servedFlagByOrderButtonNotByLineButtons()
    {
        QFETCH(bool, orderButton);
        QFETCH(QString, flag);
        QVERIFY(!storeBoardOrder({.tableId = "", .statuses = {"1", "4"}}).isEmpty());
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        state.setTab(QStringLiteral("in_process"));
        QVERIFY(loaded(state));
        QCOMPARE(listStatuses(state.boardList()), QStringList {"1,4"});
        if (orderButton) {
            state.orderAction(state.boardList().at(0));
            QVERIFY(loaded(state));
        } else {
            while (!state.boardList().empty() && !KDSCard::items(state.boardList().at(0)).empty()) {
                const Json order = state.boardList().at(0);
                state.lineAction(KDSCard::items(order).at(0), order);
                QVERIFY(loaded(state));
            }
        }
        QCOMPARE(kitchenColumn("status"), (QStringList {"2", "2"}));
        QCOMPARE(kitchenOrderColumn("status"), QStringList {flag});
    }

    // A handheld's table order: accepting its kitchen line starts the table-order line and, when
    // that order is open on the order screen, the cart line.
    void acceptingMarksTheTableOrderLineAndTheOpenCart_data()
    {
        QTest::addColumn<bool>("cartOpen");
        QTest::newRow("order open in the cart") << true;
        QTest::newRow("another order open") << false;
    }
    void acceptingMarksTheTableOrderLineAndTheOpenCart()
    {
        QFETCH(bool, cartOpen);
        const QString order = TableOrderFixtures::open();
        const QString t1 = TableOrderFixtures::addLine(order), t2 = TableOrderFixtures::addLine(order);
        QVERIFY(!storeBoardOrder({.orderId = order, .statuses = {"0", "0"}, .detailIds = {t1, t2}}).isEmpty());
        cart.dineInOrder = cartOpen ? order : u"999"_qs;
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        const Json kitchenOrder = state.boardList().at(0);
        state.lineAction(KDSCard::items(kitchenOrder).at(0), kitchenOrder);
        QVERIFY(loaded(state));
        QCOMPARE(kitchenColumn("status"), (QStringList {"1", "0"}));
        QCOMPARE(tableLineStatuses(), (QStringList {"1", "0"}));
        QCOMPARE(cart.told, cartOpen ? QStringList {"1 one [" + t1 + "]"} : QStringList());
        // The order button then accepts the rest, on both stores.
        const Json rest = state.boardList().at(0);
        state.orderAction(rest);
        QVERIFY(loaded(state));
        QCOMPARE(kitchenColumn("status"), (QStringList {"1", "1"}));
        QCOMPARE(tableLineStatuses(), (QStringList {"1", "1"}));
        if (cartOpen)
            QCOMPARE(cart.told.last(), "1 all [" + t2 + "]");
        // On the in-process tab the order button serves them.
        state.setTab(QStringLiteral("in_process"));
        QVERIFY(loaded(state));
        state.orderAction(state.boardList().at(0));
        QVERIFY(loaded(state));
        QCOMPARE(tableLineStatuses(), (QStringList {"2", "2"}));
        QCOMPARE(kitchenOrderColumn("status"), QStringList {"yes"});
    }

    void anOrderWithoutATableChangesOnlyKitchenLines()
    {
        const QString order = TableOrderFixtures::open();
        const QString t1 = TableOrderFixtures::addLine(order);
        QVERIFY(!storeBoardOrder({.orderId = order, .tableId = "", .statuses = {"0"}, .detailIds = {t1}}).isEmpty());
        cart.dineInOrder = order;
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        state.orderAction(state.boardList().at(0));
        QVERIFY(loaded(state));
        QCOMPARE(kitchenColumn("status"), QStringList {"1"});
        QCOMPARE(tableLineStatuses(), QStringList {"0"});
        QCOMPARE(cart.told, QStringList());
    }

    // The serve-only actions serve the kitchen lines alone.
    void serveOnlyActionsLeaveTheTableOrder()
    {
        KeyConst::saveString(SettingKey::MultiKitchenView, QStringLiteral("mkserveview"));
        const QString order = TableOrderFixtures::open();
        const QString t1 = TableOrderFixtures::addLine(order), t2 = TableOrderFixtures::addLine(order);
        QVERIFY(!storeBoardOrder({.orderId = order, .statuses = {"0", "1"}, .detailIds = {t1, t2}}).isEmpty());
        cart.dineInOrder = order;
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        Json kitchenOrder = state.boardList().at(0);
        state.lineAction(KDSCard::items(kitchenOrder).at(0), kitchenOrder);
        QVERIFY(loaded(state));
        QCOMPARE(kitchenColumn("status"), (QStringList {"2", "1"}));
        state.orderAction(state.boardList().at(0));
        QVERIFY(loaded(state));
        QCOMPARE(kitchenColumn("status"), (QStringList {"2", "2"}));
        QCOMPARE(kitchenOrderColumn("status"), QStringList {"yes"});
        QCOMPARE(tableLineStatuses(), (QStringList {"0", "0"}));
        QCOMPARE(cart.told, QStringList());
    }

    void serveEverythingServesBothStoresAndPushesNothing()
    {
        const QString order = TableOrderFixtures::open();
        const QString t1 = TableOrderFixtures::addLine(order);
        const QString t2 = TableOrderFixtures::addLine(order, QStringLiteral("3"));
        QVERIFY(!storeBoardOrder({.orderId = order, .statuses = {"0", "4"}, .detailIds = {t1}}).isEmpty());
        QVERIFY(!storeBoardOrder({.orderId = "77", .tableId = "", .statuses = {"1"}}).isEmpty());
        cart.dineInOrder = order;
        KitchenFixtures::RecordingWaiterService server(true);
        KDSPlaceOrderState state(&server);
        state.open();
        QVERIFY(loaded(state));
        state.watchServer();
        QCOMPARE(state.server.data(), &server);
        state.serverAll();
        QVERIFY(loaded(state));
        QCOMPARE(kitchenColumn("status"), (QStringList {"2", "2", "2"}));
        QCOMPARE(kitchenOrderColumn("status"), (QStringList {"yes", "yes"}));
        QCOMPARE(tableLineStatuses(), (QStringList {"2", "3"}));
        QCOMPARE(cart.told, QStringList {"2 all []"});
        QCOMPARE(server.told, QStringList());
        QCOMPARE(listStatuses(state.boardList()), QStringList());
    }

    // The actions push the lists only while the application's server runs.
    void actionsPushOnlyWhileTheServerRuns()
    {
        QVERIFY(!storeBoardOrder({.statuses = {"0", "0"}}).isEmpty());
        KitchenFixtures::RecordingWaiterService server(false);
        KDSPlaceOrderState state(&server);
        state.open();
        QVERIFY(loaded(state));
        state.watchServer();
        QVERIFY(!state.server);
        Json order = state.boardList().at(0);
        state.lineAction(KDSCard::items(order).at(0), order);
        QVERIFY(loaded(state));
        QCOMPARE(server.told, QStringList());
        server.setRunning(true);
        state.watchServer();
        order = state.boardList().at(0);
        state.lineAction(KDSCard::items(order).at(0), order);
        QVERIFY(loaded(state));
        state.setTab(QStringLiteral("in_process"));
        QVERIFY(loaded(state));
        state.orderAction(state.boardList().at(0));
        QVERIFY(loaded(state));
        QCOMPARE(server.told, (QStringList {"refresh", "refresh"}));
    }

    void categoryChoiceOfThisOutlet()
    {
        CategoryFixtures::addCategory(u"7"_qs, u"Drinks"_qs);
        CategoryFixtures::addCategory(u"3"_qs, u"Snacks"_qs);
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        QCOMPARE(state.categoryFieldText(), QStringLiteral("All categories"));
        state.saveCategory(QStringLiteral("7,3"));
        const Json saved = JsonText::parse(KeyConst::retriveString(SettingKey::MultiKitchenCategory)).value();
        QCOMPARE(saved, (Json {{"cat_id", "7,3"}, {"rest_id", "15"}, {"rest_uniq_id", "u15"}}));
        QCOMPARE(state.chosenIds, (QStringList {"7", "3"}));
        QCOMPARE(state.chosenNames, QStringLiteral("Drinks,Snacks"));
        QCOMPARE(state.categoryFieldText(), QStringLiteral("Category(2)"));
        state.saveCategory(QString());
        QCOMPARE(state.chosenIds, QStringList());
        QCOMPARE(state.categoryFieldText(), QStringLiteral("All categories"));
    }

    void aChoiceOfAnotherOutletIsErased_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("another rest_id") << R"({"cat_id":"7","rest_id":"99","rest_uniq_id":"u15"})";
        QTest::newRow("another rest_uniq_id") << R"({"cat_id":"7","rest_id":"15","rest_uniq_id":"u99"})";
        QTest::newRow("not JSON") << "7,3";
    }
    void aChoiceOfAnotherOutletIsErased()
    {
        QFETCH(QString, stored);
        CategoryFixtures::addCategory(u"7"_qs, u"Drinks"_qs);
        KeyConst::saveString(SettingKey::MultiKitchenCategory, stored);
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        state.setCategory();
        QCOMPARE(KeyConst::retriveString(SettingKey::MultiKitchenCategory), QString());
        QCOMPARE(state.chosenIds, QStringList());
        QCOMPARE(state.categoryFieldText(), QStringLiteral("All categories"));
    }

    void withoutCategoriesTheChoiceIsNotRead()
    {
        const QString stored = R"({"cat_id":"7","rest_id":"99","rest_uniq_id":"u15"})";
        KeyConst::saveString(SettingKey::MultiKitchenCategory, stored);
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        state.setCategory();
        QCOMPARE(KeyConst::retriveString(SettingKey::MultiKitchenCategory), stored);
        QCOMPARE(state.categoryFieldText(), QStringLiteral("All categories"));
    }

    void reloadsEveryMinuteUntilClosed()
    {
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        QCOMPARE(listStatuses(state.boardList()), QStringList());
        QVERIFY(!storeBoardOrder({}).isEmpty());
        env->clock->advance(KDSPlaceOrderState::RELOAD_MS - 1);
        QVERIFY(!state.loading());
        QCOMPARE(listStatuses(state.boardList()), QStringList());
        env->clock->advance(1);
        QVERIFY(loaded(state));
        QCOMPARE(listStatuses(state.boardList()), QStringList {"0"});
        state.close();
        QVERIFY(!state.reloading());
        QVERIFY(!storeBoardOrder({.orderId = "102"}).isEmpty());
        env->clock->advance(KDSPlaceOrderState::RELOAD_MS);
        QVERIFY(!state.loading());
        QCOMPARE(listStatuses(state.boardList()), QStringList {"0"});
    }

    // A load asked while an older one is read: the older read ends (early when it heeds the stop,
    // late with its rows when it does not) and nothing of it shows; the latest load's list does.
    void twoLoadsInARowEndWithTheLatestList_data()
    {
        QTest::addColumn<bool>("ignoreStop");
        QTest::newRow("the older read stops") << false;
        QTest::newRow("the older read ends late with its rows") << true;
    }
    void twoLoadsInARowEndWithTheLatestList()
    {
        QFETCH(bool, ignoreStop);
        KitchenFixtures::HeldBoardReads reads;
        reads.ignoreStop = ignoreStop;
        QVERIFY(!storeBoardOrder({}).isEmpty());
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        QVERIFY(!storeBoardOrder({.orderId = "102"}).isEmpty());
        reads.hold = true;
        state.bindData();
        QTRY_VERIFY(reads.waiting);
        QList<size_t> shown;
        connect(&state, &KDSPlaceOrderState::changed, this, [&] { shown << state.boardList().size(); });
        QVERIFY(!storeBoardOrder({.orderId = "103"}).isEmpty());
        state.bindData();
        if (ignoreStop)
            reads.letGo.release();
        QVERIFY(loaded(state));
        QCOMPARE(reads.stopped.load(), !ignoreStop);
        // The chosen tab at once over what was shown, then the latest list alone.
        QCOMPARE(shown, (QList<size_t> {1, 3}));
        QCOMPARE(listStatuses(state.boardList()), (QStringList {"0", "0", "0"}));
    }

    // Closing or dropping the display while a read is held stops the read and waits for its end.
    void aHeldReadEndsWithTheDisplay_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("closed") << false;
        QTest::newRow("destroyed") << true;
    }
    void aHeldReadEndsWithTheDisplay()
    {
        QFETCH(bool, destroyed);
        KitchenFixtures::HeldBoardReads reads;
        QVERIFY(!storeBoardOrder({}).isEmpty());
        reads.hold = true;
        auto state = std::make_unique<KDSPlaceOrderState>(nullptr);
        QSignalSpy redraws(state.get(), &KDSPlaceOrderState::changed);
        state->open();
        QTRY_VERIFY(reads.waiting);
        if (destroyed) {
            state.reset();
        } else {
            state->close();
            QVERIFY(!state->loading());
        }
        QVERIFY(reads.stopped);
        // Nothing of the read reaches a closed display: it still shows no list.
        QCoreApplication::sendPostedEvents();
        if (!destroyed) {
            QCOMPARE(redraws.count(), 1);
            QCOMPARE(listStatuses(state->boardList()), QStringList());
        }
    }

    // A load asked in a transaction reads once it is committed, so the reload after a write shows it.
    void aLoadInATransactionReadsAfterTheCommit()
    {
        KitchenFixtures::HeldBoardReads reads;
        QVERIFY(!storeBoardOrder({.statuses = {"0", "0"}}).isEmpty());
        KDSPlaceOrderState state(nullptr);
        state.open();
        QVERIFY(loaded(state));
        const int asked = reads.asked;
        {
            DbTransaction tx;
            QVERIFY(DBMultiKitchenOrderDetail::updateItemStatus(kitchenColumn("id").first(), QStringLiteral("1")));
            state.bindData();
            QVERIFY(state.loading());
            QCOMPARE(reads.asked, asked);
            QVERIFY(tx.commit());
        }
        QVERIFY(loaded(state));
        QVERIFY(reads.asked > asked);
        QCOMPARE(listStatuses(state.boardList()), QStringList {"0"});
    }

    // With the order server running and a remote kitchen display joined (its own environment).
    void aJoinedDisplayGetsTheFourListsAfterEachAction_data()
    {
        QTest::addColumn<bool>("orderAction");
        QTest::newRow("line") << false;
        QTest::newRow("order") << true;
    }
    void aJoinedDisplayGetsTheFourListsAfterEachAction()
    {
        QFETCH(bool, orderAction);
        env.reset();
        HandheldFixture::Desk desk;
        LanDeviceFixture::Record display;
        display.deviceId = QStringLiteral("kds-1");
        display.role = QStringLiteral("Kitchen Manager");
        QVERIFY(desk.open(display));
        QVERIFY(!storeBoardOrder({.statuses = {"0", "0"}}).isEmpty());
        KDSPlaceOrderState state(&desk.server);
        state.open();
        QVERIFY(loaded(state));
        state.watchServer();
        QVERIFY(state.server);
        const qsizetype from = desk.peer.messages().size();
        const Json order = state.boardList().at(0);
        if (orderAction)
            state.orderAction(order);
        else
            state.lineAction(KDSCard::items(order).at(0), order);
        QCOMPARE(kitchenKeysHeard(desk, from), kitchenListKeys);
    }

    void aRemoteStatusRequestReloadsTheOpenScreen()
    {
        env.reset();
        HandheldFixture::Desk desk;
        AppWiring::install();
        LanDeviceFixture::Record display;
        display.deviceId = QStringLiteral("kds-1");
        display.role = QStringLiteral("Kitchen Manager");
        QVERIFY(desk.open(display));
        QVERIFY(!storeBoardOrder({.tableId = "", .statuses = {"0"}}).isEmpty());
        auto state = std::make_unique<KDSPlaceOrderState>(&desk.server);
        kdsGlobalKey = state.get();
        state->open();
        QVERIFY(loaded(*state));
        QCOMPARE(listStatuses(state->pendingList), QStringList {"0"});
        const Json request {{"key", "k_update_itemStatus"}, {"orderdetailid", "1"}, {"status", "1"}, {"tblId", ""}};
        desk.peer.send(JsonText::dump(request));
        QVERIFY(desk.settled());
        QCOMPARE(kitchenColumn("status"), QStringList {"1"});
        QTRY_COMPARE(listStatuses(state->pendingList), QStringList {""});
        // The lists the tab does not show follow on the next turns of the loop.
        QTRY_COMPARE(listStatuses(state->inProcessList), QStringList {"1"});
        // Once the screen is gone the request reaches nothing.
        state.reset();
        QVERIFY(!kdsGlobalKey);
        desk.peer.send(JsonText::dump(Json {{"key", "k_update_itemStatus"}, {"orderdetailid", "1"}, {"status", "2"}}));
        QVERIFY(desk.settled());
        QCOMPARE(kitchenColumn("status"), QStringList {"2"});
    }
};

TAVIKORN_TEST_MAIN(TestKdsPlaceOrder)
#include "tst_kdsplaceorder.moc"
