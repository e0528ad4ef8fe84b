// A kitchen display on the order server: it asks for the four kitchen lists, starts and serves
// lines and whole orders, and clears everything. Each change lands in the kitchen store and, for a
// table order's line, in the table order and the open cart of that order; then the four lists go
// to every accepted device 1 s apart.
#include "HandheldFixture.h"
#include "KitchenFixtures.h"
#include "TestMain.h"
#include "app/AppWiring.h"
#include "kitchen/DBMultiKitchenOrder.h"

using namespace HandheldFixture;
using namespace TableOrderFixtures;
using KitchenFixtures::kitchenColumn;
using KitchenFixtures::kitchenOrderColumn;

namespace {

// The order is the order in which the lists are sent. The tests compare whole string lists with
// this one, so a reordered entry fails them. It also serves as the filter in kitchenKeys.
const QStringList kitchenListKeys {
    "k_getOrders_res", "k_getProcessOrders_res", "k_getHistoryOrders_res", "k_getPendingOrders_res"};

// Reads the lines of both table orders, oldest first. With the rows stored by init that makes four
// places: t1, t2, then the two lines of table 13. {"1", "0", "0", "3"} therefore says that only t1
// was started.
QStringList tableLineStatuses()
{
    QStringList out;
    for (const QVariantMap &row :
        CatalogSql::select(QStringLiteral("SELECT status FROM %1 ORDER BY id").arg(DBOfflineOrderDetail::TABLE)))
        out << row.value("status").toString();
    return out;
}

// The "key" of each message, or the message itself when it has none.
QStringList keys(const QStringList &messages)
{
    QStringList out;
    for (const QString &m : messages) {
        const std::optional<Json> j = JsonText::parse(m);
        // The object test comes before contains, so a plain text or a JSON list is passed on as it
        // stands. An unexpected message then shows up in the failed comparison instead of
        // vanishing.
        out << (j && j->is_object() && j->contains("key") ? JsonText::get(*j, "key") : m);
    }
    return out;
}

// Only the kitchen lists among them.
QStringList kitchenKeys(const QStringList &messages)
{
    QStringList out = keys(messages);
    // Order and repeats are kept, so a list that is pushed twice is seen twice.
    // changesDuringAPushAreMerged counts on that.
    out.removeIf([](const QString &key) { return !kitchenListKeys.contains(key); });
    return out;
}

QString kitchenRequest(const char *key, Json fields)
{
    // The name is written last, so it wins over a "key" that the caller put into the fields. The
    // fields come in by value and the caller's object is not touched.
    fields["key"] = key;
    return JsonText::dump(fields);
}

// What the order screen's cart was told, and which table order it works on in dine-in mode.
struct CartStandIn {
    // No value means that the order screen has no dine-in order open, which is a different case
    // from an order with another id.
    std::optional<QString> dineInOrder;
    QStringList told;

    void install()
    {
        // The callbacks hold a pointer to this object, so it has to stay where it is for as long
        // as they are installed. The tests keep it as a member of the test class and never install
        // a temporary one.
        WaiterService::setOpenCart({.dineInOrderId = [this] { return dineInOrder; },
            .setStatus =
                [this](const QString &status, bool allMode, const QString &ids) {
                    told << QStringLiteral("%1 %2 [%3]").arg(status, allMode ? "all" : "one", ids);
                },
            .reload = [] { }});
    }
};

} // namespace

// Each test sends one or more requests as an accepted kitchen display, then checks up to four
// things: the kitchen store, the table-order store, what the cart was told and which lists came
// back. Time moves only when a test advances the clock of the desk, so the gaps between the lists
// are stepped through and not waited for.
class TestKitchenRequests : public QObject
{
    Q_OBJECT

    std::unique_ptr<Desk> desk;
    CartStandIn cart;
    QString orderId; // at table 12, lines t1 and t2
    QString t1, t2;
    QString kitchenRow; // its kitchen order, lines k1 and k2 (ids 1 and 2)
    QString otherOrder; // at table 13, one line, not in the kitchen

