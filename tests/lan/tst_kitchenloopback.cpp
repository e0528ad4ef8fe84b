// The order server and a remote kitchen display together on loopback: a handheld's new lines
// reach the display with the chime, and a line the kitchen starts is started on the table order,
// with fresh lists back on the display.
#include "HandheldFixture.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "core/KeyConst.h"
#include "core/SettingKeys.h"
#include "kitchen/KitchenService.h"

using namespace HandheldFixture;
using namespace TableOrderFixtures;

class TestKitchenLoopback : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desk> desk;
    std::unique_ptr<KitchenService> display;

    void advance(int ms) { desk->env.clock->advance(ms); }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    void init()
    {
        desk = std::make_unique<Desk>();
        storeCatalog();
        addTable("12");
        QVERIFY(desk->open());
        KeyConst::saveString(SettingKey::WaiterId, QStringLiteral("7"));
        KeyConst::saveString(SettingKey::UserName, QStringLiteral("Ravi"));
        display = std::make_unique<KitchenService>(desk->server.port());
        display->initState();
        display->setServerIp(QStringLiteral("127.0.0.1"));
        display->connectToServer();
        QTRY_VERIFY(display->connected());
        advance(KitchenService::SEND_DELAY_MS); // the join
        QVERIFY(LanDeviceFixture::pastJoinQuiet([this] { return display->joined(); }));
        advance(KitchenService::SEND_DELAY_MS); // the record
        // Accepted: the running tables pushed to staff devices follow the acceptance.
        QTRY_VERIFY(display->lastReceived().contains(QStringLiteral("getActiveTableResult")));
        // The lists it asks for, and the table lists pushed to it as to every staff device.
        for (int i = 0; i < 3; ++i)
            advance(KitchenService::LIST_GAP_MS);
        QTRY_VERIFY(display->lastReceived().contains(QStringLiteral("k_getHistoryOrders_res")));
        QVERIFY(desk->settled());
        QCOMPARE(display->orderList(), Json::array());
    }
    void cleanup()
    {
        display.reset();
        desk.reset();
    }

    void aHandheldsLinesReachTheDisplayAndBack()
    {
        const Json started = decoded(desk->exchange(startRequest("12")).value(0));
        const QString orderId = JsonText::get(started["msg"], "order_id");
        QVERIFY(!orderId.isEmpty());
        const Json lines = Json::array({line("1", "Tea", "20", QStringLiteral("1797240600001")),
            line("2", "Coffee", "200", QStringLiteral("1797240600002"))});
        desk->exchange(updateRequest(orderId, lines));
        advance(WaiterService::KITCHEN_DELAY_MS);
        QVERIFY(desk->env.sound->played.isEmpty());
        advance(WaiterService::KITCHEN_WAIT_MS);
        QTRY_COMPARE(display->orderList().size(), size_t(1));
        QCOMPARE(desk->env.sound->played, QStringList {KitchenService::NEW_ORDER_SOUND});
        const Json order = display->orderList().at(0);
        QCOMPARE(JsonText::get(order, "order_id"), orderId);
        QCOMPARE(order["items"].size(), size_t(2));
        const Json tea = order["items"].at(0);
        QCOMPARE(JsonText::get(tea, "dnm"), QStringLiteral("Tea"));

        // The kitchen starts the Tea, as the board sends it.
        Json start {{"key", "k_update_itemStatus"}, {"orderdetailid", JsonText::toStd(JsonText::get(tea, "id"))},
            {"status", "1"}, {"tblId", "12"}, {"orderTbl_OrderId", JsonText::toStd(orderId)},
            {"orderTbl_detailId", JsonText::toStd(JsonText::get(tea, "detail_id"))}};
        display->sendMessage(JsonText::dump(start));
        advance(KitchenService::SEND_DELAY_MS);
        QTRY_COMPARE(
            column(JsonText::get(tea, "detail_id"), "status", DBOfflineOrderDetail::TABLE), QStringLiteral("1"));
        advance(WaiterService::LIST_GAP_MS);
        QTRY_COMPARE(display->processList().size(), size_t(1));
        QCOMPARE(display->processList().at(0)["items"].size(), size_t(1));
        QCOMPARE(JsonText::get(display->processList().at(0)["items"].at(0), "status"), QStringLiteral("1"));
        // The Coffee alone is left new.
        const auto newLines = [this] {
            const Json &orders = display->orderList();
            return orders.size() == 1 ? qsizetype(orders.at(0)["items"].size()) : qsizetype(-1);
        };
        QTRY_COMPARE(newLines(), qsizetype(1));
        QCOMPARE(desk->env.sound->played.size(), 1);
    }
};

TAVIKORN_TEST_MAIN(TestKitchenLoopback)
#include "tst_kitchenloopback.moc"