    // The kitchen lists that reached the display over the next three gaps, after what it heard.
    QStringList pushedAfter(QStringList heard)
    {
        // The first list goes out with the request and is already in what the caller heard. Three
        // gaps bring the other three, which makes four keys in all.
        for (int i = 0; i < 3; ++i) {
            // A list may arrive while the clock is advanced.
            const qsizetype from = desk->peer.messages().size();
            // The position is taken before this step, since a message that arrives during the
            // advance would otherwise be left out.
            desk->env.clock->advance(WaiterService::LIST_GAP_MS);
            if (!desk->settled())
                return {QStringLiteral("<not settled>")};
            // All messages are gathered, not just kitchen lists, so a comparison with
            // kitchenListKeys also proves that the request got no other answer.
            heard << desk->heardSince(from);
        }
        return keys(heard);
    }

private slots:
    // The start-up wiring these tests reach, as the program installs it.
    void initTestCase() { AppWiring::install(); }
    // Builds the same small restaurant for every row: two active tables with an order each, and a
    // kitchen order for the first one only. The order of the steps matters, because the kitchen
    // order is made from the ids of the table lines and the display connects last, when everything
    // it may ask for is stored.
    void init()
    {
        desk = std::make_unique<Desk>();
        storeCatalog();
        addTable("12", DBTable::STATUS_ACTIVE);
        addTable("13", DBTable::STATUS_ACTIVE);
        orderId = open(TableOrderFixtures::tableOrder("12", "A-1"));
        t1 = addLine(orderId);
        t2 = addLine(orderId);
        otherOrder = open(TableOrderFixtures::tableOrder("13", "A-2"));
        QVERIFY(!addLine(otherOrder).isEmpty());
        // This line is stored with the status 3, the cancelled one. It is the fourth entry of
        // tableLineStatuses and has to keep its 3 in every test.
        QVERIFY(!addLine(otherOrder, QStringLiteral("3")).isEmpty());
        kitchenRow = KitchenFixtures::storeKitchenOrder(orderId, "A-1", {t1, t2});
        QVERIFY(!kitchenRow.isEmpty());
        // Assigning a fresh value clears what the last test left but keeps the object at its
        // address, which the installed callbacks point to.
        cart = CartStandIn {};
        cart.install();
        LanDeviceFixture::Record display;
        display.deviceId = QStringLiteral("kds-1");
        display.role = QStringLiteral("Kitchen Manager");
        QVERIFY(desk->open(display));
    }
    void cleanup() { desk.reset(); }

    void listRequestsAnswerWithTheStoresLists_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("new") << "k_getOrders";
        QTest::newRow("in process") << "k_getProcessOrders";
        QTest::newRow("history") << "k_getHistoryOrders";
        QTest::newRow("pending") << "k_getPendingOrders";
    }
    void listRequestsAnswerWithTheStoresLists()
    {
        QFETCH(QString, request);
        // With the first line started and the second still new, the two kitchen lines are in
        // different states when the lists are read.
        QVERIFY(DBMultiKitchenOrderDetail::updateItemStatus("1", "1"));
        const QStringList heard = desk->exchange(request);
        QCOMPARE(heard.size(), 1);
        const Json reply = JsonText::parse(heard.first()).value();
        QCOMPARE(JsonText::get(reply, "key"), request + "_res");
        // The list travels as JSON text inside the "msg" string, not as a nested array, so it is
        // compared as text. The expected value comes from the store itself. The test thus covers
        // the choice of list and its wrapping, not the content.
        QCOMPARE(JsonText::get(reply, "msg"), QString::fromStdString(DBMultiKitchenOrder::list(request)->dump()));
    }

    void itemStatus_data()
    {
        QTest::addColumn<Json>("fields");
        QTest::addColumn<QStringList>("kitchen");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("cartTold");
        // A null status leaves the field out of the request altogether, which is how the rows
        // reach the default status.
        const auto fields = [this](const char *status, const char *tblId) {
            Json j {{"orderdetailid", "1"}, {"tblId", tblId}, {"orderTbl_OrderId", JsonText::toStd(orderId)},
                {"orderTbl_detailId", JsonText::toStd(t1)}};
            if (status)
                j["status"] = status;
            return j;
        };
        QTest::newRow("started from the new view")
            << fields("1", "12") << QStringList {"1", "0"} << QStringList {"1", "0", "0", "3"} << "1 one [1]";
        // A missing status counts as 2. Both stores and the cart get that same value.
        QTest::newRow("without a status it is served")
            << fields(nullptr, "12") << QStringList {"2", "0"} << QStringList {"2", "0", "0", "3"} << "2 one [1]";
        QTest::newRow("prepared") << fields("4", "12") << QStringList {"4", "0"} << QStringList {"4", "0", "0", "3"}
                                  << "4 one [1]";
        // The ids of the table order are still in this request. The empty tblId alone keeps the
        // table line at 0 and the cart untold.
        QTest::newRow("a counter order's line: no tblId")
            << fields("1", "") << QStringList {"1", "0"} << QStringList {"0", "0", "0", "3"} << "";
        // Here the table is named but its line is not, so the kitchen line goes to 1 while the
        // four table lines stay as they were.
        Json noDetail = fields("1", "12");
        noDetail["orderTbl_detailId"] = "";
        QTest::newRow("no table-order line named")
            << noDetail << QStringList {"1", "0"} << QStringList {"0", "0", "0", "3"} << "";
    }
    void itemStatus()
    {
        QFETCH(Json, fields);
        QFETCH(QStringList, kitchen);
        QFETCH(QStringList, table);
        QFETCH(QString, cartTold);
        // The cart works on the very order that the request names, so each row that changes a
        // table line also has to tell the cart.
        cart.dineInOrder = orderId;
        const QStringList heard = desk->exchange(kitchenRequest("k_update_itemStatus", fields));
        QCOMPARE(kitchenColumn("status"), kitchen);
        QCOMPARE(tableLineStatuses(), table);
        // An empty text in the column stands for no call at all. Otherwise there must be exactly
        // one call, with this text.
        QCOMPARE(cart.told, cartTold.isEmpty() ? QStringList() : QStringList {cartTold});
        QCOMPARE(pushedAfter(heard), kitchenListKeys);
    }

    // The cart takes a line's status only while the order screen works on that table order.
    void theCartOfAnotherOrderIsLeftAlone_data()
    {
        QTest::addColumn<std::optional<QString>>("dineIn");
        QTest::newRow("another table order") << std::optional<QString>(QStringLiteral("999"));
        QTest::newRow("no dine-in order open") << std::optional<QString>();
    }
    // Sends a single line and then a whole set, because they are two different requests and both
    // have to leave this cart alone. The table store still changes: t1 goes to 1, then t1 and t2
    // go to 2 since the second request has no status.
    void theCartOfAnotherOrderIsLeftAlone()
    {
        QFETCH(std::optional<QString>, dineIn);
        cart.dineInOrder = dineIn;
        desk->exchange(kitchenRequest("k_update_itemStatus",
            {{"orderdetailid", "1"}, {"status", "1"}, {"tblId", "12"}, {"orderTbl_OrderId", JsonText::toStd(orderId)},
                {"orderTbl_detailId", JsonText::toStd(t1)}}));
        QCOMPARE(tableLineStatuses(), (QStringList {"1", "0", "0", "3"}));
        QCOMPARE(cart.told, QStringList());
        desk->exchange(kitchenRequest("k_items_status",
            {{"order_id", JsonText::toStd(kitchenRow)}, {"orderdetailids", "1,2"}, {"tblId", "12"},
                {"orderTbl_OrderId", JsonText::toStd(orderId)},
                {"orderTbl_DetailIds", JsonText::toStd(t1 + u',' + t2)}}));
        QCOMPARE(tableLineStatuses(), (QStringList {"2", "2", "0", "3"}));
        QCOMPARE(cart.told, QStringList());
    }

    void itemsStatus_data()
    {
        QTest::addColumn<Json>("fields");
        QTest::addColumn<QStringList>("kitchen");
        QTest::addColumn<QString>("served");
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("cartTold");
        const auto fields = [this](const char *status, const char *tblId, const QString &tableIds,
                                const char *lines = "1,2") {
            Json j {{"order_id", JsonText::toStd(kitchenRow)}, {"orderdetailids", lines}, {"tblId", tblId},
                {"orderTbl_OrderId", JsonText::toStd(orderId)}, {"orderTbl_DetailIds", JsonText::toStd(tableIds)}};
            if (status)
                j["status"] = status;
            return j;
        };
        const QString both = t1 + u',' + t2;
        // Two started lines do not finish the kitchen order, so its own status stays "no".
        QTest::newRow("both started") << fields("1", "12", both) << QStringList {"1", "1"} << "no"
                                      << QStringList {"1", "1", "0", "3"} << "1 all [" + both + "]";
        QTest::newRow("both served") << fields(nullptr, "12", both) << QStringList {"2", "2"} << "yes"
                                     << QStringList {"2", "2", "0", "3"} << "2 all [" + both + "]";
        // The order stays "no" because its first line is still at 0. The cart is told in the "all"
        // mode although one id is named, so the mode follows the kind of request and not the
        // number of lines.
        QTest::newRow("one of two served") << fields(nullptr, "12", t2, "2") << QStringList {"0", "2"} << "no"
                                           << QStringList {"0", "2", "0", "3"} << "2 all [" + t2 + "]";
        QTest::newRow("an order without a table: empty ids")
            << fields(nullptr, "", "") << QStringList {"2", "2"} << "yes" << QStringList {"0", "0", "0", "3"} << "";
        // An empty list would be "every sent line" to the cart: no line is named, none changes.
        QTest::newRow("a table but no table-order ids")
            << fields("1", "12", "") << QStringList {"1", "1"} << "no" << QStringList {"0", "0", "0", "3"} << "";
    }
    void itemsStatus()
    {
        QFETCH(Json, fields);
        QFETCH(QStringList, kitchen);
        QFETCH(QString, served);
        QFETCH(QStringList, table);
        QFETCH(QString, cartTold);
        cart.dineInOrder = orderId;
        const QStringList heard = desk->exchange(kitchenRequest("k_items_status", fields));
        QCOMPARE(kitchenColumn("status"), kitchen);
        QCOMPARE(kitchenOrderColumn("status"), QStringList {served});
        QCOMPARE(tableLineStatuses(), table);
        QCOMPARE(cart.told, cartTold.isEmpty() ? QStringList() : QStringList {cartTold});
        QCOMPARE(pushedAfter(heard), kitchenListKeys);
    }

    // The request names only the kitchen order and nothing of the table order. Both kitchen lines
    // go to 2 and the order to "yes", while t1 and t2 keep their 0.
    void orderStatusServesTheWholeOrder()
    {
        const QStringList heard
            = desk->exchange(kitchenRequest("k_update_orderStatus", {{"order_id", JsonText::toStd(kitchenRow)}}));
        QCOMPARE(kitchenColumn("status"), (QStringList {"2", "2"}));
        QCOMPARE(kitchenOrderColumn("status"), QStringList {"yes"});
        QCOMPARE(tableLineStatuses(), (QStringList {"0", "0", "0", "3"}));
        QCOMPARE(pushedAfter(heard), kitchenListKeys);
    }

    void serverAll_data()
    {
        QTest::addColumn<std::optional<QString>>("dineIn");
        QTest::addColumn<QStringList>("cartTold");
        // The open order is none of those stored, yet the cart is told, unlike with the requests
        // for single lines. Everything is served, so there is no order to match, and the ids are
        // empty.
        QTest::newRow("the order screen on a table order")
            << std::optional<QString>(QStringLiteral("999")) << QStringList {"2 all []"};
        QTest::newRow("no table order open") << std::optional<QString>() << QStringList();
    }
    void serverAll()
    {
        QFETCH(std::optional<QString>, dineIn);
        QFETCH(QStringList, cartTold);
        cart.dineInOrder = dineIn;
        const QStringList heard = desk->exchange("k_updateServerAll");
        QCOMPARE(kitchenColumn("status"), (QStringList {"2", "2"}));
        QCOMPARE(kitchenOrderColumn("status"), QStringList {"yes"});
        // A cancelled line stays cancelled.
        QCOMPARE(tableLineStatuses(), (QStringList {"2", "2", "2", "3"}));
        QCOMPARE(cart.told, cartTold);
        // No reply of its own: the first list at once, the others a gap apart.
        QCOMPARE(keys(heard), QStringList {"k_getOrders_res"});
        QCOMPARE(pushedAfter(heard), kitchenListKeys);
    }

    void everyAcceptedDeviceGetsTheLists()
    {
        LanPeer handheld;
        QVERIFY(handheld.connectTo(desk->server.port()));
        QVERIFY(LanDeviceFixture::accept(handheld, QStringLiteral("Bar 2"), {.deviceId = QStringLiteral("dev-2")}));
        // Lets whatever follows the acceptance go out first. Only messages after the position
        // taken below count as an answer to the request.
        desk->env.clock->advance(2 * WaiterService::LIST_GAP_MS);
        QVERIFY(desk->settled());
        const qsizetype from = handheld.messages().size();
        const QStringList heard = desk->exchange("k_updateServerAll");
        QCOMPARE(pushedAfter(heard), kitchenListKeys);
        // This runs after pushedAfter, which moves the clock through the gaps. The second device
        // has a socket of its own and may read later, hence the waiting compare, and other kinds
        // of messages to it are filtered out.
        QTRY_COMPARE(kitchenKeys(handheld.messages().mid(from)), kitchenListKeys);
    }

    // Changes that come while the lists are on their way: a list still waiting goes once, with
    // all of them; the one that went goes once more a gap after it went.
    void changesDuringAPushAreMerged()
    {
        const qsizetype from = desk->peer.messages().size();
        QCOMPARE(kitchenKeys(desk->exchange(kitchenRequest("k_update_itemStatus", {{"orderdetailid", "1"}, {"status", "1"}}))),
            QStringList {"k_getOrders_res"});
        // The clock has not moved since the first list went, so both changes fall inside the gap
        // and nothing may be sent for them yet.
        for (const char *line : {"1", "2"})
            QCOMPARE(kitchenKeys(desk->exchange(
                         kitchenRequest("k_update_itemStatus", {{"orderdetailid", line}, {"status", "4"}}))),
                QStringList());
        QStringList pushes; // the lists heard a gap apart, each gap closed by "|"
        qsizetype seen = desk->peer.messages().size();
        // The lists are finished after three gaps. The two more show that nothing is left over and
        // that the repeat does not start another round.
        for (int gap = 0; gap < 5; ++gap) {
            desk->env.clock->advance(WaiterService::LIST_GAP_MS);
            QVERIFY(desk->settled());
            pushes << kitchenKeys(desk->peer.messages().mid(seen)) << QStringLiteral("|");
            seen = desk->peer.messages().size();
        }
        // The new list went before the later changes, so it is sent again in the first gap along
        // with the process list. The history and pending lists were still waiting and go once.
        QCOMPARE(pushes,
            QStringList({"k_getOrders_res", "k_getProcessOrders_res", "|", "k_getHistoryOrders_res", "|",
                "k_getPendingOrders_res", "|", "|", "|"}));
        QCOMPARE(kitchenColumn("status"), (QStringList {"4", "4"}));
        // Four lists and the one repeat. Without merging, three changes would have made twelve.
        QCOMPARE(kitchenKeys(desk->peer.messages().mid(from)).size(), 5);
    }

    void malformedRequestsChangeNothing_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("item without its line") << kitchenRequest("k_update_itemStatus", {{"status", "1"}});
        // The id is the number 1 and not the text "1". It is not converted, and the request is
        // dropped like one without the field.
        QTest::newRow("item line not a text") << kitchenRequest("k_update_itemStatus", {{"orderdetailid", 1}});
        QTest::newRow("order without its id") << kitchenRequest("k_update_orderStatus", Json::object());
        QTest::newRow("items without lines") << kitchenRequest("k_items_status", {{"order_id", "1"}});
    }
    void malformedRequestsChangeNothing()
    {
        QFETCH(QString, request);
        const qsizetype from = desk->peer.messages().size();
        QCOMPARE(desk->exchange(request), QStringList());
        // A push that was only delayed would show up within these gaps, so the empty answer above
        // is not enough by itself.
        desk->env.clock->advance(3 * WaiterService::LIST_GAP_MS);
        QVERIFY(desk->settled());
        QCOMPARE(kitchenKeys(desk->peer.messages().mid(from)), QStringList());
        QCOMPARE(kitchenColumn("status"), (QStringList {"0", "0"}));
        QCOMPARE(tableLineStatuses(), (QStringList {"0", "0", "0", "3"}));
    }

    // Both stores or neither: a table-order write that fails leaves the kitchen line as it was.
    void aFailedTableWriteLeavesBothStores()
    {
        cart.dineInOrder = orderId;
        // Set after init has stored its rows, so only the update made by the request is refused.
        refuse(QStringLiteral("UPDATE"), DBOfflineOrderDetail::TABLE);
        const QStringList heard = desk->exchange(kitchenRequest("k_update_itemStatus",
            {{"orderdetailid", "1"}, {"status", "1"}, {"tblId", "12"}, {"orderTbl_OrderId", JsonText::toStd(orderId)},
                {"orderTbl_detailId", JsonText::toStd(t1)}}));
        QCOMPARE(heard, QStringList());
        QCOMPARE(kitchenColumn("status"), (QStringList {"0", "0"}));
        // The cart is told only once the stores have changed, so a refused write must not reach
        // it.
        QCOMPARE(cart.told, QStringList());
    }
};

TAVIKORN_TEST_MAIN(TestKitchenRequests)
#include "tst_kitchenrequests.moc"
